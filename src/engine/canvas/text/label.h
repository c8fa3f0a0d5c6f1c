#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/text/text_block.h"

namespace velkor {

/// A text on the canvas, sharp at any size. It may hold the tags that ParseMarkup reads.
class Label : public Graphic {
public:
    Label() = default;
    explicit Label(const TextStyle& style) : _style(style) {}

    const std::string& Text() const { return _text; }
    void SetText(std::string_view text);
    /// Shows a text that a player wrote: from now on tags are not read, and what does not fit is cut short.
    void SetLiteralText(std::string_view text);
    /// The text without its tags.
    std::string PlainText();

    const TextStyle& Style() const { return _style; }
    void SetStyle(const TextStyle& style);
    void SetFontSize(float size);
    void SetAlignment(UIAxis axis, Align align);
    void SetWrapping(bool wrap);
    /// How far the text may shrink to fit its rectangle, as a share of its size; 1 forbids it.
    void SetSmallestScale(float scale);

    /// The width of its longest line when nothing wraps.
    float PreferredWidth();
    /// The height that it needs at its rectangle's width.
    float PreferredHeight();
    float Measure(UIAxis axis) override;
    /// Where its lines are drawn, in world units: a label's ink, which may be far smaller than its rectangle.
    /// Empty without text.
    Rect InkBounds();
    /// Whether it fails to fit its rectangle even at its smallest.
    bool Overflows();
    bool HasMissingGlyphs();
    std::vector<std::string> InlineSprites();

    /// For a left-aligned literal line: the distance from its start to the character that begins at a byte.
    float OffsetOfByte(size_t byte);

protected:
    void BuildMesh(UIMesh& mesh) override;

private:
    struct Fit {
        float scale = 1.0f;
        Vector2 size;  ///< after scaling
        bool overflows = false;
    };

    TextBlock& Block();
    Fit FitInto(Vector2 box);
    void MarkChanged();
    void AddItem(UIMesh& mesh, const TextBlock::Item& item, Vector2 pen, float scale);

    std::string _text;
    TextStyle _style;
    std::array<Align, 2> _align{Align::Start, Align::Center};
    bool _wrap = false;
    float _smallestScale = 1.0f;
    TextBlock _block;
    bool _shaped = false;
};

}  // namespace velkor
