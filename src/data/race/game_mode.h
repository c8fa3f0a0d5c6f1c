/*
 * Lists the three race modes and registers their names.
 */
#pragma once

#include "engine/core/enum_names.h"

namespace velkor {

enum class GameMode { Versus, TimeTrial, Tutorial };
VELKOR_ENUM_NAMES(GameMode, Versus, TimeTrial, Tutorial);

}  // namespace velkor
