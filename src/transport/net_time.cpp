/*
 * Estimates the server's stopwatch on a client by exchanging pings. `UpdateClient` sends the local
 * time, `OnServerPing` adds the server's, and `OnClientPong` folds the result into moving averages
 * from which `Time` is derived. All functions share one `ClockState` service, so a process that
 * starts both a client and a server here has one clock for the two.
 */
#include "transport/net_time.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "transport/client.h"
#include "transport/exponential_moving_average.h"
#include "transport/server.h"

namespace velkor {

namespace NetTime {
namespace {

/// What a reset forgets.
struct Estimate {
    double startedAt = Time::RealNow();
    ExponentialMovingAverage rtt{PingWindowSize};
    ExponentialMovingAverage offset{PingWindowSize};
    // Every exchange proves the true offset to lie in a range; these bound what all ranges share.
    float offsetMin = std::numeric_limits<float>::lowest();
    float offsetMax = std::numeric_limits<float>::max();
    int syncCount = 0;
};

struct ClockState {
    Estimate estimate;
    float pingFrequency = DefaultPingFrequency;
    // On the clock of `Time::RealNow`, not of `LocalTime`, so a reset does not affect when the
    // next ping is due.
    double lastPingTime = 0.0;
    float sampledTime = 0.0f;
    MessageType syncTimeId = 0;
    std::weak_ptr<IClient> client;
};

ClockState& State() {
    return Service<ClockState>();
}

}  // namespace

void InitTimeSyncClient(const std::shared_ptr<IClient>& client, MessageType syncTimeId) {
    Reset();
    State().syncTimeId = syncTimeId;
    State().client = client;
    client->On<SyncTimeMessage>(syncTimeId, OnClientPong);
    Log::Info("InitTimeSyncClient");
}

void InitTimeSyncServer(IServer& server, MessageType syncTimeId) {
    Reset();
    State().syncTimeId = syncTimeId;
    server.UnregisterHandler(syncTimeId);
    server.RegisterHandler(syncTimeId, OnServerPing);
    Log::Info("InitTimeSyncServer");
}

void Reset() {
    // Builds a new `Estimate`, whose initializers read the present time again. The ping interval,
    // message type, client and sampled time lie outside it and stay.
    State().estimate = {};
}

void UpdateClient() {
    ClockState& state = State();
    const double now = Time::RealNow();
    if (now - state.lastPingTime < state.pingFrequency) return;
    if (const auto client = state.client.lock(); client && client->IsConnected()) {
        SyncTimeMessage ping;
        ping.clientTime = LocalTime();
        client->Send(state.syncTimeId, ping);
    }
    // Set even when no ping could be sent, and to the present rather than the due time, so a slow
    // frame causes no burst. At 2 s between pings, one sent at 12.3 puts the next at 14.3 or
    // later.
    state.lastPingTime = now;
}

HandlerResult OnServerPing(const INetworkMessage& message) {
    // The ping is reused as the pong, which returns `clientTime` untouched, so neither side has to
    // remember outstanding pings.
    auto pong = message.ReadMessage<SyncTimeMessage>();
    pong.serverTime = LocalTime();
    message.Conn()->Send(State().syncTimeId, pong);
    return {};
}

void OnClientPong(const SyncTimeMessage& message) {
    // One such sample would stay in the averages for good, and the clock would never settle.
    if (!std::isfinite(message.clientTime) || !std::isfinite(message.serverTime)) return;

    Estimate& estimate = State().estimate;
    const float now = LocalTime();
    // Both times come from the client's stopwatch, so the server's clock plays no part in the
    // round trip.
    const float rtt = now - message.clientTime;
    estimate.rtt.Add(rtt);

    // The server stamped its time somewhere between the ping's departure and the pong's arrival.
    // With a ping sent at 10.0, stamped 3.0 and back at 10.2, the offset lies between 7.0 and 7.2.
    estimate.offsetMin = std::max(estimate.offsetMin, now - rtt - message.serverTime);
    estimate.offsetMax = std::min(estimate.offsetMax, now - message.serverTime);
    // An average outside the proven range is discarded, not slowly corrected. With that range, 7.5
    // would be dropped and the average begun again.
    if (Offset() < estimate.offsetMin || Offset() > estimate.offsetMax) {
        estimate.offset = ExponentialMovingAverage(PingWindowSize);
    }
    // Assumes that both directions took equally long, which gives the middle of the range: 10.2 -
    // 0.1 - 3.0 = 7.1.
    estimate.offset.Add(now - rtt * 0.5f - message.serverTime);
    ++estimate.syncCount;
}

float PingFrequency() {
    return State().pingFrequency;
}

void SetPingFrequency(float seconds) {
    State().pingFrequency = seconds;
}

float LocalTime() {
    // Subtracts as doubles and narrows only the small difference, since a large clock value in a
    // float would lose fractions of a second.
    return static_cast<float>(Time::RealNow() - State().estimate.startedAt);
}

float Time() {
    // With a local time of 20.0 and an offset of 7.1, the server's stopwatch reads about 12.9.
    return LocalTime() - Offset();
}

float SampledTime() {
    return State().sampledTime;
}

void SetSampleTime(float time) {
    State().sampledTime = time;
}

void SampleTime() {
    SetSampleTime(Time());
}

float Offset() {
    return State().estimate.offset.Value();
}

float TimeVar() {
    return State().estimate.offset.Var();
}

float TimeSd() {
    return std::sqrt(TimeVar());
}

float Rtt() {
    return State().estimate.rtt.Value();
}

float RttVar() {
    return State().estimate.rtt.Var();
}

float RttSd() {
    return std::sqrt(RttVar());
}

float SyncCount() {
    return static_cast<float>(State().estimate.syncCount);
}

std::string ToString() {
    // The "latency" printed here is the whole round trip, not one direction.
    return fmt::format("NetTime [ time: {:.4f} offset {:.4f} latency {:.4f} TimeSd {:.4f} TimeVar {:.4f}]",
                       Time(), Offset(), Rtt(), TimeSd(), TimeVar());
}

}  // namespace NetTime
}  // namespace velkor
