#pragma once

#include <string>

#include "data/race/physics_stats_factor.h"
#include "data/sound_references.h"
#include "foundation/unique_id.h"

namespace velkor {

/// One kind of surface: how it slows and grips a car, and how driving on it looks and sounds.
struct PhysicsModifierData {
    UniqueId id;
    std::string name;
    PhysicsStatsFactor slowdownStatsFactor;
    PhysicsStatsFactor gripStatsFactor;
    std::string groundParticles;  ///< template name; empty for none
    std::string driftParticles;   ///< template name; empty for none

    /// A material property of the car that this surface builds up; empty for none.
    std::string modifyShaderProperty;
    float shaderPropertyDefault = 0.0f;
    float shaderPropertyIncreasePerFrame = 0.001f;  ///< at full speed
    float shaderPropertyMin = 0.0f;
    float shaderPropertyMax = 1.0f;

    SoundSwitch surfaceSound;

    void Fields(auto& field) {
        field("id", id);
        field("name", name);
        field("slowdownStatsFactor", slowdownStatsFactor);
        field("gripStatsFactor", gripStatsFactor);
        field("groundParticles", groundParticles);
        field("driftParticles", driftParticles);
        field("modifyShaderProperty", modifyShaderProperty);
        field("shaderPropertyDefault", shaderPropertyDefault);
        field("shaderPropertyIncreasePerFrame", shaderPropertyIncreasePerFrame);
        field("shaderPropertyMin", shaderPropertyMin);
        field("shaderPropertyMax", shaderPropertyMax);
        field("surfaceSound", surfaceSound);
    }
};

}  // namespace velkor
