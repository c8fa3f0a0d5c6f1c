#include "progression/ftue/tutorial_hand.h"

#include <cmath>

#include "engine/animation/ease.h"
#include "engine/canvas/ui_group.h"
#include "engine/input/screen.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr float HandSize = 120.0f;
/// Of the hand picture, from its lower left: the tip of the finger, which is what reaches the target.
constexpr Vector2 FingerTip{0.34f, 0.92f};
/// The hand stays transparent for this long of its flight, and then fades in.
constexpr float TransparentSeconds = 1.0f;
constexpr float PressesPerSecond = 1.25f;
constexpr float PressedScale = 0.86f;
/// How far into its target the finger reaches past the edge that it comes over, as a part of the way from
/// that edge to the centre: the hand's body stays outside what it points at, and its labels stay readable.
constexpr float FingerDepth = 0.05f;
/// A target whose centre is closer than this part of the screen's height to the middle is pointed at from
/// its right: the way from the middle says little there, and would lay the hand across a popup's text or a
/// label along the target's edge.
constexpr float NearMiddle = 0.25f;

}  // namespace

void BuildTutorialHandView(TutorialHandView& view) {
    using namespace theme;
    Compose(view, Area(Icon("icons/hand", HandSize).Named("Hand").Opacity(0.0f).Into(view._handRect))
                      .Fill()
                      .OnLayer(SortLayer::Tutorial + 1));
    view._handRect->SetFloating(true);
    view._handRect->Pin({0.5f, 0.0f}, {0.0f, HandSize});
    view._handRect->SetPivot(FingerTip);
    view._handRect->catchesPointer = false;
    view._canvasGroup = &UIGroup::Of(view._handRect->Owner());
    view._canvasGroup->blocksPointer = false;
}

float TutorialHandView::Alpha() const {
    return _canvasGroup->Alpha();
}

Vector2 TutorialHandView::TargetCentre(const UIRect& target) {
    const auto corners = target.WorldCorners();
    return (corners[0] + corners[2]) * 0.5f;
}

Vector2 TutorialHandView::Approach(const UIRect& target) const {
    const Vector2 away = TargetCentre(target) - _screenCenter;
    if (away.Length() < NearMiddle * Service<Screen>().Size().y) return {-1.0f, 0.0f};
    return away.Normalized();
}

Vector2 TutorialHandView::PressPoint(const UIRect& target) const {
    const Vector2 centre = TargetCentre(target);
    const Vector2 direction = Approach(target);
    const Vector2 half = target.WorldBounds().Size() * 0.5f;
    // The edge that the way in crosses; the finger rests just inside its midpoint, which labels in the
    // corners leave free.
    const float alongX = std::abs(direction.x) > 1e-4f ? half.x / std::abs(direction.x) : Infinity;
    const float alongY = std::abs(direction.y) > 1e-4f ? half.y / std::abs(direction.y) : Infinity;
    if (alongX < alongY)
        return {centre.x - std::copysign(half.x * (1.0f - FingerDepth), direction.x), centre.y};
    return {centre.x, centre.y - std::copysign(half.y * (1.0f - FingerDepth), direction.y)};
}

float TutorialHandView::AngleTowards(const UIRect& target) const {
    return SignedAngle({0.0f, 1.0f}, Approach(target));
}

void TutorialHandView::GoToPosition(UIRect& target) {
    SetVisible(true);
    _screenCenter = {std::floor(Service<Screen>().Size().x / 2), std::floor(Service<Screen>().Size().y / 2)};
    _target = &target;
    _canvasGroup->SetAlpha(0.0f);
    _pressDown = false;
    _handRect->SetScale(1.0f);
    _startPosition = _handRect->WorldPosition();
    _startRotation = _handRect->Rotation();
    _timer = 0.0f;
}

void TutorialHandView::OnUpdate() {
    if (!_target || !_target->Owner().IsActiveInHierarchy()) {
        _canvasGroup->SetAlpha(0.0f);
        return;
    }
    const Vector2 press = PressPoint(*_target);
    if (!_pressDown) {
        _canvasGroup->SetAlpha(Clamp01((_timer - TransparentSeconds) / (FlightSeconds - TransparentSeconds)));
        const float angle = AngleTowards(*_target);
        _timer += Time::Delta();
        _handRect->SetWorldPosition(
            Lerp(_startPosition, press, Eased(Ease::InOutSine, Clamp01(_timer / FlightSeconds))));
        // The turn is over halfway through the flight.
        _handRect->SetRotation(
            Lerp(_startRotation, angle, Eased(Ease::InOutSine, Clamp01(2 * _timer / FlightSeconds))));
        _pressDown = _timer >= FlightSeconds;
        if (_pressDown) _timer = 0.0f;
        return;
    }
    // Pressing, while following a target that moves.
    _canvasGroup->SetAlpha(1.0f);
    _timer += Time::Delta();
    _handRect->SetWorldPosition(press);
    const float depth = 0.5f - 0.5f * std::cos(_timer * PressesPerSecond * 2.0f * 3.14159265f);
    _handRect->SetScale(Lerp(1.0f, PressedScale, depth));
}

void TutorialHandController::GoToPosition(UIRect& target) {
    if (!IsPresenting()) Present(false);
    GetView().GetRect().BringToFront();
    GetView().GoToPosition(target);
}

void TutorialHandController::Hide() {
    GetView().StopAnimation();
    GetView().SetVisible(false);
}

void TutorialHandController::Dismiss() {
    GetView().StopAnimation();
    ViewControllerBase::Dismiss();
}

}  // namespace velkor
