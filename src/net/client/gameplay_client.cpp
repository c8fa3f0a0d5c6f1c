/*
 * Joins a match over a transport client, reports how the join ended, and rejoins after a lost
 * connection. Connect stores the callbacks and opens the transport, JoinMatch sends the request,
 * and the join ends through EndJoin, by success or by FailJoin. While _pendingJoin is set,
 * transport trouble counts as that join's failure; otherwise a loss starts Reconnect, which runs
 * Connect again. The object must be owned by a shared_ptr, as callbacks hold it weakly.
 */
#include "net/client/gameplay_client.h"

#include "engine/scene/waits.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

// With a pause before each attempt, giving up after four takes at least 4 * 3.0 = 12 seconds,
// unless a refusal ends it sooner.
constexpr int RejoinAttempts = 4;
constexpr double RejoinPauseSeconds = 3.0;

bool IsRefusal(int code) {
    return code == 403 || code == 404;
}

}  // namespace

void GameplayClient::Connect(UniqueId publicId, JoinCallbacks callbacks) {
    _publicId = publicId;
    _pendingJoin = std::move(callbacks);
    // Connect runs again for each rejoin; without this, every error would be heard once more per
    // attempt.
    _transportEvents.Clear();
    _transportEvents += _client->OnErrorHandler().Subscribe([this](int code) { OnTransportError(code); });
    _transportEvents += _client->OnDisconnectedHandler().Subscribe([this] { OnTransportLost(); });

    const auto connected = [weak = weak_from_this()] {
        if (const auto self = weak.lock()) self->JoinMatch();
    };
    const auto failed = [weak = weak_from_this()](int code) {
        if (const auto self = weak.lock()) self->FailJoin(code, "Couldn't connect to server");
    };
    _client->Connect(_host, _port, connected, failed);
}

void GameplayClient::JoinMatch() {
    // Emptied before it is called, so it runs once per join, and the function stays alive even if
    // it drops the pending join.
    if (_pendingJoin && _pendingJoin->onConnectedToGameRoom)
        std::exchange(_pendingJoin->onConnectedToGameRoom, nullptr)();

    RequestJoinMatchMessage request;
    request.matchId = _matchId;
    request.publicId = _publicId;
    _client->Send(GameplayMsg::RequestJoinMatch, request);

    On<PrepareMatchMessage>(GameplayMsg::PrepareMatch, [weak = weak_from_this()](const auto& message) {
        const auto self = weak.lock();
        // EndJoin clears the pending join before success runs, so the callback sees a finished
        // join.
        if (const auto success = self ? self->EndJoin().success : nullptr) success(message);
    });
    On<ConnectionErrorMessage>(GameplayMsg::JoinMatchError, [weak = weak_from_this()](const auto& error) {
        if (const auto self = weak.lock()) self->FailJoin(error.code, error.message);
    });
}

// Takes the callbacks out, so a join can't be reported twice. With none pending it returns empty
// callbacks, which callers test before calling.
GameplayClient::JoinCallbacks GameplayClient::EndJoin() {
    _client->RemoveHandler(GameplayMsg::PrepareMatch);
    _client->RemoveHandler(GameplayMsg::JoinMatchError);
    return std::exchange(_pendingJoin, std::nullopt).value_or(JoinCallbacks());
}

void GameplayClient::FailJoin(int code, std::string text) {
    // Dropping the callbacks may release the last other owner; this keeps the object alive to the
    // end of the method.
    const auto self = shared_from_this();
    const auto failure = EndJoin().failure;
    CloseTransport();
    ConnectionErrorMessage error;
    error.code = code;
    error.message = std::move(text);
    // Called last, when the transport is closed, so a handler that connects again doesn't have its
    // new connection closed here.
    if (failure) failure(error);
}

void GameplayClient::Disconnect() {
    const auto self = shared_from_this();  // the pending callbacks may be all that holds us
    // Ended first, so that no further attempt opens the transport closed below. The pending
    // callbacks are dropped uncalled.
    _rejoining = {};
    _pendingJoin.reset();
    CloseTransport();
}

void GameplayClient::CloseTransport() {
    // Unsubscribed before disconnecting, so our own disconnect isn't taken for a lost connection
    // and answered with a rejoin.
    _transportEvents.Clear();
    _client->Disconnect();
}

void GameplayClient::InitTimeSync() {
    NetTime::InitTimeSyncClient(_client, GameplayMsg::SyncTime);
}

void GameplayClient::Update() {
    NetTime::UpdateClient();
}

void GameplayClient::OnReceiveGameState(Handler<GameStateMessage> handler) {
    // Two take turns: the race holds on to the last state's records, so those of the one before are free.
    _client->OnBody(GameplayMsg::GameState,
                    [handler = std::move(handler), messages = std::array<GameStateMessage, 2>(),
                     count = 0u](INetworkReader& body) mutable {
                        // Messages 0, 1, 2 land in slots 0, 1, 0. A handler may keep references
                        // into a state until the second one after it arrives.
                        GameStateMessage& message = messages[count++ % 2];
                        message.Deserialize(body);
                        handler(message);
                    });
}

void GameplayClient::ResetHandlers() {
    for (const MessageType type : {GameplayMsg::JoinedMatch, GameplayMsg::GameState, GameplayMsg::LeftMatch,
                                   GameplayMsg::StartCountDown}) {
        _client->RemoveHandler(type);
    }
}

void GameplayClient::OnTransportError(int code) {
    // An error outside a join is only passed on; the connection isn't closed for it.
    if (_pendingJoin) return FailJoin(code, "Unknown error.");
    OnErrorHandler(code);
}

void GameplayClient::OnTransportLost() {
    if (_pendingJoin) return FailJoin(ConnectError::Closed, "Couldn't connect to server");
    CloseTransport();

    // First, so that a handler that disconnects also ends the attempts.
    _rejoining = Reconnect();
    _rejoining.Start();
    OnDisconnectedHandler();
}

Routine GameplayClient::Reconnect() {
    for (int attempt = 1;; ++attempt) {
        co_await RealSeconds(RejoinPauseSeconds);
        const TaskSource<std::optional<int>> outcome;
        // Connect sets the pending join again, so a loss during the attempt arrives as its failure
        // instead of starting a second Reconnect.
        Connect(_publicId, {.success = [outcome](const auto&) { outcome.SetResult(std::nullopt); },
                            .failure = [outcome](const auto& error) { outcome.SetResult(error.code); }});

        const std::optional<int> errorCode = co_await outcome.GetTask();
        if (!errorCode) co_return OnReconnectedHandler();
        // A refusal stops at once: a 403 on attempt 1 is reported without the other three, while
        // another code is retried until attempt 4.
        if (attempt == RejoinAttempts || IsRefusal(*errorCode))
            co_return OnUnableToReconnectHandler(*errorCode);
    }
}

}  // namespace velkor
