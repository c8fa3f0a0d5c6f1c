/*
 * Takes a player from a search to a running race and watches that race until it is reported or
 * lost. Update drives it all: it sends failures, turns ready lobbies into creations, asks race
 * servers one after another, and moves accepted races to the running ones. Calls that may block
 * run on threads of their own, which touch only their Call, the shared request and the race
 * servers; all other state belongs to the updating thread. Running races are also kept in the
 * backend's store, so that a restarted service can still pay them or call them off.
 */
#include "backend/matchmaking/matchmaking.h"

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/world.h"
#include "foundation/scene/scene_utils.h"
#include "metagame/profile/player_trophies.h"
#include "protos/create_match.pb.h"

namespace velkor {
namespace {

/// A race that no race server has reported the end of by then is taken to be lost with its server, and is
/// called off.
constexpr double ForgetRaceAfterSeconds = 3600.0;

/// Between rounds of asking the race servers again for a race that they all refused.
constexpr double AskAgainSeconds = 2.0;

}  // namespace

// The matchmaker is built from the members, because the parameters have been moved from by then.
Matchmaking::Matchmaking(std::shared_ptr<const ConfigDatabase> catalogue, MatchmakingData settings,
                         IMatchBackend& backend, IRaceServers& servers, RaceReports& reports)
    : _catalogue(std::move(catalogue)),
      _settings(std::move(settings)),
      _backend(backend),
      _servers(servers),
      _reports(reports),
      _matchmaker(_settings.searchWindowSeconds,
                  _catalogue->GetGameData().Mode(GameMode::Versus).maxPlayers) {}

// Each thread writes into its Call through a plain pointer, so all must be joined before the calls
// are freed. A join waits for as long as the race server takes to answer.
Matchmaking::~Matchmaking() {
    for (Creation& creation : _creations) _abandoned.push_back(std::move(creation.call));
    for (const auto& call : _abandoned) {
        if (call && call->thread.joinable()) call->thread.join();
    }
}

// Searches

void Matchmaking::FindMatch(UniqueId playerId, uint64_t session, GameMode mode, double now) {
    // Comes before any check, so a new request ends the earlier search even when it is itself
    // refused.
    _matchmaker.Cancel(playerId);
    if (mode != GameMode::Versus) return Fail(session, "Only versus races are online");

    // Stays empty when the player is not found, has no active car or has one that needs fuel; all
    // three are answered with NeedsFuel. Otherwise the active car's current tour picks the queue.
    std::optional<UniqueId> tour;
    _backend.Read(playerId, [&](const IMatchBackend::Player& player) {
        const ProfileRecord& profile = player.profile.record;
        if (const auto car = player.profile.Car(profile.activeCarId); car && !car->NeedsRefuelling())
            tour = PlayerTrophies::Reading(profile.playerTrophies, *_catalogue)
                       .GetCarCurrentTour(profile.activeCarId)
                       ->id;
    });
    if (!tour) return Fail(session, std::string(NeedsFuel));
    _matchmaker.Search({playerId, session, now}, *tour);
}

void Matchmaking::Fail(uint64_t session, std::string reason) {
    // Only noted here and pushed by the next Update, so a failed request gets its route's reply
    // first.
    _failures.emplace_back(session, std::move(reason));
}

void Matchmaking::Update(double now) {
    // The exchange makes this happen on the first update only.
    if (!std::exchange(_restored, true)) Restore(now);
    // The list is emptied before the loop; failures that Create adds below go out with the next
    // update.
    for (auto& [session, reason] : std::exchange(_failures, {}))
        _backend.Push(session, std::string(MatchFoundRoute), NoMatchPush(std::move(reason)));

    // Runs before the creations are settled, so a race server that answers at once can have its
    // race pushed within this same update.
    for (const Matchmaker::Lobby& lobby : _matchmaker.TakeReady(now)) Create(lobby, now);

    for (auto creation = _creations.begin(); creation != _creations.end();) {
        if (Settle(*creation, now)) {
            creation = _creations.erase(creation);
        } else {
            ++creation;
        }
    }

    // A call given up on keeps its Call alive until its thread is done, and only then is joined,
    // so the update does not wait here.
    std::erase_if(_abandoned, [](const std::shared_ptr<Call>& call) {
        if (!call->finished) return false;
        if (call->thread.joinable()) call->thread.join();
        return true;
    });
    CallOffLost(now);
}

void Matchmaking::Restore(double now) {
    // The time of the restore counts both as the start and as the moment the server went missing.
    // A server that is listed clears the latter in CallOffLost, and one that is not gets the full
    // return time from now.
    for (StoredRace& race : _backend.KeptRaces()) {
        _running.try_emplace(race.matchId, RunningMatch{std::move(race.serverId), race.tourId,
                                                        std::move(race.players), now, now});
    }
}

void Matchmaking::CallOffLost(double now) {
    // Call-offs whose commit failed are running again, with their old times, so a server still
    // missing has them called off anew in this pass.
    for (auto& [matchId, running] : std::exchange(*_failedCallOffs, {}))
        _running.try_emplace(matchId, running);
    if (_running.empty()) return;
    const std::vector<IRaceServers::RaceServer> servers = _servers.RaceServers();
    for (auto entry = _running.begin(); entry != _running.end();) {
        RunningMatch& running = entry->second;
        // A server whose registration lapses for a moment, as when the discovery service is slow to answer,
        // has not gone.
        if (std::ranges::count(servers, running.serverId, &IRaceServers::RaceServer::id) > 0) {
            running.unlistedSince.reset();
        } else if (!running.unlistedSince) {
            running.unlistedSince = now;
        }
        // With a return time of 30 seconds, a server first missed at 100 counts as gone from 130;
        // being listed once in between starts the count over.
        const bool gone =
            running.unlistedSince && now - *running.unlistedSince >= _settings.raceServerReturnSeconds;
        if (!gone && now - running.since <= ForgetRaceAfterSeconds) {
            ++entry;
            continue;
        }
        CallOff(entry->first, running);
        // Settled with the next commit; if that fails, nothing of it was stored, and it is called off again.
        _backend.AfterCommit(
            [failed = std::weak_ptr(_failedCallOffs), matchId = entry->first, running](bool committed) {
                // The weak pointer lets the callback outlive this object. It holds copies of the
                // id and the race, because the entry is erased right below.
                if (const auto retry = failed.lock(); retry && !committed)
                    retry->try_emplace(matchId, running);
            });
        // Erased before the commit is known, so that the next update does not call the race off a
        // second time.
        entry = _running.erase(entry);
    }
}

void Matchmaking::CallOff(UniqueId matchId, const RunningMatch& running) {
    Log::Warning("Match {} on race server {} is called off, never to be reported", matchId, running.serverId);
    for (const RaceReports::CalledOff& player : _reports.CallOff(matchId, running.tourId, running.players))
        _backend.PushToPlayer(
            player.playerId, std::string(MatchFoundRoute),
            CalledOffPush(matchId, running.tourId, player.feeBack, std::string(ServerGone)));
    // Follows the refunds and pushes, which still need the race's players.
    _backend.ForgetRace(matchId);
}

void Matchmaking::Create(const Matchmaker::Lobby& lobby, double now) {
    const TourData& tour = *_catalogue->Tours()[lobby.tourId];
    if (tour.config->tracks.empty()) {
        for (const Matchmaker::Searcher& searcher : lobby.players)
            Fail(searcher.session, "The tour has no track");
        return;
    }
    // The id keeps the moment by the backend's clock: both sides take the race's fee as of it.
    Creation creation{.plan = {UniqueId::GenerateSequential(_backend.Now()),
                               tour.id,
                               Utils::Random(tour.config->tracks).trackId,
                               {}}};
    // A player who is gone or has no active car by now is left out, and the others race without
    // them. Sessions are added in step with racers, so only those in the plan hear of it.
    for (const Matchmaker::Searcher& searcher : lobby.players) {
        if (std::optional<MatchProfile> racer = RacerOf(searcher.playerId, creation.plan.trackId)) {
            creation.plan.racers.push_back(std::move(*racer));
            creation.sessions.push_back(searcher.session);
        }
    }
    // AddBots picks a player to copy for each bot and so needs at least one.
    if (creation.plan.racers.empty()) return;
    AddBots(creation.plan);
    // Shared, because a call past its deadline may still be reading the request after this
    // creation has moved on or ended.
    creation.request = std::make_shared<protos::CreateMatchRequest>(CreateMatchRequestFor(creation.plan));
    creation.giveUpAt = now + _settings.raceServerWaitSeconds;
    // With no server to ask at the very start the race fails at once; the repeated rounds in
    // Settle are for races that had at least one server to ask.
    if (AskNext(creation, now)) return _creations.push_back(std::move(creation));
    for (const uint64_t session : creation.sessions) Fail(session, "There is no race server");
}

std::optional<MatchProfile> Matchmaking::RacerOf(UniqueId playerId, UniqueId trackId) {
    std::optional<MatchProfile> racer;
    _backend.Read(playerId, [&](const IMatchBackend::Player& player) {
        const ProfileRecord& profile = player.profile.record;
        const auto active = player.profile.Car(profile.activeCarId);
        if (!active) return;
        const CarItem& car = *active;
        const MatchProfile::CarPart model{car.GetUniqueId(), car.GetPartsAbsoluteLevel()};
        const auto idOf = [](const auto& look) { return look ? look->id : UniqueId::Empty; };
        racer.emplace();
        racer->publicId = playerId;
        racer->playerName = ShownName(profile);
        racer->selectedDeck = {model,
                               MatchProfile::GetAbilities(*_catalogue),
                               idOf(car.activeDecal),
                               idOf(car.activePattern),
                               idOf(car.activePaint),
                               MatchProfile::GetPower(*_catalogue, model)};
        racer->flagId = _catalogue->GetFlag(profile.flagId)->id;
        racer->profileImageId = _catalogue->GetProfileImage(profile.profileImageId)->id;
        racer->trophies = PlayerTrophies::Reading(profile.playerTrophies, *_catalogue)
                              .GetCarCurrentTrophies(profile.activeCarId);
        const float* best = FindValue(profile.bestTimes, trackId);
        // Zero stands for no lap recorded on this track.
        racer->bestLap = best ? *best : 0.0f;
        // Players get a difficulty and a profile too, for when the AI drives in their place; the
        // push to the clients blanks both.
        racer->botDifficulty = 1.0f;
        racer->botProfile = _settings.botProfile;
    });
    return racer;
}

const CarData& Matchmaking::PeerOf(const CarData& car, size_t seat) const {
    std::vector<const CarData*> peers;
    size_t own = 0;
    // With the tier's models A, B and C and a car of model B, own is 1: seat 1 gives index 2 (C),
    // seat 2 gives 0 (A) and seat 3 gives 1 (B). The car must be the catalogue's own object, as it
    // is compared by address; that also ensures there is at least one peer.
    for (const auto& other : _catalogue->Cars()) {
        if (other->config->tier != car.config->tier) continue;
        if (other.get() == &car) own = peers.size();
        peers.push_back(other.get());
    }
    // Counted on from the car's own model, so that the first seat after it takes the next model and the
    // grid holds the car's own no more often than any other.
    return *peers[(own + seat) % peers.size()];
}

void Matchmaking::AddBots(MatchPlan& plan) {
    Random& random = Service<Random>();
    // A copy, from which each name used is removed, so that no entry serves two bots of one race.
    std::vector<std::string> names = _settings.botNames;
    // Fixed before the loop adds bots, so that a rival is always a player and never an earlier
    // bot.
    const size_t players = plan.racers.size();
    const auto seats = static_cast<size_t>(_catalogue->GetGameData().Mode(GameMode::Versus).maxPlayers);
    while (plan.racers.size() < seats) {
        // Each bot drives a model of the tier of one of the players' cars, at its levels, so that the race
        // is even and yet the grid is not one model over. The model goes by the seat, which draws nothing
        // from the generator that also rolls the chests.
        const MatchProfile& rival =
            plan.racers[static_cast<size_t>(random.Range(0, static_cast<int>(players)))];
        const CarData& driven = PeerOf(*_catalogue->Cars()[rival.selectedDeck.car.id], plan.racers.size());
        const CarConfig& model = *driven.config;
        MatchProfile bot;
        bot.publicId = UniqueId::Generate();
        bot.selectedDeck.car = {driven.id, rival.selectedDeck.car.partLevels};
        bot.selectedDeck.decalId = model.decals.empty() ? UniqueId::Empty : Utils::Random(model.decals);
        bot.selectedDeck.patternId = model.patterns.empty() ? UniqueId::Empty : Utils::Random(model.patterns);
        bot.selectedDeck.paintId = model.paints.empty() ? UniqueId::Empty : Utils::Random(model.paints);
        bot.flagId = _catalogue->RandomFlag()->id;
        bot.profileImageId = _catalogue->RandomProfileImage()->id;
        bot.trophies = rival.trophies;
        bot.botDifficulty = random.Range(_settings.botDifficulty.min, _settings.botDifficulty.max);
        bot.botProfile = _settings.botProfile;
        bot = MatchProfile::CreateBotProfile(*_catalogue, std::move(bot));
        // Once the names are used up, a bot keeps what CreateBotProfile gave it.
        if (!names.empty()) {
            const auto name = names.begin() + random.Range(0, static_cast<int>(names.size()));
            bot.playerName = std::move(*name);
            names.erase(name);
        }
        plan.racers.push_back(std::move(bot));
    }
}

// Moves one creation a step further and returns true when it is over, whether accepted or refused,
// so that Update can drop it.
bool Matchmaking::Settle(Creation& creation, double now) {
    if (creation.call) {
        Call& call = *creation.call;
        // The port may be read only once finished is set, since the call's thread writes it before
        // that. Finished without a port means refused.
        if (call.finished && call.port) {
            if (call.thread.joinable()) call.thread.join();
            Finish(creation, now);
            return true;
        }
        if (!call.finished && now < creation.deadline) return false;
        if (!call.finished) Log::Warning("Race server {} did not answer in time", call.serverId);
        // Refused or too late, the call moves to the abandoned ones, where its thread is joined,
        // and the next server is asked in the same update.
        _abandoned.push_back(std::move(creation.call));
    } else if (now < creation.askAgainAt) {
        return false;
    } else {
        // Every race server refused it, as when each runs all the races it has room for, or none was there:
        // it asks them all again every few seconds, until one takes it or its wait is over.
        creation.asked.clear();
    }
    if (AskNext(creation, now)) return false;
    // Gives up when the next round would start after the limit. With a limit of 30, a round that
    // fails at 27.5 is followed by one at 29.5, but one that fails at 28.5 ends the search, since
    // 30.5 is too late.
    if (now + AskAgainSeconds > creation.giveUpAt) return Refuse(creation);
    creation.askAgainAt = now + AskAgainSeconds;
    return false;
}

bool Matchmaking::Refuse(const Creation& creation) {
    Log::Warning("No race server took match {}", creation.plan.matchId);
    for (const uint64_t session : creation.sessions)
        _backend.Push(session, std::string(MatchFoundRoute), NoMatchPush("No race server took the race"));
    return true;
}

// Asks the least loaded server that this round has not tried yet, and returns false when none is
// left. The answer is picked up later by Settle.
bool Matchmaking::AskNext(Creation& creation, double now) {
    std::optional<IRaceServers::RaceServer> chosen;
    int least = 0;
    for (const IRaceServers::RaceServer& server : _servers.RaceServers()) {
        if (std::ranges::count(creation.asked, server.id) > 0) continue;
        // Load is the races running on a server plus the calls now waiting on it. With 2 running
        // and 1 call on A, and 2 running on B, B is chosen; a tie goes to the one listed first.
        // Without the calls, lobbies made in one update would all go to the same server.
        int load = RunningOn(server.id);
        for (const Creation& other : _creations) load += other.call && other.call->serverId == server.id;
        if (!chosen || load < least) {
            chosen = server;
            least = load;
        }
    }
    if (!chosen) return false;

    // Marked when asked, not when refused, so that a server too slow to answer is not tried twice
    // in a round.
    creation.asked.push_back(chosen->id);
    creation.deadline = now + _settings.createMatchDeadlineSeconds;
    auto call = std::make_shared<Call>();
    call->serverId = chosen->id;
    call->hostname = chosen->hostname;
    // Takes nothing from the creation but the shared request, since the creation may move or be
    // erased while the call runs. The plain pointer holds because a Call is kept until its thread
    // is joined.
    const auto ask = [call = call.get(), &servers = _servers, request = creation.request] {
        call->port = servers.CreateMatch(call->serverId, *request);
        // Must stay last: once it is set, the updating thread reads the port and joins.
        call->finished = true;
    };
    if (_servers.AnswersAtOnce()) {
        ask();
    } else {
        call->thread = std::thread(ask);
    }
    creation.call = std::move(call);
    return true;
}

void Matchmaking::Finish(Creation& creation, double now) {
    const Call& call = *creation.call;
    const MatchPlan& plan = creation.plan;
    // The race is entered as running, with its players and their cars reported, before anyone is
    // pushed to it, so that a report finds it.
    RunningMatch& running = _running[plan.matchId];
    running = {call.serverId, plan.tourId, {}, now};
    for (const MatchProfile& racer : plan.racers) {
        // Bots are not listed as players, so they are neither stored with the race nor part of
        // what its reports pay or give back.
        if (racer.isBot) continue;
        running.players.push_back(racer.publicId);
        _reports.Entered(plan.matchId, plan.tourId, racer.publicId, racer.selectedDeck.car.id);
    }
    _backend.KeepRace({plan.matchId, call.serverId, plan.tourId, running.players});
    // A host in the settings overrides the one the server registered, and a port of zero or less
    // in the answer falls back to the settings' port.
    const std::string host = _settings.raceServerHost.empty() ? call.hostname : _settings.raceServerHost;
    const std::string push =
        MatchFoundPushFor(plan, host, *call.port > 0 ? *call.port : _settings.raceServerPort);
    for (const uint64_t session : creation.sessions)
        _backend.Push(session, std::string(MatchFoundRoute), push);
    Log::Info("Match {} of {} players runs on {}", plan.matchId, running.players.size(), call.serverId);
}

// Covers abandoned calls as well, since their threads too must end before shutdown. MatchService
// keeps serving reports while this is true.
bool Matchmaking::IsCalling() const {
    const auto underWay = [](const std::shared_ptr<Call>& call) { return call && !call->finished; };
    return std::ranges::any_of(_abandoned, underWay) ||
           std::ranges::any_of(_creations, [&](const Creation& creation) { return underWay(creation.call); });
}

int Matchmaking::RunningOn(const std::string& serverId) const {
    return static_cast<int>(std::ranges::count_if(
        _running, [&](const auto& entry) { return entry.second.serverId == serverId; }));
}

// Reports

std::optional<IRacesUnderWay::Race> Matchmaking::FindRace(UniqueId matchId) const {
    // A race already reported or called off is no longer here, so a late or repeated report finds
    // nothing.
    const RunningMatch* running = FindValue(_running, matchId);
    if (!running) return std::nullopt;
    return IRacesUnderWay::Race{running->tourId, running->players};
}

void Matchmaking::RaceReported(UniqueId matchId) {
    // The store is touched only if the race was still running; a second report of the same race
    // does nothing.
    if (_running.erase(matchId) > 0) _backend.ForgetRace(matchId);
}

}  // namespace velkor
