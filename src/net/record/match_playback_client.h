#pragma once

#include <map>
#include <memory>

#include "car/state/user_input.h"
#include "engine/core/routine.h"
#include "net/record/match_record.h"
#include "transport/client.h"

namespace velkor {

class ICarStateKeeperMap;

/// What a replay takes from a record: the messages that came in, and how the player drove.
struct MatchPlaybackClientData {
    MatchPlaybackClientData() = default;
    explicit MatchPlaybackClientData(const MatchRecorderData& data);

    std::vector<UserInput> inputs;  ///< of every batch that was sent, in order
    std::vector<RecordedMessageBase> received;
};

/// A transport client without a network: it delivers a record's messages, each at the step it once arrived.
class MatchPlaybackClient final : public IClient {
public:
    MatchPlaybackClient(std::shared_ptr<const MatchPlaybackClientData> data,
                        std::shared_ptr<ICarStateKeeperMap> stateKeeperMap)
        : _data(std::move(data)), _stateKeeperMap(std::move(stateKeeperMap)) {}

    /// Succeeds at once, and plays by itself until the match has been prepared.
    void Connect(const std::string&, int, ConnectSuccess success, ConnectFailure) override;
    void FixedStep() override;
    void OnBody(MessageType type, BodyHandler handler) override { _handlers[type] = std::move(handler); }

    Event<>& OnDisconnectedHandler() override { return _disconnected; }
    Event<int>& OnErrorHandler() override { return _error; }
    bool IsConnected() const override { return true; }
    void Disconnect() override {}
    void ForceDisconnect() override {}
    void Dispose() override {}
    void Send(MessageType, const IMessageBase&) override {}
    void SendUnreliable(MessageType, const IMessageBase&) override {}
    void RemoveHandler(MessageType) override {}

private:
    Routine PlayUntilPrepared();
    void Tick();
    void Play(const RecordedMessageBase& message);

    std::shared_ptr<const MatchPlaybackClientData> _data;
    std::shared_ptr<ICarStateKeeperMap> _stateKeeperMap;
    std::map<MessageType, BodyHandler> _handlers;
    std::uint32_t _tick = 0;
    size_t _next = 0;  ///< the first message not yet played
    bool _prepared = false;
    Routine _joining;
    Event<> _disconnected;
    Event<int> _error;  ///< raised for a message that the match cannot use, and for a record without an end
};

}  // namespace velkor
