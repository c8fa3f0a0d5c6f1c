#pragma once

#include <string_view>

#include "engine/render/assets/image.h"

namespace velkor {

inline constexpr std::string_view PatternFolder = "patterns/";
inline constexpr std::string_view DecalFolder = "decals/";

/// Registers the textures of the catalogue's patterns and decals as resources.
void RegisterLiveries();

/// The picture of a pattern's or a decal's texture, such as "patterns/stripes"; empty for an unknown name.
/// Painted once in the current world, which keeps it.
const Image& LiveryImage(std::string_view texture);

}  // namespace velkor
