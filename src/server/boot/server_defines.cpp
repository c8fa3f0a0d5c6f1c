/*
 * Assembles the dedicated server's settings from defaults and environment variables. Each setting
 * starts at its default and is handed with a variable's name to Reader, which overwrites it only
 * if the variable is set and throws if its text does not fit. FromEnvironment joins the parts for
 * discovery, remote calls, networking and the scheduler.
 */
#include "server/boot/server_defines.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include <fmt/core.h>

#include "engine/core/text.h"
#include "server/cluster/mirabo_cluster_server.h"
#include "server/match/gameplay_server.h"

namespace velkor {
namespace {

/// A host name's limit, and far below what the cluster's messages and keys take.
constexpr std::size_t MaxNameBytes = 253;
constexpr int MaxMilliseconds = 3'600'000;
constexpr int MaxSeconds = 86'400;
constexpr int MaxConnections = 1'000;

/// Reads variables over defaults. One that is missing or empty changes nothing.
class Reader {
public:
    explicit Reader(const ServerDefines::Environment& environment) : _environment(environment) {}

    void operator()(const char* name, std::string& value) const { value = Find(name).value_or(value); }

    // Both bounds are inclusive. With a range from 1 to 100, "100" is taken, while "0", "101" and
    // text that is no number throw; the message leaves out the upper bound when it is INT_MAX.
    void operator()(const char* name, int& value, int lowest, int highest = INT_MAX) const {
        const auto text = Find(name);
        if (!text) return;
        const auto number = Text::Parse<int>(*text);
        value = Required(number && *number >= lowest && *number <= highest ? number : std::nullopt, name,
                         highest == INT_MAX ? fmt::format("a whole number from {}", lowest)
                                            : fmt::format("a whole number from {} to {}", lowest, highest));
    }

    /// Text that other services put into their keys, subjects and messages.
    void Name(const char* name, std::string& value) const {
        const auto text = Find(name);
        if (!text) return;
        const bool plain = text->size() <= MaxNameBytes && std::ranges::none_of(*text, [](char c) {
                               // Without the cast, bytes above 0x7F would be negative where char
                               // is signed and would count as control characters. Letters outside
                               // ASCII therefore pass, each costing several bytes of the limit.
                               return static_cast<unsigned char>(c) <= ' ' || c == 0x7F;
                           });
        value = Required(
            plain ? text : std::nullopt, name,
            fmt::format("at most {} characters, with no spaces or control characters", MaxNameBytes));
    }

    void operator()(const char* name, bool& value) const {
        const auto text = Find(name);
        if (!text) return;
        const std::string word = Text::ToLower(Text::Trim(*text));
        // The optional holds whether the word was understood, and its content is the answer, so
        // "false" is a valid value and not a missing one. " TRUE " passes after trimming and
        // lowering; "1" throws.
        value = Required(word == "true" || word == "false" ? std::optional(word == "true") : std::nullopt,
                         name, "true or false");
    }

private:
    std::optional<std::string> Find(const char* name) const {
        const char* text = _environment(name);
        // Copies the text at once, so nothing depends on how long the environment keeps its
        // pointer valid.
        return text && *text ? std::optional<std::string>(text) : std::nullopt;
    }

    template <class T>
    static T Required(std::optional<T> value, const char* name, std::string_view kind) {
        // The message carries the name and the expected form but not the value, which could be a
        // secret.
        if (!value) throw FormatError(fmt::format("{} must be {}", name, kind));
        return *value;
    }

    // Only a reference, so a Reader must not outlive the environment it was given.
    const ServerDefines::Environment& _environment;
};

SDConfig ReadDiscovery(const Reader& read) {
    SDConfig etcd{
        .endpoints = "127.0.0.1:2379", .etcdPrefix = "velkor-drelm/", .serverTypeFilters = {"metagame"}};
    read("VANTREL_MIRABO_CLUSTER_SD_ETCD_ENDPOINTS", etcd.endpoints);
    read("VANTREL_MIRABO_CLUSTER_SD_ETCD_PREFIX", etcd.etcdPrefix);
    read("ETCD_SYNC_INTERVAL", etcd.syncServersIntervalSec, 1, MaxSeconds);
    read("ETCD_RETRIES", etcd.maxNumberOfRetries, 0, 100);
    read("ETCD_HEARTBEAT_TTL", etcd.heartbeatTTLSec, 1, MaxSeconds);
    read("ETCD_LOG_HEARTBEAT", etcd.logHeartbeat);
    read("ETCD_LOG_SYNC", etcd.logServerSync);
    read("ETCD_LOG_DETAILS", etcd.logServerDetails);
    return etcd;
}

std::variant<NatsConfig, GrpcConfig> ReadCalls(const Reader& read) {
    NatsConfig nats{.endpoint = "nats://127.0.0.1:4222"};
    read("VANTREL_MIRABO_CLUSTER_RPC_SERVER_NATS_CONNECT", nats.endpoint);
    read("RPC_REQ_TIMEOUT", nats.requestTimeoutMs, 1, MaxMilliseconds);

    GrpcConfig grpc{.host = MiraboClusterServer::MachineName(), .port = 3434};
    read("VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_HOST", grpc.host);
    read("VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_PORT", grpc.port, 0, UINT16_MAX);
    read("GRPC_SHUTDOWN_DEADLINE", grpc.serverShutdownDeadlineMs, 0, MaxMilliseconds);
    // Has no upper bound of its own, so anything from 1 that fits an int is taken.
    read("GRPC_MAX_RPCS", grpc.serverMaxNumberOfRpcs, 1);
    read("GRPC_RPC_TIMEOUT", grpc.clientRpcTimeoutMs, 1, MaxMilliseconds);

    // The choice comes after both configurations are read, so a malformed gRPC variable stops the
    // start even when NATS is used, and the other way round.
    bool useGrpc = false;
    read("VANTREL_MIRABO_CLUSTER_RPC_SERVER_GRPC_ENABLED", useGrpc);
    if (useGrpc) return grpc;
    return nats;
}

}  // namespace

ServerDefines ServerDefines::FromEnvironment(const Environment& environment) {
    const Reader read(environment);
    ServerDefines defines{.serverId = MiraboClusterServer::MachineName(),
                          .cluster = {ReadDiscovery(read), ReadCalls(read)}};
    // Has to come before the scheduler's settings below, which copy serverId; read later, the two
    // would disagree.
    read.Name("VELKOR_SERVER_ID", defines.serverId);
    read("VANTREL_SERVER_STACK", defines.stack);
    read("VELKOR_MAX_CONNECTIONS", defines.networking.connectionLimit, 1, MaxConnections);

    defines.scheduler = {.valdoreUrl = "http://valdore",
                         .serverId = defines.serverId,
                         .region = "us",
                         .valdoreUpdateInterval = 10};
    read("VALDORE_URL", defines.scheduler.valdoreUrl);
    read("VALDORE_UPDATE_INTERVAL", defines.scheduler.valdoreUpdateInterval, 1, MaxSeconds);
    // No more than the server can hold: the scheduler sends as many as it is told there is room for.
    read("NUMBER_OF_MATCHES", defines.scheduler.maxNumberOfMatches, 1, GameplayServer::MaxMatches);
    read("VELKOR_SERVER_REGION", defines.scheduler.region);
    return defines;
}

}  // namespace velkor
