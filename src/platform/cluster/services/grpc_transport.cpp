/*
 * Carries cluster calls over gRPC in both directions: one object listens for calls from other
 * members and also dials them. An outgoing call wraps route and body in an envelope, sends it over
 * a channel kept per address and unwraps the answer; an incoming one goes through `AnswerCall` to
 * the handler. Incoming calls run on gRPC's threads, several at once, so the running calls are
 * counted in an atomic, and `_lock` guards the channel map.
 */
#include <atomic>
#include <map>
#include <mutex>

#include <fmt/core.h>
#include <grpcpp/server.h>
#include <grpcpp/server_builder.h>

#include "envelope.grpc.pb.h"
#include "platform/cluster/services/network_services.h"

namespace velkor::cluster {
namespace {

class GrpcTransport final : public IRpcTransport, Member::Service {
public:
    GrpcTransport(GrpcConfig config, Handler handler)
        : _config(std::move(config)), _handler(std::move(handler)) {
        // The host is what others dial, and may be no address of this machine.
        const bool isLoopback = _config.host == "localhost" || _config.host.starts_with("127.");
        grpc::ServerBuilder builder;
        // With port reuse off, a port that another process holds makes the start fail instead of
        // splitting the calls between the two.
        builder.AddChannelArgument(GRPC_ARG_ALLOW_REUSEPORT, 0);
        // gRPC writes the port it took to `_port`. A configured port of 0 thus takes a free one,
        // and `Address` reports that one, not the 0.
        builder.AddListeningPort(fmt::format("{}:{}", isLoopback ? _config.host : "0.0.0.0", _config.port),
                                 grpc::InsecureServerCredentials(), &_port);
        builder.RegisterService(this);
        // Calls may arrive from here on, so this has to wait until the members above are
        // initialised.
        _server = builder.BuildAndStart();
        if (!_server || _port == 0)
            throw RpcError(fmt::format("cannot take gRPC calls on port {}", _config.port));
    }

    ~GrpcTransport() override {
        _server->Shutdown(std::chrono::system_clock::now() +
                          std::chrono::milliseconds(_config.serverShutdownDeadlineMs));
    }

    std::string Address() const override { return fmt::format("{}:{}", _config.host, _port); }

    std::string Call(const ClusterMember& target, const std::string& route,
                     const std::string& body) override {
        grpc::ClientContext context;
        SetTimeOut(context, std::chrono::milliseconds(_config.clientRpcTimeoutMs));
        Answer answer;
        const grpc::Status status =
            Member::Stub(ChannelTo(target.address)).Invoke(&context, MakeCall(route, body), &answer);
        if (status.ok()) return BodyOf(answer);

        std::scoped_lock lock(_lock);
        // Calls still under way on this channel keep it alive through their own `shared_ptr`; the
        // next call opens a new one.
        _channels.erase(target.address);  // the server may be gone for good
        throw RpcError(status.error_message());
    }

private:
    grpc::Status Invoke(grpc::ServerContext*, const cluster::Call* call, Answer* answer) override {
        // The count includes this call: with a limit of 2, a third call at once makes it 3 and is
        // refused. The refusal is an answer with status OK, so the caller throws but keeps its
        // channel.
        if (++_callsInProgress <= _config.serverMaxNumberOfRpcs) {
            *answer = AnswerCall(_handler, *call);
        } else {
            answer->set_error("too many calls at once");
        }
        --_callsInProgress;
        return grpc::Status::OK;
    }

    std::shared_ptr<grpc::Channel> ChannelTo(const std::string& address) {
        std::scoped_lock lock(_lock);
        auto& channel = _channels[address];
        if (!channel) channel = OpenChannel(address);
        return channel;
    }

    GrpcConfig _config;
    Handler _handler;
    int _port = 0;
    std::atomic<int> _callsInProgress = 0;
    std::mutex _lock;
    std::map<std::string, std::shared_ptr<grpc::Channel>> _channels;
    std::unique_ptr<grpc::Server> _server;
};

}  // namespace

std::unique_ptr<IRpcTransport> OpenGrpc(const GrpcConfig& config, IRpcTransport::Handler handler) {
    return std::make_unique<GrpcTransport>(config, std::move(handler));
}

}  // namespace velkor::cluster
