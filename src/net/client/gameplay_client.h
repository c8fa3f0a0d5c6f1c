#pragma once

#include <functional>
#include <memory>

#include "engine/core/routine.h"
#include "engine/core/task.h"
#include "net/messages/gameplay_messages.h"
#include "net/messages/gameplay_msg.h"
#include "transport/client.h"

namespace velkor {

/// A player's end of the gameplay protocol, for one match. It rejoins by itself when the connection is lost.
/// Make it with `std::make_shared`.
class GameplayClient : public std::enable_shared_from_this<GameplayClient> {
public:
    template <class Message>
    using Handler = std::function<void(const Message&)>;

    /// Exactly one of the last two is called. After a failure the transport is disconnected.
    struct JoinCallbacks {
        std::function<void()> onConnectedToGameRoom;
        Handler<PrepareMatchMessage> success;
        Handler<ConnectionErrorMessage> failure;
    };

    GameplayClient(UniqueId matchId, std::string host, int port, std::shared_ptr<IClient> client)
        : _matchId(matchId), _host(std::move(host)), _port(port), _client(std::move(client)) {}

    void Connect(UniqueId publicId, JoinCallbacks callbacks);

    /// Also ends any attempts to rejoin, and forgets a join that is pending.
    void Disconnect();
    /// Drops the connection as a failing network would.
    void ForceDisconnect() { _client->ForceDisconnect(); }
    void Dispose() { _client->Dispose(); }

    void InitTimeSync();
    void Update();
    void FixedStep() { _client->FixedStep(); }

    void SendReadyForMatch() { _client->Send(GameplayMsg::ReadyForMatch, NullMessage()); }
    void SendInputs(const InputMessage& inputs) { _client->Send(GameplayMsg::Input, inputs); }
    void SendEmoji(const EmojiMessage& emoji) { _client->Send(GameplayMsg::Emoji, emoji); }
    void SendUseAbility(const UseAbilityMessage& use) { _client->Send(GameplayMsg::UseAbility, use); }

    void OnJoinedMatch(Handler<JoinedMatchMessage> handler) {
        On(GameplayMsg::JoinedMatch, std::move(handler));
    }
    void OnLeftMatch(Handler<LeftMatchMessage> handler) { On(GameplayMsg::LeftMatch, std::move(handler)); }
    void OnReceiveGameState(Handler<GameStateMessage> handler);
    void OnReceiveStartCountDown(Handler<CountdownMessage> handler) {
        On(GameplayMsg::StartCountDown, std::move(handler));
    }
    void OnReceiveEmoji(Handler<EmojiMessage> handler) { On(GameplayMsg::Emoji, std::move(handler)); }
    void OnReceiveUseAbility(Handler<UseAbilityMessage> handler) {
        On(GameplayMsg::UseAbility, std::move(handler));
    }
    void OnReceiveDestroyAbility(Handler<DestroyAbilityMessage> handler) {
        On(GameplayMsg::DestroyAbility, std::move(handler));
    }

    /// Stops hearing of cars, states and the countdown.
    void ResetHandlers();

    Event<> OnDisconnectedHandler;
    Event<> OnReconnectedHandler;
    Event<int> OnUnableToReconnectHandler;  ///< with the code of the last failure
    Event<int> OnErrorHandler;              ///< a transport error outside a join

private:
    template <class Message>
    void On(MessageType type, Handler<Message> handler) {
        _client->On<Message>(type, std::move(handler));
    }

    void JoinMatch();
    JoinCallbacks EndJoin();
    void FailJoin(int code, std::string text);
    void CloseTransport();
    void OnTransportLost();
    void OnTransportError(int code);
    Routine Reconnect();

    UniqueId _matchId;
    UniqueId _publicId;
    std::string _host;
    int _port;
    std::shared_ptr<IClient> _client;
    std::optional<JoinCallbacks> _pendingJoin;
    Subscriptions _transportEvents;
    Routine _rejoining;
};

}  // namespace velkor
