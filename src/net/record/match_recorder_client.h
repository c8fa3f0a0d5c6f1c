/*
 * Lets a race have its match recorded without knowing whether anything is kept. The race calls
 * `Start` and later `Finish` on an interface, behind which stands either a recorder that does
 * nothing or one that is also the transport client. The second kind must be the client that the
 * race sends and listens through, since it sees only the traffic that passes through it.
 */
#pragma once

#include <memory>
#include <span>

#include "car/state/user_input.h"
#include "net/record/match_record.h"
#include "transport/client.h"

namespace velkor {

class ICarStateKeeperMap;
struct GameStateMessage;

// The set-up given to `Start` is kept until `Finish`, which needs its ids for the upload.
class IMatchRecorder {
public:
    virtual ~IMatchRecorder() = default;

    virtual void Start(const MatchSetupInfo& setup) = 0;
    /// With the state that ended the race, and the inputs that the car ran but the end overtook before they
    /// could be sent.
    virtual void Finish(const GameStateMessage& last, std::span<const UserInput> unsent) = 0;
};

// Stands in where no record is wanted, so that callers need no null check.
class NullMatchRecorder final : public IMatchRecorder {
public:
    void Start(const MatchSetupInfo&) override {}
    void Finish(const GameStateMessage&, std::span<const UserInput>) override {}
};

/// A transport client that notes what passes through it, and at the end saves and uploads the record.
/// Make it with `std::make_shared`.
class MatchRecorderClient final : public IMatchRecorder,
                                  public IClient,
                                  public std::enable_shared_from_this<MatchRecorderClient> {
public:
    static constexpr const char* FileName = "match_record";

    MatchRecorderClient(std::shared_ptr<IClient> client, std::shared_ptr<ICarStateKeeperMap> stateKeeperMap)
        : _client(std::move(client)), _stateKeeperMap(std::move(stateKeeperMap)) {}

    // Drops whatever an earlier recording has gathered.
    void Start(const MatchSetupInfo& setup) override;
    void Finish(const GameStateMessage& last, std::span<const UserInput> unsent) override;

    // Drives the wrapped client and the step count together, so call it once for each fixed step
    // of the race, and do not step the wrapped client as well.
    void FixedStep() override;
    void Send(MessageType type, const IMessageBase& message) override;
    void OnBody(MessageType type, BodyHandler handler) override;

    // The events are the wrapped client's own, so subscribers hear it directly and nothing about
    // them is recorded.
    Event<>& OnDisconnectedHandler() override { return _client->OnDisconnectedHandler(); }
    Event<int>& OnErrorHandler() override { return _client->OnErrorHandler(); }
    void Connect(const std::string& host, int port, ConnectSuccess success, ConnectFailure failure) override {
        _client->Connect(host, port, std::move(success), std::move(failure));
    }
    bool IsConnected() const override { return _client->IsConnected(); }
    void Disconnect() override { _client->Disconnect(); }
    void ForceDisconnect() override { _client->ForceDisconnect(); }
    void Dispose() override { _client->Dispose(); }
    // Passed on without a note: a message sent this way does not appear in the record.
    void SendUnreliable(MessageType type, const IMessageBase& message) override {
        _client->SendUnreliable(type, message);
    }
    void RemoveHandler(MessageType type) override { _client->RemoveHandler(type); }

private:
    std::shared_ptr<IClient> _client;
    std::shared_ptr<ICarStateKeeperMap> _stateKeeperMap;
    // Stamped on messages in both directions, and it moves only while recording.
    std::uint32_t _tick = 0;
    // Stays in memory until `Finish`; a recording that is never finished is not saved.
    MatchRecorderData _recorderData;
    std::optional<MatchSetupInfo> _matchSetupInfo;  ///< while recording
};

}  // namespace velkor
