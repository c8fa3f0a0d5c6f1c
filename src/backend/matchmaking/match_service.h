#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend/cluster/local_race_server.h"
#include "backend/cluster/metagame_cluster.h"
#include "backend/matchmaking/matchmaking.h"
#include "engine/core/event.h"

namespace velkor {

class GameplayServer;
class MetagameBackend;
class World;
class WorldRaceServer;

/// Matchmaking and the cluster, wired into the metagame server: the two matchmaking routes, the race
/// servers' three, and with no cluster a race server of its own in this process.
class MatchService final : private IMatchBackend, private IRacesUnderWay {
public:
    struct Settings {
        /// None for a race server of our own, over in-process cluster services.
        std::optional<ClusterSettings> cluster;
        std::string serverId = "metagame";
        std::string stack = "default";
        int localRacePort = 7777;  ///< UDP, with no cluster
        /// With no cluster: false where the caller runs the race server on the services it passes.
        bool ownRaceServer = true;
        /// Read from the content when absent.
        std::optional<MatchmakingData> matchmaking;
        /// Instead of a cluster, a race server in a world of the caller's, on that world's clock; both must
        /// outlive this. See `WorldRaceServer`.
        World* raceWorld = nullptr;
        GameplayServer* raceServer = nullptr;
    };

    /// Joins the cluster before it returns, and throws when that fails. `services` are the network's when
    /// null, or in-process ones of its own with no cluster.
    MatchService(MetagameBackend& backend, Settings settings,
                 std::shared_ptr<IClusterServices> services = nullptr);
    ~MatchService() override;

    /// On the backend's thread, after each poll; `now` is the poll's.
    void Update(double now);

    Matchmaking& GetMatchmaking() { return *_matchmaking; }
    const IRaceServers& RaceServers() const { return *_raceServers; }

private:
    bool Change(UniqueId publicId, const std::function<void(Player)>& change) override;
    bool Read(UniqueId publicId, const std::function<void(const Player&)>& read) override;
    void Push(uint64_t session, std::string route, std::string body) override;
    void PushToPlayer(UniqueId publicId, std::string route, std::string body) override;
    void KeepRace(const StoredRace& race) override;
    void ForgetRace(UniqueId matchId) override;
    std::vector<StoredRace> KeptRaces() override;
    void AfterCommit(std::function<void(bool committed)> action) override;
    void RecordLap(UniqueId publicId, UniqueId trackId, UniqueId carId, float seconds) override;
    DateTime Now() const override;

    /// A report that comes as the service closes finds no race.
    std::optional<Race> FindRace(UniqueId matchId) const override {
        return _matchmaking ? _matchmaking->FindRace(matchId) : std::nullopt;
    }
    void RaceReported(UniqueId matchId) override {
        if (_matchmaking) _matchmaking->RaceReported(matchId);
    }

    void AddRoutes();
    void RunPosted();

    MetagameBackend& _backend;
    double _now = 0.0;
    std::mutex _lock;  ///< guards the next
    std::vector<std::function<void()>> _posted;
    std::unique_ptr<MetagameCluster> _cluster;  ///< or
    std::unique_ptr<WorldRaceServer> _worldRaceServer;
    IRaceServers* _raceServers = nullptr;  ///< whichever of the two there is
    /// Pays what the race servers report, with the economy's rules.
    std::unique_ptr<RaceReports> _reports;
    std::unique_ptr<Matchmaking> _matchmaking;
    std::unique_ptr<LocalRaceServer> _localRaceServer;
    Subscription _sessionClosed;
};

}  // namespace velkor
