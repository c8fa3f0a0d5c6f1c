#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "backend/cluster/metagame_cluster.h"
#include "backend/economy/race_reports.h"
#include "backend/match_backend.h"
#include "backend/matchmaking/match_request.h"
#include "backend/matchmaking/matchmaker.h"
#include "backend/matchmaking/matchmaking_data.h"
#include "backend/storage/stored_races.h"
#include "data/race/game_mode.h"
#include "engine/core/date_time.h"
#include "foundation/unique_id.h"

namespace velkor {

class CarData;
class ConfigDatabase;

/// Puts players who search into races: it gathers them by tour, fills the seats with bots, and has the least
/// loaded race server run the race. It keeps the races under way, whose reports the backend's economy
/// (`RaceReports`) pays to the players who raced. A race whose race server has gone is called off: the
/// economy gives its players their fee back, and they are told. Everything but the calls to the race servers
/// runs on the backend's thread; times are in seconds.
class Matchmaking final {
public:
    static constexpr std::string_view MatchFoundRoute = "metagame.matchFoundPush";
    /// Why a search of a player whose car is out of fuel fails.
    static constexpr std::string_view NeedsFuel = "The car needs fuel";
    /// Why a race under way is called off.
    static constexpr std::string_view ServerGone = "The race server has gone";

    Matchmaking(std::shared_ptr<const ConfigDatabase> catalogue, MatchmakingData settings,
                IMatchBackend& backend, IRaceServers& servers, RaceReports& reports);
    /// Waits for the calls to race servers that are still under way.
    ~Matchmaking();

    /// The search is answered by a push to the session, never before the next `Update`.
    void FindMatch(UniqueId playerId, uint64_t session, GameMode mode, double now);
    void Cancel(UniqueId playerId) { _matchmaker.Cancel(playerId); }
    void SessionClosed(uint64_t session) { _matchmaker.SessionClosed(session); }

    /// Forms the races that are due, and tells their players once a race server has taken them or none has;
    /// calls off the races whose race server has gone.
    void Update(double now);

    /// The race under way of that id, for its report.
    std::optional<IRacesUnderWay::Race> FindRace(UniqueId matchId) const;
    /// Its report has been paid.
    void RaceReported(UniqueId matchId);

    /// Races that a race server runs and has not reported the end of, on each server.
    int RunningOn(const std::string& serverId) const;
    size_t RunningMatches() const { return _running.size(); }
    /// Whether a call to a race server is under way.
    bool IsCalling() const;

private:
    /// One call to a race server, on a thread of its own unless the server answers at once.
    struct Call {
        std::string serverId;
        std::string hostname;
        std::atomic<bool> finished = false;
        std::optional<int> port;  ///< written before `finished`
        std::thread thread;
    };

    /// A race that is looking for a race server.
    struct Creation {
        MatchPlan plan;
        std::vector<uint64_t> sessions;  ///< of the players, in their order
        std::shared_ptr<const protos::CreateMatchRequest> request;
        std::vector<std::string> asked;  ///< race servers, in order
        std::shared_ptr<Call> call;      ///< none while it waits to ask them all again
        double deadline = 0.0;           ///< of the call
        double askAgainAt = 0.0;
        double giveUpAt = 0.0;  ///< when it tells its players that no race server took it
    };

    struct RunningMatch {
        std::string serverId;
        UniqueId tourId;
        std::vector<UniqueId> players;
        double since = 0.0;
        /// Since when its race server has not been known; a race kept from before a restart starts so.
        std::optional<double> unlistedSince;
    };

    void Fail(uint64_t session, std::string reason);
    void Create(const Matchmaker::Lobby& lobby, double now);
    std::optional<MatchProfile> RacerOf(UniqueId playerId, UniqueId trackId);
    void AddBots(MatchPlan& plan);
    /// The model of the car's tier, the car's own among them, that takes the seat: the seats go round the
    /// tier's models in the catalogue's order from the car's own, which seat 0 takes.
    const CarData& PeerOf(const CarData& car, size_t seat) const;
    /// Whether the race is done with: taken by a race server, or refused to its players.
    bool Settle(Creation& creation, double now);
    bool Refuse(const Creation& creation);
    /// False when no race server is left to ask.
    bool AskNext(Creation& creation, double now);
    void Finish(Creation& creation, double now);
    /// Takes up the races kept from before a restart, whose race servers may have gone meanwhile.
    void Restore(double now);
    /// Calls off the races whose race server has gone, and those never reported.
    void CallOffLost(double now);
    /// Settles a race as not run: each of its players who has it still gets back the fee, if paid, and is
    /// told; the race leaves their records.
    void CallOff(UniqueId matchId, const RunningMatch& running);

    std::shared_ptr<const ConfigDatabase> _catalogue;
    MatchmakingData _settings;
    IMatchBackend& _backend;
    IRaceServers& _servers;
    RaceReports& _reports;
    Matchmaker _matchmaker;
    std::vector<std::pair<uint64_t, std::string>> _failures;  ///< pushed at the next update
    std::vector<Creation> _creations;
    std::vector<std::shared_ptr<Call>> _abandoned;  ///< past their deadline, still to be joined
    std::map<UniqueId, RunningMatch> _running;
    /// Called off in a commit that failed, to be called off again; shared with the commit's action, which
    /// may come after this is gone.
    std::shared_ptr<std::map<UniqueId, RunningMatch>> _failedCallOffs =
        std::make_shared<std::map<UniqueId, RunningMatch>>();
    bool _restored = false;
};

}  // namespace velkor
