/*
 * Fetches the time over NTP and over HTTP. The NTP exchange blocks on a separate thread while its
 * routine checks for the result once a frame; the HTTP routine awaits its response. Each clears
 * its earlier answer first and stores a new one only on success, so callers read `ServerTime`
 * until it holds a value.
 */
#include "foundation/time/time_services.h"

#include <future>
#include <thread>

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/log.h"
#include "engine/io/http_client.h"
#include "engine/scene/waits.h"
#include "foundation/module_data.h"

namespace velkor {
namespace {

constexpr size_t PacketBytes = 48;
constexpr size_t TransmitTimestampOffset = 40;
constexpr uint8_t ClientRequest = 0x23;  ///< version 4, client mode
constexpr uint8_t ModeMask = 0x07;
constexpr uint8_t ServerMode = 4;
constexpr int ReplyTimeoutMilliseconds = 30'000;

uint64_t BigEndian(std::span<const uint8_t> bytes) {
    uint64_t value = 0;
    // The first byte ends up highest: 0x12, 0x34 gives 0x1234.
    for (const uint8_t byte : bytes) value = value << 8 | byte;
    return value;
}

std::optional<DateTime> Exchange(const addrinfo& server) {
    const int link = socket(server.ai_family, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (link < 0) return std::nullopt;
    // The remaining bytes are zero. The same buffer later receives the reply.
    std::array<uint8_t, PacketBytes> packet{ClientRequest};
    pollfd readable{link, POLLIN, 0};
    // Connecting the datagram socket limits what it receives to this server's address. The poll
    // bounds the wait, since a lost datagram would otherwise never end it.
    const bool answered = connect(link, server.ai_addr, server.ai_addrlen) == 0 &&
                          send(link, packet.data(), packet.size(), 0) > 0 &&
                          poll(&readable, 1, ReplyTimeoutMilliseconds) > 0;
    // Does not block even if the datagram reported by the poll is gone by now.
    const ssize_t received = answered ? recv(link, packet.data(), packet.size(), MSG_DONTWAIT) : 0;
    close(link);
    // A failure passes on length zero, so the request still in the buffer is never read as a
    // reply.
    return NtpClock::ParseReply({packet.data(), received > 0 ? static_cast<size_t>(received) : 0});
}

/// Blocks, so it gets a thread of its own.
std::optional<DateTime> AskServer(const std::string& host, int port) {
    const addrinfo wanted{.ai_family = AF_INET, .ai_socktype = SOCK_DGRAM};
    addrinfo* addresses = nullptr;
    if (const int failure = getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &addresses)) {
        if (failure == EAI_NODATA) {
            Log::Warning("No NTP server found!");
        } else {
            Log::Warning("Exception occurred acquiring NTP server: {}", gai_strerror(failure));
        }
        return std::nullopt;
    }
    // Only the first address found is tried.
    const auto time = Exchange(*addresses);
    freeaddrinfo(addresses);
    return time;
}

}  // namespace

std::optional<DateTime> NtpClock::ParseReply(std::span<const uint8_t> reply) {
    // The request's own mode is 3 (0x23 & 0x07), so an echo of it is refused.
    if (reply.size() < PacketBytes || (reply[0] & ModeMask) != ServerMode) return std::nullopt;
    const uint64_t seconds = BigEndian(reply.subspan(TransmitTimestampOffset, 4));
    const uint64_t fraction = BigEndian(reply.subspan(TransmitTimestampOffset + 4, 4));
    if (seconds == 0 && fraction == 0) return std::nullopt;
    // NTP counts from 1900, with the fraction in units of 2^-32 s: 0x80000000 * 1000 >> 32 gives
    // 500 ms.
    return DateTime(1900, 1, 1)
        .AddMilliseconds(static_cast<double>(seconds * 1000 + (fraction * 1000 >> 32)));
}

Routine NtpClock::Sync() {
    _serverTime.reset();
    const auto& settings = ModuleData::Load<TimeServiceData>();
    if (settings.ntpServers.empty()) co_return;
    // Advances before asking, so three servers are asked in the order 1, 2, 0, even after
    // failures.
    _lastServer = (_lastServer + 1) % settings.ntpServers.size();

    // Detached, since a name lookup cannot be interrupted and must not hold up the game's exit.
    std::packaged_task exchange(AskServer);
    // Taken before the task is moved away. Unlike a future from `std::async`, it does not block
    // when destroyed.
    auto answer = exchange.get_future();
    // The thread gets its own copies of host and port, so it does not depend on the settings
    // staying alive.
    std::thread(std::move(exchange), settings.ntpServers[_lastServer], settings.ntpPort).detach();
    while (answer.wait_for(std::chrono::seconds(0)) != std::future_status::ready) co_await NextFrame();
    if (const auto time = answer.get()) _serverTime = time;
}

Routine HTTPClock::Sync() {
    _serverTime.reset();
    const std::string url = ModuleData::Load<TimeServiceData>().serverUrl;
    if (url.empty()) co_return;

    HttpResponse response = co_await Http::Get(url);
    if (response.IsSuccess()) {
        if (const auto seconds = Text::Parse<int64_t>(response.body)) {
            _serverTime = DateTime::FromUnixSeconds(static_cast<double>(*seconds));
            co_return;
        }
        // Replaces the error text, so the warning below serves both a failed request and an
        // unreadable body.
        response.error = "failed to parse text to date " + response.body;
    }
    Log::Warning("Core: error while getting remote clock: {}", response.error);
}

}  // namespace velkor
