#pragma once

#include <cstdint>
#include <string_view>

namespace velkor {

/// A hash of a text's UTF-16 units that is the same in every build, so it may be stored and sent.
int32_t TextHash(std::string_view text);

}  // namespace velkor
