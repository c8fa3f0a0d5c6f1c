#pragma once

#include <functional>
#include <map>
#include <memory>

#include "engine/scene/component.h"
#include "server/match/layer_manager.h"
#include "server/match/race_match_server.h"
#include "transport/networking_config.h"
#include "transport/server.h"

namespace velkor {

/// The server's end of the gameplay protocol. It hosts the matches, and routes each message to its own.
class GameplayServer : public Component {
public:
    struct MatchCallbacks {
        std::function<void(const RaceStartState&)> willStart;
        std::function<void(const RaceEndState&)> ended;  ///< once the match has been removed
    };

    /// Each match takes a pair of collision layers of its own, above those that a client's race takes.
    static constexpr int FirstMatchLayer = 8;
    static constexpr int LayersPerMatch = 2;
    /// The matches that can run at once; the next one cannot be made.
    static constexpr int MaxMatches = LayerManager::Capacity(FirstMatchLayer, LayersPerMatch);

    explicit GameplayServer(std::shared_ptr<IServer> server) : _server(std::move(server)) {}

    /// False when it cannot listen. Port 0 takes a free one. From then on the world keeps every track that
    /// its matches build: building one again would stall all the other matches for some 10 ms.
    bool Initialize(int port, const NetworkingConfig& config = {});
    int Port() const { return _server->Port(); }
    void Stop();

    /// False, and nothing changes, when that match runs already. Throws when it cannot be made.
    bool CreateMatch(std::vector<MatchProfile> racers, const MatchConfig& config,
                     std::shared_ptr<const ConfigDatabase> database, MatchCallbacks callbacks);

    const OrderedMap<UniqueId, std::unique_ptr<RaceMatchServer>>& ActiveMatches() const { return _matches; }
    INetworkConnectionPool& ConnectionPool() { return _server->ConnectionPool(); }
    void DisconnectAllClients() { _server->DisconnectAllConnections(); }

    RunOrder Order() const override { return RunOrder::Server; }

    /// Whether a join takes the seat from a connection that still holds it. Where everybody comes under the
    /// same id it must not: two players would throw each other out for as long as the race lasts.
    bool joinReplacesConnection = true;

private:
    void OnFixedStep() override;
    void OnLateUpdate() override { _server->Poll(); }
    void OnDestroy() override { Stop(); }

    template <class Message>
    void Route(MessageType type, const char* activity, auto deliver);
    HandlerResult OnRequestJoinMatch(const INetworkMessage& message);
    void OnDisconnected(INetworkConnection& connection);
    RaceMatchServer* MatchOf(const INetworkConnection& connection) const;
    void RemoveEndedMatches();

    std::shared_ptr<IServer> _server;
    KcpNetworkWriterWrapper _stateBody;  ///< every match's broadcasts, each written anew
    OrderedMap<UniqueId, std::unique_ptr<RaceMatchServer>> _matches;
    std::map<int, UniqueId> _connections;  ///< the match that each connection has joined
    std::vector<std::pair<RaceEndState, std::function<void(const RaceEndState&)>>> _endedMatches;
    LayerManager _matchLayerManager{FirstMatchLayer, LayersPerMatch};
    int _stepsUntilSend = 0;
};

}  // namespace velkor
