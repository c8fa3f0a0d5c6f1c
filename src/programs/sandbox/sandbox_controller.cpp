/*
 * Loads a track, puts a bot-driven car on the grid for each deck that fits, and then steps the
 * cars' physics and collisions itself. `Load` runs as a routine; the per-step and per-frame
 * methods return early while the list of cars is empty. The first car is special: the camera
 * follows it, and it carries a second, manual input handler beside its bot. The toggles rely on
 * what `Load` creates, so they may be called only after `Ready`.
 */
#include "programs/sandbox/sandbox_controller.h"

#include "car/car_factory.h"
#include "car/input/arcade_car_input_handler.h"
#include "car/presentation/car_display.h"
#include "data/config_database.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "graphics/cameras/game_camera_controller.h"
#include "programs/sandbox/mock_input_controller.h"
#include "race/bots/arcade_bot_handler.h"
#include "race/bots/bot_behaviour_config.h"
#include "track/built_track.h"
#include "track/race_line_tracker.h"
#include "track/track_controller.h"
#include "track/track_library.h"

namespace velkor::sandbox {
namespace {

constexpr int CameraTypes = 3;

// A handler has two switches, the component's own flag and its `SetEnabled`; setting them together
// keeps them from disagreeing.
void Drive(ACarInputHandler& handler, bool drives) {
    handler.enabled = drives;
    handler.SetEnabled(drives);
}

}  // namespace

SandboxController& SandboxController::Create(std::shared_ptr<const TrackData> track,
                                             std::vector<PlayerDeck> decks) {
    SceneObject& root = SceneObject::Create("Sandbox");
    root.KeepAcrossScenes();
    return root.AddComponent<SandboxController>(std::move(track), std::move(decks));
}

Routine SandboxController::Load() {
    co_await _scene.LoadClientAssets(_trackData);
    // The track gets its own copies of the surfaces, separate from the entries in the built-in
    // database.
    SurfaceList surfaces;
    for (const PhysicsModifierData& surface : ConfigDatabase::BuiltIn()->Surfaces())
        surfaces.push_back(std::make_shared<PhysicsModifierData>(surface));
    _track = TrackController::Create(Service<TrackLibrary>().Get(_trackData->sceneName), std::move(surfaces),
                                     _layerAssigner.GetTrackLayer(), &Owner());
    _scene.Bind(*_trackData, *_track);
    _scene.FollowActiveCamera();

    const CarFactory factory(_layerAssigner, _track.Get(), {}, _track->SurfaceMatrix());
    // The shorter of the two lists decides: six decks on a track with four slots give four cars,
    // and the last two decks are left out.
    for (const PlayerDeck& deck :
         std::span(_decks).first(std::min(_decks.size(), _track->SpawnSlots().size())))
        AddBotCar(factory, deck);

    // Needs at least one deck and one spawn slot, since `front` of an empty vector is undefined.
    const SandboxCar& first = _cars.front();
    _scene.Camera().Setup(*first.car, first.visual->GetTransform());
    _manualHandler = first.car->Owner().AddComponent<ArcadeCarInputHandler>();
    _manualHandler->SetCanReverse(true);
    // The bot on this car is already driving, so the manual handler starts switched off.
    Drive(*_manualHandler, false);
    Owner().AddComponent<MockInputController>(*_manualHandler);
    Ready();
}

void SandboxController::AddBotCar(const CarFactory& factory, const PlayerDeck& deck) {
    // The number of cars so far serves as client id, grid slot and bit position. The third car
    // gets id 2, slot 2 and bit `1u << 2`, which is 4. Ids must stay below 32 for the shift to be
    // defined.
    const auto id = static_cast<ClientId>(_cars.size());
    const TrackPose slot = _track->GetSpawnInfo(id);
    ICar& car = factory.CreateICar(CarBlueprint::From(*deck.Car()->Data(), deck.DeckParams()),
                                   {.bitId = 1u << id,
                                    .root = &Owner(),
                                    .groundPosition = slot.position,
                                    .rotation = slot.rotation,
                                    .networkData = {.inputPrediction = true}});
    auto& bot = car.Owner().AddComponent<ArcadeBotHandler>();
    bot.Setup(BotBehaviourConfig::Default());
    Drive(bot, true);
    _cars.push_back({deck, car, _scene.SpawnVisual(id, deck, car, Owner(), id == 0), bot});
}

// Every car finishes its own step before any collision is gathered, so the solver sees all of them
// at the same moment and the order of the list gives no car an advantage.
void SandboxController::OnFixedStep() {
    if (_cars.empty()) return;
    _netTime.Sample();
    for (const SandboxCar& entrant : _cars) {
        ICar& car = *entrant.car;
        car.SetExternalVarsFromState(car.CurrentState());
        car.UpdatePhysicsClient();
        car.CenterTrack().Compute(car.Body().GroundPosition());
        car.IdealTrack().Compute(car.Body().GroundPosition());
    }
    // Refilled each step; clearing keeps the vector's storage for reuse.
    _collidableCars.clear();
    for (const SandboxCar& entrant : _cars) AddToCollidableCars(*entrant.car, _collidableCars);
    _dynamicCollisionSolver.AggregateCollisionsResolution(_collidableCars);
}

void SandboxController::OnUpdate() {
    if (_cars.empty()) return;
    _scene.UpdateLevelOfDetail();

    const Input& input = Service<Input>();
    GameCameraController& cameras = _scene.Cameras();
    // Steps to the next camera type and wraps: with three types, 2 is followed by (2 + 1) % 3 = 0.
    if (input.WasPressed(Key::C))
        cameras.SetActiveCamera(
            static_cast<GameplayCameraType>((static_cast<int>(cameras.ActiveType()) + 1) % CameraTypes));
    // Passed on every frame, pressed or not, so that letting go of the key turns the view forward
    // again.
    cameras.LookBack(input.IsHeld(Key::E));
}

void SandboxController::ToggleManualDrive() {
    _manualDrive = !_manualDrive;
    // The two handlers of the first car always get opposite values, so one of them drives it at a
    // time.
    Drive(*_cars.front().bot, !_manualDrive);
    Drive(*_manualHandler, _manualDrive);
}

// Sets up every bot again, including the first car's while it is switched off, so that bot has the
// current behaviour when it takes over.
void SandboxController::ToggleBotBehaviour() {
    _stopBots = !_stopBots;
    for (const SandboxCar& entrant : _cars)
        entrant.bot->Setup(_stopBots ? BotBehaviourConfig::NoThrust() : BotBehaviourConfig::Default());
}

}  // namespace velkor::sandbox
