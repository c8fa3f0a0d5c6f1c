/*
 * Turns taps, wheel notches and drags into one normalized target, towards which the late update
 * moves the offset. A tap or a notch sets the target at once. The end of a drag only raises a
 * flag, and the late update picks the element when the row has slowed down. A second flag holds
 * the glide back from the moment a drag becomes possible.
 */
#include "ui/widgets/layout/snap_scroll.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/controls/button.h"
#include "engine/scene/time.h"

namespace velkor {
namespace {

/// Of `minVelocityToSnap`: a slower release is no fling.
constexpr float FlingShare = 0.25f;

}  // namespace

float SnapScroll::GfxScaler::ScaleAt(float distance) const {
    return distance >= threshHold ? smallScale : ExponentialyInterpolate(distance);
}

// The share is squared, so the size falls slowly near the middle: with the defaults, a distance of
// 150 gives 1.0 - 0.2 * 0.25 = 0.95.
float SnapScroll::GfxScaler::ExponentialyInterpolate(float distance) const {
    const float share = distance / threshHold;
    return Lerp(bigScale, smallScale, share * share);
}

void SnapScroll::OnStart() {
    for (int index = 0; UIRect * element : Content()->ActiveChildren()) {
        auto* button = element->Owner().GetComponent<Button>();
        if (!button) button = &element->Owner().AddComponent<Button>();
        _taps += button->Clicked.Subscribe([this, tapped = index++] { SnapToTarget(tapped, false); });
    }
}

void SnapScroll::SnapToTarget(int index, bool instant) {
    GetRect().RebuildLayout();
    _canSnap = true;
    _shouldSnapToClosest = false;
    _snapTarget = GetElementPositionAtIndex(index);
    if (!instant) return;
    SetNormalizedPosition({_snapTarget, 1.0f});
    UpdateGfxScale();
}

void SnapScroll::OnDragPossible(const PointerEvent& event) {
    ScrollView::OnDragPossible(event);
    _canSnap = false;
}

void SnapScroll::OnDragEnd(const PointerEvent& event) {
    ScrollView::OnDragEnd(event);
    _shouldSnapToClosest = true;
    _canSnap = true;
}

void SnapScroll::OnWheel(float notches) {
    const int next = _selectedElement + (notches < 0.0f ? 1 : -1);
    if (next >= 0 && next < std::ssize(Content()->ActiveChildren())) SnapToTarget(next, false);
}

void SnapScroll::OnLateUpdate() {
    ScrollView::OnLateUpdate();
    UpdateGfxScale();
    if (!_canSnap || IsDragging() || std::abs(Velocity().x) > minVelocityToSnap) return;
    if (std::exchange(_shouldSnapToClosest, false)) {
        // Comes before the stop, because the choice still reads the velocity.
        _snapTarget = GetClosestElementPosition();
        StopMovement();
    }
    // Covers a share of the remaining way, about a sixth per frame at 60 frames a second and a
    // speed of 10, so the glide slows as it arrives.
    SetOffset(Lerp(Offset(), _snapTarget * MaxOffset(), Time::Delta() * snapSpeed));
}

// 0 is the middle of the first element and 1 that of the last: middles at 220, 660 and 1100 give
// 0, 0.5 and 1. This agrees with the scroll position when padding lets both end elements reach the
// middle of the view.
std::vector<float> SnapScroll::GetChildNormalizedPositions() const {
    std::vector<float> positions;
    const auto elements = Content()->ActiveChildren();
    const auto middleOf = [this](const UIRect* element) {
        return Content()->WorldToLocal(element->WorldCenter()).x;
    };
    for (const UIRect* element : elements)
        positions.push_back(
            InverseLerp(middleOf(elements.front()), middleOf(elements.back()), middleOf(element)));
    return positions;
}

float SnapScroll::GetElementPositionAtIndex(int index) {
    const std::vector<float> positions = GetChildNormalizedPositions();
    if (index < 0 || index >= std::ssize(positions)) return 0.0f;
    Select(index);
    return positions[index];
}

int SnapScroll::GetClosestChild(std::span<const float> positions) const {
    const auto closest = std::ranges::min_element(
        positions, {}, [now = NormalizedPosition().x](float position) { return std::abs(position - now); });
    return static_cast<int>(closest - positions.begin());
}

float SnapScroll::GetClosestElementPosition() {
    const std::vector<float> positions = GetChildNormalizedPositions();
    if (positions.empty()) {
        Select(0);
        return 0.0f;
    }
    const int closest = GetClosestChild(positions);
    const int flung = closest + GetOffsetBasedOnVelocity(positions[closest]);
    return GetElementPositionAtIndex(std::clamp(flung, 0, static_cast<int>(positions.size()) - 1));
}

// Leans to the neighbour when the nearest element lies behind the motion: at 0.4 with the nearest
// at 0.5, a velocity of 200 gives -1. The late update waits for the speed to drop to
// `minVelocityToSnap`, so with 500 a fling is anything above 125 and up to 500.
int SnapScroll::GetOffsetBasedOnVelocity(float closestPosition) const {
    const float velocity = Velocity().x;
    if (std::abs(velocity) <= minVelocityToSnap * FlingShare) return 0;
    if (velocity > 0.0f) return closestPosition > NormalizedPosition().x ? -1 : 0;
    return closestPosition < NormalizedPosition().x ? 1 : 0;
}

void SnapScroll::Select(int index) {
    // The field changes first, so a listener that asks for `SelectedElement` gets the new index.
    const int old = std::exchange(_selectedElement, index);
    if (old != index) SelectedElementChanged(old, index);
}

void SnapScroll::UpdateGfxScale() {
    if (!scaler) return;
    const UIRect& view = GetRect();
    for (UIRect* element : Content()->ActiveChildren()) {
        if (element->ActiveChildren().empty()) continue;
        const float distance =
            std::abs(view.WorldToLocal(element->WorldCenter()).x - view.LocalRect().Center().x);
        element->ActiveChildren().front()->SetScale(scaler->ScaleAt(distance));
    }
}

}  // namespace velkor
