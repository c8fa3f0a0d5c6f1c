/*
 * Runs an effect's emitters and objects as one, with marked parts placed on the car's pivots
 * beforehand.
 */
#include "graphics/car/fx_trigger.h"

#include "engine/render/effects/particle_emitter.h"

namespace velkor {

void FXTrigger::Setup(const CarPivotsCollection& pivots) {
    // Inactive parts are included because OnCreate has already switched the effect's objects off.
    for (PivotAssigner* marker : Owner().GetComponentsInChildren<PivotAssigner>(Inactive::Include)) {
        if (const auto pivot = pivots.find(marker->Pivot()); pivot != pivots.end()) {
            // Only the position is taken; the part keeps its own rotation and parent.
            marker->GetTransform().SetPosition(pivot->second->GetTransform().Position());
        } else {
            marker->Owner().SetActive(false);
        }
    }
}

void FXTrigger::Play() {
    // Objects wake first, so emitters below them can play.
    for (const auto& object : _sceneObjects) object->SetActive(true);
    for (const auto& emitter : _particles) emitter->Play();
}

void FXTrigger::Stop() {
    for (const auto& emitter : _particles) emitter->Stop();
    for (const auto& object : _sceneObjects) object->SetActive(false);
}

void FXTrigger::Clear() {
    Stop();
    for (const auto& emitter : _particles) emitter->Clear();
}

}  // namespace velkor
