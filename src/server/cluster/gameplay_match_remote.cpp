#include "server/cluster/gameplay_match_remote.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

template <class Response>
std::optional<Response> Ask(IClusterServerInterface& cluster, std::string_view route,
                            const google::protobuf::Message& request) {
    Response response;
    const auto parse = [&](const std::string& bytes) { return response.ParseFromString(bytes); };
    if (!cluster.RPC(Route::FromString(route), request.SerializeAsString(), parse)) return std::nullopt;
    return response;
}

std::string CreateMatch(const std::weak_ptr<GameplayMatchRemote::CreateMatchAction>& weak,
                        const std::string& bytes) {
    const auto action = weak.lock();
    if (!action || !*action) throw RpcError("the server is not ready to create matches");
    protos::CreateMatchRequest request;
    if (!request.ParseFromString(bytes)) throw RpcError("malformed request");
    try {
        return (*action)(request).SerializeAsString();
    } catch (...) {
        Log::Exception("Cannot create the match", std::current_exception());
        throw;
    }
}

}  // namespace

bool GameplayMatchRemote::StartListening() {
    const auto onMainThread = [&world = World::Current(),
                               action = std::weak_ptr(_createMatch)](const std::string& request) {
        const auto call = std::make_shared<std::packaged_task<std::string()>>(
            std::bind_front(CreateMatch, action, request));
        std::future<std::string> answer = call->get_future();
        world.Post([call] { (*call)(); });
        return answer;
    };
    try {
        _cluster.RegisterRemote("gameRemote", "createMatch", onMainThread);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Failed to register mirabo server remotes! {}", error.what());
        return false;
    }
}

std::optional<protos::MetagameHashResponse> GameplayMatchRemote::RequestMetagameHashes(
    const protos::MetagameHashArg& request) {
    return Ask<protos::MetagameHashResponse>(_cluster, "metagame.metagameRemote.metagameHashes", request);
}

std::optional<protos::ChargeMatchFeeResponse> GameplayMatchRemote::ChargeMatchFee(
    const protos::ChargeMatchFeeRequest& request) {
    return Ask<protos::ChargeMatchFeeResponse>(_cluster, "metagame.matchRemote.chargeTourMatchmakingFee",
                                               request);
}

std::optional<protos::EndMatchResponse> GameplayMatchRemote::MatchEnd(
    const protos::EndMatchRequest& request) {
    return Ask<protos::EndMatchResponse>(_cluster, "metagame.matchRemote.processMatchEnded", request);
}

}  // namespace velkor
