/*
 * Hangs a car's effects on the pivots of its model and switches them with the state of the car.
 * Setup comes first: it moves the marked effects to their pivots and gathers the speed lines of
 * all tiers into one list, which Clear and ShowSpeedLines go through. The other methods can then
 * be called as the speed, the slipstream or the nitro changes.
 */
#include "graphics/car/car_vfx_info.h"

#include "engine/render/effects/particle_emitter.h"
#include "engine/render/effects/trail.h"
#include "engine/scene/scene_object.h"

namespace velkor {

void CarVFXInfo::Setup(const CarPivotsCollection& pivots) {
    for (PivotAssigner* marker : Owner().GetComponentsInChildren<PivotAssigner>(Inactive::Include)) {
        SceneObject& effect = marker->Owner();
        if (const auto pivot = pivots.find(marker->Pivot()); pivot != pivots.end()) {
            // Keeps the effect's rotation and size in the world, while the next line moves it
            // right onto the pivot.
            effect.SetParent(pivot->second.Get(), Keep::WorldPose);
            effect.GetTransform().SetLocalPosition(Vector3::Zero);
            // Now outside this object's own tree, so SetShown has to switch it separately. Effects
            // without a pivot are not listed and so stay off when the rest is shown.
            _attached.emplace_back(effect);
        } else {
            effect.SetActive(false);
        }
    }
    for (const auto& tier : speedVfxs)
        speedLines.insert(speedLines.end(), tier->SpeedLinesScreen().begin(), tier->SpeedLinesScreen().end());
}

void CarVFXInfo::SetShown(bool shown) {
    Owner().SetActive(shown);
    for (const auto& effect : _attached) effect->SetActive(shown);
}

void CarVFXInfo::Clear() {
    for (const auto& trail : drifts) trail->Clear();
    for (const Emitters* group : {&driftsParticle, &initialAcceleration, &carCollision, &speedLines}) {
        for (const auto& emitter : *group) emitter->Clear();
    }
    for (const auto& tier : speedVfxs) tier->Clear();
    for (const SlipstreamingFX& effect : slipstreamingFxs) effect.particleSystem->Clear();
    // Unlike the effects above, these triggers may be missing.
    for (const auto& trigger : {prepareEmpTrigger, prepareNitroTrigger, prepareSpikesTrigger,
                                affectedByEmpTrigger, affectedByNitroTrigger, affectedBySpikesTrigger}) {
        if (trigger) trigger->Clear();
    }
}

void CarVFXInfo::SetSliptreamingFactor(float factor) {
    for (const SlipstreamingFX& effect : slipstreamingFxs) {
        effect.particleSystem->Owner().SetActive(factor > 0.0f);
        // A factor of 0.25 between rates of 10 and 30 gives 15.
        effect.particleSystem->settings.ratePerSecond = Round(Lerp(effect.minRate, effect.maxRate, factor));
    }
}

void CarVFXInfo::ShowSpeed(float speedFraction, bool usingNitro) {
    const int count = static_cast<int>(speedVfxs.size());
    int chosen = 0;
    for (int tier = 0; tier < count; ++tier) {
        // The last tier whose start has been reached wins, so the tiers must be in rising order of
        // start. With starts at 0, 0.5 and 0.8, a fraction of 0.6 picks tier 1. Below every start
        // it is tier 0.
        if (speedVfxs[tier]->StartSpeedPercentage() <= speedFraction) chosen = tier;
    }
    // Nitro shows one tier more than the speed has earned, but never goes past the last.
    if (usingNitro) chosen = std::min(chosen + 1, count - 1);

    for (int tier = 0; tier < count; ++tier) {
        if (tier == chosen) {
            speedVfxs[tier]->UpdateColor(usingNitro);
            speedVfxs[tier]->StartPlaying();
        } else {
            speedVfxs[tier]->StopPlaying();
        }
    }
}

void CarVFXInfo::ShowSpeedLines(bool shown) {
    for (const auto& emitter : speedLines) emitter->Owner().SetActive(shown);
}

}  // namespace velkor
