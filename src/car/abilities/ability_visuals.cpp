/*
 * Sends the start and stop of each ability kind to whatever shows it. Preparing and acting on a
 * car go to that car's visual, while the camera and the HUD are used only for the local player. A
 * start and its stop go through the same switch with a flag, so a kind's two calls sit side by
 * side.
 */
#include "car/abilities/ability_visuals.h"

#include "car/presentation/car_display.h"
#include "car/presentation/race_camera.h"
#include "car/presentation/versus_display.h"
#include "data/race/ability_data.h"
#include "engine/scene/waits.h"

namespace velkor::AbilityVisuals {
namespace {

constexpr ShakeParams SpikesShake{.axis = {1.0f, 1.0f, 1.0f}, .force = 0.075f, .duration = 1.0f};

// A value outside the three kinds falls through without any call.
void SetPreparing(const AbilityData& ability, bool preparing, ICarVisual& visual) {
    switch (ability.kind) {
        case AbilityKind::Nitro: return visual.PrepareNitro(preparing, ability);
        case AbilityKind::Emp: return visual.PrepareEmp(preparing, ability);
        case AbilityKind::Spikes: return visual.PrepareSpikes(preparing, ability);
    }
}

void ShowOnCar(const AbilityData& ability, bool affected, ICarVisual& visual) {
    switch (ability.kind) {
        case AbilityKind::Nitro: return visual.AffectedByNitro(affected, ability);
        case AbilityKind::Emp: return visual.AffectedByEMP(affected, ability);
        case AbilityKind::Spikes: return visual.AffectedBySpikes(affected, ability);
    }
}

// The flag is passed on for both start and stop, except where an effect needs no stop. For nitro
// the camera gets the ability's duration at the start and zero at the stop.
void ShowToPlayer(const AbilityData& ability, bool affected, IRaceCamera& camera, IHudVersusController& hud) {
    switch (ability.kind) {
        case AbilityKind::Nitro:
            hud.AffectedByNitro(affected, ability);
            camera.SetUsingNitro(affected, affected ? ability.config->durationSeconds : 0.0f);
            break;
        case AbilityKind::Emp:
            hud.AffectedByEMP(affected, ability);
            hud.SetDisableAbilities(affected);
            break;
        case AbilityKind::Spikes:
            hud.AffectedBySpikes(affected, ability);
            // Only the start shakes: the shake carries its own duration, so the stop sends the
            // camera nothing.
            if (affected) camera.Shake(SpikesShake, std::nullopt);
            break;
    }
}

// Takes its parameters by value, since the routine outlives the call that starts it: the shared
// pointer keeps the ability alive through the wait, where a reference could dangle.
Routine StopPrepareAfter(float seconds, std::shared_ptr<const AbilityData> ability, Ref<ICarVisual> visual) {
    co_await Seconds(seconds);
    StopPrepare(*ability, *visual);
}

}  // namespace

void StartPrepare(std::shared_ptr<const AbilityData> ability, ICarVisual& visual, float maxTime) {
    // Must come before the next statement, which moves the ability into the routine.
    SetPreparing(*ability, true, visual);
    visual.StartRoutine(StopPrepareAfter(maxTime, std::move(ability), visual));
}

void StopPrepare(const AbilityData& ability, ICarVisual& visual) {
    SetPreparing(ability, false, visual);
}

void StartAffectingVisual(const AbilityData& ability, ICarVisual& visual, IRaceCamera& camera,
                          bool isLocalPlayer, IHudVersusController& hud) {
    ShowOnCar(ability, true, visual);
    if (isLocalPlayer) ShowToPlayer(ability, true, camera, hud);
}

void StopAffectingVisual(const AbilityData& ability, ICarVisual& visual, IRaceCamera& camera,
                         bool isLocalPlayer, IHudVersusController& hud) {
    ShowOnCar(ability, false, visual);
    if (isLocalPlayer) ShowToPlayer(ability, false, camera, hud);
}

}  // namespace velkor::AbilityVisuals
