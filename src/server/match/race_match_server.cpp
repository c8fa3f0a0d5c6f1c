#include "server/match/race_match_server.h"

#include "car/car.h"
#include "data/config_database.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "net/messages/encoded_body.h"
#include "net/messages/gameplay_msg.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/controllers/game_controller_factory.h"
#include "race/controllers/race_features.h"
#include "server/match/server_match_dependencies.h"
#include "transport/link/kcp_framing.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

using enum RaceState::State;

// Seconds.
constexpr float FirstJoinTimeOut = 20.0f;
constexpr float BotFillDelay = 10.0f;
constexpr float BotFillInterval = 1.0f;
constexpr float StartDelay = 1.0f;
constexpr float HeadStart = 0.2f;  ///< the server starts this early, so that no first input finds it waiting
constexpr double EnableAIAfterIdleSeconds = InputAllowance::MostCredit;

constexpr ClientId FirstNetId = 11;

void CheckRacers(const std::vector<MatchProfile>& racers, const ConfigDatabase& database) {
    if (racers.empty() || racers.size() > AGameController::MaxCars) {
        throw std::invalid_argument(
            fmt::format("a match takes 1 to {} racers, not {}", AGameController::MaxCars, racers.size()));
    }
    for (const MatchProfile& racer : racers) {
        if (std::ranges::count(racers, racer.publicId, &MatchProfile::publicId) > 1)
            throw std::invalid_argument("a racer is listed twice");
        if (!IsFinite(racer.botDifficulty)) throw std::invalid_argument("a bot's difficulty is no number");
        DriverInfo::From(racer, database);
    }
}

}  // namespace

RaceMatchServer::RaceMatchServer(std::vector<MatchProfile> authorizedPlayers, const MatchConfig& config,
                                 std::shared_ptr<const ILayerAssigner> layers,
                                 std::shared_ptr<const ConfigDatabase> database,
                                 KcpNetworkWriterWrapper& stateBody)
    : _abortTimer(FirstJoinTimeOut),
      _authorizedPlayers(std::move(authorizedPlayers)),
      _config(config),
      _configDatabase(std::move(database)),
      _lastNetId(FirstNetId - 1),
      _stateBody(stateBody) {
    const ArenaScope scope(_memory);
    CheckRacers(_authorizedPlayers, *_configDatabase);
    RaceSetup setup =
        RaceSetup::For(*_configDatabase, _configDatabase->Tracks()[config.trackId], config, RaceRole::Server);
    setup.layerAssigner = std::move(layers);
    // Drawn as the match is made, so that the server's seed still gives the same races, each of which then
    // draws alone: what another match draws, and when, changes nothing in this one.
    Random& serverDraws = Service<Random>();
    setup.drawsSeed = std::uint64_t{serverDraws.NextBits()} << 32 | serverDraws.NextBits();

    _gameController = GameControllerFactory().Create(config.gameMode, config.matchId, true);
    // The bots decide, the race steps and the cars follow, one match after another: taken order by order
    // across all the matches, each match's cars passed through the caches three times a step.
    _gameController->Owner().TakeTurnsTogether(RunOrder::Input);
    _gameController->SetupSimulationDependencies(ServerMatchDependencyInjection());
    try {
        _gameController->Setup(std::move(setup));
    } catch (...) {
        _gameController->Release();
        throw;
    }
    _gameController->OnBotSendEmoji(std::bind_front(&RaceMatchServer::RelayEmoji, this));
    _gameController->OnBotUseAbility(std::bind_front(&RaceMatchServer::UseAbility, this));
    if (IAbilityRace* abilities = _gameController->AbilityRace())
        abilities->OnAbilityFinished([this](ClientId netId) {
            _netIdsInUse.erase(netId);
            DestroyAbilityMessage message;
            message.netId = netId;
            SendAllReady(GameplayMsg::DestroyAbility, message);
        });
}

RaceMatchServer::~RaceMatchServer() {
    if (!_gameController) return;
    // At once: the controller's callbacks point here, and the next match may get the same layers.
    _gameController->Release();
    _gameController->Owner().DestroyNow();
}

// Seats

bool RaceMatchServer::CanConnect(UniqueId publicId) const {
    const int slot = SlotOf(publicId);
    return slot >= 0 && !_authorizedPlayers[static_cast<size_t>(slot)].isBot && State() != Finished;
}

bool RaceMatchServer::IsConnected(UniqueId publicId) const {
    const auto seat = std::ranges::find(_seats, SlotOf(publicId), &Seat::spawnSlot);
    return seat != _seats.end() && seat->connection;
}

void RaceMatchServer::ReceivedJoinMatchRequest(const NetworkConnectionPtr& connection, UniqueId publicId) {
    const int slot = SlotOf(publicId);
    if (Seat* seat = SeatAt(slot)) return ReJoined(*seat, connection);

    Seat& seat = TakeSeat(slot, connection);
    _timers.emplace_back(DropIfNotReady(&seat)).Start();
}

RaceMatchServer::Seat& RaceMatchServer::TakeSeat(int spawnSlot, NetworkConnectionPtr connection) {
    // A bot's seat is taken from a timer too, outside the server's calls.
    const ArenaScope scope(_memory);
    const bool isBot = connection == nullptr;
    Seat& seat = _seats.emplace_back(Seat{spawnSlot, NextNetId(), std::move(connection), isBot, isBot});
    _netIdsInUse.insert(seat.clientId);
    SpawnCar(seat);
    PostJoinActions();
    return seat;
}

void RaceMatchServer::BotJoin(int spawnSlot) {
    TakeSeat(spawnSlot, nullptr);
}

void RaceMatchServer::PostJoinActions() {
    if (IsFull() && State() == Waiting) OnMatchWillStartHandler(StartRecord());
    if (_seats.size() != 1) return;
    // The first seat is always a player's: the bots of the match come with them.
    for (size_t other = 0; other < _authorizedPlayers.size(); ++other) {
        if (_authorizedPlayers[other].isBot) BotJoin(static_cast<int>(other));
    }
    _timers.emplace_back(StartTimerToBot()).Start();
}

void RaceMatchServer::SpawnCar(const Seat& seat) {
    MatchProfile& profile = ProfileOf(seat);
    if (profile.flagId == UniqueId::Empty) profile.flagId = _configDatabase->RandomFlag()->id;
    if (profile.profileImageId == UniqueId::Empty)
        profile.profileImageId = _configDatabase->RandomProfileImage()->id;

    const DriverInfo driver = DriverInfo::From(profile, *_configDatabase);
    if (seat.bot) {
        _gameController->AddBotCar(seat.clientId, driver, seat.spawnSlot,
                                   BotBehaviourConfig::Lerp(profile.botDifficulty),
                                   profile.botProfile.value_or(BotProfileConfig::Standard("default")));
    } else {
        _gameController->AddCar(seat.clientId, driver, seat.spawnSlot);
    }
    SendAllReady(GameplayMsg::JoinedMatch, Introduction(seat));
}

void RaceMatchServer::ReJoined(Seat& seat, NetworkConnectionPtr connection) {
    if (const auto old = std::exchange(seat.connection, std::move(connection))) old->Disconnect();

    // A latecomer takes the car over from the bot with their first input.
    if (std::exchange(seat.bot, false)) seat.aiDriving = true;
}

Routine RaceMatchServer::StartTimerToBot() {
    co_await Seconds(BotFillDelay);
    for (int slot = 0; !IsFull() && slot < std::ssize(_authorizedPlayers); ++slot) {
        if (!SeatAt(slot)) BotJoin(slot);
        co_await Seconds(BotFillInterval);
    }
}

Routine RaceMatchServer::DropIfNotReady(Seat* seat) {
    co_await Seconds(MatchConfig::TotalCountdownTime);
    if (!std::exchange(seat->ready, true) && seat->connection) seat->connection->Disconnect();
}

void RaceMatchServer::ReceivedReadyForMatch(INetworkConnection& connection) {
    Seat* seat = SeatOf(connection);
    if (!seat) return connection.Disconnect();
    seat->ready = true;
    for (const Seat& other : _seats) connection.Send(GameplayMsg::JoinedMatch, Introduction(other));
    if (State() == Countdown || State() == InRace) ResendCountDown(connection);
}

void RaceMatchServer::ReceivedLeaveMatch(INetworkConnection& connection) {
    if (Seat* seat = SeatOf(connection)) BotKeepPlaying(*seat);
}

void RaceMatchServer::BotKeepPlaying(Seat& seat) {
    const RaceCarState* car = _gameController->CurrentState().FindCar(seat.clientId);
    seat.leftUnfinished = !car || !car->finished;
    EnableAIIfNeeded(seat, 0.0f, true, true);
    seat.connection = nullptr;
}

int RaceMatchServer::SlotOf(UniqueId publicId) const {
    const auto found = std::ranges::find(_authorizedPlayers, publicId, &MatchProfile::publicId);
    return found != _authorizedPlayers.end() ? static_cast<int>(found - _authorizedPlayers.begin()) : -1;
}

RaceMatchServer::Seat* RaceMatchServer::SeatAt(int spawnSlot) {
    const auto found = std::ranges::find(_seats, spawnSlot, &Seat::spawnSlot);
    return found != _seats.end() ? &*found : nullptr;
}

RaceMatchServer::Seat* RaceMatchServer::SeatOf(const INetworkConnection& connection) {
    for (Seat& seat : _seats) {
        if (seat.connection && seat.connection->ConnectionId() == connection.ConnectionId()) return &seat;
    }
    return nullptr;
}

ClientId RaceMatchServer::NextNetId() {
    do {
        _lastNetId = _lastNetId == std::numeric_limits<ClientId>::max()
                         ? FirstNetId
                         : static_cast<ClientId>(_lastNetId + 1);
    } while (_netIdsInUse.contains(_lastNetId));
    return _lastNetId;
}

JoinedMatchMessage RaceMatchServer::Introduction(const Seat& seat) {
    JoinedMatchMessage message;
    message.profile = ProfileOf(seat);
    message.spawnSlot = seat.spawnSlot;
    message.clientId = seat.clientId;
    return message;
}

// The course of the match

void RaceMatchServer::Update() {
    if (_finished) return;
    CheckMatchCanStart();
    CheckAbortMatchNoPlayersJoined();
    ProcessEarlyAI();
}

void RaceMatchServer::CheckMatchCanStart() {
    if (_waitingOver) return;
    // A race waits only once: from Ready it goes to Waiting, and from there on never back.
    if (const RaceState::State state = State(); state != Waiting) {
        _waitingOver = state != Ready;
        return;
    }
    if (!IsFull() || !std::ranges::all_of(_seats, &Seat::ready)) return;
    if (_raceStartDelayTimer > StartDelay) {
        _gameController->StartCountDownServer([this] { _gameController->StartRace(); },
                                              MatchConfig::TotalCountdownTime - HeadStart);
        _gameController->SetCountdownEndTime(NetTime::LocalTime() + MatchConfig::TotalCountdownTime);
        SendAllReady(GameplayMsg::StartCountDown, CountdownStart());
    }
    _raceStartDelayTimer += Time::FixedStep;
}

void RaceMatchServer::CheckAbortMatchNoPlayersJoined() {
    if (!_waitingOver && _seats.empty() && State() == Ready && (_abortTimer -= Time::FixedStep) <= 0.0f)
        _gameController->AbortRace();
}

void RaceMatchServer::ProcessEarlyAI() {
    // Most steps find every watched seat's input recent without reading a seat: an input only ever comes
    // later than the one before.
    if (!(Time::Now() - _oldestWatchedInput > EnableAIAfterIdleSeconds)) return;
    double oldest = std::numeric_limits<double>::infinity();
    for (Seat& seat : _seats) {
        if (!seat.ready || !seat.connection || seat.lastInputTime <= 0.0) continue;
        const double idle = Time::Now() - seat.lastInputTime;
        if (idle > EnableAIAfterIdleSeconds) EnableAIIfNeeded(seat, static_cast<float>(idle), false, false);
        if (!seat.aiDriving) oldest = std::min(oldest, seat.lastInputTime);
    }
    _oldestWatchedInput = oldest;
}

CountdownMessage RaceMatchServer::CountdownStart() const {
    CountdownMessage message;
    message.startTime = _gameController->CountdownEndTime();
    return message;
}

void RaceMatchServer::ResendCountDown(INetworkConnection& connection) {
    connection.Send(GameplayMsg::StartCountDown, CountdownStart());
}

void RaceMatchServer::SendGameState() {
    if (_finished) return;
    const bool ended = CheckMatchEnd();
    // The one time of the race's end, which its clients and the backend settle by.
    if (ended) _gameController->CurrentState().StampEnd(Service<WallClock>().UtcNow());

    // Written from the state as it stands, into a buffer that keeps its capacity: copying the state and its
    // cars, and then their bytes, made and freed some seventeen blocks at every broadcast. It is sent before
    // this returns, and then free for the next match's.
    _stateBody.Reset();
    _gameController->CurrentState().Serialize(_stateBody);
    const BodyView body(_stateBody.Written());
    // Eight cars with their abilities do not fit in one datagram.
    if (ended || body.bytes.size() > KcpFraming::MaxUnreliableBody) {
        SendAllReady(GameplayMsg::GameState, body);
    } else {
        SendUnreliableAllReady(GameplayMsg::GameState, body);
    }
    if (ended) InvokeMatchEndHandler();
}

bool RaceMatchServer::CheckMatchEnd() {
    const RaceState& state = _gameController->CurrentState();
    _finished = state.IsOver();
    if (_finished) return true;
    // The end is seen in the next broadcast.
    if (state.currentState != Ready && std::ranges::all_of(_seats, &Seat::bot)) _gameController->AbortRace();
    return false;
}

// Driving

void RaceMatchServer::ReceivedInputs(INetworkConnection& connection, const InputMessage& inputs) {
    Seat* seat = SeatOf(connection);
    if (!seat || !seat->ready || inputs.Count() == 0) return;
    // Only inputs that are driven keep the AI away: a car whose every input is refused would stand still.
    const size_t admitted = CheckOverclockProtection(*seat, inputs.Count());
    if (admitted == 0) return;
    DisableAIIfNeeded(*seat);
    _gameController->ServerReceiveInputs(seat->clientId, inputs.Entries().last(admitted));
    seat->lastInputTime = Time::Now();
    _oldestWatchedInput = std::min(_oldestWatchedInput, seat->lastInputTime);
}

size_t RaceMatchServer::CheckOverclockProtection(Seat& seat, size_t count) const {
    // Before the start the inputs move no car, and what they would save would be a head start.
    return State() == InRace ? seat.allowance.Admit(count, Time::Now()) : count;
}

void RaceMatchServer::EnableAIIfNeeded(Seat& seat, float advanceSeconds, bool slow, bool force) {
    if (seat.aiDriving && !force) return;
    seat.aiDriving = true;
    _gameController->SwitchToAI(seat.clientId, advanceSeconds, slow);
}

void RaceMatchServer::DisableAIIfNeeded(Seat& seat) {
    if (std::exchange(seat.aiDriving, false)) _gameController->SwitchToPlayer(seat.clientId);
}

// Relays

void RaceMatchServer::ReceivedEmoji(INetworkConnection& connection, const EmojiMessage& emoji) {
    if (const Seat* seat = SeatOf(connection)) RelayEmoji(seat->clientId, emoji.emojiId);
}

void RaceMatchServer::RelayEmoji(ClientId sender, int emojiId) {
    EmojiMessage message;
    message.emojiId = emojiId;
    message.clientId = sender;
    SendAllReady(GameplayMsg::Emoji, message);
}

void RaceMatchServer::ReceivedUseAbilityMessage(INetworkConnection& connection,
                                                const UseAbilityMessage& request) {
    if (const Seat* seat = SeatOf(connection)) UseAbility(seat->clientId, request.abilityIndex);
}

void RaceMatchServer::UseAbility(ClientId owner, int slot) {
    const Ref<ICar>* car = FindValue(_gameController->AllCars(), owner);
    if (!car || slot < 0) return;

    UseAbilityMessage use;
    use.abilityIndex = slot;
    use.netId = NextNetId();
    use.netTime = NetTime::Time();
    use.owner = owner;
    use.position = (*car)->Body().GroundPosition();
    IAbilityRace* abilities = _gameController->AbilityRace();
    if (!abilities || !abilities->OnReceiveUseAbility(slot, use.netId, use.netTime, owner, use.position))
        return;
    _netIdsInUse.insert(use.netId);
    SendAllReady(GameplayMsg::UseAbility, use);
}

void RaceMatchServer::SendAllReady(MessageType type, const IMessageBase& message) {
    for (const Seat& seat : _seats) {
        if (seat.ready && seat.connection) seat.connection->Send(type, message);
    }
}

void RaceMatchServer::SendUnreliableAllReady(MessageType type, const IMessageBase& message) {
    for (const Seat& seat : _seats) {
        if (seat.ready && seat.connection) seat.connection->SendUnreliable(type, message);
    }
}

// Reports

RaceStartState RaceMatchServer::StartRecord() {
    RaceStartState record{_config.matchId, _config.tourId, _config.gameMode};
    for (const Seat& seat : _seats)
        record.players.push_back({ProfileOf(seat).publicId, seat.bot, ProfileOf(seat).selectedDeck.car.id});
    return record;
}

void RaceMatchServer::InvokeMatchEndHandler() {
    const RaceState& state = _gameController->CurrentState();
    RaceEndState record{_config.matchId, _config.tourId, _config.gameMode, {}, state.EndedAt()};
    for (const auto& [clientId, car] : state.carStates) {
        const Seat& seat = *std::ranges::find(_seats, clientId, &Seat::clientId);
        const MatchProfile& profile = ProfileOf(seat);
        // The laps of a player who left mid-race were partly the AI's: without them the backend pays that
        // player nothing. One who finished and then closed the game drove every lap and keeps them.
        const bool left = !seat.bot && !seat.connection && seat.leftUnfinished;
        record.players.push_back({profile.publicId, car->isBot, car->rank,
                                  left ? std::vector<float>() : state.EndLapTimesOf(clientId), car->maxSpeed,
                                  profile.selectedDeck.power});
    }
    OnMatchEndedHandler(record);
}

}  // namespace velkor
