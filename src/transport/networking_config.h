#pragma once

#include <cmath>
#include <cstdint>

#include "platform/network/line_conditions.h"

namespace velkor {

/// The fixed settings of the transports.
struct NetworkingConfig {
    static constexpr int MaxConnections = 12;
    static constexpr float SendRate = 0.1f;  ///< s between input sends and between state sends
    static constexpr std::uint32_t DisconnectTimeout = 10'000;  ///< ms

    // Only the EngineNet adapter reads these. All are ms, but for the count of attempts.
    static constexpr std::uint32_t SendDelay = 0;
    static constexpr std::uint32_t PingTimeout = 3000;
    static constexpr std::uint32_t ResendTimeout = 1200;
    static constexpr std::uint32_t AckDelay = 33;
    static constexpr std::uint32_t AllCostTimeout = 20;
    static constexpr std::uint8_t MaxConnectionAttempt = 5;

    /// The most clients that a server holds at once.
    int connectionLimit = MaxConnections;
};

/// Imitates a poor network on a client. The client factory reads the world's `Service<ThrottleConfig>()`.
struct ThrottleConfig {
    bool enabled = false;
    float throttlingMean = 0.1f;        ///< s of added round trip
    float throttlingVariance = 0.001f;  ///< s², of the added round trip
    float packetLoss = 0.0f;            ///< 0...1

    /// As a line, which adds half of it in each direction.
    LineConditions Line() const {
        return {.latency = throttlingMean / 2.0,
                .jitter = std::sqrt(throttlingVariance) / 2.0,
                .loss = packetLoss};
    }
};

enum class ConnectionAPI : std::int32_t { Kcp = 0, EngineNet = 1, AltUdp = 2 };

}  // namespace velkor
