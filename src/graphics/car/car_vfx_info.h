#pragma once

#include <vector>

#include "graphics/car/car_pivots.h"
#include "graphics/car/fx_trigger.h"
#include "graphics/car/speed_vfx.h"

namespace velkor {

class Trail;

/// The effects of one race car, which lie below this component's object until they move to their pivots.
class CarVFXInfo final : public Component {
public:
    struct SlipstreamingFX {
        Ref<ParticleEmitter> particleSystem;
        float minRate = 0.0f;  ///< particles a second
        float maxRate = 0.0f;
    };

    /// Attaches each marked effect to its pivot, and hides those whose pivot the car lacks.
    void Setup(const CarPivotsCollection& pivots);
    /// Takes in the effects that have moved to their pivots.
    void SetShown(bool shown);
    void Clear();
    void SetSliptreamingFactor(float factor);
    /// Plays the one tier that suits the speed; under nitro the next one up, in nitro colours.
    void ShowSpeed(float speedFraction, bool usingNitro);
    void ShowSpeedLines(bool shown);

    std::vector<Ref<SpeedVFX>> speedVfxs;  ///< slowest first
    std::vector<Ref<Trail>> drifts;
    Emitters driftsParticle;
    Emitters initialAcceleration;
    Emitters carCollision;
    Emitters speedLines;  ///< `Setup` adds those of the tiers
    std::vector<Ref<SceneObject>> brakeLights;
    std::vector<SlipstreamingFX> slipstreamingFxs;
    Ref<FXTrigger> prepareEmpTrigger;
    Ref<FXTrigger> prepareNitroTrigger;
    Ref<FXTrigger> prepareSpikesTrigger;
    Ref<FXTrigger> affectedByEmpTrigger;
    Ref<FXTrigger> affectedByNitroTrigger;
    Ref<FXTrigger> affectedBySpikesTrigger;

private:
    std::vector<Ref<SceneObject>> _attached;
};

}  // namespace velkor
