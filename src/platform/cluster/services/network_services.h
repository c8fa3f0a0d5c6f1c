#pragma once

#include <grpcpp/channel.h>
#include <grpcpp/client_context.h>

#include "envelope.pb.h"
#include "platform/cluster/cluster_services.h"

/// What the three services share. It is private to this folder.
namespace velkor::cluster {

std::unique_ptr<IServiceRegistry> RegisterWithEtcd(const SDConfig& config, const ClusterMember& self,
                                                   IServiceRegistry::Observer observer);
std::unique_ptr<IRpcTransport> OpenNats(const NatsConfig& config, const std::string& prefix,
                                        const ClusterMember& self, IRpcTransport::Handler handler);
std::unique_ptr<IRpcTransport> OpenGrpc(const GrpcConfig& config, IRpcTransport::Handler handler);

Call MakeCall(const std::string& route, const std::string& body);

/// Never throws: the handler's failure becomes the answer.
Answer AnswerCall(const IRpcTransport::Handler& handler, const Call& call);

/// The body; throws `RpcError` for an answer that is a failure.
std::string BodyOf(const Answer& answer);

/// A plain channel that finds a restarted peer within a second.
std::shared_ptr<grpc::Channel> OpenChannel(const std::string& address);

void SetTimeOut(grpc::ClientContext& context, std::chrono::milliseconds timeOut);

}  // namespace velkor::cluster
