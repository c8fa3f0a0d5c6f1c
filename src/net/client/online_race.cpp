/*
 * Runs one networked race by tying a game controller to a GameplayClient. Start creates the
 * controller and attaches this component to its owner; OnCreate wires both sides and starts two
 * routines. StepTransport keeps messages flowing, while GameLoop waits for the track and the
 * clock, says it is ready and sends inputs. Received messages add cars, start the countdown and
 * sync states. The first state that is over fills _finalState, which ends both loops and lets
 * GameLoop conclude the race.
 */
#include "net/client/online_race.h"

#include "car/car.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "race/controllers/game_controller_factory.h"
#include "race/controllers/race_features.h"
#include "transport/net_time.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

constexpr float SyncPingSeconds = 0.2f;
constexpr float SyncSamples = 2.0f;
// The clock counts as settled when both hold: at least SyncSamples samples, and a deviation no
// greater than this.
constexpr float SyncDeviationSeconds = 0.1f;

}  // namespace

OnlineRace& OnlineRace::Start(Settings settings) {
    // A reference into settings, so it may only be used before settings is moved from below.
    const MatchConfig& config = settings.setup.matchConfig;
    AGameController& controller = GameControllerFactory().Create(config.gameMode, config.matchId, false);
    return controller.Owner().AddComponent<OnlineRace>(controller, std::move(settings));
}

void OnlineRace::OnCreate() {
    // The controller takes its input handling from the presentation, so the factory chosen with
    // the dependencies has to be copied over before the next call.
    _settings.presentation.inputHandlerFactory = _settings.dependencies.inputHandlerFactory;
    _controller.SetClientOnlyDependencies(_settings.presentation);
    _controller.SetupSimulationDependencies(_settings.dependencies);

    // Moved out, so _settings.setup must not be read after this.
    RaceSetup setup = std::move(_settings.setup);
    // Wraps the caller's hook instead of replacing it. The caller's part runs first, then the flag
    // that GameLoop waits for is set.
    setup.afterLoading = [this, afterLoading = std::move(setup.afterLoading)] {
        if (afterLoading) afterLoading();
        _trackLoaded = true;
    };
    _controller.Setup(std::move(setup));

    Client().InitTimeSync();
    RegisterHandlers();
    // Started beside GameLoop and not inside it, so the transport is stepped while the track is
    // still loading.
    StartRoutine(StepTransport());
    StartRoutine(GameLoop());
}

void OnlineRace::Disconnect() {
    // Only the first call does anything; later ones find the flag already cleared. It also makes
    // WhileAlive drop messages from here on.
    if (!std::exchange(_connected, false)) return;
    StopAllRoutines();
    Client().ResetHandlers();
    Client().Disconnect();
}

// Wraps a handler so that it does nothing once this component is gone, disconnected or on an owner
// about to be destroyed. The client can outlive the race object, and the handlers capture raw
// pointers.
template <class Message>
GameplayClient::Handler<Message> OnlineRace::WhileAlive(std::function<void(const Message&)> handler) {
    return [self = Ref(this), handler](const Message& message) {
        if (self && self->_connected && !self->Owner().IsDoomed()) handler(message);
    };
}

void OnlineRace::RegisterHandlers() {
    RegisterHandshakeHandlers();
    RegisterGameplaySendHandlers();
    RegisterGameplayReceiveHandlers();
    // After a rejoin the player has to report ready again, but without a track preview. The
    // message handlers aren't registered anew.
    _reconnected = Client().OnReconnectedHandler.Subscribe([this] { StartRoutine(GetReady(0.0)); });
}

void OnlineRace::RegisterHandshakeHandlers() {
    GameplayClient& client = Client();
    client.OnJoinedMatch(WhileAlive<JoinedMatchMessage>(std::bind_front(&OnlineRace::OnJoinedMatch, this)));
    client.OnReceiveStartCountDown(
        WhileAlive<CountdownMessage>(std::bind_front(&OnlineRace::OnCountdown, this)));
    client.OnLeftMatch(
        WhileAlive<LeftMatchMessage>([this](const auto& left) { _controller.RemoveCar(left.clientId); }));
}

void OnlineRace::RegisterGameplaySendHandlers() {
    // Null when the race has no emojis; nothing is then sent or, further down, received. Abilities
    // work the same way.
    if (IEmojiRace* emoji = _controller.EmojiRace()) {
        emoji->OnPlayerPressEmoji([this](int emojiId) {
            EmojiMessage sent;
            sent.emojiId = emojiId;
            Client().SendEmoji(sent);
        });
    }
    if (IAbilityRace* abilities = _controller.AbilityRace()) {
        abilities->OnPlayerPressAbility([this](int slot) {
            UseAbilityMessage use;
            use.abilityIndex = slot;
            Client().SendUseAbility(use);
        });
    }
}

void OnlineRace::RegisterGameplayReceiveHandlers() {
    GameplayClient& client = Client();
    client.OnReceiveGameState(WhileAlive<GameStateMessage>(std::bind_front(&OnlineRace::OnGameState, this)));
    if (IEmojiRace* emoji = _controller.EmojiRace()) {
        client.OnReceiveEmoji(WhileAlive<EmojiMessage>(
            [emoji](const auto& sent) { emoji->OnReceiveEmojiClient(sent.emojiId, sent.clientId); }));
    }
    if (IAbilityRace* abilities = _controller.AbilityRace()) {
        client.OnReceiveUseAbility(WhileAlive<UseAbilityMessage>([abilities](const auto& use) {
            abilities->OnReceiveUseAbility(use.abilityIndex, use.netId, use.netTime, use.owner, use.position);
        }));
        client.OnReceiveDestroyAbility(WhileAlive<DestroyAbilityMessage>(
            [abilities](const auto& ended) { abilities->OnReceiveDestroyAbilityClient(ended.netId); }));
    }
}

void OnlineRace::OnJoinedMatch(const JoinedMatchMessage& joined) {
    const DriverInfo driver = DriverInfo::From(joined.profile, *_settings.database);
    // The public id decides which car is the player's own; everyone else's is added as a remote
    // one.
    if (joined.profile.publicId != _settings.localPlayerId) {
        _controller.AddCar(joined.clientId, driver, joined.spawnSlot);
    } else if (_controller.AddLocalPlayerCar(joined.clientId, driver, joined.spawnSlot,
                                             joined.profile.bestLap)) {
        // Noted only if the controller accepted the car. OnGameState uses this id to find the
        // car's unsent inputs.
        _localClientId = joined.clientId;
        LocalCarAdded(driver.deck);
    }
}

void OnlineRace::OnCountdown(const CountdownMessage& countdown) {
    const auto startRace = [this] {
        // A countdown can end when the race is already running; starting it again would repeat
        // RaceStarted.
        if (_controller.CurrentState().currentState == RaceState::State::InRace) return;
        _controller.StartRace();
        RaceStarted();
    };
    // The message holds a moment on the network clock, not a duration. With a start at 103.0 and a
    // clock at 100.5, 2.5 seconds remain, capped at TotalCountdownTime; a start already past gives
    // 0.
    _controller.SetCountdownEndTime(countdown.startTime);
    _controller.StartCountDownClient(
        startRace, Clamp(countdown.startTime - NetTime::Time(), 0.0f, MatchConfig::TotalCountdownTime));
}

void OnlineRace::OnGameState(const GameStateMessage& message) {
    // The first final state stands; later ones are ignored, so the race is aborted or its record
    // finished once.
    if (_finalState) return;
    if (!message.raceState.IsOver()) return _controller.SyncRaceState(message.raceState);

    _finalState = message.raceState;
    if (_finalState->currentState == RaceState::State::Aborted) {
        _controller.AbortRace();
    } else {
        // GameLoop sends nothing more once the final state is set, so inputs still buffered are
        // handed to the recorder here. They are copied because the span only views them.
        std::vector<UserInput> unsent;
        // Null when no local car was added; the record is then finished with no unsent inputs.
        const Ref<ICar>* car = FindValue(_controller.AllCars(), _localClientId);
        if (car && *car) {
            (*car)->InputBuffer().Drain([&unsent](std::span<const UserInput> inputs) {
                unsent.assign(inputs.begin(), inputs.end());
            });
        }
        _settings.dependencies.matchRecorder->Finish(message, unsent);
    }
}

Routine OnlineRace::StepTransport() {
    while (!_finalState) {
        co_await NextFixedStep();
        Client().FixedStep();
    }
}

Routine OnlineRace::GetReady(double previewSeconds) {
    // Fixed before the clock sync, so time spent syncing counts toward the preview: of 5 seconds,
    // a sync of 2 leaves 3 to wait.
    const double previewEnd = Time::Now() + previewSeconds;
    // Pings often only until the clock has settled; the default is restored below.
    NetTime::SetPingFrequency(SyncPingSeconds);
    co_await Until([this] {
        // A race that ends meanwhile also ends the wait, so GameLoop can go on to conclude it.
        return _finalState ||
               (NetTime::SyncCount() >= SyncSamples && NetTime::TimeSd() <= SyncDeviationSeconds);
    });
    NetTime::SetPingFrequency(NetTime::DefaultPingFrequency);
    co_await Seconds(previewEnd - Time::Now());
    Client().SendReadyForMatch();
}

Routine OnlineRace::GameLoop() {
    co_await Until([this] { return _trackLoaded; });
    co_await GetReady(MatchConfig::TrackPreviewTime);

    // Turns the send interval into whole physics steps: 0.06 over a step of 0.02 gives 3, so
    // inputs go out on steps 0, 3, 6. It must come to at least 1, as it is a divisor below.
    const int sendPeriod = RoundToInt(NetworkingConfig::SendRate / Time::FixedStep);
    for (int step = 0; !_finalState; ++step) {
        co_await NextFixedStep();
        if (step % sendPeriod == 0) SendBufferedInputs();
    }
    // Reached for aborted races too, since they also set _finalState.
    _controller.ConcludeRace(*_finalState);
    Ended();
}

void OnlineRace::SendBufferedInputs() {
    for (const auto& [id, car] : _controller.AllCars()) {
        // A car's entry can outlast the car itself, so empty references are skipped.
        if (!car) continue;
        car->InputBuffer().Drain(
            [this](std::span<const UserInput> inputs) { Client().SendInputs(InputMessage(inputs)); });
    }
}

}  // namespace velkor
