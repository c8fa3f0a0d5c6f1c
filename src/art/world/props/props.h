#pragma once

#include "engine/render/assets/mesh.h"

namespace velkor {

class Resources;

/// The meshes that palettes name. Each stands on its origin and reaches a little below it, to sit on a
/// slope; those with a front face +x.
namespace props {

inline constexpr float StandLength = 26.0f;  ///< m
inline constexpr float StandDepth = 10.0f;   ///< m
inline constexpr int StandRows = 6;
inline constexpr Vector3 StandFirstRow{-1.3f, 2.0f, 0.0f};
inline constexpr float StandRowHeight = 0.75f;  ///< m
inline constexpr float StandRowDepth = 1.3f;    ///< m
inline constexpr float PitsLength = 54.0f;      ///< m
inline constexpr float PitsDepth = 11.0f;       ///< m

inline constexpr Color Steel = Color::Hex(0xAEB8C6);
inline constexpr Color Concrete = Color::Hex(0xD9DCE1);
inline constexpr Color Ink = Color::Hex(0x16233A);
inline constexpr Color Paper = Color::Hex(0xF4F8FF);
inline constexpr Color Accent = Color::Hex(0x00C3EE);
inline constexpr Color Action = Color::Hex(0xFF9900);
inline constexpr Color Signal = Color::Hex(0xE8363F);

void RegisterNature(Resources& resources);
void RegisterTrackside(Resources& resources);
void RegisterLandmarks(Resources& resources);

}  // namespace props
}  // namespace velkor
