#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/controls/text_field.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "ui/theme/button_skin.h"
#include "ui/theme/node.h"

/// The pieces that view templates are made of. The sandbox's programs/sandbox/ui_sample/gallery_view.cpp
/// shows most of them in use.
///
///     void BuildLeaveRaceView(LeaveRaceView& view) {
///         using namespace theme;
///         PopUp(view, Column(Gap::Large, Title("race.leave_title"), Body().Into(view.message),
///                            PrimaryButton("general.confirm").OnClick(view.Confirmed)));
///     }
///
/// A `key` is a text key; without one the label is empty until its view fills it.
namespace velkor::theme {

/// The children of a container, written as its last arguments.
template <class... Children>
Node Containing(Node container, const Children&... children) {
    (container.Add(children), ...);
    return container;
}

// Containers.

/// Left to right, each in the middle of the height.
Node Row(float gap);
/// Top to bottom; what has no fixed width spans the column.
Node Column(float gap);
/// One over another, as large as the largest; what has no fixed size fills it.
Node Layers();
/// A cell width of 0 shares out the width. With 0 columns there are as many as fit.
Node Grid(int columns, Vector2 cell, float gap);
/// A padded column on a box: Panel on the backdrop, Card on a panel.
Node Panel(float gap);
Node Card(float gap);
/// A leaning row on dark glass, for what lies over the scene.
Node Plate(float gap);
/// A row with round ends.
Node Pill(float gap);

template <class... Children>
Node Row(float gap, const Node& first, const Children&... rest) {
    return Containing(Row(gap), first, rest...);
}
template <class... Children>
Node Column(float gap, const Node& first, const Children&... rest) {
    return Containing(Column(gap), first, rest...);
}
template <class... Children>
Node Layers(const Node& first, const Children&... rest) {
    return Containing(Layers(), first, rest...);
}
template <class... Children>
Node Grid(int columns, Vector2 cell, float gap, const Node& first, const Children&... rest) {
    return Containing(Grid(columns, cell, gap), first, rest...);
}
template <class... Children>
Node Panel(float gap, const Node& first, const Children&... rest) {
    return Containing(Panel(gap), first, rest...);
}
template <class... Children>
Node Card(float gap, const Node& first, const Children&... rest) {
    return Containing(Card(gap), first, rest...);
}
template <class... Children>
Node Plate(float gap, const Node& first, const Children&... rest) {
    return Containing(Plate(gap), first, rest...);
}
template <class... Children>
Node Pill(float gap, const Node& first, const Children&... rest) {
    return Containing(Pill(gap), first, rest...);
}

/// Has no layout and needs a size; its children are placed with `At`, `Fill` or `Anchors`.
template <class... Children>
Node Area(const Children&... children) {
    return Containing(Node("Area"), children...);
}

/// Takes what its row or column has left over.
Node Spacer();
Node Space(float length);
Node Divider();
/// These grow along their row or column, unless given a size. `Into` a `Ref<ScrollView>` finds the view.
Node VerticalScroll(Node content);
Node HorizontalScroll(Node content);

// Texts. Each shrinks a little before it overflows.

Node Hero(std::string key = {});
Node Title(std::string key = {});
Node Heading(std::string key = {});
/// A heading that keeps its case, with digits of equal width.
Node Digits(float size = TextSize::Heading);
/// These two wrap.
Node Body(std::string key = {});
Node Caption(std::string key = {});
/// Shows its text literally, and cuts it short when it is too long.
Node PlayerName(float size = TextSize::Body);

// Pictures and shapes. Sprite names are those of `Sprites`.

/// A "glyph/..." icon has the colour of text; any other keeps its own.
Node Icon(std::string sprite = {}, float size = 48.0f);
Node Artwork(std::string sprite, Vector2 size, Picture::Mode mode = Picture::Mode::Fit);
/// Its view sets the sprite, "flags/xx".
Node CountryFlag(float width = 56.0f);
Node Block(Color color);
Node Disc(Color color, float diameter);
Node Ring(Color color, float diameter, float thickness);
/// A soft round light, to put behind a prize.
Node Glow(Color color, float diameter);
/// A `UILine`.
Node Stroke(Color color, float thickness);
/// A small leaning tag such as "NEW".
Node Badge(std::string key = {}, Color color = Colors::Danger);
/// An icon and a number; `Into` a `Ref<Label>` finds the number.
Node AmountPill(std::string sprite);
Node Spinner(float diameter = 96.0f);
/// The opaque ground of a menu, over the whole of its parent.
Node Backdrop();

// Controls.

/// A leaning button around any row of content, such as a price.
Node StyledButton(ButtonKind kind, const std::vector<Node>& content);
Node TextButton(ButtonKind kind, std::string key = {}, std::string icon = {});
Node PrimaryButton(std::string key = {}, std::string icon = {});
Node AccentButton(std::string key = {}, std::string icon = {});
Node SecondaryButton(std::string key = {}, std::string icon = {});
Node IconButton(std::string icon, ButtonKind kind = ButtonKind::Secondary);
/// Named "Back".
Node BackButton();
/// Named "Close". It floats in the top right corner of its parent, which is meant to be a popup's panel.
Node CloseButton();
/// The top row of a panel that closes, such as a panel over the garage: its content, and at its end a cross
/// named "Close" that Escape presses too. What comes before the cross gives way to it, so that a long title
/// shrinks to the room that the cross leaves it in every language.
Node ClosingRow(float gap, Node content, std::function<void()> close);
/// Lit by `Button::SetSelected`.
Node Tab(std::string key = {}, std::string icon = {});
/// The picture of a switch in one position; put both in `Layers` and show one.
Node SwitchFace(bool on);
/// A `Slider` that only shows. Without a track it can lie over another, to show a gain.
Node ProgressBar(Color color = Colors::Accent, float height = 20.0f, Color track = Colors::Raised);
/// A `Slider` with a handle.
Node ValueSlider();
/// A `TextField`.
Node InputBox(std::string placeholderKey = {});

// The roots of templates. Their content is layered inside the margins: a column fills them, and `At` pins a
// node to one of them.

/// `ground` lies behind the content, over the whole screen.
void FullScreen(Component& view, int sortLayer, const Node& ground, const std::vector<Node>& content);

/// A menu on the backdrop.
template <class... Children>
void Page(Component& view, const Children&... content) {
    FullScreen(view, SortLayer::Screen, Backdrop(), {content...});
}
/// A screen through which the scene shows: the garage, the race.
template <class... Children>
void OverScene(Component& view, const Children&... content) {
    FullScreen(view, SortLayer::Screen, Area(), {content...});
}
/// A bar that lies over whichever screen is shown.
template <class... Children>
void OverScreens(Component& view, const Children&... content) {
    FullScreen(view, SortLayer::Bar, Area(), {content...});
}

/// Dims the screen and scales in a panel around a column, which it centres.
void PopUp(Component& view, Node content);
/// The same with something floating on the panel, usually a `CloseButton`.
void PopUp(Component& view, Node content, const Node& corner);

}  // namespace velkor::theme
