/*
 * Keeps a race's drivers, cars, visuals and input handlers in tables that share the client id as
 * key, and builds car bodies with the grid's factory. UseGrid has to come before any car is
 * created, since the factory and the track come from it. A racer enters through AddCarToRaceState,
 * and the Create methods then read the stored driver. Cars, visuals and handlers are held by Ref
 * rather than owned, so lookups can come back null.
 */
#include "race/controllers/race_roster.h"

#include <algorithm>

#include "car/car_factory.h"
#include "car/presentation/car_display.h"
#include "engine/core/find_by_walk.h"
#include "engine/scene/scene_object.h"
#include "race/bots/bot_behaviour_config.h"
#include "race/bots/state_machine_bot_handler.h"
#include "race/controllers/game_controller.h"
#include "race/match/race_analytics.h"
#include "track/track_controller.h"

namespace velkor {
namespace {

CarBlueprint BlueprintOf(const DriverInfo& driver) {
    return CarBlueprint::From(*driver.deck.Car()->Data(), driver.deck.DeckParams());
}

// Gives null both for an id without an entry and for an entry whose Ref no longer yields an
// object, so callers need a single check.
template <class T>
T* FindAlive(const OrderedMap<ClientId, Ref<T>>& table, ClientId id) {
    const Ref<T>* found = FindValueByWalk(table, id);
    return found ? found->Get() : nullptr;
}

}  // namespace

RaceRoster::RaceRoster(RaceState& state, RaceAnalytics& analytics) : _state(state), _analytics(analytics) {}
RaceRoster::~RaceRoster() = default;

void RaceRoster::UseGrid(Grid grid) {
    _grid = std::move(grid);
}

bool RaceRoster::AddCarToRaceState(ClientId id, DriverInfo driver, int spawnSlot, bool isBot) {
    // This comes before the checks, so even a refused racer moves the race from Ready to Waiting.
    if (_state.currentState == RaceState::State::Ready) _state.currentState = RaceState::State::Waiting;
    // Slots run from 0 to MaxCars - 1. Whether another racer already has the slot is not checked,
    // so callers must hand out distinct ones.
    if (_drivers.contains(id) || _drivers.size() >= AGameController::MaxCars || spawnSlot < 0 ||
        spawnSlot >= AGameController::MaxCars)
        return false;

    _state.carStates[id] =
        std::make_shared<RaceCarState>(RaceCarState{.clientId = id,
                                                    .name = driver.playerName,
                                                    .isBot = isBot,
                                                    .flagId = driver.flagId,
                                                    .profileImageId = driver.profileImageId});
    _analytics.cars[id] = {driver.playerName, driver.publicId, false};
    // The driver is moved from last, because the race state and the analytics above still read its
    // fields.
    _drivers.emplace(id, std::move(driver));
    UpdateMaxSpawnSlot(spawnSlot);
    return true;
}

void RaceRoster::UpdateMaxSpawnSlot(int spawnSlot) {
    _maxSpawnSlot = std::max(_maxSpawnSlot, spawnSlot);
}

// Fills in only the car of the local player, not its id. Like the bot and remote cars, it joins
// AllCars only through AddToAllCars.
ICar& RaceRoster::CreateLocalCar(ClientId id, int spawnSlot, bool online) {
    const CarSpawn spawn =
        GetSpawnInfo(spawnSlot, {.inputPrediction = true, .enableInputBuffer = online}, {});
    ICar& car = _grid.factory->CreateLocalICar(BlueprintOf(_drivers.at(id)), spawn);
    _localPlayer.car = car;
    return car;
}

ICar& RaceRoster::CreateBotCar(ClientId id, int spawnSlot, std::shared_ptr<const BotBehaviourConfig> config,
                               const BotProfileConfig& botProfile) {
    ICar& car = _grid.factory->CreateICar(BlueprintOf(_drivers.at(id)),
                                          GetSpawnInfo(spawnSlot, {.inputPrediction = true}, {}));
    auto& bot = car.Owner().AddComponent<StateMachineBotHandler>();
    bot.Setup(botProfile, std::move(config), _grid.draws);
    // The callback is read when the bot fires, not when it is connected, so it may be set after
    // the bot is made. The lambda holds `this`, so the roster must outlive the connection.
    bot.OnBotSendEmoji.Connect([this, id](int emojiId) {
        if (_botSendEmoji) _botSendEmoji(id, emojiId);
    });
    bot.OnBotUseAbility.Connect([this, id](int slot) {
        if (_botUseAbility) _botUseAbility(id, slot);
    });
    AssignInputHandler(id, bot);
    return car;
}

ICar& RaceRoster::CreateRemoteCar(ClientId id, int spawnSlot, bool withFollower) {
    const CarBlueprint blueprint = BlueprintOf(_drivers.at(id));
    ICar& car =
        _grid.factory->CreateICar(blueprint, GetSpawnInfo(spawnSlot, {}, {.ignoreCarToCarCollision = true}));
    if (withFollower) SpawnFollower(car, blueprint, spawnSlot);
    return car;
}

void RaceRoster::SpawnFollower(ICar& car, const CarBlueprint& blueprint, int spawnSlot) {
    car.SetFollower(_grid.factory->CreateCarFollower(blueprint, GetSpawnInfo(spawnSlot, {}, {})));
}

CarSpawn RaceRoster::GetSpawnInfo(int spawnSlot, NetworkData networkData, PhysicsData physicsData) {
    const TrackPose slot = _grid.track->GetSpawnInfo(spawnSlot);
    networkData.isServer = _grid.isServer;
    // One bit for each body, followers included: the first gets 1, the second 2, the 32nd the top
    // bit, and the 33rd gets 1 again. Without the remainder the shift would reach the width of the
    // type, which is undefined.
    return {.bitId = 1u << (_sequentialCarsCount++ % 32),
            .root = _grid.root,
            .groundPosition = slot.position,
            .rotation = slot.rotation,
            .networkData = networkData,
            .physicsData = physicsData};
}

void RaceRoster::AddCarVisual(ClientId id, ICarVisual& visual) {
    _carVisuals[id] = visual;
}

// The racer's state must already be in the race, as the handler is given the shared state itself
// and follows its changes.
void RaceRoster::AssignInputHandler(ClientId id, ACarInputHandler& handler) {
    handler.SetNumberOfLaps(_grid.numberOfLaps);
    handler.SetRaceCarState(_state.carStates.at(id));
    _inputHandlers[id] = handler;
}

// The analytics entry stays and MaxSpawnSlot does not shrink. RaceStandings keeps raw pointers to
// the car states, so its order has to be rebuilt after this before it is read.
void RaceRoster::Remove(ClientId id) {
    _drivers.erase(id);
    if (IsLocalPlayer(id)) _localPlayer = {};
    _cars.erase(id);
    _carVisuals.erase(id);
    _inputHandlers.erase(id);
    _state.carStates.erase(id);
}

// Unlike Remove, this leaves the race state's cars alone. The grid and the count behind the bit
// ids stay too, so cars built later carry on from the next bit.
void RaceRoster::Clear() {
    _cars.clear();
    _drivers.clear();
    _inputHandlers.clear();
    _carVisuals.clear();
    _localPlayer = {};
}

ICar* RaceRoster::FindCar(ClientId id) const {
    return FindAlive(_cars, id);
}

ICarVisual* RaceRoster::FindCarVisual(ClientId id) const {
    return FindAlive(_carVisuals, id);
}

ACarInputHandler* RaceRoster::FindInputHandler(ClientId id) const {
    return FindAlive(_inputHandlers, id);
}

void RaceRoster::DisableInputHandler(ClientId id) {
    if (ACarInputHandler* handler = FindInputHandler(id)) handler->enabled = false;
}

std::vector<DriverInfo> RaceRoster::DriverList() const {
    std::vector<DriverInfo> drivers;
    for (const auto& [id, driver] : _drivers) drivers.push_back(driver);
    return drivers;
}

}  // namespace velkor
