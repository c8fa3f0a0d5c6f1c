#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/ui_rect.h"
#include "foundation/type_name.h"
#include "ui/theme/tokens.h"

namespace velkor::theme {

/// The description of an object on the canvas and of what is below it. Each call adds a step and returns the
/// node, and the steps run in that order when it is built. A node fits its content unless told otherwise.
class Node {
public:
    using Step = std::function<void(UIRect&)>;

    explicit Node(std::string name = "Node");

    /// Makes the object under a parent.
    UIRect& Build(UIRect& parent) const;
    /// Turns an existing object, such as the root of a template, into what the node describes.
    void ApplyTo(UIRect& rect) const;

    Node& Do(Step step);
    Node& Add(Node child);
    /// Tests find controls by name. A button is named after its text key or icon unless this says otherwise.
    Node& Named(std::string name);
    Node& Hidden();

    // Size.
    Node& Width(float width);
    Node& Height(float height);
    Node& Size(float width, float height) { return Width(width).Height(height); }
    Node& Size(float side) { return Size(side, side); }
    Node& MinWidth(float width);
    Node& MaxWidth(float width);
    Node& MinHeight(float height);
    Node& MaxHeight(float height);
    /// Takes a share of what its row or column has left over.
    Node& Grow(float weight = 1.0f);
    /// As wide or as high as there is room. For a floating node it comes after `At`.
    Node& FillWidth();
    Node& FillHeight();

    // Place. `At`, `Fill` and `Anchors` make it float: its parent's layout no longer sees it.
    /// Pins a point of its own to the same point of its parent, moved by an offset with y up.
    Node& At(Vector2 anchor, Vector2 offset = {});
    Node& Fill(Insets insets = {});
    /// Spans a part of its parent, in fractions from the lower left.
    Node& Anchors(Vector2 min, Vector2 max);
    Node& Pivot(Vector2 pivot);
    /// Across its row or column.
    Node& AlignSelf(Align align);
    Node& Rotated(float degrees);
    Node& OnLayer(int sortLayer);

    // Containers.
    Node& Padding(Insets padding);
    Node& Padding(float all) { return Padding(Insets::All(all)); }
    Node& Padding(float sides, float ends) { return Padding({sides, sides, ends, ends}); }
    /// Where a container puts its children, or a label its text.
    Node& AlignX(Align align);
    Node& AlignY(Align align);
    /// Centres a label's text or a row's children. A column centres its own labels, rows and buttons.
    Node& Centered();
    /// Fading out over `fadeWidth` units inside its left and right edges.
    Node& Clipped(float fadeWidth = 0.0f);

    // Look.
    /// A rounded box behind a container.
    Node& Background(Color color, float cornerRadius = PanelRadius);
    /// Of its own text, picture or box.
    Node& Tint(Color color);
    Node& Rounded(float cornerRadius);
    Node& Leaning();
    /// Blends its box towards this colour at the bottom or the right.
    Node& FadingTo(Color color, UIAxis axis = UIAxis::Vertical);
    /// A line along the inside of its box's edge.
    Node& Outlined(Color color, float thickness = 4.0f);
    Node& Filled(float amount, FillDirection direction = FillDirection::Rightward);
    /// Gives it a `UIGroup`.
    Node& Opacity(float alpha = 1.0f);

    // Text: of its own label, or else of the first one below it.
    /// A text that is the same in every language.
    Node& Showing(std::string text);
    Node& FontSize(float size);
    Node& Wrapping(bool wrap = true);
    Node& UpperCase(bool upperCase = true);

    // Input.
    /// Keeps the pointer from what lies behind.
    Node& CatchesPointer();
    /// Gives it a `Button`, unless it has one. `OnClick` does so too.
    Node& Clickable();
    Node& OnClick(std::function<void()> action);
    Node& OnClick(const Event<>& event);
    template <class Owner>
    Node& OnClick(Owner& owner, void (Owner::*method)()) {
        return OnClick([&owner, method] { (owner.*method)(); });
    }
    Node& Disabled();

    // Motion, while it is visible.
    Node& Pulsing();
    Node& Spinning(float degreesPerSecond);
    /// Fades and slides in from an offset each time it appears.
    Node& Entering(Vector2 from, float delay = 0.0f);

    /// Adds a component.
    template <class T, class... Args>
    Node& With(Args... args) {
        return Do([=](UIRect& rect) { rect.Owner().AddComponent<T>(args...); });
    }

    /// Calls `configure` with its `T`, found as `Into` finds it.
    template <class T>
    Node& Configure(std::function<void(T&)> configure) {
        return Do([configure = std::move(configure)](UIRect& rect) { configure(Find<T>(rect)); });
    }

    /// Points a view's field at the object itself, or at the first `T` on or below it.
    template <class T>
    Node& Into(Ref<T>& field) {
        return Do([&field](UIRect& rect) { field = Find<T>(rect); });
    }

    template <class T>
    Node& Into(std::vector<Ref<T>>& list) {
        return Do([&list](UIRect& rect) { list.emplace_back(Find<T>(rect)); });
    }

private:
    template <class T>
    static T& Find(UIRect& rect) {
        if constexpr (std::is_same_v<T, SceneObject>) {
            return rect.Owner();
        } else {
            T* found = rect.Owner().GetComponentInChildren<T>(Inactive::Include);
            if (!found) ThrowMissing(rect, ShortTypeName<T>());
            return *found;
        }
    }

    [[noreturn]] static void ThrowMissing(UIRect& rect, std::string_view type);

    std::string _name;
    std::vector<Step> _steps;
};

/// Makes a widget's own object into what the node describes.
inline void Compose(Component& widget, const Node& node) {
    node.ApplyTo(UIRect::Of(widget.Owner()));
}

/// A widget with a builder of its own, as a part of a larger template.
template <class T>
Node Widget(void (*build)(T&)) {
    return Node(std::string(ShortTypeName<T>())).Do([build](UIRect& rect) {
        build(rect.Owner().AddComponent<T>());
    });
}

/// Makes a widget while the game runs: a row of a list, say. `UIRect::DestroyChildren` empties the list.
template <class T>
T& Spawn(UIRect& parent, void (*build)(T&)) {
    return *Widget(build).Build(parent).Owner().template GetComponent<T>();
}

}  // namespace velkor::theme
