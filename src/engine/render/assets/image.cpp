/*
 * Turns float colours into bytes and mirrors a picture top to bottom in place.
 */
#include "engine/render/assets/image.h"

#include <algorithm>

namespace velkor {

Pixel Pixel::From(const Color& color) {
    const auto byte = [](float value) {
        // Adding a half rounds to the nearest byte: 0.5 becomes 128.
        return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

void Image::FlipRows() {
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(&At(0, y), &At(0, y) + width, &At(0, height - 1 - y));
}

}  // namespace velkor
