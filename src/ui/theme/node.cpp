/*
 * Turns a chain of calls into a list of steps and runs them on a rect when the node is built.
 * Until then nothing exists in the scene, so one node can be copied, extended and built many
 * times. The steps run in the order of the calls: a later one overrides an earlier one, and one
 * that needs a component, a layout or a child must follow the step that adds it. What depends on
 * the parent is decided inside the steps.
 */
#include "ui/theme/node.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/canvas/controls/button.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/layout/grid_layout.h"
#include "engine/canvas/layout/linear_layout.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "ui/theme/button_skin.h"
#include "ui/theme/motion.h"

namespace velkor::theme {
namespace {

/// Takes the sting out of a leaning box's corners.
constexpr float LeaningRadius = 5.0f;

// Reads the sizing, changes one field and writes it back, so that steps for different fields add
// up. T is deduced from the field alone, and the value is converted to it.
template <class T>
Node::Step SizingStep(UIAxis axis, T Sizing::* field, std::type_identity_t<T> value) {
    return [=](UIRect& rect) {
        Sizing sizing = rect.GetSizing(axis);
        sizing.*field = value;
        rect.SetSizing(axis, sizing);
    };
}

bool Flows(const UIRect* rect, LinearLayout::Flow flow) {
    const auto* layout = rect ? dynamic_cast<const LinearLayout*>(rect->Layout()) : nullptr;
    return layout && layout->GetFlow() == flow;
}

// Any parent but a column counts as horizontal, as does having no parent.
UIAxis MainAxisAround(const UIRect& rect) {
    return Flows(rect.ParentRect(), LinearLayout::Flow::Column) ? UIAxis::Vertical : UIAxis::Horizontal;
}

void FillAlong(UIRect& rect, UIAxis axis) {
    // A layout that places the rect decides its size, so here the rect only asks for a share of
    // the spare room.
    if (!rect.IsFloating() && rect.ParentRect() && rect.ParentRect()->Layout())
        return SizingStep(axis, &Sizing::grow, 1.0f)(rect);
    // Otherwise the anchors do the work, on this axis alone: horizontally, the x anchors become 0
    // and 1 and the extra width 0, while y keeps its values. Fitting to the content is switched
    // off, as ApplyTo had switched it on.
    Vector2 min = rect.AnchorMin();
    Vector2 max = rect.AnchorMax();
    Vector2 extent = rect.Extent();
    Along(min, axis) = Along(extent, axis) = 0.0f;
    Along(max, axis) = 1.0f;
    rect.SetAnchors(min, max);
    rect.SetExtent(extent);
    rect.SetFit(axis, false);
}

// A rect may have both a label and a layout, so each is tried, and a rect with none of them is
// left as it is.
void AlignContent(UIRect& rect, UIAxis axis, Align align) {
    if (auto* label = dynamic_cast<Label*>(rect.GetGraphic())) label->SetAlignment(axis, align);
    if (auto* line = dynamic_cast<LinearLayout*>(rect.Layout())) line->SetAlignment(axis, align);
    if (auto* grid = dynamic_cast<GridLayout*>(rect.Layout())) grid->SetAlignment(axis, align);
}

// In a column the children are centred one by one, and only those that are there when the step
// runs; children added later are not. A child with a layout other than a row is left alone, unless
// it is a skinned button.
void Center(UIRect& rect) {
    if (!Flows(&rect, LinearLayout::Flow::Column))
        return AlignContent(rect, UIAxis::Horizontal, Align::Center);
    for (SceneObject* object : rect.Owner().Children()) {
        UIRect& child = UIRect::Of(*object);
        // This is asked first because a styled button is itself a row: centring its content would
        // not move the button.
        if (object->GetComponent<ButtonSkin>()) {
            SizingStep(UIAxis::Horizontal, &Sizing::align, Align::Center)(child);
        } else if (!child.Layout() || Flows(&child, LinearLayout::Flow::Row)) {
            AlignContent(child, UIAxis::Horizontal, Align::Center);
        }
    }
}

// A shape keeps its other settings, so several box steps add up. A picture starts from a default
// style each time, so the last box step decides its outline.
Node::Step BoxStep(auto change) {
    return [change](UIRect& rect) {
        if (auto* picture = dynamic_cast<Picture*>(rect.GetGraphic())) {
            BoxStyle outline;
            change(outline);
            return picture->SetOutline(outline);
        }
        UIShape& shape = *Ref(dynamic_cast<UIShape*>(rect.GetGraphic()));
        BoxStyle style = shape.Style();
        change(style);
        shape.SetStyle(style);
    };
}

}  // namespace

Node::Node(std::string name) : _name(std::move(name)) {}

// The rect gets its parent before the first step runs, which lets the steps ask what layout
// surrounds them.
UIRect& Node::Build(UIRect& parent) const {
    UIRect& rect = UIRect::Create(_name, &parent);
    ApplyTo(rect);
    return rect;
}

void Node::ApplyTo(UIRect& rect) const {
    // Fitting to the content is the starting point, set before the steps so that they can change
    // it.
    for (UIAxis axis : BothAxes) rect.SetFit(axis, true);
    for (const Step& step : _steps) step(rect);
}

// The message uses the object's name at that moment, so a Named step that has not run yet does not
// show in it.
void Node::ThrowMissing(UIRect& rect, std::string_view type) {
    throw std::logic_error(fmt::format("The node \"{}\" has no {}", rect.Owner().Name(), type));
}

Node& Node::Do(Step step) {
    _steps.push_back(std::move(step));
    return *this;
}

// The child is built when this step runs: siblings appear in the order of the calls, and only
// later steps of the parent can find it.
Node& Node::Add(Node child) {
    // Shared, so that copying a node does not copy everything below it.
    return Do([child = std::make_shared<const Node>(std::move(child))](UIRect& rect) { child->Build(rect); });
}

// This too is a step, so the last name wins: a button made as "Button" can become its icon's name
// and then "Close".
Node& Node::Named(std::string name) {
    return Do([name = std::move(name)](UIRect& rect) { rect.Owner().SetName(name); });
}

Node& Node::Hidden() {
    return Do([](UIRect& rect) { rect.Owner().SetActive(false); });
}

// A fixed width also gives up any share of the spare room, or a row could stretch it again. A Grow
// that follows brings the share back.
Node& Node::Width(float width) {
    return Do([=](UIRect& rect) { rect.SetWidth(width); })
        .Do(SizingStep(UIAxis::Horizontal, &Sizing::grow, 0.0f));
}

Node& Node::Height(float height) {
    return Do([=](UIRect& rect) { rect.SetHeight(height); })
        .Do(SizingStep(UIAxis::Vertical, &Sizing::grow, 0.0f));
}

Node& Node::MinWidth(float width) {
    return Do(SizingStep(UIAxis::Horizontal, &Sizing::min, width));
}

Node& Node::MaxWidth(float width) {
    return Do(SizingStep(UIAxis::Horizontal, &Sizing::max, width));
}

Node& Node::MinHeight(float height) {
    return Do(SizingStep(UIAxis::Vertical, &Sizing::min, height));
}

Node& Node::MaxHeight(float height) {
    return Do(SizingStep(UIAxis::Vertical, &Sizing::max, height));
}

// The axis is looked up when the node is built, since the same node may go into a row or a column.
Node& Node::Grow(float weight) {
    return Do([=](UIRect& rect) { SizingStep(MainAxisAround(rect), &Sizing::grow, weight)(rect); });
}

Node& Node::FillWidth() {
    return Do([](UIRect& rect) { FillAlong(rect, UIAxis::Horizontal); });
}

Node& Node::FillHeight() {
    return Do([](UIRect& rect) { FillAlong(rect, UIAxis::Vertical); });
}

// Floating takes the rect out of its parent's layout, so that the pinned place holds.
Node& Node::At(Vector2 anchor, Vector2 offset) {
    return Do([=](UIRect& rect) {
        rect.SetFloating(true);
        rect.Pin(anchor, offset);
    });
}

Node& Node::Fill(Insets insets) {
    return Do([=](UIRect& rect) {
        rect.SetFloating(true);
        rect.Stretch(insets);
    });
}

Node& Node::Anchors(Vector2 min, Vector2 max) {
    return Fill().Do([=](UIRect& rect) { rect.SetAnchors(min, max); });
}

Node& Node::Pivot(Vector2 pivot) {
    return Do([=](UIRect& rect) { rect.SetPivot(pivot); });
}

// Aligns across the parent's flow only: in a row that is the vertical axis, in a column the
// horizontal one, and elsewhere both. Along the flow the place comes from the line itself.
Node& Node::AlignSelf(Align align) {
    return Do([=](UIRect& rect) {
        if (!Flows(rect.ParentRect(), LinearLayout::Flow::Row))
            SizingStep(UIAxis::Horizontal, &Sizing::align, align)(rect);
        if (!Flows(rect.ParentRect(), LinearLayout::Flow::Column))
            SizingStep(UIAxis::Vertical, &Sizing::align, align)(rect);
    });
}

Node& Node::Rotated(float degrees) {
    return Do([=](UIRect& rect) { rect.SetRotation(degrees); });
}

Node& Node::OnLayer(int sortLayer) {
    return Do([=](UIRect& rect) { rect.sortLayer = sortLayer; });
}

// Needs a layout that is already there, and replaces the whole padding set before.
Node& Node::Padding(Insets padding) {
    return Do([=](UIRect& rect) { Ref(rect.Layout())->SetPadding(padding); });
}

Node& Node::AlignX(Align align) {
    return Do([=](UIRect& rect) { AlignContent(rect, UIAxis::Horizontal, align); });
}

Node& Node::AlignY(Align align) {
    return Do([=](UIRect& rect) { AlignContent(rect, UIAxis::Vertical, align); });
}

Node& Node::Centered() {
    return Do(Center);
}

Node& Node::Clipped(float fadeWidth) {
    return Do([fadeWidth](UIRect& rect) {
        rect.clipsChildren = true;
        rect.clipFadeWidth = fadeWidth;
    });
}

// An existing graphic is kept and only tinted and rounded. Because the corner radius is set here,
// Leaning has to come after this call to keep its own.
Node& Node::Background(Color color, float cornerRadius) {
    return Do([](UIRect& rect) {
               if (!rect.GetGraphic()) rect.Owner().AddComponent<UIShape>();
           })
        .Tint(color)
        .Rounded(cornerRadius);
}

Node& Node::Tint(Color color) {
    return Configure<Graphic>([=](Graphic& graphic) { graphic.SetColor(color); });
}

Node& Node::Rounded(float cornerRadius) {
    return Do(BoxStep([=](BoxStyle& style) { style.cornerRadius = cornerRadius; }));
}

Node& Node::Leaning() {
    return Do(BoxStep([](BoxStyle& style) {
        style.lean = LeanDegrees;
        style.cornerRadius = LeaningRadius;
    }));
}

Node& Node::FadingTo(Color color, UIAxis axis) {
    return Configure<UIShape>([=](UIShape& shape) { shape.SetGradient(color, axis); });
}

// The outline is a separate child that copies the box's style as it is now, so Rounded and Leaning
// must come first to shape it as well. A rect without a UIShape gets the radius of a panel.
Node& Node::Outlined(Color color, float thickness) {
    return Do([=](UIRect& rect) {
        const auto* box = dynamic_cast<UIShape*>(rect.GetGraphic());
        BoxStyle style = box ? box->Style() : BoxStyle{.cornerRadius = PanelRadius};
        style.outline = thickness;
        Node("Outline").With<UIShape>(style).Tint(color).Fill().Build(rect);
    });
}

Node& Node::Filled(float amount, FillDirection direction) {
    return Configure<Graphic>([=](Graphic& graphic) {
        graphic.SetFillDirection(direction);
        graphic.SetFillAmount(amount);
    });
}

// Entrance fades the same group and ends at 1, so this alpha does not last on a node that has
// both.
Node& Node::Opacity(float alpha) {
    return Do([=](UIRect& rect) { UIGroup::Of(rect.Owner()).SetAlpha(alpha); });
}

Node& Node::Showing(std::string text) {
    return Configure<Label>([text = std::move(text)](Label& label) { label.SetText(text); });
}

Node& Node::FontSize(float size) {
    return Configure<Label>([=](Label& label) { label.SetFontSize(size); });
}

Node& Node::Wrapping(bool wrap) {
    return Configure<Label>([=](Label& label) { label.SetWrapping(wrap); });
}

Node& Node::UpperCase(bool upperCase) {
    return Configure<Label>([=](Label& label) {
        TextStyle style = label.Style();
        style.upperCase = upperCase;
        label.SetStyle(style);
    });
}

Node& Node::CatchesPointer() {
    return Do([](UIRect& rect) { rect.catchesPointer = true; });
}

// Calling it again changes nothing, so OnClick can follow Clickable without a second Button. The
// Button comes first because PressSpring looks for it on creation.
Node& Node::Clickable() {
    return Do([](UIRect& rect) {
        if (rect.Owner().GetComponent<Button>()) return;
        rect.Owner().AddComponent<Button>();
        rect.Owner().AddComponent<PressSpring>();
    });
}

// Each call connects one more action; earlier ones stay.
Node& Node::OnClick(std::function<void()> action) {
    return Clickable().Configure<Button>(
        [action = std::move(action)](Button& button) { button.Clicked.Connect(action); });
}

// Only a reference to the event is kept, so the event must outlive every button built from this
// node.
Node& Node::OnClick(const Event<>& event) {
    return OnClick([&event] { event.Raise(); });
}

// Must follow the step that adds the control.
Node& Node::Disabled() {
    return Configure<PointerHandler>([](PointerHandler& control) { control.SetInteractable(false); });
}

Node& Node::Pulsing() {
    return With<Pulse>();
}

Node& Node::Spinning(float degreesPerSecond) {
    return With<Spin>(degreesPerSecond);
}

// The scale of 1 makes Entrance leave the rect's scale alone; with a zero offset as well, it is a
// plain fade.
Node& Node::Entering(Vector2 from, float delay) {
    return With<Entrance>(from, 1.0f, delay);
}

}  // namespace velkor::theme
