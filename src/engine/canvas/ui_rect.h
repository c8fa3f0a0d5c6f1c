#pragma once

#include <array>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/canvas/affine2.h"
#include "engine/canvas/alignment.h"
#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace velkor {

class Graphic;
class UIGroup;
class UILayout;

/// How a rectangle's length along one axis is decided.
struct Sizing {
    bool fit = false;   ///< as long as its text or its laid-out children, in place of its extent
    float grow = 0.0f;  ///< above 0: its weight in sharing what a row or column has left over
    float min = 0.0f;
    float max = std::numeric_limits<float>::max();
    std::optional<Align> align;  ///< across a row or column, in place of that layout's alignment

    bool operator==(const Sizing&) const = default;
};

/// The place of an object on the canvas. Local space has y up and its origin at the pivot; world space is the
/// screen in pixels, from its lower left corner.
class UIRect final : public Component {
public:
    /// A new object with a rectangle of no size, in the middle of its parent.
    static UIRect& Create(std::string name, UIRect* parent);
    /// The rectangle of an object, which gets one if it has none.
    static UIRect& Of(SceneObject& object);

    UIRect* ParentRect() const { return _parent; }
    /// The children that are switched on, back to front.
    std::span<UIRect* const> ActiveChildren();
    void DestroyChildren();
    void BringToFront();

    // The anchors span a box in the parent, in fractions of it. The size is that box's plus the extent, and
    // the position is the pivot's distance from the same point of that box.
    Vector2 AnchorMin() const { return _anchorMin; }
    Vector2 AnchorMax() const { return _anchorMax; }
    Vector2 Pivot() const { return _pivot; }
    Vector2 Position() const { return _position; }
    Vector2 Extent() const { return _extent; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetPosition(Vector2 position) { _position = position; }
    void SetExtent(Vector2 extent);
    /// Puts anchors and pivot on one point.
    void Pin(Vector2 anchor, Vector2 position = {});
    /// Covers the parent, less the insets.
    void Stretch(Insets insets = {});

    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    /// Fixes the length, whatever the anchors are.
    void SetLength(UIAxis axis, float length);
    void SetWidth(float width) { SetLength(UIAxis::Horizontal, width); }
    void SetHeight(float height) { SetLength(UIAxis::Vertical, height); }
    void SetSize(Vector2 size);

    // Layouts neither see nor change these three, so they are the ones to animate.
    Vector2 Shift() const { return _shift; }
    Vector2 Scale() const { return _scale; }
    float Rotation() const { return _rotation; }  ///< degrees, counter-clockwise
    void SetShift(Vector2 shift) { _shift = shift; }
    void SetScale(Vector2 scale) { _scale = scale; }
    void SetScale(float scale) { _scale = {scale, scale}; }
    void SetRotation(float degrees) { _rotation = degrees; }

    Rect LocalRect() const;
    Affine2 LocalToParent() const;
    Affine2 LocalToWorld() const;
    Vector2 WorldToLocal(Vector2 point) const { return LocalToWorld().InversePoint(point); }
    Vector2 WorldPosition() const { return LocalToWorld().origin; }
    Vector2 WorldCenter() const;
    void SetWorldPosition(Vector2 point);
    /// From the lower left, clockwise.
    std::array<Vector2, 4> WorldCorners() const;
    Rect WorldBounds() const;
    bool ContainsWorldPoint(Vector2 point) const;

    const Sizing& GetSizing(UIAxis axis) const { return _sizing[static_cast<int>(axis)]; }
    void SetSizing(UIAxis axis, Sizing sizing);
    void SetFit(UIAxis axis, bool fit);
    /// A floating rectangle follows its anchors even when its parent has a layout.
    bool IsFloating() const { return _floating; }
    void SetFloating(bool floating);
    /// The length that it asks of a layout. A height holds for the present width.
    float PreferredLength(UIAxis axis);
    /// For layouts: the start is measured from the parent's left or top edge.
    void Place(UIAxis axis, float start, float length);

    void MarkLayoutDirty();
    /// Lays out now, hidden or not, this rectangle and everything that its size and place depend on.
    void RebuildLayout();
    /// Lays out what has changed at and below this rectangle, and counts the rectangles that needed it.
    int UpdateLayout();

    /// Raised after a layout that changed its size.
    Event<> Resized;

    /// Higher layers are drawn later. Without one, a rectangle is on its parent's.
    std::optional<int> sortLayer;
    bool clipsChildren = false;
    /// When it clips: how far in from its left and right edges what it clips fades out, in units. It fades
    /// by the corners of each quad, so it suits rows of small ones such as letters.
    float clipFadeWidth = 0.0f;
    /// Whether the hit test finds it. Pointer handlers switch this on.
    bool catchesPointer = false;

    Graphic* GetGraphic() const { return _graphic; }
    UIGroup* Group() const { return _group; }
    UILayout* Layout() const { return _layout; }

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnHierarchyChanged() override;

private:
    friend class Graphic;
    friend class UIGroup;
    friend class UILayout;

    bool IsPlacedByLayout() const;
    bool NeedsLayout() const;
    Vector2 AnchorBoxSize() const;
    void MarkChildrenChanged();
    void LayOutAncestors();
    int LayOut();
    void Arrange(UIAxis axis);
    int Settle();

    Vector2 _anchorMin = Anchor::Center;
    Vector2 _anchorMax = Anchor::Center;
    Vector2 _pivot = Anchor::Center;
    Vector2 _position;
    Vector2 _extent;
    Vector2 _shift;
    Vector2 _scale{1.0f, 1.0f};
    float _rotation = 0.0f;

    std::array<Sizing, 2> _sizing;
    Vector2 _laidOutSize;  ///< holds on each axis that fits or that a layout places
    Vector2 _settledSize;  ///< the size that its children were last laid out for
    bool _floating = false;
    bool _layoutDirty = true;
    bool _childrenDirty = true;

    UIRect* _parent = nullptr;
    std::vector<UIRect*> _children;
    Graphic* _graphic = nullptr;
    UIGroup* _group = nullptr;
    UILayout* _layout = nullptr;
};

}  // namespace velkor
