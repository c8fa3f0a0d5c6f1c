/*
 * Plays ability effects on the sandbox's cars and changes the scenery and slipstream from the
 * keyboard. Each update reads the keys first and then advances the spawned abilities, so a new one
 * moves in the frame it is made. Prepare and affect effects act on a car's visual directly, while
 * spawned abilities live in a list until they report that they have finished. The keys act on one
 * target car, which Tab changes.
 */
#include "programs/sandbox/vfx_test_controller.h"

#include "car/abilities/ability_visuals.h"
#include "car/car.h"
#include "car/presentation/car_display.h"
#include "car/presentation/versus_display.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "track/built_track.h"
#include "track/track_controller.h"
#include "transport/net_time.h"

namespace velkor::sandbox {
namespace {

constexpr float PrepareSeconds = 1.0f;
constexpr float AffectSeconds = 3.0f;
// A key's position here is the ability's index in the deck, so the target's deck needs three
// abilities for all the keys to work.
constexpr Key AbilityKeys[] = {Key::Digit1, Key::Digit2, Key::Digit3};
constexpr const char* Terrains[] = {"coast", "desert", "stadium"};

}  // namespace

VFXTestController::VFXTestController(SandboxController& sandbox)
    : _sandbox(sandbox), _scenery(sandbox.Scene().Scenery().root) {}

const AbilityData::Item& VFXTestController::AbilityOf(ClientId id, int index) const {
    return _sandbox.AllCars()[id].deck.Abilities()[index];
}

void VFXTestController::PlayPrepare(ClientId id, int index) {
    AbilityVisuals::StartPrepare(AbilityOf(id, index).Data(), *_sandbox.AllCars()[id].visual, PrepareSeconds);
}

void VFXTestController::PlayAffecting(ClientId id, int index) {
    StartRoutine(ShowAffected(id, index));
}

Routine VFXTestController::ShowAffected(ClientId id, int index) {
    const AbilityData& ability = *AbilityOf(id, index).Data();
    // Lives in the coroutine's frame, so the start and the stop below get the same object.
    NullHudVersusController hud;
    AbilityVisuals::StartAffectingVisual(ability, *_sandbox.AllCars()[id].visual, _sandbox.Scene().Camera(),
                                         id == 0, hud);
    co_await Seconds(AffectSeconds);
    // Has to name the same ability, car and flag as the start, so that what was started is what
    // stops.
    AbilityVisuals::StopAffectingVisual(ability, *_sandbox.AllCars()[id].visual, _sandbox.Scene().Camera(),
                                        id == 0, hud);
}

void VFXTestController::SpawnAbility(ClientId id, int index) {
    ICarVisual& visual = *_sandbox.AllCars()[id].visual;
    const AbilityUse use{.netTime = NetTime::Time(), .position = visual.GetTransform().Position()};
    // The behaviour is given the address of the car's visual, so the car must stay for as long as
    // the ability runs.
    _activeAbilities.push_back(CreateAbilityBehaviour(use, AbilityOf(id, index), &visual, _sandbox.Layers()));
}

void VFXTestController::SwitchTerrain() {
    // Moves on before dressing, so the first press gives "desert", then "stadium", then "coast".
    _selectedTerrain = (_selectedTerrain + 1) % std::size(Terrains);
    // The old scenery goes at once, so the two do not stand in the same place.
    _scenery->DestroyNow();
    _terrain = std::make_shared<BuiltTrack>(_sandbox.GetTrack().Geometry());
    // Set before DressTrack, which is to dress the new theme. The sandbox's own track lends its
    // geometry and keeps its layout.
    _terrain->layout.theme = Terrains[_selectedTerrain];
    _scenery = DressTrack(*_terrain).root;
}

void VFXTestController::SwitchSlipstreamingFactor() {
    // Halves are exact in binary, so the steps are exactly 0, 0.5, 1 and back to 0. The factor
    // belongs to the controller: after Tab, the next car carries on from the last value.
    _slipStreamingFactor = _slipStreamingFactor < 1.0f ? _slipStreamingFactor + 0.5f : 0.0f;
    ICar& car = *_sandbox.AllCars()[_targetIndex].car;
    car.CurrentState().slipStreamingFactor = _slipStreamingFactor;
    car.SetSlipStreamingFactor(_slipStreamingFactor);
}

void VFXTestController::OnUpdate() {
    ReadKeys();
    AdvanceAbilities();
}

void VFXTestController::ReadKeys() {
    const Input& input = Service<Input>();
    for (int index = 0; index < std::ssize(AbilityKeys); ++index) {
        if (!input.WasPressed(AbilityKeys[index])) continue;
        // Shift is asked first, so it wins when Control is held as well.
        if (input.IsHeld(Key::Shift)) {
            PlayPrepare(_targetIndex, index);
        } else if (input.IsHeld(Key::Control)) {
            SpawnAbility(_targetIndex, index);
        } else {
            PlayAffecting(_targetIndex, index);
        }
    }
    if (input.WasPressed(Key::L)) _sandbox.ToggleManualDrive();
    if (input.WasPressed(Key::K)) _sandbox.ToggleBotBehaviour();
    if (input.WasPressed(Key::T)) SwitchTerrain();
    if (input.WasPressed(Key::F)) SwitchSlipstreamingFactor();
    // Read last, so an ability key pressed in the same frame still goes to the old target.
    if (input.WasPressed(Key::Tab))
        _targetIndex = static_cast<ClientId>((_targetIndex + 1) % _sandbox.AllCars().size());
}

void VFXTestController::AdvanceAbilities() {
    // Finished abilities go before the update, so they are not advanced again. One that finishes
    // in the loop below stays until the next frame.
    std::erase_if(_activeAbilities, [](const AbilityBehaviour& ability) {
        return std::visit([](const auto& behaviour) { return behaviour.Finished(); }, ability);
    });
    for (AbilityBehaviour& ability : _activeAbilities) {
        std::visit(
            [this](auto& behaviour) {
                behaviour.Animate(Time::Delta());
                behaviour.Update(Time::Delta(), _field);
            },
            ability);
    }
}

}  // namespace velkor::sandbox
