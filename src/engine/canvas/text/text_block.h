#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/text/fonts.h"
#include "engine/canvas/text/markup.h"

namespace velkor {

/// What decides which glyphs a text turns into.
struct TextStyle {
    Typeface typeface = Typeface::Regular;
    float size = 28.0f;  ///< canvas units to the em
    bool upperCase = false;
    bool equalDigits = false;  ///< so that a running number does not jitter
    bool literal = false;      ///< tags are shown, not read

    bool operator==(const TextStyle&) const = default;
};

/// A shaped text, broken into lines. It reuses its storage, so a counter that changes every frame is cheap.
class TextBlock {
public:
    enum class Kind : uint8_t { Glyph, Space, LineFeed, Sprite };

    struct Item {
        Kind kind = Kind::Glyph;
        Typeface typeface = Typeface::Regular;
        uint32_t run = 0;
        ShapedGlyph glyph;  ///< in canvas units
    };

    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0.0f;
        float size = 0.0f;  ///< of its largest run
        bool cut = false;
    };

    static constexpr float LineHeight = Fonts::Ascent + Fonts::Descent;  ///< ems
    static constexpr float SpriteSize = 1.1f;                            ///< ems

    /// The text must outlive the runs, which point into it.
    void Shape(std::string_view text, const TextStyle& style);
    /// Breaks at line feeds, and at spaces where a line would be wider than `width`. Gives the size taken.
    Vector2 Break(float width);
    /// Cuts each line that is wider than `width` and ends it with an ellipsis. Undone by the next Break.
    void Truncate(float width);

    std::span<const TextRun> Runs() const { return _runs; }
    std::span<const Item> Items() const { return _items; }
    std::span<const Line> Lines() const { return _lines; }
    /// What follows a line that Truncate has cut.
    const Item& Ellipsis() const { return _ellipsis; }

private:
    void ShapeRun(uint32_t index, const TextStyle& style);
    Line TakeLine(size_t begin, float width) const;

    std::vector<TextRun> _runs;
    std::vector<Item> _items;
    std::vector<Line> _lines;
    std::string _upperCased;
    TextStyle _style;
    Item _ellipsis;
};

}  // namespace velkor
