#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>

namespace velkor {

/// The bytes of a number, least significant first.
template <class T>
constexpr std::array<std::uint8_t, sizeof(T)> ToLittleEndian(T value) {
    auto bytes = std::bit_cast<std::array<std::uint8_t, sizeof(T)>>(value);
    if constexpr (std::endian::native == std::endian::big) std::ranges::reverse(bytes);
    return bytes;
}

/// The number at the start of `bytes`, which must be long enough.
template <class T>
constexpr T FromLittleEndian(std::span<const std::uint8_t> bytes) {
    std::array<std::uint8_t, sizeof(T)> copy{};
    std::ranges::copy(bytes.first(sizeof(T)), copy.begin());
    if constexpr (std::endian::native == std::endian::big) std::ranges::reverse(copy);
    return std::bit_cast<T>(copy);
}

}  // namespace velkor
