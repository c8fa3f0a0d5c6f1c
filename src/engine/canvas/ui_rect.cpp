/*
 * Works out where a canvas rectangle lies and how large it is, and runs layout over the tree of
 * rectangles. Geometry is derived on request from anchors, pivot, extent and the parent's size,
 * except for lengths that a layout or a fitted axis stores in _laidOutSize. Changes set dirty
 * flags that climb through parents with a layout. UpdateLayout then works downwards, arranging one
 * axis of a whole subtree before the other and announcing new sizes last.
 */
#include "engine/canvas/ui_rect.h"

#include <algorithm>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/ui_layout.h"

namespace velkor {

UIRect& UIRect::Create(std::string name, UIRect* parent) {
    return SceneObject::Create(std::move(name), parent ? &parent->Owner() : nullptr).AddComponent<UIRect>();
}

UIRect& UIRect::Of(SceneObject& object) {
    auto* rect = object.GetComponent<UIRect>();
    return rect ? *rect : object.AddComponent<UIRect>();
}

void UIRect::OnCreate() {
    OnHierarchyChanged();
    // Children that were there first found no rectangle on this object, so they must look for
    // their parent again.
    for (SceneObject* child : Owner().Children()) {
        if (auto* rect = child->GetComponent<UIRect>()) rect->OnHierarchyChanged();
    }
}

void UIRect::OnDestroy() {
    if (_parent) _parent->MarkChildrenChanged();
    _parent = nullptr;
    for (SceneObject* child : Owner().Children()) {
        // Children hold a plain pointer to this rectangle, which would dangle.
        if (auto* rect = child->GetComponent<UIRect>()) rect->_parent = nullptr;
    }
}

void UIRect::OnHierarchyChanged() {
    // The old parent is told before the pointer changes and the new one after, since both lists
    // are out of date.
    if (_parent) _parent->MarkChildrenChanged();
    _parent = Owner().Parent() ? Owner().Parent()->GetComponent<UIRect>() : nullptr;
    if (_parent) _parent->MarkChildrenChanged();
}

void UIRect::MarkChildrenChanged() {
    _childrenDirty = true;
    if (_layout) MarkLayoutDirty();
}

// The list is rebuilt when flagged, so the span holds until the next rebuild.
std::span<UIRect* const> UIRect::ActiveChildren() {
    if (std::exchange(_childrenDirty, false)) {
        _children.clear();
        // Room for the hidden children too, so that one shown later, in the middle of a race, finds it.
        _children.reserve(Owner().Children().size());
        for (SceneObject* child : Owner().Children()) {
            auto* rect = child->GetComponent<UIRect>();
            // Comparing _parent leaves out a rectangle whose OnDestroy has already cleared it.
            if (rect && rect->_parent == this && child->IsActive()) _children.push_back(rect);
        }
    }
    return _children;
}

void UIRect::DestroyChildren() {
    // A copy, so that the loop does not depend on the owner's list staying as it is.
    const std::vector<SceneObject*> children(Owner().Children().begin(), Owner().Children().end());
    for (SceneObject* child : children) {
        // Destruction waits for the end of the frame; the layout must lose the child now.
        child->SetActive(false);
        child->Destroy();
    }
}

void UIRect::BringToFront() {
    Owner().SetSiblingIndex(std::numeric_limits<size_t>::max());
}

// Sets no dirty flag: NeedsLayout notices a changed size by comparing it with the settled one.
void UIRect::SetAnchors(Vector2 min, Vector2 max) {
    _anchorMin = min;
    _anchorMax = max;
}

void UIRect::SetPivot(Vector2 pivot) {
    _pivot = pivot;
    // Place works the position out from the pivot, so the layout has to place this again.
    if (IsPlacedByLayout()) _parent->MarkLayoutDirty();
}

void UIRect::SetExtent(Vector2 extent) {
    if (_extent == extent) return;
    _extent = extent;
    MarkLayoutDirty();
}

// With anchor and pivot at the same point, the position is the distance between matching corners:
// top right with (-10, -10) lies 10 units inside both edges.
void UIRect::Pin(Vector2 anchor, Vector2 position) {
    SetAnchors(anchor, anchor);
    SetPivot(anchor);
    _position = position;
}

// A fitted axis would ignore the extent, so fitting goes off first. With insets of 10 left and 20
// right and a pivot of 0.5, the extent is -30 and the position 10 - 15 = -5. The current pivot
// enters the result, so set it beforehand.
void UIRect::Stretch(Insets insets) {
    SetAnchors(Anchor::BottomLeft, Anchor::TopRight);
    for (UIAxis axis : BothAxes) SetFit(axis, false);
    SetExtent({-insets.Total(UIAxis::Horizontal), -insets.Total(UIAxis::Vertical)});
    _position = Vector2{insets.left, insets.bottom} + velkor::Scale(_extent, _pivot);
}

bool UIRect::IsPlacedByLayout() const {
    return _parent && _parent->_layout && !_floating;
}

Vector2 UIRect::AnchorBoxSize() const {
    // Equal anchors span nothing, which also saves the climb through the parents' sizes.
    if (!_parent || _anchorMin == _anchorMax) return {};
    return velkor::Scale(_parent->Size(), _anchorMax - _anchorMin);
}

Vector2 UIRect::Size() const {
    if (IsPlacedByLayout()) return _laidOutSize;
    // Anchors from 0 to 1 in a parent 300 wide, with an extent of -20, give 280.
    const Vector2 anchored = AnchorBoxSize() + _extent;
    return {_sizing[0].fit ? _laidOutSize.x : anchored.x, _sizing[1].fit ? _laidOutSize.y : anchored.y};
}

void UIRect::SetLength(UIAxis axis, float length) {
    SetFit(axis, false);
    Vector2 extent = _extent;
    Along(extent, axis) = length - (IsPlacedByLayout() ? 0.0f : Along(AnchorBoxSize(), axis));
    // Where a layout supplies the size, this lets Size() show the new length before the next
    // layout. An unchanged extent keeps the length that the layout gave.
    if (extent != _extent) Along(_laidOutSize, axis) = length;
    SetExtent(extent);
}

void UIRect::SetSize(Vector2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

// The pivot is the local origin: a width of 100 with a pivot of 0.25 reaches from -25 to 75.
Rect UIRect::LocalRect() const {
    const Vector2 size = Size();
    return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

Affine2 UIRect::LocalToParent() const {
    Vector2 origin = _position + _shift;
    if (_parent) {
        // The pivot picks the point between the anchors. It is measured from the parent's pivot,
        // because that is the parent's own origin.
        const Vector2 anchor = _anchorMin + velkor::Scale(_anchorMax - _anchorMin, _pivot);
        origin += velkor::Scale(_parent->Size(), anchor - _parent->_pivot);
    }
    return Affine2::From(origin, _rotation, _scale);
}

Affine2 UIRect::LocalToWorld() const {
    return _parent ? _parent->LocalToWorld() * LocalToParent() : LocalToParent();
}

Vector2 UIRect::WorldCenter() const {
    return LocalToWorld().Point(velkor::Scale(Size(), Anchor::Center - _pivot));
}

void UIRect::SetWorldPosition(Vector2 point) {
    // Adds the difference to where the origin is now, in the parent's space, so anchors and shift
    // need not be undone.
    _position += (_parent ? _parent->WorldToLocal(point) : point) - LocalToParent().origin;
}

std::array<Vector2, 4> UIRect::WorldCorners() const {
    const Rect box = LocalRect();
    const Affine2 toWorld = LocalToWorld();
    return {toWorld.Point({box.x, box.y}), toWorld.Point({box.x, box.Max().y}),
            toWorld.Point({box.Max().x, box.Max().y}), toWorld.Point({box.Max().x, box.y})};
}

Rect UIRect::WorldBounds() const {
    return LocalToWorld().Bounds(LocalRect());
}

bool UIRect::ContainsWorldPoint(Vector2 point) const {
    const Affine2 toWorld = LocalToWorld();
    // A rectangle scaled to nothing has no inverse, so it is ruled out before the point is
    // converted.
    return toWorld.Determinant() != 0.0f && LocalRect().Contains(toWorld.InversePoint(point));
}

void UIRect::SetSizing(UIAxis axis, Sizing sizing) {
    if (GetSizing(axis) == sizing) return;
    _sizing[static_cast<int>(axis)] = sizing;
    MarkLayoutDirty();
}

void UIRect::SetFit(UIAxis axis, bool fit) {
    Sizing sizing = GetSizing(axis);
    sizing.fit = fit;
    SetSizing(axis, sizing);
}

void UIRect::SetFloating(bool floating) {
    if (_floating == floating) return;
    _floating = floating;
    // Not MarkLayoutDirty: once floating, this no longer counts as placed by the layout, and the
    // parent would not hear of it. MarkChildrenChanged tells it in both directions.
    _layoutDirty = true;
    if (_parent) _parent->MarkChildrenChanged();
}

float UIRect::PreferredLength(UIAxis axis) {
    const Sizing& sizing = GetSizing(axis);
    if (!sizing.fit) return Along(_extent, axis);
    const float content = _layout ? _layout->Measure(axis) : _graphic ? _graphic->Measure(axis) : 0.0f;
    // The minimum is applied last, so it wins if it exceeds the maximum.
    return std::max(sizing.min, std::min(content, sizing.max));
}

// The start counts from the parent's left or top edge. Since y points up, distances down are
// negative: start 10, length 40 and a pivot of 0.5 give y = -30, with the top edge at -10.
void UIRect::Place(UIAxis axis, float start, float length) {
    Along(_anchorMin, axis) = Along(_anchorMax, axis) = Along(Anchor::TopLeft, axis);
    Along(_laidOutSize, axis) = length;
    Along(_position, axis) =
        axis == UIAxis::Horizontal ? start + length * _pivot.x : -start - length * (1.0f - _pivot.y);
}

void UIRect::MarkLayoutDirty() {
    _layoutDirty = true;
    // An inactive child is not in the parent's list, so its changes do not disturb the layout.
    if (IsPlacedByLayout() && Owner().IsActive()) _parent->MarkLayoutDirty();
}

void UIRect::RebuildLayout() {
    LayOutAncestors();
    UpdateLayout();
}

void UIRect::LayOutAncestors() {
    if (!_parent) return;
    // Recursing first lays out from the root down, as each size may depend on the one above.
    _parent->LayOutAncestors();
    if (_parent->NeedsLayout()) _parent->LayOut();
}

bool UIRect::NeedsLayout() const {
    // The size can change without a mark, as when the parent of a stretched rectangle grows.
    return _layoutDirty || Size() != _settledSize;
}

int UIRect::UpdateLayout() {
    int count = NeedsLayout() ? LayOut() : 0;
    // By index: a Resized handler may change the children.
    for (size_t i = 0; i < ActiveChildren().size(); ++i) count += _children[i]->UpdateLayout();
    return count;
}

int UIRect::LayOut() {
    // Widths are final throughout the subtree before any height is asked for, because a wrapping
    // label's height depends on its width.
    for (UIAxis axis : BothAxes) Arrange(axis);
    return Settle();
}

void UIRect::Arrange(UIAxis axis) {
    _layoutDirty = false;
    // Comes before the children, whose places depend on this length. If a layout places this
    // rectangle, its Place has already set the length.
    if (GetSizing(axis).fit && !IsPlacedByLayout()) Along(_laidOutSize, axis) = PreferredLength(axis);
    if (_layout) _layout->Arrange(axis);
    for (UIRect* child : ActiveChildren()) child->Arrange(axis);
}

int UIRect::Settle() {
    int count = 1;
    for (size_t i = 0; i < ActiveChildren().size(); ++i) count += _children[i]->Settle();
    // Runs after both axes are done, so handlers see finished sizes. The new size is stored before
    // the event, and NeedsLayout already compares with it inside a handler.
    if (std::exchange(_settledSize, Size()) != Size()) Resized.Raise();
    return count;
}

}  // namespace velkor
