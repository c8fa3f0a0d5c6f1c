/*
 * Hosts several matches behind one network server. Joining ties a connection to a match, and later
 * messages are delivered to that match until the connection drops or the match ends. The fixed
 * step updates the matches and, when the send interval is up, broadcasts their states. A match
 * that ends is only queued at first, and is removed with its connections and layers after the
 * update loop, so the loop never loses an entry under its feet.
 */
#include "server/match/gameplay_server.h"

#include "engine/core/log.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "net/messages/gameplay_msg.h"
#include "track/track_library.h"
#include "transport/net_time.h"
#include "transport/network_message.h"

namespace velkor {
namespace {

/// The network time is a float, which loses its milliseconds beyond this.
constexpr float ClockRestartSeconds = 86400.0f;

}  // namespace

// Registers a handler that reads the body, finds the sender's match and calls `deliver` within
// that match's memory scope. Because of std::invoke, `deliver` can be a lambda or a member
// function of the match. The handler keeps the `activity` pointer, so pass a literal.
template <class Message>
void GameplayServer::Route(MessageType type, const char* activity, auto deliver) {
    _server->RegisterHandler(
        type, [this, activity, deliver](const INetworkMessage& message) -> HandlerResult {
            const auto body = message.ReadMessage<Message>();
            RaceMatchServer* match = MatchOf(*message.Conn());
            if (!match) {
                // Nothing unusual: a racer's last inputs arrive after the match has ended.
                Log::Debug("Error {} for match {}. Error: 404", activity, UniqueId::Empty);
                return {404, "Match not found"};
            }
            const ArenaScope scope(match->Memory());
            std::invoke(deliver, *match, *message.Conn(), body);
            return {};
        });
}

bool GameplayServer::Initialize(int port, const NetworkingConfig& config) {
    Service<TrackLibrary>().KeepEveryTrack();
    _server->Initialize();
    _server->Configure(config);
    _server->onDisconnectedHandler = [this](const NetworkConnectionPtr& connection) {
        OnDisconnected(*connection);
    };
    _server->RegisterHandler(GameplayMsg::RequestJoinMatch,
                             std::bind_front(&GameplayServer::OnRequestJoinMatch, this));
    Route<NullMessage>(GameplayMsg::ReadyForMatch, "getting ready",
                       [](RaceMatchServer& match, INetworkConnection& connection, const NullMessage&) {
                           match.ReceivedReadyForMatch(connection);
                       });
    Route<InputMessage>(GameplayMsg::Input, "receiving inputs", &RaceMatchServer::ReceivedInputs);
    Route<EmojiMessage>(GameplayMsg::Emoji, "receiving an emoji", &RaceMatchServer::ReceivedEmoji);
    Route<UseAbilityMessage>(GameplayMsg::UseAbility, "using an ability",
                             &RaceMatchServer::ReceivedUseAbilityMessage);
    NetTime::InitTimeSyncServer(*_server, GameplayMsg::SyncTime);
    // Listening comes last, so that the handlers are in place before the first client connects.
    return _server->Listen(port);
}

void GameplayServer::Stop() {
    // Cleared first, so that disconnects reported while stopping do not reach matches that are
    // about to go.
    _server->onDisconnectedHandler = nullptr;
    _server->Stop();
    for (const MessageType type : GameplayMsg::All) _server->UnregisterHandler(type);
    _connections.clear();
    _matches.clear();
}

bool GameplayServer::CreateMatch(std::vector<MatchProfile> racers, const MatchConfig& config,
                                 std::shared_ptr<const ConfigDatabase> database, MatchCallbacks callbacks) {
    if (_matches.contains(config.matchId)) {
        Log::Error("Match {} already exists", config.matchId);
        return false;
    }

    // Taken before the match is built, which needs it. If building throws, the layer is given
    // back, or each failure would use up one of the MaxMatches places.
    const auto layers = std::make_shared<ServerLayerAssigner>(_matchLayerManager.AllocLayer(config.matchId));
    std::unique_ptr<RaceMatchServer> match;
    try {
        match = std::make_unique<RaceMatchServer>(std::move(racers), config, layers, std::move(database),
                                                  _stateBody);
    } catch (...) {
        _matchLayerManager.ReleaseLayer(config.matchId);
        throw;
    }
    match->OnMatchWillStartHandler.Connect(callbacks.willStart);
    // Only queues the end: this can run inside the match's own Update, where erasing the match
    // would destroy it in the middle of its code.
    match->OnMatchEndedHandler.Connect([this, ended = callbacks.ended](const RaceEndState& record) {
        _endedMatches.emplace_back(record, ended);
    });
    _matches.emplace(config.matchId, std::move(match));
    return true;
}

void GameplayServer::OnFixedStep() {
    // One countdown serves every match. If the interval is 3 steps, the first step sends and sets
    // 3, the next two leave 2 and 1, and the third reaches 0 and sends again.
    const bool isSendDue = --_stepsUntilSend <= 0;
    if (isSendDue) _stepsUntilSend = RoundToInt(NetworkingConfig::SendRate / Time::FixedStep);
    for (const auto& [id, match] : _matches) {
        // One match's failure must not hold up the others.
        Log::Guard("In a match", [&] {
            const ArenaScope scope(match->Memory());
            match->Update();
            if (isSendDue) match->SendGameState();
        });
    }
    RemoveEndedMatches();
    // Restarts only while no match runs, as the time would jump in the middle of a race. At 86400
    // seconds neighbouring float values are already about 8 ms apart.
    if (_matches.empty() && NetTime::LocalTime() > ClockRestartSeconds)
        NetTime::InitTimeSyncServer(*_server, GameplayMsg::SyncTime);
}

void GameplayServer::RemoveEndedMatches() {
    // The queue is emptied before the loop, so that a callback which leads to new entries cannot
    // disturb it.
    for (const auto& [record, ended] : std::exchange(_endedMatches, {})) {
        // The connections go before the match, because MatchOf expects each entry to name a match
        // that exists. The clients stay connected and can join another.
        std::erase_if(_connections, [&](const auto& entry) { return entry.second == record.matchId; });
        _matches.erase(record.matchId);
        _matchLayerManager.ReleaseLayer(record.matchId);
        // Reported last, when the id and the layer are free, so the callback may make a match
        // under the same id.
        if (ended) Log::Guard("Reporting a match's end", [&] { ended(record); });
    }
}

HandlerResult GameplayServer::OnRequestJoinMatch(const INetworkMessage& message) {
    const auto request = message.ReadMessage<RequestJoinMatchMessage>();
    const NetworkConnectionPtr connection = message.Conn();
    // Unlike the refusals below, this one sends no JoinMatchError, and the connection keeps its
    // match.
    if (MatchOf(*connection)) return {403, "Already in a match."};

    const auto refuse = [&](int code, std::string reason) -> HandlerResult {
        ConnectionErrorMessage error;
        error.code = code;
        error.message = std::move(reason);
        connection->Send(GameplayMsg::JoinMatchError, error);
        Log::Info("Player couldn't join match {} with publicId {}. Error: {}", request.matchId,
                  request.publicId, error.code);
        return {error.code, error.message};
    };
    const auto* match = FindValue(_matches, request.matchId);
    if (!match) return refuse(404, "Match not found.");
    if (!(*match)->CanConnect(request.publicId)) return refuse(403, "You're not allowed to join the match.");
    // Not a 403: a player who is rejoining keeps trying, until their old connection has timed out.
    if (!joinReplacesConnection && (*match)->IsConnected(request.publicId))
        return refuse(409, "The seat is taken.");

    // Newcomers that have not joined hold no place, so the limit is checked here, on joining.
    if (!_server->Admit(connection->ConnectionId())) return refuse(503, "The server is full.");
    // Written only after every refusal, so a refused connection has no entry and can ask again.
    _connections[connection->ConnectionId()] = request.matchId;
    const ArenaScope scope((*match)->Memory());
    (*match)->ReceivedJoinMatchRequest(connection, request.publicId);
    PrepareMatchMessage prepare;
    prepare.trackId = (*match)->Config().trackId;
    prepare.serverTime = static_cast<float>(Time::FixedNow());
    connection->Send(GameplayMsg::PrepareMatch, prepare);
    return {};
}

void GameplayServer::OnDisconnected(INetworkConnection& connection) {
    // Looked up before the entry is erased, or the match would never hear that its player left.
    RaceMatchServer* match = MatchOf(connection);
    _connections.erase(connection.ConnectionId());
    if (!match) return;
    const ArenaScope scope(match->Memory());
    match->ReceivedLeaveMatch(connection);
}

RaceMatchServer* GameplayServer::MatchOf(const INetworkConnection& connection) const {
    const UniqueId* matchId = FindValue(_connections, connection.ConnectionId());
    // Null for a connection that has not joined. `at` relies on RemoveEndedMatches and Stop to
    // clear the connections along with their matches.
    return matchId ? _matches.at(*matchId).get() : nullptr;
}

}  // namespace velkor
