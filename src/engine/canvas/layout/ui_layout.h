#pragma once

#include <ranges>

#include "engine/canvas/ui_component.h"

namespace velkor {

/// Places the children of its rectangle. Widths are settled before heights, since text wraps.
class UILayout : public UIComponent {
public:
    const Insets& Padding() const { return _padding; }
    void SetPadding(Insets padding) { Change(_padding, padding); }

    /// The children that it places, in order.
    auto Items() const {
        return GetRect().ActiveChildren() |
               std::views::filter([](UIRect* child) { return !child->IsFloating(); });
    }

    /// The length that the items and the padding need.
    virtual float Measure(UIAxis axis) = 0;
    virtual void Arrange(UIAxis axis) = 0;

protected:
    void OnCreate() override { Link(this); }
    void OnDestroy() override { Link(nullptr); }

    /// The rectangle's length inside the padding.
    float Room(UIAxis axis) const { return Along(GetRect().Size(), axis) - _padding.Total(axis); }

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        GetRect().MarkLayoutDirty();
    }

private:
    void Link(UILayout* layout) {
        GetRect()._layout = layout;
        GetRect().MarkLayoutDirty();
    }

    Insets _padding;
};

}  // namespace velkor
