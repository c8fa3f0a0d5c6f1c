#pragma once

#include <memory>

#include "net/client/client_match_dependencies.h"
#include "net/client/gameplay_client.h"
#include "race/controllers/game_controller.h"
#include "race/presentation/client_race_dependencies.h"

namespace velkor {

/// Keeps a client's race controller in step with the server: it applies the server's messages, synchronises
/// the clock, and sends what the player does. It lives on the controller's object, and goes with it.
class OnlineRace : public Component {
public:
    struct Settings {
        UniqueId localPlayerId;
        std::shared_ptr<const ConfigDatabase> database;
        std::shared_ptr<GameplayClient> gameplayClient;  ///< has just joined
        ClientMatchDependencyInjection dependencies;
        ClientRaceDependencies presentation;
        RaceSetup setup;
    };

    /// Makes the controller and starts to load the track.
    static OnlineRace& Start(Settings settings);

    OnlineRace(AGameController& controller, Settings settings)
        : _controller(controller), _settings(std::move(settings)) {}

    AGameController& Controller() const { return _controller; }
    ClientId LocalClientId() const { return _localClientId; }

    /// Set once the server has finished or aborted the race.
    std::optional<RaceState>& FinalState() { return _finalState; }

    /// Stops listening and sending, and leaves the server. The race stands where it is.
    void Disconnect();

    Event<const PlayerDeck&> LocalCarAdded;
    Event<> RaceStarted;
    Event<> Ended;

private:
    void OnCreate() override;
    void OnUpdate() override {
        if (_connected) Client().Update();
    }
    void OnDestroy() override { Disconnect(); }

    GameplayClient& Client() const { return *_settings.gameplayClient; }
    template <class Message>
    GameplayClient::Handler<Message> WhileAlive(std::function<void(const Message&)> handler);
    void RegisterHandlers();
    /// The cars and the start.
    void RegisterHandshakeHandlers();
    /// What the player does, to the server.
    void RegisterGameplaySendHandlers();
    /// The race, the emoji and the abilities, from the server.
    void RegisterGameplayReceiveHandlers();
    void OnJoinedMatch(const JoinedMatchMessage& joined);
    void OnCountdown(const CountdownMessage& countdown);
    void OnGameState(const GameStateMessage& message);
    void SendBufferedInputs();

    Routine StepTransport();
    Routine GameLoop();
    Routine GetReady(double previewSeconds);

    AGameController& _controller;
    Settings _settings;
    ClientId _localClientId = 0;
    std::optional<RaceState> _finalState;
    bool _trackLoaded = false;
    bool _connected = true;
    Subscription _reconnected;
};

}  // namespace velkor
