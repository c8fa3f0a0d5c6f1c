/*
 * Joins the backend to the cluster, where it answers the race servers' calls and asks them to host
 * matches. `Join` registers the remotes, initializes the cluster and then follows discovery, which
 * keeps `_raceServers` current under `_lock`. Reports of fees and ended matches pass through
 * `_post`, and their answers travel back in a future; the catalogue's hashes are answered
 * directly.
 */
#include "backend/cluster/metagame_cluster.h"

#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/io/json_mapping.h"
#include "protos/charge_match_fee.pb.h"
#include "protos/create_match.pb.h"
#include "protos/end_match.pb.h"
#include "protos/metagame_hash.pb.h"
#include "server/cluster/mirabo_cluster_server.h"

namespace velkor {
namespace {

constexpr std::string_view RaceServerType = "game";

template <class Response>
std::string Succeeded(bool succeeded) {
    Response response;
    response.set_success(succeeded);
    return response.SerializeAsString();
}

// The future is already fulfilled, and its value outlives the promise that made it.
std::future<std::string> Ready(std::string bytes) {
    std::promise<std::string> answer;
    answer.set_value(std::move(bytes));
    return answer.get_future();
}

struct StackMetadata {
    std::string stack;

    void Fields(auto& field) { field("stack", stack); }
};

}  // namespace

MetagameCluster::MetagameCluster(std::shared_ptr<IClusterServices> services, Post post)
    : _post(std::move(post)), _cluster(std::move(services)) {}

// The remotes keep a reference to `reports`, which must outlive their last call.
void MetagameCluster::Join(const ClusterSettings& settings, std::string serverId, std::string stack,
                           IRaceReports& reports) {
    // The race servers load the catalogue that the backend serves, which is the one built in.
    protos::MetagameHashResponse hashes;
    // Serialized once, at joining; each call gets a copy of the same bytes, so it needs nothing
    // from the backend's state.
    for (const auto& [file, hash] : ConfigDatabase::BuiltInHashes()) (*hashes.mutable_hashes())[file] = hash;
    _cluster.RegisterRemote(
        "metagameRemote", "metagameHashes",
        [bytes = hashes.SerializeAsString()](const std::string&) { return Ready(bytes); });
    _cluster.RegisterRemote("matchRemote", "chargeTourMatchmakingFee",
                            OnBackendThread([&reports](const std::string& bytes, IRaceReports::Done done) {
                                protos::ChargeMatchFeeRequest request;
                                // A request that cannot be parsed is answered with `success`
                                // false, and `reports` does not hear of it.
                                if (!request.ParseFromString(bytes)) return done(false);
                                reports.ChargeFee(request, std::move(done));
                            }));
    _cluster.RegisterRemote("matchRemote", "processMatchEnded",
                            OnBackendThread([&reports](const std::string& bytes, IRaceReports::Done done) {
                                protos::EndMatchRequest request;
                                if (!request.ParseFromString(bytes)) return done(false);
                                reports.MatchEnded(request, std::move(done));
                            }));

    ClusterSettings ours = settings;
    // Set on a copy, so that the caller's settings keep their own filters.
    ours.discovery.serverTypeFilters = {std::string(RaceServerType)};
    _cluster.Initialize(ours, {.id = std::move(serverId),
                               .type = "metagame",
                               .metadata = ToJsonText(StackMetadata{std::move(stack)}),
                               .hostname = MiraboClusterServer::MachineName()});
    _cluster.AddServiceDiscoveryListener([this](ServiceDiscoveryAction action, const ClusterMember& member) {
        std::scoped_lock lock(_lock);
        // Removed first whatever the action, so that a server announced twice is listed once, with
        // its latest host name.
        std::erase_if(_raceServers, [&](const RaceServer& known) { return known.id == member.id; });
        if (action == ServiceDiscoveryAction::ServerAdded)
            _raceServers.push_back({member.id, member.hostname});
        Log::Info("Race server {} has {}", member.id,
                  action == ServiceDiscoveryAction::ServerAdded ? "come" : "gone");
    });
}

void MetagameCluster::Leave() {
    // Called without `_lock`, which the discovery listener takes: holding it here could deadlock
    // if ending the cluster waits for a listener.
    _cluster.Terminate();
    std::scoped_lock lock(_lock);
    _raceServers.clear();
}

std::vector<IRaceServers::RaceServer> MetagameCluster::RaceServers() const {
    std::scoped_lock lock(_lock);
    return _raceServers;
}

// Waits for the race server's answer on the calling thread. A failed call, an unreadable answer
// and a refusal all give no port; only the failed call is logged.
std::optional<int> MetagameCluster::CreateMatch(const std::string& serverId,
                                                const protos::CreateMatchRequest& request) {
    try {
        protos::CreateMatchResponse response;
        const std::string bytes = _cluster.Rpc(serverId, Route::FromString("game.gameRemote.createMatch"),
                                               request.SerializeAsString());
        if (!response.ParseFromString(bytes) || !response.success()) return std::nullopt;
        return response.port();
    } catch (const std::exception& error) {
        Log::Warning("Race server {} did not take a match: {}", serverId, error.what());
        return std::nullopt;
    }
}

// Wraps a report so that the cluster's call returns a future at once, while the work runs wherever
// `_post` takes it. `report` may keep `Done` and answer later, but must call it once: a second
// call would throw from the promise, and dropping it uncalled leaves the future with a broken
// promise.
MiraboCluster::RemoteMethod MetagameCluster::OnBackendThread(
    std::function<void(const std::string&, IRaceReports::Done)> report) {
    return [this, report = std::move(report)](const std::string& bytes) {
        // Shared because `std::function` must be copyable and a promise is not.
        const auto answer = std::make_shared<std::promise<std::string>>();
        std::future<std::string> answered = answer->get_future();
        // `bytes` is copied, since the caller's string may be gone by the time the work runs.
        _post([report, bytes, answer] {
            // Both replies have the one field `success`.
            report(bytes, [answer](bool succeeded) {
                answer->set_value(Succeeded<protos::EndMatchResponse>(succeeded));
            });
        });
        return answered;
    };
}

}  // namespace velkor
