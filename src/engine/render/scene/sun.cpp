/*
 * Writes the light, sky and fog globals from one sun, or from defaults when given null, so that
 * the same names are set either way. Enabled suns stand in the scene's list.
 */
#include "engine/render/scene/sun.h"

#include "engine/render/scene/render_scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr Vector3 DaylightDirection{0.42f, -0.76f, 0.5f};

/// By the same square law that the shaders use.
Vector3 ToLinear(Color color) {
    return {Square(color.r), Square(color.g), Square(color.b)};
}

}  // namespace

void Sun::Publish(const Sun* sun, PropertyBlock& globals) {
    const Sky sky = sun ? sun->sky : Sky{};
    // Negated to point towards the sun, against the way its light travels.
    globals.Set("_SunDirection", -(sun ? sun->GetTransform().Forward() : DaylightDirection));
    globals.Set("_SunLight",
                ToLinear(sun ? sun->color : DefaultColor) * (sun ? sun->intensity : DefaultIntensity));
    globals.Set("_SkyLight", ToLinear(sky.skyLight));
    globals.Set("_GroundLight", ToLinear(sky.groundLight));
    globals.Set("_ZenithColor", sky.zenith);
    globals.Set("_HorizonColor", sky.horizon);
    globals.Set("_GlowColor", sky.glow);
    // Fog gained per metre: 80 to 1200 gives 1 / 1120. The floor of 1 m avoids dividing by zero
    // when start and end meet, and zero switches fog off.
    const float thickening = sun && !sun->hasFog ? 0.0f : 1.0f / std::max(sky.fogEnd - sky.fogStart, 1.0f);
    globals.Set("_FogRange", Vector3{sky.fogStart, thickening, 0.0f});
}

void Sun::OnEnable() {
    Service<RenderScene>().suns.push_back(this);
}

void Sun::OnDisable() {
    std::erase(Service<RenderScene>().suns, this);
}

}  // namespace velkor
