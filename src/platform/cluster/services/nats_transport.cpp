/*
 * Carries cluster calls over NATS as requests and replies. A member subscribes to a subject made
 * from the prefix, its type and its id, and a caller builds the same subject from its target, so
 * no address is needed. One to four worker threads share that subscription: each takes a message,
 * runs the handler and publishes the answer to the reply subject. The order matters: connect,
 * subscribe, start the workers, and on the way out unsubscribe, join the workers, flush.
 */
#include <thread>

#include <fmt/core.h>
#include <nats/nats.h>

#include "platform/cluster/services/network_services.h"

namespace velkor::cluster {
namespace {

constexpr int ReconnectWaitMs = 250;
constexpr int IdleWaitMs = 60'000;
constexpr int MostWorkers = 4;

// Turns a C library's destroy function into a deleter for `unique_ptr`, which does not call it for
// null.
template <auto Destroy>
struct Destroyer {
    void operator()(auto* object) const { Destroy(object); }
};

using Message = std::unique_ptr<natsMsg, Destroyer<natsMsg_Destroy>>;

void Check(natsStatus status) {
    if (status != NATS_OK) throw RpcError(fmt::format("NATS: {}", natsStatus_GetText(status)));
}

/// Dots, blanks and wildcards mean something in a subject, so all but plain characters are escaped.
std::string SubjectToken(std::string_view text) {
    // A subject cannot have an empty token, so empty text becomes a bare `%`. That cannot clash
    // with escaped text, where two hex digits follow each `%`: `a.b` gives `a%2Eb`, and `%` itself
    // gives `%25`.
    std::string token = text.empty() ? "%" : "";
    // The unsigned type matters: `std::isalnum` is undefined for the negative values that a plain
    // `char` may hold.
    for (const unsigned char c : text)
        token +=
            std::isalnum(c) || c == '-' ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02X}", c);
    return token;
}

class NatsTransport final : public IRpcTransport {
public:
    NatsTransport(NatsConfig config, std::string prefix, const ClusterMember& self, Handler handler)
        : _config(std::move(config)), _prefix(std::move(prefix)), _handler(std::move(handler)) {
        Connect();
        natsSubscription* subscription = nullptr;
        Check(natsConnection_SubscribeSync(&subscription, _connection.get(), SubjectOf(self).c_str()));
        _subscription.reset(subscription);
        // Waits until the server has handled the subscription, so that a member can be called as
        // soon as its transport exists.
        Check(natsConnection_FlushTimeout(_connection.get(), _config.requestTimeoutMs));
        // A configured 0 still gives one worker, and 10 gives four. The handler runs on these
        // threads, so it may be called several times at once.
        for (int i = 0; i < std::clamp(_config.serverMaxNumberOfRpcs, 1, MostWorkers); ++i)
            _workers.emplace_back([this] { Serve(); });
    }

    ~NatsTransport() override {
        // The loop in `Serve` ends only when the subscription is no longer valid, so this must
        // come before `clear`, which joins the threads and would otherwise wait forever.
        natsSubscription_Unsubscribe(_subscription.get());
        _workers.clear();
        if (natsConnection_Status(_connection.get()) == NATS_CONN_STATUS_CONNECTED) {
            // Publishing only fills a buffer, so the workers' last answers need this flush before
            // the connection is destroyed.
            natsConnection_FlushTimeout(_connection.get(), _config.serverShutdownDeadlineMs);
        }
    }

    std::string Call(const ClusterMember& target, const std::string& route,
                     const std::string& body) override {
        const std::string call = MakeCall(route, body).SerializeAsString();
        natsMsg* received = nullptr;
        Check(natsConnection_Request(&received, _connection.get(), SubjectOf(target).c_str(), call.data(),
                                     static_cast<int>(call.size()), _config.requestTimeoutMs));
        // Owns the reply from here on, so that it is freed even when `BodyOf` throws.
        const Message reply(received);
        Answer answer;
        // A failed parse can leave some fields set. Once cleared, the answer has no body, and
        // `BodyOf` throws for it.
        if (!answer.ParseFromArray(natsMsg_GetData(received), natsMsg_GetDataLength(received)))
            answer.Clear();
        return BodyOf(answer);
    }

private:
    std::string SubjectOf(const ClusterMember& member) const {
        return fmt::format("cluster.{}.{}.{}", SubjectToken(_prefix), SubjectToken(member.type),
                           SubjectToken(member.id));
    }

    void Connect() {
        natsOptions* created = nullptr;
        Check(natsOptions_Create(&created));
        const std::unique_ptr<natsOptions, Destroyer<natsOptions_Destroy>> options(created);
        Check(natsOptions_SetURL(created, _config.endpoint.c_str()));
        Check(natsOptions_SetTimeout(created, _config.connectionTimeoutMs));
        Check(natsOptions_SetMaxPendingMsgs(created, _config.maxPendingMessages));
        // -1 means that an established connection tries to reconnect without limit. The first
        // connection is not covered by this and has its own loop below.
        Check(natsOptions_SetMaxReconnect(created, -1));
        Check(natsOptions_SetReconnectWait(created, ReconnectWaitMs));

        natsConnection* connection = nullptr;
        natsStatus status = natsConnection_Connect(&connection, created);
        // `maxConnectionRetries` counts the attempts after the first: 3 allows four in all, with
        // 250 ms between them. The status of the last one decides.
        for (int retry = 0; status != NATS_OK && retry < _config.maxConnectionRetries; ++retry) {
            nats_Sleep(ReconnectWaitMs);
            status = natsConnection_Connect(&connection, created);
        }
        Check(status);
        _connection.reset(connection);
    }

    void Serve() {
        while (natsSubscription_IsValid(_subscription.get())) {
            natsMsg* received = nullptr;
            // A wait that ends without a message leaves `received` null, so there is nothing to
            // free, and the loop checks the subscription again.
            if (natsSubscription_NextMsg(&received, _subscription.get(), IdleWaitMs) != NATS_OK) continue;
            const Message message(received);
            cluster::Call call;
            // The handler then sees an empty route and body. The caller still gets an answer
            // instead of waiting for its timeout.
            if (!call.ParseFromArray(natsMsg_GetData(received), natsMsg_GetDataLength(received)))
                call.Clear();
            const std::string answer = AnswerCall(_handler, call).SerializeAsString();
            // A message that was published rather than requested has no reply subject; its handler
            // has run, but the answer is dropped.
            if (const char* replyTo = natsMsg_GetReply(received)) {
                natsConnection_Publish(_connection.get(), replyTo, answer.data(),
                                       static_cast<int>(answer.size()));
            }
        }
    }

    NatsConfig _config;
    std::string _prefix;
    Handler _handler;
    // Members are destroyed in reverse order, so the connection must stay declared before the
    // subscription and the workers that use it.
    std::unique_ptr<natsConnection, Destroyer<natsConnection_Destroy>> _connection;
    std::unique_ptr<natsSubscription, Destroyer<natsSubscription_Destroy>> _subscription;
    std::vector<std::jthread> _workers;
};

}  // namespace

std::unique_ptr<IRpcTransport> OpenNats(const NatsConfig& config, const std::string& prefix,
                                        const ClusterMember& self, IRpcTransport::Handler handler) {
    return std::make_unique<NatsTransport>(config, prefix, self, std::move(handler));
}

}  // namespace velkor::cluster
