/*
 * Carries calls both ways between the race server and the backend. Outgoing requests are
 * serialized, sent to a fixed route and parsed into an optional reply. An incoming request to
 * create a match is posted to the world, and its caller gets a future for the answer. The
 * registered method holds the action only weakly, so the action can be set after registration, and
 * the method does not keep it alive.
 */
#include "server/cluster/gameplay_match_remote.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr std::string_view RequestMetagameHashesRoute = "metagame.metagameRemote.metagameHashes";
constexpr std::string_view RequestEndMatchRoute = "metagame.matchRemote.processMatchEnded";
constexpr std::string_view RequestChargeTourMatchmakingFee = "metagame.matchRemote.chargeTourMatchmakingFee";

template <class Response>
std::optional<Response> Ask(IClusterServerInterface& cluster, std::string_view route,
                            const google::protobuf::Message& request) {
    // Filled by the parser while RPC blocks, and returned only when RPC reports success.
    Response response;
    const auto parse = [&](const std::string& bytes) { return response.ParseFromString(bytes); };
    if (!cluster.RPC(Route::FromString(route), request.SerializeAsString(), parse)) return std::nullopt;
    return response;
}

std::string CreateMatch(const std::weak_ptr<GameplayMatchRemote::CreateMatchAction>& weak,
                        const std::string& bytes) {
    const auto action = weak.lock();
    // The lock fails once the remote is gone; the function is empty until SetCreateMatchAction is
    // called.
    if (!action || !*action) throw RpcError("the server is not ready to create matches");
    protos::CreateMatchRequest request;
    if (!request.ParseFromString(bytes)) throw RpcError("malformed request");
    try {
        return (*action)(request).SerializeAsString();
    } catch (...) {
        // Logged here and thrown on, so that the packaged task stores the exception in the
        // caller's future.
        Log::Exception("Cannot create the match", std::current_exception());
        throw;
    }
}

/// Runs `function` in the world's next frame, on its thread.
template <class T>
std::future<T> ExecuteOnMainThread(World& world, std::function<T()> function) {
    // A packaged_task can only be moved; sharing it makes the posted lambda copyable.
    const auto call = std::make_shared<std::packaged_task<T()>>(std::move(function));
    std::future<T> answer = call->get_future();
    world.Post([call] { (*call)(); });
    return answer;
}

}  // namespace

std::string GameplayMatchRemote::GetName() const {
    return "gameRemote";
}

std::map<std::string, MiraboCluster::RemoteMethod> GameplayMatchRemote::GetRemotesMap() {
    // The world is looked up now, not during a call. The request is bound by value, since it is
    // used only after the call has returned its future.
    const auto onMainThread = [&world = World::Current(),
                               action = std::weak_ptr(_createMatch)](const std::string& request) {
        return ExecuteOnMainThread<std::string>(world, std::bind_front(CreateMatch, action, request));
    };
    return {{"createMatch", onMainThread}};
}

bool GameplayMatchRemote::StartListening() {
    try {
        _cluster.RegisterRemote(*this);
        return true;
    } catch (const std::exception& error) {
        Log::Error("Failed to register mirabo server remotes! {}", error.what());
        return false;
    }
}

std::optional<protos::MetagameHashResponse> GameplayMatchRemote::RequestMetagameHashes(
    const protos::MetagameHashArg& request) {
    return Ask<protos::MetagameHashResponse>(_cluster, RequestMetagameHashesRoute, request);
}

std::optional<protos::ChargeMatchFeeResponse> GameplayMatchRemote::ChargeMatchFee(
    const protos::ChargeMatchFeeRequest& request) {
    return Ask<protos::ChargeMatchFeeResponse>(_cluster, RequestChargeTourMatchmakingFee, request);
}

std::optional<protos::EndMatchResponse> GameplayMatchRemote::MatchEnd(
    const protos::EndMatchRequest& request) {
    return Ask<protos::EndMatchResponse>(_cluster, RequestEndMatchRoute, request);
}

}  // namespace velkor
