/*
 * Converts colours from and to hex text, from HSV, and blends them along a gradient.
 */
#include "engine/math/color.h"

#include <charconv>

#include <fmt/core.h>

namespace velkor {

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so "12G456" ends early and is
    // refused.
    if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
    // "FF000080" splits into FF0000 and 0x80, an alpha of 128 / 255.
    return text.size() == 6 ? Hex(value) : Hex(value >> 8, (value & 0xFF) / 255.0f);
}

Color Color::Hsv(float hue, float saturation, float value) {
    const auto channel = [&](float offset) {
        // For hue 0 at full saturation and value, the sectors are 5, 3 and 1, which give 1, 0 and
        // 0: red.
        const float sector = Repeat(offset + hue * 6.0f, 6.0f);
        return value * (1.0f - saturation * Clamp01(std::min(sector, 4.0f - sector)));
    };
    return {channel(5.0f), channel(3.0f), channel(1.0f)};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(r), byte(g), byte(b), byte(a));
}

Color Gradient::Evaluate(float time) const {
    if (keys.empty()) return Color::White;
    // Finds the first key later than `time`, so the two neighbours never share a time and the
    // blend has a width above zero. At a time that several keys share, the last of them wins.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().color;
    if (next == keys.end()) return keys.back().color;
    const Key& previous = *(next - 1);
    return Lerp(previous.color, next->color, InverseLerp(previous.time, next->time, time));
}

}  // namespace velkor
