#pragma once

#include <cstdint>
#include <stdexcept>

#include "engine/core/bytes.h"

namespace velkor {

struct Vector2;
struct Vector3;
struct Vector4;
struct Quaternion;
struct Color;

/// A value that cannot be written, or bytes that cannot be read. On the receive path it closes the
/// connection.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A colour with one byte to a channel.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    bool operator==(const Color32&) const = default;
};

/// A 128-bit decimal number, as the four words that carry it.
struct Decimal {
    std::uint32_t flags = 0;
    std::uint32_t high = 0;
    std::uint32_t low = 0;
    std::uint32_t middle = 0;

    bool operator==(const Decimal&) const = default;
};

inline constexpr std::size_t MaxWireStringBytes = 32767;

}  // namespace velkor
