/*
 * Describes the pictures and shapes that templates put together. The larger pieces refine the
 * smaller: icons, flags and glows start from `Artwork`, discs from `Block`, and the spinner from
 * two rings. A node's steps run in order when it is built, so a later colour or radius replaces
 * one set here.
 */
#include "engine/canvas/graphics/ui_line.h"
#include "ui/theme/theme.h"

namespace velkor::theme {

Node Icon(std::string sprite, float size) {
    // Chosen before the sprite name is moved into `Artwork`, after which it can no longer be
    // tested.
    const Color color = sprite.starts_with("glyph/") ? Colors::Text : Color::White;
    return Artwork(std::move(sprite), {size, size}).Tint(color);
}

Node Artwork(std::string sprite, Vector2 size, Picture::Mode mode) {
    return Node("Picture").With<Picture>(std::move(sprite), mode).Size(size.x, size.y);
}

// Three quarters as high as it is wide: a width of 56 gives a height of 42 and corners of 5.6.
Node CountryFlag(float width) {
    return Artwork({}, {width, width * 0.75f}, Picture::Mode::Cover).Rounded(width / 10.0f);
}

Node Block(Color color) {
    return Node("Block").Background(color, 0.0f);
}

Node Disc(Color color, float diameter) {
    // `Rounded` has to follow `Block`, which sets a radius of 0.
    return Block(color).Rounded(Infinity).Size(diameter);
}

Node Ring(Color color, float diameter, float thickness) {
    return Node("Ring")
        .With<UIShape>(BoxStyle{.cornerRadius = Infinity, .outline = thickness})
        .Tint(color)
        .Size(diameter);
}

Node Glow(Color color, float diameter) {
    return Artwork("icons/glow", {diameter, diameter}).Tint(color);
}

Node Stroke(Color color, float thickness) {
    return Node("Stroke").With<UILine>(thickness).Tint(color);
}

Node Badge(std::string key, Color color) {
    return Row(Gap::None, Heading(std::move(key)).FontSize(TextSize::Caption).Tint(Colors::Ink))
        .Padding(Gap::Small, 4.0f)
        .Centered()
        .Background(color)
        .Leaning()
        .AlignSelf(Align::Center);
}

Node AmountPill(std::string sprite) {
    return Pill(Gap::Small, Icon(std::move(sprite)), Digits().AlignX(Align::End).Grow())
        .Padding({12.0f, Gap::Medium, Gap::Tiny, Gap::Tiny})
        .MinWidth(200.0f)
        .AlignSelf(Align::Center);
}

Node Spinner(float diameter) {
    const float thickness = diameter / 9.0f;
    // The outer ring stays still as a track, while the arc inside it, 0.3 of a circle or 108
    // degrees, makes one turn a second.
    return Ring(Colors::Raised, diameter, thickness)
        .Add(Ring(Colors::Accent, diameter, thickness)
                 .Filled(0.3f, FillDirection::Clockwise)
                 .Spinning(360.0f));
}

}  // namespace velkor::theme
