#pragma once

#include <functional>
#include <memory>
#include <string>

#include "backend/cluster/metagame_cluster.h"
#include "engine/core/ref.h"

namespace velkor {

class ConfigDatabase;
class GameplayServer;
class World;

/// A race server that runs in a world of the caller's, on that world's clock, for tests and the rehearsal
/// layer: matchmaking asks it for a match directly, and its reports reach the backend through `post`. No
/// cluster could carry them there, since both ends step on the one thread and each call would wait for the
/// other's next frame.
class WorldRaceServer final : public IRaceServers {
public:
    static constexpr std::string_view Id = "world";

    /// The players find it at `hostname` and the server's port. `server` must outlive this.
    WorldRaceServer(World& world, GameplayServer& server, std::shared_ptr<const ConfigDatabase> catalogue,
                    MetagameCluster::Post post, std::string hostname = "127.0.0.1");

    /// The matches it made go on without reporting.
    ~WorldRaceServer() override;

    /// Where its reports go; they are dropped while there is nowhere.
    void ReportTo(IRaceReports* reports) { _outbox->reports = reports; }

    std::vector<RaceServer> RaceServers() const override;
    /// Answers at once, on the caller's thread, which must be the world's.
    std::optional<int> CreateMatch(const std::string& serverId,
                                   const protos::CreateMatchRequest& request) override;
    bool AnswersAtOnce() const override { return true; }

private:
    /// Shared with the matches, which may outlive this.
    struct Outbox {
        MetagameCluster::Post post;
        IRaceReports* reports = nullptr;
    };

    static void Report(const std::shared_ptr<Outbox>& outbox, std::function<void(IRaceReports&)> report);

    World& _world;
    Ref<GameplayServer> _server;
    std::shared_ptr<const ConfigDatabase> _catalogue;
    std::string _hostname;
    std::shared_ptr<Outbox> _outbox;
};

}  // namespace velkor
