/*
 * Picks the transport for cluster calls from the settings, registers members with etcd, and holds
 * the helpers that the services share. `MakeCall` packs a call, `AnswerCall` runs it on the far
 * side and `BodyOf` unpacks the result, so a handler's exception travels as text and comes out at
 * the caller as an `RpcError`.
 */
#include "platform/cluster/services/network_services.h"

#include <grpcpp/create_channel.h>

namespace velkor {
namespace {

class NetworkClusterServices final : public IClusterServices {
    std::unique_ptr<IRpcTransport> OpenTransport(const ClusterSettings& settings, const ClusterMember& self,
                                                 IRpcTransport::Handler handler) override {
        if (const auto* grpc = std::get_if<GrpcConfig>(&settings.calls))
            return cluster::OpenGrpc(*grpc, std::move(handler));
        // The etcd prefix also heads the NATS subjects, so clusters with different prefixes can
        // share one NATS server.
        return cluster::OpenNats(std::get<NatsConfig>(settings.calls), settings.discovery.etcdPrefix, self,
                                 std::move(handler));
    }

    std::unique_ptr<IServiceRegistry> Register(const ClusterSettings& settings, const ClusterMember& self,
                                               IServiceRegistry::Observer observer) override {
        return cluster::RegisterWithEtcd(settings.discovery, self, std::move(observer));
    }
};

}  // namespace

std::shared_ptr<IClusterServices> MakeNetworkClusterServices() {
    return std::make_shared<NetworkClusterServices>();
}

namespace cluster {

Call MakeCall(const std::string& route, const std::string& body) {
    Call call;
    call.set_route(route);
    call.set_body(body);
    return call;
}

Answer AnswerCall(const IRpcTransport::Handler& handler, const Call& call) {
    Answer answer;
    try {
        // The body is set only after the handler has returned, so a failure leaves an answer with
        // an error alone.
        answer.set_body(handler(call.route(), call.body()));
    } catch (const std::exception& error) {
        answer.set_error(error.what());
    }
    return answer;
}

std::string BodyOf(const Answer& answer) {
    // An empty body still counts as set, so a handler may return an empty string. An answer with
    // neither field, such as one cleared after a failed parse, is malformed.
    if (!answer.has_body()) throw RpcError(answer.has_error() ? answer.error() : "malformed answer");
    return answer.body();
}

std::shared_ptr<grpc::Channel> OpenChannel(const std::string& address) {
    grpc::ChannelArguments arguments;
    // Members are dialled directly, even where the environment names an HTTP proxy.
    arguments.SetInt(GRPC_ARG_ENABLE_HTTP_PROXY, 0);
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, 200);
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, 1000);
    return grpc::CreateCustomChannel(address, grpc::InsecureChannelCredentials(), arguments);
}

void SetTimeOut(grpc::ClientContext& context, std::chrono::milliseconds timeOut) {
    // gRPC takes a point in time, not a duration, so the time starts to run here and not when the
    // call is sent.
    context.set_deadline(std::chrono::system_clock::now() + timeOut);
}

}  // namespace cluster
}  // namespace velkor
