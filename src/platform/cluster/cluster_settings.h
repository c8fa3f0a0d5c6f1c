#pragma once

#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace velkor {

/// One server, as the rest of the cluster sees it.
struct ClusterMember {
    std::string id;
    std::string type;
    std::string metadata = "{}";  ///< JSON text
    std::string hostname;
    bool frontend = false;
    std::string address;  ///< where it takes gRPC calls; filled in when it joins

    bool operator==(const ClusterMember&) const = default;

    void Fields(auto& field) {
        field("id", id);
        field("type", type);
        field("metadata", metadata);
        field("hostname", hostname);
        field("frontend", frontend);
        field("address", address);
    }
};

/// Service discovery through etcd.
struct SDConfig {
    std::string endpoints;  ///< "host:port", separated by commas; "http://" may come first
    std::string etcdPrefix;
    std::vector<std::string> serverTypeFilters;  ///< the types to report; empty for all
    int heartbeatTTLSec = 30;
    bool logHeartbeat = false;
    bool logServerSync = false;
    bool logServerDetails = false;
    int syncServersIntervalSec = 60;
    int maxNumberOfRetries = 2;  ///< of the first registration
};

struct NatsConfig {
    std::string endpoint;  ///< may hold credentials, so it is never logged
    int connectionTimeoutMs = 1000;
    int requestTimeoutMs = 5000;
    int serverShutdownDeadlineMs = 10000;
    int serverMaxNumberOfRpcs = std::numeric_limits<int>::max();
    int maxConnectionRetries = 3;  ///< of the first connection; a lost one is sought for ever
    int maxPendingMessages = 100;
};

struct GrpcConfig {
    std::string host;
    int port = 0;  ///< 0 takes a free one
    int serverShutdownDeadlineMs = 10000;
    int serverMaxNumberOfRpcs = std::numeric_limits<int>::max();
    int clientRpcTimeoutMs = 5000;
};

struct ClusterSettings {
    SDConfig discovery;
    std::variant<NatsConfig, GrpcConfig> calls;
};

}  // namespace velkor
