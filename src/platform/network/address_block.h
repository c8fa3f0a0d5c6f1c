#pragma once

#include <string>
#include <string_view>

namespace velkor {

/// The part of the address space that one subscriber holds, as the key of every limit that counts by where a
/// peer comes from: an IPv4 address, or an IPv6 /64, which a network hands to a single home or phone. An
/// IPv4-mapped IPv6 address is its IPv4 one, so a dual-stack listener counts both families alike. Text that
/// is no numeric address is its own block.
std::string AddressBlock(std::string_view numericAddress);

}  // namespace velkor
