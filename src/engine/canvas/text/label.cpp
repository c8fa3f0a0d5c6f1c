/*
 * Turns a string and a style into quads inside a canvas rectangle. Setters only store values and
 * mark what has gone stale; shaping waits until Block() is next called. Measuring, overflow tests,
 * ink bounds and drawing share one TextBlock, whose lines are those of the latest Break at
 * whatever width it was given. InkBounds and BuildMesh therefore call FitInto before they read the
 * lines.
 */
#include "engine/canvas/text/label.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/drawing/atlas.h"
#include "engine/canvas/drawing/sprites.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr float Unbounded = std::numeric_limits<float>::max();
// Slack for rounding, so that a box sized from the text's own measurement holds it without a new
// break or a smaller scale.
constexpr float FitTolerance = 0.5f;  // canvas units
// Also the lowest limit that SetSmallestScale accepts, which keeps the divisor in FitInto above
// zero.
constexpr float ShrinkStep = 0.025f;
constexpr float ReadableLineLength = 26.0f;  // ems; a wrapping label asks for no more
constexpr float SpriteDrop = 0.19f;          // ems below the baseline, which centres a sprite on the capitals

}  // namespace

void Label::SetText(std::string_view text) {
    if (_text == text) return;
    _text = text;
    MarkChanged();
}

void Label::SetLiteralText(std::string_view text) {
    TextStyle style = _style;
    style.literal = true;
    SetStyle(style);
    SetText(text);
}

std::string Label::PlainText() {
    std::string plain;
    for (const TextRun& run : Block().Runs()) {
        if (!run.isSprite) plain += run.text;
    }
    return plain;
}

void Label::SetStyle(const TextStyle& style) {
    if (std::exchange(_style, style) != style) MarkChanged();
}

void Label::SetFontSize(float size) {
    if (std::exchange(_style.size, size) != size) MarkChanged();
}

void Label::SetAlignment(UIAxis axis, Align align) {
    // Alignment moves finished lines within the box, so the shaped text stays valid.
    Change(_align[static_cast<int>(axis)], align);
}

void Label::SetWrapping(bool wrap) {
    if (std::exchange(_wrap, wrap) != wrap) MarkChanged();
}

void Label::SetSmallestScale(float scale) {
    Change(_smallestScale, std::clamp(scale, ShrinkStep, 1.0f));
}

void Label::MarkChanged() {
    _shaped = false;
    MarkMeshDirty();
    UIRect& rect = GetRect();
    // The text affects the rectangle's size only along an axis that fits its content.
    if (rect.GetSizing(UIAxis::Horizontal).fit || rect.GetSizing(UIAxis::Vertical).fit)
        rect.MarkLayoutDirty();
}

TextBlock& Label::Block() {
    // The runs point into _text, so they are stale from its assignment until this shapes again.
    // Read _block only after a call to Block().
    if (!std::exchange(_shaped, true)) _block.Shape(_text, _style);
    return _block;
}

float Label::PreferredWidth() {
    return Block().Break(Unbounded).x;
}

float Label::PreferredHeight() {
    // The same tolerance as in FitInto, so the height is counted for the line breaks that are
    // drawn at full scale.
    return Block().Break(_wrap ? GetRect().Width() + FitTolerance : Unbounded).y;
}

float Label::Measure(UIAxis axis) {
    if (axis == UIAxis::Vertical) return PreferredHeight();
    // At size 28 a wrapping label asks for at most 728 units, unless a single word is wider.
    return _wrap ? Block().Break(ReadableLineLength * _style.size).x : PreferredWidth();
}

// Tries ever smaller scales until the text fits or the limit is reached; std::max makes the last
// try land exactly on the limit, which ends the loop. Lines are shaped at full size, so the
// wrapping width grows as the scale falls: 100 units at scale 0.5 break at 200. The block keeps
// the lines of the scale returned.
Label::Fit Label::FitInto(Vector2 box) {
    box += Vector2{FitTolerance, FitTolerance};
    for (float scale = 1.0f;; scale = std::max(_smallestScale, scale - ShrinkStep)) {
        const Vector2 size = Block().Break(_wrap ? box.x / scale : Unbounded) * scale;
        const bool overflows = !_text.empty() && (size.x > box.x || size.y > box.y);
        if (!overflows || scale <= _smallestScale) return {scale, size, overflows};
    }
}

bool Label::Overflows() {
    return FitInto(GetRect().Size()).overflows;
}

bool Label::HasMissingGlyphs() {
    return std::ranges::any_of(Block().Items(), [](const TextBlock::Item& item) {
        // The kind matters, because a sprite's item also has id 0.
        return item.kind == TextBlock::Kind::Glyph && item.glyph.id == 0;
    });
}

std::vector<std::string> Label::InlineSprites() {
    std::vector<std::string> names;
    for (const TextRun& run : Block().Runs()) {
        if (run.isSprite) names.emplace_back(run.text);
    }
    return names;
}

float Label::OffsetOfByte(size_t byte) {
    float offset = 0.0f;
    for (const TextBlock::Item& item : Block().Items()) {
        // Clusters count bytes from the start of their run, which is the start of the text when
        // there is one run, as in a literal text.
        if (item.glyph.cluster < byte) offset += item.glyph.advance;
    }
    return offset;
}

Rect Label::InkBounds() {
    const Rect box = GetRect().LocalRect();
    const Fit fit = FitInto({box.width, box.height});
    float top = box.Max().y - (box.height - fit.size.y) * LeadingShare(_align[1]);
    std::optional<Rect> ink;
    for (const TextBlock::Line& line : _block.Lines()) {
        const float width = line.width * fit.scale;
        const float height = line.size * TextBlock::LineHeight * fit.scale;
        const Rect drawn{box.x + (box.width - width) * LeadingShare(_align[0]), top - height, width, height};
        ink = ink ? Rect::FromMinMax(Min(ink->Min(), drawn.Min()), Max(ink->Max(), drawn.Max())) : drawn;
        top -= height;
    }
    // Break makes a line of no width even from an empty text, so having a value is not enough.
    return ink && !ink->IsEmpty() ? GetRect().LocalToWorld().Bounds(*ink) : Rect{};
}

void Label::BuildMesh(UIMesh& mesh) {
    const Rect box = GetRect().LocalRect();
    const Fit fit = FitInto({box.width, box.height});
    // Must follow FitInto, whose Break would undo the cut. Line heights stay as they were, so
    // fit.size.y still holds below.
    if (fit.overflows && _style.literal) _block.Truncate((box.width + FitTolerance) / fit.scale);
    // A quad at most for each item and for each line's ellipsis.
    const size_t quads = _block.Items().size() + _block.Lines().size();
    mesh.Reserve(4 * quads, 6 * quads);

    float top = box.Max().y - (box.height - fit.size.y) * LeadingShare(_align[1]);
    for (const TextBlock::Line& line : _block.Lines()) {
        // The baseline lies one ascent of the line's largest size below its top, so runs of
        // different sizes share it.
        Vector2 pen{box.x + (box.width - line.width * fit.scale) * LeadingShare(_align[0]),
                    top - line.size * Fonts::Ascent * fit.scale};
        for (const TextBlock::Item& item : _block.Items().subspan(line.begin, line.end - line.begin)) {
            AddItem(mesh, item, pen, fit.scale);
            pen.x += item.glyph.advance * fit.scale;
        }
        // The ellipsis carries run 0, the one run of a literal text, and takes its size and
        // colour.
        if (line.cut) AddItem(mesh, _block.Ellipsis(), pen, fit.scale);
        top -= line.size * TextBlock::LineHeight * fit.scale;
    }
}

void Label::AddItem(UIMesh& mesh, const TextBlock::Item& item, Vector2 pen, float scale) {
    const TextRun& run = _block.Runs()[item.run];
    const float size = run.size * scale;
    Color color = run.color.value_or(GetColor());
    // Fading the label fades coloured runs too: 0.5 in the tag and 0.5 on the label give 0.25.
    if (run.color) color.a *= GetColor().a;

    if (item.kind == TextBlock::Kind::Glyph) {
        Service<Atlas>().AddGlyph(mesh, item.typeface, item.glyph.id, pen + item.glyph.offset * scale, size,
                                  color);
    } else if (item.kind == TextBlock::Kind::Sprite) {
        const Sprite* sprite = Service<Sprites>().Find(run.text);
        // An unknown name draws nothing, but the caller still advances the pen, which leaves a
        // gap.
        if (!sprite) return;
        // Only one-colour icons take the colour of the text around them.
        if (!sprite->IsMonochrome()) color = {1.0f, 1.0f, 1.0f, color.a};
        // At size 20 the square is 22 units wide and starts 3.8 below the baseline.
        const float side = TextBlock::SpriteSize * size;
        sprite->AddTo(mesh, sprite->FitInto({pen.x, pen.y - SpriteDrop * size, side, side}), color);
    }
}

}  // namespace velkor
