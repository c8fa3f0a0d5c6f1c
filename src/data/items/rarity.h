/*
 * Names the rarities in ascending order, which comparisons between them follow.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace velkor {

enum class Rarity { Common, Uncommon, Rare, Epic, Legendary };
VELKOR_ENUM_NAMES(Rarity, Common, Uncommon, Rare, Epic, Legendary);

}  // namespace velkor
