/*
 * Turns text into items and groups them into lines. Shape splits the text into runs and each run
 * into items measured in canvas units; Break then forms lines for a width and can be repeated for
 * other widths without shaping again. Truncate edits the lines of the latest Break, so the order
 * is Shape, Break, Truncate.
 */
#include "engine/canvas/text/text_block.h"

#include <algorithm>

#include "engine/core/letter_case.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float SpriteAdvance = TextBlock::SpriteSize + 0.1f;  // ems

// The first byte is enough: in UTF-8 neither of these two occurs inside a longer character.
TextBlock::Kind KindOf(char first) {
    return first == ' '    ? TextBlock::Kind::Space
           : first == '\n' ? TextBlock::Kind::LineFeed
                           : TextBlock::Kind::Glyph;
}

// Ems become canvas units: an advance of 0.5 at size 28 is 14.
ShapedGlyph Scaled(ShapedGlyph glyph, float size) {
    glyph.advance *= size;
    glyph.offset = glyph.offset * size;
    return glyph;
}

}  // namespace

void TextBlock::Shape(std::string_view text, const TextStyle& style) {
    _style = style;
    if (style.literal) {
        // A literal text has exactly one run, even when it is empty.
        _runs.assign(1, {.text = text, .size = style.size});
    } else {
        ParseMarkup(text, style.size, _runs);
    }
    _items.clear();
    // Seldom more glyphs than bytes, so a first text takes its storage at once.
    if (_items.capacity() < text.size()) _items.reserve(std::max(text.size(), 2 * _items.capacity()));
    for (uint32_t index = 0; index < _runs.size(); ++index) ShapeRun(index, style);
}

void TextBlock::ShapeRun(uint32_t index, const TextStyle& style) {
    const TextRun& run = _runs[index];
    if (run.isSprite) {
        _items.push_back(
            {.kind = Kind::Sprite, .run = index, .glyph = {.advance = SpriteAdvance * run.size}});
        return;
    }
    std::string_view text = run.text;
    if (style.upperCase) {
        LetterCase::Upper(text, _upperCased);
        // The buffer is reused by the next run. Items keep no view of it, only byte offsets.
        text = _upperCased;
    }
    // Bold replaces the regular typeface alone; text in another typeface ignores the tag.
    const Typeface typeface =
        run.bold && style.typeface == Typeface::Regular ? Typeface::Bold : style.typeface;
    for (const ShapedGlyph& glyph : Service<Fonts>().Shape(typeface, text, style.equalDigits)) {
        _items.push_back({KindOf(text[glyph.cluster]), typeface, index, Scaled(glyph, run.size)});
    }
}

TextBlock::Line TextBlock::TakeLine(size_t begin, float width) const {
    Line line{.begin = begin, .end = begin};
    Line atLastSpace = line;
    for (; line.end < _items.size() && _items[line.end].kind != Kind::LineFeed; ++line.end) {
        const Item& item = _items[line.end];
        if (item.kind == Kind::Space) {
            // Saved before the space is added, so a line that breaks here does not count it. Words
            // of 6 and 5 with a space of 1 exceed a width of 10, and the line returned is 6 wide.
            atLastSpace = line;
        } else if (line.width + item.glyph.advance > width && atLastSpace.end > begin) {
            // A word without an earlier space to break at runs past the width, and a space at the
            // very start does not count as one.
            return atLastSpace;
        }
        line.width += item.glyph.advance;
        line.size = std::max(line.size, _runs[item.run].size);
    }
    // A blank line has no runs to take its height from.
    if (line.end == begin) line.size = _style.size;
    return line;
}

// The loop also runs when begin equals the number of items. That gives an empty text one line, and
// a text that ends in a line feed a blank last one.
Vector2 TextBlock::Break(float width) {
    _lines.clear();
    Vector2 size;
    // Each line ends at a space or a line feed, which belongs to no line.
    for (size_t begin = 0; begin <= _items.size(); begin = _lines.back().end + 1) {
        const Line& line = _lines.emplace_back(TakeLine(begin, width));
        size = {std::max(size.x, line.width), size.y + line.size * LineHeight};
    }
    return size;
}

void TextBlock::Truncate(float width) {
    const ShapedGlyph dots = Service<Fonts>().Shape(_style.typeface, "…", false).front();
    _ellipsis = {.typeface = _style.typeface, .glyph = Scaled(dots, _style.size)};
    for (Line& line : _lines) {
        if (line.width <= width) continue;
        line.cut = true;
        // The dots are counted before items are dropped, so the result fits with them. With a
        // width of 10, dots of 3 and six glyphs of 2, the sum of 15 falls to 9 after three glyphs.
        // If even the dots are too wide, they stand alone.
        line.width += _ellipsis.glyph.advance;
        while (line.end > line.begin && line.width > width) line.width -= _items[--line.end].glyph.advance;
    }
}

}  // namespace velkor
