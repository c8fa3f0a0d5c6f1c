#include "backend/metagame_backend.h"

#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"

namespace velkor {

using Request = mirabo::MiraboServer::Request;

namespace {

/// A client greets and authenticates at once; a session that does not is a stranger holding a seat.
constexpr double SignInSeconds = 10.0;
/// How long the server sleeps at most while a board is read, whose reply then goes out.
constexpr double BoardReadWaitSeconds = 0.001;

}  // namespace

MetagameBackend::MetagameBackend(Settings settings, std::shared_ptr<const ConfigDatabase> catalogue)
    : _settings(std::move(settings)),
      _catalogue(std::move(catalogue)),
      _newPlayers(_settings.newPlayers),
      _recoveryGuesses(_settings.recoveryGuesses, "Recovery codes", "recoveryGuesses", "-recovery-guesses"),
      _tokenGuesses(_settings.tokenGuesses,
                    fmt::format("An address signs in with tokens that open no account more often than it may "
                                "(tokenGuesses.perMinute {}, tokenGuesses.burst {}); it tries more only at "
                                "that pace",
                                _settings.tokenGuesses.perMinute, _settings.tokenGuesses.burst)),
      _publicProfiles(_settings.publicProfiles,
                      fmt::format("An account looks up players' profiles more often than it may "
                                  "(publicProfiles.perMinute {}, publicProfiles.burst {}); it looks up more "
                                  "only at that pace",
                                  _settings.publicProfiles.perMinute, _settings.publicProfiles.burst)),
      _takingOver(fmt::format("An account signs in on more sessions than it may hold (sessionsPerAccount {}, "
                              "-sessions-per-account); "
                              "each new one takes over from its oldest",
                              _settings.sessionsPerAccount)),
      _store(std::make_unique<PlayerStore>(
          _settings.dataFolder,
          [catalogue = _catalogue](const PlayerRecord& record) { return Summarize(record, *catalogue); },
          LogLimits{}, _settings.syncLog)),
      _server({.port = _settings.port,
               .reach = _settings.reach,
               .address = _settings.address,
               .tls = _settings.tls,
               .maxSessions = _settings.maxSessions,
               .sessionsPerAddress = _settings.sessionsPerAddress,
               .signInSeconds = SignInSeconds,
               .helpers = _settings.linkHelpers},
              _settings.countAllocations),
      _boardReads(std::make_unique<BoardReads>(
          _settings.boardReads,
          _settings.dataFolder.empty() ? _settings.dataFolder : _settings.dataFolder / PlayerStore::FileName,
          _store->Boards())),
      _sessions(_settings.sessionsPerAccount) {
    _store->HoldReadersWith([this](bool hold) { _boardReads->HoldReader(hold); });
    if (_store->SyncDescriptor() >= 0) _server.WakeOn(_store->SyncDescriptor());
    AddRoutes(_routes);
    _subscriptions.push_back(_server.Requested.Subscribe([this](const Request& request) {
        _answers.push_back(Handle(request));
        ++_served.answered;
        SendDurableWhileServing();
    }));
    _subscriptions.push_back(_server.SessionClosed.Subscribe([this](uint64_t session) {
        _boardReads->SessionClosed(session);
        Release(_sessions.Unbind(session));
        SessionClosed(session);
    }));
}

MetagameBackend::~MetagameBackend() {
    Log::Guard("Cannot store the last changes", [this] { Flush(); });
}

const BackendConfig& MetagameBackend::Config() const {
    return _catalogue->GetBackendConfig();
}

const FTUEStepListings& MetagameBackend::TutorialSteps() {
    if (!_tutorialSteps)
        _tutorialSteps = std::make_unique<FTUEStepListings>(_catalogue->GetFTUEConfig().ParseData());
    return *_tutorialSteps;
}

DateTime MetagameBackend::Now() const {
    return Service<WallClock>().UtcNow();
}

int MetagameBackend::Poll(double now) {
    _now = now;
    // The changes of the polls before, which waited for the writer: it may be free now.
    _store->HandOver();
    DeliverDurable();
    _boardReads->Poll();
    const int64_t before = _served.answered;
    _server.Poll(now);
    const int answered = static_cast<int>(_served.answered - before);
    // A commit that the store could not make is taken back at once, and its replies fail.
    if (_answers.empty() && _changed.empty() && _pushes.empty() && _afterCommit.empty() && !_store->Lost())
        return answered;
    // The replies wait for the sync of the log, which goes on while the next polls read, serve and commit.
    Hold(CommitChanges());
    DeliverDurable();
    // After the replies, so that none of them waits for it.
    Log::Guard("Cannot checkpoint the database", [this] { _store->CheckpointIfDue(); });
    return answered;
}

void MetagameBackend::SendDurableWhileServing() {
    // Nor does the writer wait for the poll's end: it takes the commit that waits as soon as it is free.
    _store->HandOver();
    // A poll that serves many requests takes longer than a sync of the log: the replies that a sync has made
    // durable leave while it serves, and their senders' next requests come sooner. A failed sync is told by
    // the poll's end.
    if (!_unsynced.empty() && !_store->SyncFailed() && _store->IsDurable(_unsynced.front().commit))
        DeliverDurable();
}

void MetagameBackend::Wait(double seconds) {
    _server.Wait(_boardReads->Reading() ? std::min(seconds, BoardReadWaitSeconds) : seconds);
}

MetagameBackend::Answer MetagameBackend::Handle(const Request& request) {
    // Answered by session and id alone.
    Answer answer{{request.session, request.id, {}, {}}, "an unknown route", std::nullopt, {}, {}};
    const RouteTable::Route* route = _routes.Find(request.route);
    if (!route) {
        answer.error = {std::string(Refusal::UnknownRoute), "There is no such route"};
        return answer;
    }
    answer.route = route->first;
    const RouteTable::Handler& handler = route->second;
    // Read into the room of the bodies before, which the handlers only read.
    static const Json emptyBody = Json::Object();
    const Json* body = request.body.empty() ? &emptyBody : _bodies.Read(request.body);
    if (!body || !body->IsObject()) {
        answer.error = {std::string(Refusal::BadRequest), "The body is not a JSON object"};
        return answer;
    }

    RouteContext context(*this, request.session, *body);
    try {
        _store->Mark();
        Json reply = handler(context);
        context.Finish();
        answer.boardRead = context.TakeBoardRead();
        if (auto text = context.TakeReplyText()) {
            answer.reply = std::move(*text);
        } else if (!answer.boardRead) {
            std::string text = SpareText();
            WriteReply(std::move(reply), text);
            answer.reply = std::move(text);
        }
        _store->ReleaseMark();
        return answer;
    } catch (const Refusal& refusal) {
        answer.error = {refusal.code, refusal.what()};
    } catch (const StorageError& failure) {
        Log::Error("{} failed in the database: {}", request.route, failure.what());
        answer.error = {"500", "Internal server error"};
    } catch (const std::exception&) {
        // The exception's words may quote the body, and with it a secret.
        Log::Error("The handler of {} failed", request.route);
        answer.error = {"500", "Internal server error"};
    }
    context.Undo();
    Log::Guard("Cannot take back a refused request", [this] { _store->RollbackToMark(); });
    return answer;
}

void MetagameBackend::Flush() {
    // Twice: the commit made first, and then what became of it on the store's writer.
    for (int round = 0; round < 2; ++round) {
        _store->Finish();
        if (!_changed.empty() || _store->HasPendingWrites() || !_answers.empty() || !_pushes.empty() ||
            !_afterCommit.empty()) {
            const bool committed = CommitChanges();
            Hold(committed);
            if (!committed) {
                DeliverDurable();
                throw StorageError("The last changes could not be stored");
            }
        }
    }
    if (!_unsynced.empty()) _store->WaitDurable(_unsynced.back().commit);
    DeliverDurable();
}

}  // namespace velkor
