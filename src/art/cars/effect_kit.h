#pragma once

#include "engine/render/effects/particle_emitter.h"

namespace velkor {

/// What the effects of cars and abilities are made from.
namespace effect_kit {

/// All effects share these few materials, and each is one draw call however many use it.
struct Materials {
    Materials();

    MaterialPtr puff;  ///< smoke and dust
    MaterialPtr spot;  ///< a soft disc that covers what is behind it, and so shows against a bright sky
    MaterialPtr glow;  ///< a soft disc that adds light
    MaterialPtr skid;
    MaterialPtr shadow;
};

/// The current world's.
const Materials& Shared();

Gradient Solid(Color color);
Gradient Between(Color from, Color to);
/// White that appears quickly and then fades from `alpha`.
Gradient Fading(float alpha);

/// On an object of its own, which is turned by `degrees`.
ParticleEmitter& AddEmitter(SceneObject& parent, ParticleSettings settings, Vector3 position = {},
                            Vector3 degrees = {});

/// A steady light, shown while its object is active.
ParticleSettings Halo(Color color, float size);
/// Hot specks that fly and fall.
ParticleSettings Sparks();
/// Short blue arcs all over a box.
ParticleSettings Arcs(Vector3 boxSize, float ratePerSecond);

}  // namespace effect_kit

}  // namespace velkor
