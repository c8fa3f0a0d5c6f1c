/*
 * Sorts car looks into three kinds and registers their names.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace velkor {

enum class CustomizationType { Pattern, Decal, Paint };
VELKOR_ENUM_NAMES(CustomizationType, Pattern, Decal, Paint);

}  // namespace velkor
