/*
 * Connects matchmaking to the metagame backend and to whichever race servers are in use. Routes
 * and closed sessions feed Matchmaking directly, while work that comes from the race servers is
 * queued under a lock and run by Update on the backend's thread. Matchmaking and RaceReports reach
 * players, sessions and the store through the private interface methods below. Construction and
 * shutdown each follow a strict order, since these objects hold references to one another.
 */
#include "backend/matchmaking/match_service.h"

#include <thread>

#include "backend/cluster/world_race_server.h"
#include "backend/metagame_backend.h"
#include "backend/player/live_player.h"
#include "backend/routes/route_context.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "foundation/module_data.h"

namespace velkor {

MatchService::MatchService(MetagameBackend& backend, Settings settings,
                           std::shared_ptr<IClusterServices> services)
    : _backend(backend) {
    // May be called from another thread, so it only queues the work; RunPosted runs it later.
    const MetagameCluster::Post post = [this](std::function<void()> work) {
        std::scoped_lock lock(_lock);
        _posted.push_back(std::move(work));
    };
    MatchmakingData matchmaking =
        settings.matchmaking ? *settings.matchmaking : ModuleData::Load<MatchmakingData>();
    // A given race server takes precedence: the cluster settings are then not read, and raceWorld
    // must be set as well, since both pointers are dereferenced.
    if (settings.raceServer) {
        _worldRaceServer = std::make_unique<WorldRaceServer>(*settings.raceWorld, *settings.raceServer,
                                                             backend.Catalogue().shared_from_this(), post);
        _raceServers = _worldRaceServer.get();
    } else {
        if (!services)
            services = settings.cluster ? MakeNetworkClusterServices() : MakeInProcessClusterServices();
        _cluster = std::make_unique<MetagameCluster>(services, post);
        _raceServers = _cluster.get();
    }
    IMatchBackend& players = *this;
    // Reports come before Matchmaking, which takes a reference to them. They in turn ask this
    // object for races, and FindRace answers with none while there is no Matchmaking.
    _reports = std::make_unique<RaceReports>(backend.Catalogue().shared_from_this(), players,
                                             static_cast<IRacesUnderWay&>(*this));
    _matchmaking = std::make_unique<Matchmaking>(backend.Catalogue().shared_from_this(),
                                                 std::move(matchmaking), players, *_raceServers, *_reports);
    if (_worldRaceServer) {
        _worldRaceServer->ReportTo(_reports.get());
    } else {
        _cluster->Join(settings.cluster.value_or(ClusterSettings()), settings.serverId, settings.stack,
                       *_reports);
        // Runs on the same services object as the cluster above, which is how the two can find
        // each other within the process.
        if (!settings.cluster && settings.ownRaceServer)
            _localRaceServer = std::make_unique<LocalRaceServer>(services, settings.localRacePort);
    }

    _sessionClosed =
        backend.SessionClosed.Subscribe([this](uint64_t session) { _matchmaking->SessionClosed(session); });
    AddRoutes();
}

MatchService::~MatchService() {
    // A call to a race server may wait for that server's report to us, so reports are served until the
    // calls have ended. Then leaving the cluster refuses the reports still to come, which lets our own race
    // server stop.
    while (_matchmaking->IsCalling()) {
        RunPosted();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The calls have ended, so the joins in its destructor do not wait on a race server. From here
    // on FindRace and RaceReported meet a null pointer and do nothing.
    _matchmaking.reset();
    if (_cluster) _cluster->Leave();
    _localRaceServer.reset();
}

void MatchService::Update(double now) {
    _now = now;
    // Reports go first, so that a race whose end has just come in leaves the running ones before
    // Matchmaking looks for races to call off.
    RunPosted();
    _matchmaking->Update(now);
}

void MatchService::RunPosted() {
    std::vector<std::function<void()>> posted;
    {
        std::scoped_lock lock(_lock);
        // Swapped out so that the work runs without the lock: work that posts again would
        // otherwise deadlock on it. What it posts waits for the next round.
        posted.swap(_posted);
    }
    for (const auto& work : posted) Log::Guard("A race server's report", work);
}

void MatchService::AddRoutes() {
    _backend.Routes().Add("metagame.matchmakingHandler.findMatch", [this](RouteContext& context) {
        const LivePlayer& player = context.Player();
        const std::string mode = context.Body().Text("Mode", 16);
        const std::optional<GameMode> parsed = ParseEnum<GameMode>(mode);
        // The code below dereferences parsed, so it relies on Refuse not returning.
        if (!parsed) BodyReader::Refuse("Mode", "is no game mode");
        // The reply is only an empty object; the outcome follows as a push to this session. The
        // search counts from the last Update, the same clock that TakeReady is given.
        _matchmaking->FindMatch(player.record.profile.publicId, context.Session(), *parsed, _now);
        return Json::Object();
    });
    _backend.Routes().Add("metagame.matchmakingHandler.cancel", [this](RouteContext& context) {
        _matchmaking->Cancel(context.Player().record.profile.publicId);
        return Json::Object();
    });
}

// Gives the callback the live record, then tells the backend that it changed, even if the callback
// altered nothing. False means that the player was not found and the callback never ran.
bool MatchService::Change(UniqueId publicId, const std::function<void(Player)>& change) {
    const std::shared_ptr<LivePlayer> player = _backend.FindPlayer(publicId);
    if (!player) return false;
    change(
        {{player->record.profile, _backend.Catalogue()}, player->record.matchCars, player->record.matchFees});
    _backend.Changed(*player);
    return true;
}

// Like Change, but the backend is not told of any change, so the callback must not alter the
// record.
bool MatchService::Read(UniqueId publicId, const std::function<void(const Player&)>& read) {
    const std::shared_ptr<LivePlayer> player = _backend.FindPlayer(publicId);
    if (!player) return false;
    read(
        {{player->record.profile, _backend.Catalogue()}, player->record.matchCars, player->record.matchFees});
    return true;
}

void MatchService::RecordLap(UniqueId publicId, UniqueId trackId, UniqueId carId, float seconds) {
    if (const std::shared_ptr<LivePlayer> player = _backend.FindPlayer(publicId))
        _backend.Store().RecordLap(player->row, trackId, carId, seconds);
}

void MatchService::Push(uint64_t session, std::string route, std::string body) {
    _backend.Push(session, std::move(route), std::move(body));
}

void MatchService::PushToPlayer(UniqueId publicId, std::string route, std::string body) {
    const std::shared_ptr<LivePlayer> player = _backend.FindPlayer(publicId);
    if (!player) return;
    // Each of the player's sessions gets its own copy, so a player connected twice is told twice.
    for (const uint64_t session : _backend.SessionsOf(player->row)) _backend.Push(session, route, body);
}

void MatchService::KeepRace(const StoredRace& race) {
    // Races kept here come back through KeptRaces when Matchmaking first updates, which is how it
    // knows of races begun before a restart.
    _backend.Store().KeepRace(race);
}

void MatchService::ForgetRace(UniqueId matchId) {
    _backend.Store().ForgetRace(matchId);
}

std::vector<StoredRace> MatchService::KeptRaces() {
    return _backend.Store().Races();
}

void MatchService::AfterCommit(std::function<void(bool committed)> action) {
    _backend.AfterCommit(std::move(action));
}

DateTime MatchService::Now() const {
    // The backend's date and time, used for match ids; search windows and deadlines count in the
    // seconds passed to Update.
    return _backend.Now();
}

}  // namespace velkor
