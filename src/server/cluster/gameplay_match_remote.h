#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "protos/charge_match_fee.pb.h"
#include "protos/create_match.pb.h"
#include "protos/end_match.pb.h"
#include "protos/metagame_hash.pb.h"
#include "server/cluster/mirabo_cluster_server.h"

namespace velkor {

/// The calls between the race server and the backend.
class GameplayMatchRemote final : public BaseRemote {
public:
    /// Runs on the main thread. What it throws is the caller's error.
    using CreateMatchAction = std::function<protos::CreateMatchResponse(const protos::CreateMatchRequest&)>;

    explicit GameplayMatchRemote(IClusterServerInterface& cluster) : _cluster(cluster) {}

    /// "gameRemote".
    std::string GetName() const override;
    /// "createMatch", which runs the action on the main thread. Until there is an action, and once this
    /// object is gone, its calls are answered with an error.
    std::map<std::string, MiraboCluster::RemoteMethod> GetRemotesMap() override;

    /// Registers this remote; false when that fails.
    bool StartListening();
    void SetCreateMatchAction(CreateMatchAction action) { *_createMatch = std::move(action); }

    /// Each blocks until its reply, and gives none when the call has failed.
    std::optional<protos::MetagameHashResponse> RequestMetagameHashes(const protos::MetagameHashArg& request);
    std::optional<protos::ChargeMatchFeeResponse> ChargeMatchFee(
        const protos::ChargeMatchFeeRequest& request);
    std::optional<protos::EndMatchResponse> MatchEnd(const protos::EndMatchRequest& request);

private:
    IClusterServerInterface& _cluster;
    std::shared_ptr<CreateMatchAction> _createMatch = std::make_shared<CreateMatchAction>();
};

}  // namespace velkor
