/*
 * Offers one gameplay server as the sole race server, turning a match request into a configuration
 * and two callbacks, for the race's start and its end. Each callback builds a report from the
 * race's state and posts it through the outbox. The callbacks hold the outbox and not this object,
 * so they can still be called once it is gone.
 */
#include "backend/cluster/world_race_server.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "race/match/versus_match.h"
#include "server/boot/backend_messages.h"
#include "server/match/gameplay_server.h"

namespace velkor {

WorldRaceServer::WorldRaceServer(World& world, GameplayServer& server,
                                 std::shared_ptr<const ConfigDatabase> catalogue, MetagameCluster::Post post,
                                 std::string hostname)
    : _world(world),
      _server(&server),
      _catalogue(std::move(catalogue)),
      _hostname(std::move(hostname)),
      _outbox(std::make_shared<Outbox>(std::move(post))) {}

// Empties the shared outbox instead of just letting go of it: later callbacks then find no post,
// and a report already queued finds no receiver.
WorldRaceServer::~WorldRaceServer() {
    *_outbox = {};
}

std::vector<IRaceServers::RaceServer> WorldRaceServer::RaceServers() const {
    if (!_server) return {};
    return {{std::string(Id), _hostname}};
}

std::optional<int> WorldRaceServer::CreateMatch(const std::string& serverId,
                                                const protos::CreateMatchRequest& request) {
    if (serverId != Id || !_server) return std::nullopt;
    const World::Scope scope(_world);
    try {
        const UniqueId trackId = UniqueId::Parse(request.trackid());
        const MatchConfig config = VersusMatchConfig(*_catalogue, UniqueId::Parse(request.matchid()),
                                                     UniqueId::Parse(request.tourid()), trackId);
        const auto willStart = [outbox = _outbox](const RaceStartState& start) {
            // The fee request is built before posting, because the queued work may run when the
            // state behind `start` has gone.
            Report(outbox, [fee = FeeRequestFor(start)](IRaceReports& reports) {
                reports.ChargeFee(fee, [](bool) {});
            });
        };
        const auto ended = [outbox = _outbox, trackId](const RaceEndState& end) {
            Report(outbox, [result = EndRequestFor(end, trackId)](IRaceReports& reports) {
                reports.MatchEnded(result, [](bool) {});
            });
        };
        if (!_server->CreateMatch(RacersOf(request, *_catalogue), config, _catalogue, {willStart, ended}))
            return std::nullopt;
    } catch (const std::exception& error) {
        Log::Error("The race server cannot create the match: {}", error.what());
        return std::nullopt;
    }
    return _server->Port();
}

void WorldRaceServer::Report(const std::shared_ptr<Outbox>& outbox,
                             std::function<void(IRaceReports&)> report) {
    if (!outbox->post) return;
    outbox->post([outbox, report = std::move(report)] {
        // Read when the work runs, not when it was queued, so a `ReportTo` in between decides who
        // receives the report, and null drops it.
        if (outbox->reports) report(*outbox->reports);
    });
}

}  // namespace velkor
