#pragma once

#include <span>
#include <vector>

#include "engine/core/date_time.h"
#include "engine/core/routine.h"

namespace velkor {

/// The setting that says whom to ask for the time. With nobody to ask, the device's clock is trusted.
struct TimeServiceData {
    std::vector<std::string> ntpServers;
    int ntpPort = 123;
    std::string serverUrl;  ///< answers a GET with the seconds since 1970

    bool IsEmpty() const { return ntpServers.empty() && serverUrl.empty(); }

    void Fields(auto& field) {
        field("ntpServers", ntpServers);
        field("ntpPort", ntpPort);
        field("serverUrl", serverUrl);
    }
};

/// Asks the SNTP servers for the time, each in its turn.
class NtpClock {
public:
    /// The time in a reply; nothing unless it is whole, comes from a server and has a timestamp.
    static std::optional<DateTime> ParseReply(std::span<const uint8_t> reply);

    /// Forgets the last answer and makes one exchange. Failures leave the clock without an answer.
    Routine Sync();
    std::optional<DateTime> ServerTime() const { return _serverTime; }

private:
    std::optional<DateTime> _serverTime;
    size_t _lastServer = 0;
};

/// Asks the web service for the time.
class HTTPClock {
public:
    /// Forgets the last answer and makes one request. Failures leave the clock without an answer.
    Routine Sync();
    std::optional<DateTime> ServerTime() const { return _serverTime; }

private:
    std::optional<DateTime> _serverTime;
};

}  // namespace velkor
