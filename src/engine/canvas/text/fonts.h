#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace velkor {

/// Display is the heavy italic of headings and numbers.
enum class Typeface : uint8_t { Regular, Bold, Display, Icons };

/// One glyph of a shaped text. Lengths are in ems.
struct ShapedGlyph {
    uint32_t id = 0;       ///< 0 when the typeface lacks the character
    uint32_t cluster = 0;  ///< the first byte of the text that it stands for
    float advance = 0.0f;
    Vector2 offset;
};

/// How much of each pixel a glyph covers, top row first.
struct GlyphCoverage {
    int width = 0;
    int height = 0;
    int left = 0;  ///< pixels from the pen to the first column
    int top = 0;   ///< pixels from the baseline up to the first row's upper edge
    std::vector<uint8_t> pixels;
};

/// Shapes and rasterises with the installed typefaces. A world service.
class Fonts {
public:
    static constexpr float Ascent = 0.97f;   ///< ems; leaves capitals in the middle of a line
    static constexpr float Descent = 0.24f;  ///< ems

    Fonts();
    ~Fonts();

    /// The result lasts until the next call.
    const std::vector<ShapedGlyph>& Shape(Typeface typeface, std::string_view text, bool equalDigits);
    /// The glyph of an icon by its name in the icon font, such as "settings".
    std::optional<uint32_t> FindIcon(std::string_view name);
    GlyphCoverage Rasterize(Typeface typeface, uint32_t glyph, int pixelsPerEm);

private:
    struct Libraries;
    struct Face;

    Face& Open(Typeface typeface);

    std::unique_ptr<Libraries> _libraries;
    std::array<std::unique_ptr<Face>, 4> _faces;
    std::vector<ShapedGlyph> _shaped;
};

}  // namespace velkor
