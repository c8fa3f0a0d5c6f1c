#include "backend/metagame_backend.h"

#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/routes/routes.h"
#include "backend/storage/player_store.h"
#include "backend/storage/sqlite.h"
#include "data/cars/car_part_item.h"
#include "data/config_database.h"
#include "data/economy/user_wallet.h"
#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/profile/player_trophies.h"
#include "metagame/profile/private_profile.h"
#include "platform/network/address_block.h"

namespace velkor {

using Request = mirabo::MiraboServer::Request;

namespace {

/// A client greets and authenticates at once; a session that does not is a stranger holding a seat.
constexpr double SignInSeconds = 10.0;
/// How long the server sleeps at most while a board is read, whose reply then goes out.
constexpr double BoardReadWaitSeconds = 0.001;
/// The texts of the replies sent, up to this size, are kept to write the next poll's in: most replies are
/// a few dozen bytes, and a poll's batch is written without asking for memory.
constexpr size_t SpareTextBytes = 1024;

/// Whether the record's cars are those, with those part levels, in that order.
bool SameParts(const PlayerRecord& record, const decltype(LivePlayer::summarizedParts)& parts) {
    const auto& cars = record.profile.cars;
    if (cars.size() != parts.size()) return false;
    for (size_t at = 0; at < cars.size(); ++at) {
        if (cars[at].carId != parts[at].first || cars[at].parts.size() != parts[at].second.size() ||
            !std::ranges::equal(cars[at].parts, parts[at].second,
                                [](const auto& one, const auto& other) { return one == other; }))
            return false;
    }
    return true;
}

void KeepParts(const PlayerRecord& record, decltype(LivePlayer::summarizedParts)& parts) {
    const auto& cars = record.profile.cars;
    parts.resize(cars.size());
    for (size_t at = 0; at < cars.size(); ++at) {
        parts[at].first = cars[at].carId;
        parts[at].second.assign(cars[at].parts.begin(), cars[at].parts.end());
    }
}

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
               .signInSeconds = SignInSeconds}),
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
    DeliverDurable();
    _boardReads->Poll();
    const int64_t before = _served.answered;
    _server.Poll(now);
    const int answered = static_cast<int>(_served.answered - before);
    if (_answers.empty() && _changed.empty() && _pushes.empty() && _afterCommit.empty()) return answered;
    // The replies wait for the sync of the log, which goes on while the next polls read, serve and commit.
    Hold(CommitChanges());
    DeliverDurable();
    // After the replies, so that none of them waits for it.
    Log::Guard("Cannot checkpoint the database", [this] { _store->CheckpointIfDue(); });
    return answered;
}

void MetagameBackend::SendDurableWhileServing() {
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
            reply.DumpTo(text);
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

bool MetagameBackend::MayMakePlayer(uint64_t session) {
    return _newPlayers.Take(_server.AddressOf(session), _now);
}

bool MetagameBackend::MayGuessRecoveryCode(uint64_t session, const LivePlayer& player) {
    return _recoveryGuesses.Take(player.row, _server.AddressOf(session), _now);
}

bool MetagameBackend::TokenGuessesSpent(uint64_t session) {
    return _tokenGuesses.Spent(AddressBlock(_server.AddressOf(session)), _now);
}

void MetagameBackend::GuessedWrongToken(uint64_t session) {
    _tokenGuesses.Take(AddressBlock(_server.AddressOf(session)), _now);
}

const std::shared_ptr<LivePlayer>& MetagameBackend::SessionPlayer(uint64_t session) const {
    return _sessions.Find(session);
}

void MetagameBackend::BindSession(uint64_t session, std::shared_ptr<LivePlayer> player) {
    if (const auto oldest = _sessions.Bind(session, std::move(player))) {
        _takingOver.Refused(_now);
        _server.Kick(*oldest);
    }
    _boundSessions.push_back(session);
    _server.SignedIn(session);
}

void MetagameBackend::EndSessions(int64_t row, uint64_t caller) {
    for (const uint64_t session : _sessions.UnbindAll(row)) {
        if (session != caller) _server.Kick(session);
    }
}

std::vector<uint64_t> MetagameBackend::SessionsOf(int64_t row) const {
    return _sessions.Of(row);
}

std::shared_ptr<LivePlayer> MetagameBackend::Live(StoredPlayer stored) {
    auto& slot = _live[stored.row];
    if (auto live = slot.lock()) return live;
    auto live = std::make_shared<LivePlayer>(stored.row, std::move(stored.record));
    live->fields = std::move(stored.fields);
    slot = live;
    return live;
}

std::shared_ptr<LivePlayer> MetagameBackend::Adopt(std::shared_ptr<LivePlayer> player) {
    _live[player->row] = player;
    return player;
}

std::shared_ptr<LivePlayer> MetagameBackend::FindPlayer(UniqueId publicId) {
    std::optional<StoredPlayer> stored = _store->FindByPublicId(publicId);
    return stored ? Live(std::move(*stored)) : nullptr;
}

void MetagameBackend::Release(int64_t row) {
    if (const auto found = _live.find(row); found != _live.end() && found->second.expired())
        _live.erase(found);
}

void MetagameBackend::Changed(LivePlayer& player, const FieldSet* named) {
    if (named) {
        player.fields.Touch(*named);
    } else {
        player.fields.TouchAll();
    }
    if (std::exchange(player.changed, true)) return;
    const auto live = _live[player.row].lock();
    if (live.get() != &player) throw std::logic_error("A player changed without being live");
    _changed.push_back(live);
}

PlayerSummary MetagameBackend::Summarize(const LivePlayer& player) const {
    return Summarize(player.record, *_catalogue);
}

std::span<const size_t> MetagameBackend::SummarizedFields() {
    // Every field of the record that `Summarize` reads, and no other.
    static const std::vector<size_t> fields = [] {
        std::vector<size_t> found;
        for (const std::string_view name :
             {"Profile.PublicId", "Profile.Name", "Profile.PlayerTrophies", "Profile.Wallet", "Profile.Stats",
              "Profile.FlagId", "Profile.ProfileImageId", "Profile.Cars"})
            found.push_back(StoredFields::Index(name));
        return found;
    }();
    return fields;
}

std::span<const size_t> MetagameBackend::SummarizedCarFields() {
    // Every field of the record that the summary's cars read, and no other.
    static const std::vector<size_t> fields = [] {
        std::vector<size_t> found;
        for (const std::string_view name : {"Profile.PlayerTrophies", "Profile.Cars"})
            found.push_back(StoredFields::Index(name));
        return found;
    }();
    return fields;
}

PlayerSummary MetagameBackend::Summarize(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                         const PlayerSummary* carsOf) {
    PlayerSummary summary;
    SummarizeInto(record, catalogue, carsOf, summary);
    return summary;
}

void MetagameBackend::SummarizeInto(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                    const PlayerSummary* carsOf, PlayerSummary& summary) {
    summary.publicId = record.profile.publicId;
    if (record.profile.name) {
        summary.name.assign(*record.profile.name);
    } else {
        summary.name.clear();
    }
    summary.trophies =
        PlayerTrophies::Reading(record.profile.playerTrophies, catalogue).GetPlayerTotalTrophies();
    summary.soft = UserWallet::AmountIn(record.profile.wallet.currencies, catalogue.SoftCurrencyData()->id);
    summary.hard = UserWallet::AmountIn(record.profile.wallet.currencies, catalogue.HardCurrencyData()->id);
    summary.races = RaceCount(record.profile);
    summary.flag = record.profile.flagId;
    summary.profileImage = record.profile.profileImageId;
    if (carsOf) {
        if (carsOf != &summary) summary.cars = carsOf->cars;
        return;
    }
    SummarizeCars(record, catalogue, summary);
}

void MetagameBackend::SummarizeCars(const PlayerRecord& record, const ConfigDatabase& catalogue,
                                    PlayerSummary& summary) {
    summary.cars.clear();
    const auto& trophies = record.profile.playerTrophies.trophiesPerCar;
    for (const auto& car : record.profile.cars) {
        const auto model = catalogue.Cars().Get(car.carId);
        if (!model) continue;
        const auto* entry = FindValue(trophies, car.carId);
        summary.cars.push_back(
            {car.carId, entry ? entry->currentTrophies : 0,
             catalogue.GetCarPartsData().GetPower(model->ComputeCarParams(car.parts)),
             CarPartBaseData::Item(model, car.parts).GetCurrentLevel(CarPartIdentifier::master)});
    }
}

void MetagameBackend::SummarizeChanges(const PlayerRecord& record, const PlayerSummary& stored,
                                       std::span<const size_t> changed, bool carsChanged,
                                       PlayerSummary& summary) const {
    // Each column is worked out again only from a field that changed; the rest are as stored.
    static const size_t name = StoredFields::Index("Profile.Name");
    static const size_t trophies = StoredFields::Index("Profile.PlayerTrophies");
    static const size_t wallet = StoredFields::Index("Profile.Wallet");
    static const size_t stats = StoredFields::Index("Profile.Stats");
    const auto touched = [&](size_t field) { return std::ranges::find(changed, field) != changed.end(); };
    summary.publicId = record.profile.publicId;
    if (!touched(name)) {
        summary.name.assign(stored.name);
    } else if (record.profile.name) {
        summary.name.assign(*record.profile.name);
    } else {
        summary.name.clear();
    }
    summary.trophies =
        touched(trophies)
            ? PlayerTrophies::Reading(record.profile.playerTrophies, *_catalogue).GetPlayerTotalTrophies()
            : stored.trophies;
    if (touched(wallet)) {
        summary.soft =
            UserWallet::AmountIn(record.profile.wallet.currencies, _catalogue->SoftCurrencyData()->id);
        summary.hard =
            UserWallet::AmountIn(record.profile.wallet.currencies, _catalogue->HardCurrencyData()->id);
    } else {
        summary.soft = stored.soft;
        summary.hard = stored.hard;
    }
    summary.races = touched(stats) ? RaceCount(record.profile) : stored.races;
    summary.flag = record.profile.flagId;
    summary.profileImage = record.profile.profileImageId;
    if (carsChanged) {
        SummarizeCars(record, *_catalogue, summary);
    } else {
        summary.cars = stored.cars;
    }
}

void MetagameBackend::Push(uint64_t session, std::string route, std::string body) {
    _pushes.push_back({session, std::move(route), std::move(body)});
}

void MetagameBackend::AfterCommit(std::function<void(bool committed)> action) {
    _afterCommit.push_back(std::move(action));
}

bool MetagameBackend::CommitChanges() {
    try {
        // None for a player whose summary is as stored, as it is while every field it reads is.
        _summarized.clear();
        for (const auto& player : _changed) {
            const PlayerSummary* stored = player->stored ? &*player->stored : nullptr;
            // The record is compared with what the store holds once, and what differs decides the rest.
            const std::span<const size_t> changed = player->fields.Take(player->record);
            const auto touched = [&](std::span<const size_t> read) {
                return !stored || std::ranges::any_of(changed, [&](size_t field) {
                    return std::ranges::find(read, field) != read.end();
                });
            };
            // Written over a summary of an earlier commit, whose texts and cars keep their room.
            if (_summaries.size() == _summarized.size()) _summaries.emplace_back();
            PlayerSummary& summary = _summaries[_summarized.size()];
            // The cars cost the most to work out, and most changes of the summary are not theirs.
            const bool summarize = touched(SummarizedFields());
            _summarized.push_back(summarize);
            if (summarize) {
                static const size_t trophies = StoredFields::Index("Profile.PlayerTrophies");
                // A car's looks are in its entry too, and feed none of the columns.
                const bool carsChanged =
                    touched(SummarizedCarFields()) &&
                    (touched({&trophies, 1}) || !SameParts(player->record, player->summarizedParts));
                if (stored) {
                    SummarizeChanges(player->record, *stored, changed, carsChanged, summary);
                } else {
                    SummarizeInto(player->record, *_catalogue, nullptr, summary);
                }
                if (carsChanged) KeepParts(player->record, player->summarizedParts);
            }
            _store->Update(player->row, summarize ? summary : *stored, player->fields, changed, stored);
        }
        _served.commits += _store->HasPendingWrites();
        _lastCommit = _store->CommitUnsynced();
        _boundSessions.clear();
        _releasing.clear();
        for (size_t at = 0; at < _changed.size(); ++at) {
            LivePlayer& player = *_changed[at];
            player.changed = false;
            if (_summarized[at]) {
                // Swapped, so that the summary it replaces lends its room to a later commit's.
                if (!player.stored) player.stored.emplace();
                std::swap(*player.stored, _summaries[at]);
            }
            _releasing.push_back(player.row);
        }
        // Cleared rather than taken, to keep their room for the next poll.
        _changed.clear();
        for (const int64_t row : _releasing) Release(row);
        // Players looked up for others (a public profile, a race's results) leave their entries behind.
        if (_live.size() > 2 * _sessions.Size() + 64)
            std::erase_if(_live, [](const auto& entry) { return entry.second.expired(); });
        return true;
    } catch (const StorageError& failure) {
        Log::Error("Cannot commit: {}", failure.what());
    }
    _store->Rollback();
    // What the players hold now was never stored: take them back to what was. Whoever authenticated in this
    // poll was told that it failed, and may be a player who was never stored.
    for (const uint64_t session : std::exchange(_boundSessions, {})) _sessions.Unbind(session);
    for (const auto& player : std::exchange(_changed, {})) {
        player->changed = false;
        player->stored.reset();
        player->fields.Clear();
        if (auto stored = _store->FindByRow(player->row)) {
            player->record = std::move(stored->record);
            player->fields = std::move(stored->fields);
        }
    }
    std::erase_if(_live, [](const auto& entry) { return entry.second.expired(); });
    return false;
}

void MetagameBackend::Hold(bool committed) {
    Batch batch;
    if (!_spareBatches.empty()) {
        batch = std::move(_spareBatches.back());
        _spareBatches.pop_back();
    }
    // A failed commit's failures go out after the replies of the commits before it.
    batch.commit = _lastCommit;
    batch.committed = committed;
    // Swapped, so that each side keeps the other's room.
    batch.answers.swap(_answers);
    batch.pushes.swap(_pushes);
    batch.afterCommit.swap(_afterCommit);
    _unsynced.push_back(std::move(batch));
}

void MetagameBackend::DeliverDurable() {
    if (_store->SyncFailed()) throw StorageError("The database's log could not be synced");
    size_t durable = 0;
    while (durable < _unsynced.size() && _store->IsDurable(_unsynced[durable].commit)) {
        Deliver(_unsynced[durable]);
        ++durable;
    }
    if (durable == 0) return;
    for (size_t at = 0; at < durable; ++at) _spareBatches.push_back(std::move(_unsynced[at]));
    _unsynced.erase(_unsynced.begin(), _unsynced.begin() + static_cast<ptrdiff_t>(durable));
    // Every reply and push of the batches goes out in one write to each connection; a board's reply that
    // comes later goes out with the next poll of the link, which `Poll` runs first.
    _server.Flush();
}

void MetagameBackend::Deliver(Batch& batch) {
    const bool committed = batch.committed;
    for (Answer& answer : batch.answers) {
        const uint64_t session = answer.request.session;
        if (!committed && (answer.reply || answer.boardRead))
            answer = {answer.request, answer.route, std::nullopt, {"500", "Internal server error"}, {}};
        if (answer.boardRead) {
            _boardReads->Start(
                session, std::move(answer.boardRead),
                [this, request = answer.request, route = answer.route](std::optional<std::string> reply) {
                    Answer read{request, route, std::move(reply), {"500", "Internal server error"}, {}};
                    Send(read);
                });
        } else if (_boardReads->Holds(session)) {
            const size_t bytes = answer.reply ? answer.reply->size() : answer.error.msg.size();
            HoldBehindReads(session, bytes, [this, answer = std::move(answer)]() mutable { Send(answer); });
        } else {
            Send(answer);
        }
    }
    for (Answer& answer : batch.answers) {
        if (answer.reply && answer.reply->capacity() <= SpareTextBytes &&
            _spareTexts.size() < batch.answers.size()) {
            answer.reply->clear();
            _spareTexts.push_back(std::move(*answer.reply));
        }
    }
    // Cleared rather than taken, to keep their room for a later batch: nothing in here answers more.
    batch.answers.clear();
    for (auto& action : batch.afterCommit) {
        Log::Guard("An action after a commit failed", [&] { action(committed); });
    }
    batch.afterCommit.clear();
    for (PushMessage& push : batch.pushes) {
        if (!committed) continue;
        if (_boardReads->Holds(push.session)) {
            const uint64_t session = push.session;
            HoldBehindReads(session, push.route.size() + push.body.size(),
                            [this, push = std::move(push)]() mutable {
                                _server.Push(push.session, std::move(push.route), std::move(push.body));
                            });
        } else {
            _server.Push(push.session, std::move(push.route), std::move(push.body));
        }
    }
    batch.pushes.clear();
}

void MetagameBackend::HoldBehindReads(uint64_t session, size_t bytes, BoardReads::Send send) {
    // Each waiting message costs its closure too, so that a flood of small ones is bounded as well.
    constexpr size_t HeldCost = 256;
    if (!_boardReads->Hold(session, bytes + HeldCost, _now, std::move(send))) _server.Kick(session);
}

std::string MetagameBackend::SpareText() {
    if (_spareTexts.empty()) return {};
    std::string text = std::move(_spareTexts.back());
    _spareTexts.pop_back();
    return text;
}

void MetagameBackend::Send(Answer& answer) {
    try {
        if (answer.reply) {
            _server.Reply(answer.request, *answer.reply);
        } else {
            _server.Fail(answer.request, answer.error);
        }
    } catch (const std::length_error&) {
        Log::Error("The reply of {} is too large for a frame", answer.route);
        _server.Fail(answer.request, {"500", "Internal server error"});
    }
}

void MetagameBackend::Flush() {
    if (!_changed.empty() || _store->HasPendingWrites() || !_answers.empty() || !_pushes.empty() ||
        !_afterCommit.empty()) {
        const bool committed = CommitChanges();
        Hold(committed);
        if (!committed) {
            DeliverDurable();
            throw StorageError("The last changes could not be stored");
        }
    }
    if (!_unsynced.empty()) _store->WaitDurable(_unsynced.back().commit);
    DeliverDurable();
}

}  // namespace velkor
