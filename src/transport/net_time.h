#pragma once

#include <memory>
#include <string>

#include "transport/wire_fields.h"

namespace velkor {

class IClient;
class IServer;
class INetworkMessage;
struct HandlerResult;

/// A ping carries the client's time; the pong echoes it and adds the server's.
struct SyncTimeMessage final : WireMessage<SyncTimeMessage> {
    float clientTime = 0.0f;
    float serverTime = 0.0f;

    void Wire(auto& field) {
        field(clientTime);
        field(serverTime);
    }
};

/// The server's clock, as the server and each of its clients see it. All times are in seconds.
namespace NetTime {

inline constexpr float DefaultPingFrequency = 2.0f;
inline constexpr int PingWindowSize = 10;

/// Resets the clock and starts learning the server's time. The clock does not keep the client alive.
void InitTimeSyncClient(const std::shared_ptr<IClient>& client, MessageType syncTimeId);
/// Resets the clock and starts answering pings.
void InitTimeSyncServer(IServer& server, MessageType syncTimeId);
/// Forgets what was learned and restarts the stopwatch. The sampled time stays.
void Reset();

/// Call once a frame on a client: pings when it is time to.
void UpdateClient();
HandlerResult OnServerPing(const INetworkMessage& message);
void OnClientPong(const SyncTimeMessage& message);

/// Seconds between pings.
float PingFrequency();
void SetPingFrequency(float seconds);

/// This side's stopwatch.
float LocalTime();
/// The best estimate of the server's stopwatch.
float Time();

/// The time frozen for the current simulation step.
float SampledTime();
void SetSampleTime(float time);
/// Freezes the current `Time`.
void SampleTime();

/// This side's stopwatch minus the server's.
float Offset();
float TimeVar();
float TimeSd();
float Rtt();
float RttVar();
float RttSd();
/// Pongs since the last reset.
float SyncCount();

std::string ToString();

}  // namespace NetTime
}  // namespace velkor
