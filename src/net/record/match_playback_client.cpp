/*
 * Replays a match by handing each recorded body to the handler registered for its type. `Connect`
 * starts a routine that steps the replay until the match is prepared, and `FixedStep` steps it
 * after that. Both go through `Tick`, with one step count and one place in the list, so nothing is
 * skipped or played twice in between.
 */
#include "net/record/match_playback_client.h"

#include "engine/core/log.h"
#include "engine/scene/waits.h"
#include "net/messages/gameplay_messages.h"
#include "net/messages/gameplay_msg.h"
#include "net/record/record_persistence.h"

namespace velkor {
namespace {

/// A match stops stepping its transport when the race is over. This long after the last message, it is not.
constexpr std::uint32_t TicksToNoticeTheEnd = 50;

}  // namespace

MatchPlaybackClientData::MatchPlaybackClientData(const MatchRecorderData& data)
    : received(data.receivedMessages) {
    for (const RecordedMessageBase& message : data.sentMessages) {
        // Of what was sent, only the inputs matter to a replay; the batches are joined into one
        // flat list.
        if (message.type != GameplayMsg::Input) continue;
        KcpNetworkReaderWrapper reader(message.body.bytes);
        InputMessage batch;
        batch.Deserialize(reader);
        inputs.insert(inputs.end(), batch.Entries().begin(), batch.Entries().end());
    }
}

void MatchPlaybackClient::Connect(const std::string&, int, ConnectSuccess success, ConnectFailure) {
    success();
    _joining = PlayUntilPrepared();
    _joining.Start();
}

Routine MatchPlaybackClient::PlayUntilPrepared() {
    while (!_prepared && _next < _data->received.size()) {
        co_await NextFixedStep();
        Tick();
    }
}

void MatchPlaybackClient::FixedStep() {
    Tick();
    const std::uint32_t lastTick = _data->received.empty() ? 0 : _data->received.back().tick;
    // `Tick` has already raised the count. If the last message is at step 1000, it is played and
    // the states are saved in the same call, with the count at 1001; the error follows at 1050.
    if (_tick == lastTick + 1) SaveLocalCarStates(_stateKeeperMap.get(), "replay_states.txt");
    if (_tick == lastTick + TicksToNoticeTheEnd) _error(ConnectError::Closed);
}

void MatchPlaybackClient::Tick() {
    const auto& messages = _data->received;
    while (_next < messages.size() && messages[_next].tick <= _tick) Play(messages[_next++]);
    ++_tick;
}

void MatchPlaybackClient::Play(const RecordedMessageBase& message) {
    // A race that was rejoined has more than one, and only the first starts a match.
    if (message.type == GameplayMsg::PrepareMatch && std::exchange(_prepared, true)) return;
    // A copy, so that a handler may replace itself while it runs. A type without a handler gives
    // an empty one, and its message is passed over.
    const BodyHandler handler = _handlers[message.type];
    try {
        KcpNetworkReaderWrapper reader(message.body.bytes);
        if (handler) handler(reader);
    } catch (const std::exception& error) {
        Log::Error("The replay cannot go on: {}", error.what());
        // The place was advanced before this call, so setting it to the end also stops the loop in
        // `Tick`.
        _next = _data->received.size();
        _error(ConnectError::Closed);
    }
}

}  // namespace velkor
