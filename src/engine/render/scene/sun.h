#pragma once

#include "engine/math/color.h"
#include "engine/render/assets/property_block.h"
#include "engine/scene/component.h"

namespace velkor {

/// The light that does not come from the sun's disc, and the air that it passes through.
struct Sky {
    Color zenith = Color::Hex(0x2B7BE4);
    Color horizon = Color::Hex(0xC4E2F8);      ///< also the fog's colour
    Color glow = Color::Hex(0xFFF4DC, 0.3f);   ///< of the sky and fog about the sun; alpha is the strength
    Color skyLight = Color::Hex(0x9DB4D6);     ///< falls on what faces up
    Color groundLight = Color::Hex(0x80806F);  ///< falls on what faces down
    float fogStart = 80.0f;                    ///< m
    float fogEnd = 1200.0f;                    ///< m

    void Fields(auto& field) {
        field("zenith", zenith);
        field("horizon", horizon);
        field("glow", glow);
        field("skyLight", skyLight);
        field("groundLight", groundLight);
        field("fogStart", fogStart);
        field("fogEnd", fogEnd);
    }
};

/// A scene's sun, which shines along its object's forward axis, with its sky and fog. The one enabled
/// last is in force; with none, a plain daylight is, and cameras show their background for a sky.
class Sun : public Component {
public:
    static constexpr Color DefaultColor = Color::Hex(0xFFF1DA);
    static constexpr float DefaultIntensity = 0.85f;

    /// Writes the globals that content/shaders/lighting.glsl reads, for this sun or the plain daylight.
    static void Publish(const Sun* sun, PropertyBlock& globals);

    Color color = DefaultColor;
    float intensity = DefaultIntensity;
    Sky sky;
    bool hasFog = true;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velkor
