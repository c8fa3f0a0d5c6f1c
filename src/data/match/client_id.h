#pragma once

#include <cstdint>

namespace velkor {

/// Names a car within one match. Ability uses take their net ids from the same sequence.
using ClientId = std::int16_t;

}  // namespace velkor
