#pragma once

#include "art/kit/mesh_builder.h"
#include "engine/math/rect.h"
#include "engine/render/assets/texture.h"

/// One sheet that holds the face of every sign, and where on it each one is.
namespace velkor::signs {

inline constexpr int SponsorCount = 4;

/// The sponsors' boards fill the sheet's width, each four times as long as it is high.
constexpr Rect Sponsor(int index) {
    return {static_cast<float>(index) / SponsorCount, 0.02f, 1.0f / SponsorCount, 0.46f};
}
constexpr Rect Square(int index) {
    return {(index + 0.04f) / 16.0f, 0.52f, 0.92f / 16.0f, 0.46f};
}
inline constexpr Rect Chevron = Square(0);
inline constexpr Rect Hundred = Square(1);
inline constexpr Rect Fifty = Square(2);
inline constexpr Rect Chequers{4.0f / 16.0f, 0.52f, 2.0f / 16.0f, 0.46f};
inline constexpr Rect Slashes{6.0f / 16.0f, 0.52f, 2.0f / 16.0f, 0.46f};
/// Plain white, for the parts of a sign that only have a colour.
inline constexpr Vector2 Blank{0.75f, 0.75f};

TexturePtr PaintSheet();

/// Points every vertex so far at the blank part of the sheet.
void BlankOut(MeshBuilder& mesh);
/// Adds an upright face that looks along +x and is lit well enough to be read at dusk.
void AddFace(MeshBuilder& mesh, Vector3 center, Vector2 size, Rect picture);

}  // namespace velkor::signs
