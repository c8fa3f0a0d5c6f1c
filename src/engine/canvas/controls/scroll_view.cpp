/*
 * Moves a content rectangle along one axis behind a clipping view. Pointer and wheel events set a
 * grip, an offset or a wheel target, and OnLateUpdate then runs one of three motions: it measures
 * the finger's speed, glides to the wheel target, or coasts and springs back. The offset is read
 * back from the content's position rather than stored, and the speed measured during a drag is
 * what Coast continues after it.
 */
#include "engine/canvas/controls/scroll_view.h"

#include "engine/scene/time.h"

namespace velkor {
namespace {

constexpr float SpeedLeftAfterASecond = 0.135f;
constexpr float RestingSpeed = 1.0f;  // units/s
constexpr float SpringSeconds = 0.1f;
constexpr float SpeedResponse = 14.0f;  // 1/s; how quickly the fling's speed follows the finger's
constexpr float WheelStep = 140.0f;     // units a notch
constexpr float WheelResponse = 18.0f;  // 1/s
constexpr float WheelGive = 0.5f;       // of the stretch that a finger would pull out of the same travel
constexpr float Stretchiness = 0.55f;
constexpr float CloseEnough = 0.1f;  // units

/// How far the content follows a finger that has pulled it `pull` beyond its end.
float Stretched(float pull, float viewLength) {
    // The result keeps the sign of the pull and stays short of the view's length: in a view 400
    // long, a pull of 100 gives 100 * 0.55 * 400 / (55 + 400), about 48. The lower bound of 1
    // keeps the divisor above zero in a view without length.
    return pull * Stretchiness * viewLength / (std::abs(pull) * Stretchiness + std::max(viewLength, 1.0f));
}

}  // namespace

void ScrollView::OnCreate() {
    PointerHandler::OnCreate();
    GetRect().clipsChildren = true;
}

void ScrollView::OnDisable() {
    // TakesDrag refuses while a grip is held, so one left here would block dragging once the view
    // is enabled again.
    _grip.reset();
    StopMovement();
}

void ScrollView::SetContent(UIRect& content) {
    const bool vertical = _axis == UIAxis::Vertical;
    _content = content;
    content.Pin(Anchor::TopLeft);
    content.SetAnchors(vertical ? Anchor::TopLeft : Anchor::BottomLeft,
                       vertical ? Anchor::TopRight : Anchor::TopLeft);
    content.SetFit(vertical ? UIAxis::Horizontal : UIAxis::Vertical, false);
    content.SetFloating(true);
}

float ScrollView::Offset() const {
    if (!_content) return 0.0f;
    return _axis == UIAxis::Vertical ? _content->Position().y : -_content->Position().x;
}

float ScrollView::MaxOffset() const {
    return _content ? std::max(0.0f, Along(_content->Size() - GetRect().Size(), _axis)) : 0.0f;
}

void ScrollView::SetOffset(float offset) {
    if (_content)
        _content->SetPosition(_axis == UIAxis::Vertical ? Vector2{0.0f, offset} : Vector2{-offset, 0.0f});
}

Vector2 ScrollView::NormalizedPosition() const {
    // Content that fits has no range to divide by, and reads as being at its top or left end.
    const float share = MaxOffset() > 0.0f ? Offset() / MaxOffset() : 0.0f;
    return _axis == UIAxis::Vertical ? Vector2{0.0f, 1.0f - share} : Vector2{share, 1.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    // MaxOffset depends on the sizes of the content and the view, so the layout is brought up to
    // date before it is read.
    GetRect().RebuildLayout();
    StopMovement();
    SetOffset((_axis == UIAxis::Vertical ? 1.0f - position.y : position.x) * MaxOffset());
}

Vector2 ScrollView::Velocity() const {
    return _axis == UIAxis::Vertical ? Vector2{0.0f, _speed} : Vector2{-_speed, 0.0f};
}

void ScrollView::StopMovement() {
    _speed = 0.0f;
    _wheelTarget.reset();
}

bool ScrollView::TakesDrag(Vector2 direction) const {
    // An exact diagonal counts as horizontal. A second finger is refused below while the first one
    // holds the grip.
    const bool vertical = std::abs(direction.y) > std::abs(direction.x);
    return IsInteractable() && !_grip && MaxOffset() > 0.0f && vertical == (_axis == UIAxis::Vertical);
}

float ScrollView::PointerOffset(Vector2 position) const {
    const Vector2 local = GetRect().WorldToLocal(position);
    return _axis == UIAxis::Vertical ? local.y : -local.x;
}

void ScrollView::OnDragBegin(const PointerEvent& event) {
    // With the offset at 50 and the pointer at -200 the grip is 250; moving the pointer to -170
    // then gives 80, so the content stays under the finger.
    _grip = Offset() - PointerOffset(event.position);
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!_grip) return;
    const float pulled = *_grip + PointerOffset(event.position);
    const float inside = Clamp(pulled, 0.0f, MaxOffset());
    SetOffset(inside + Stretched(pulled - inside, Along(GetRect().Size(), _axis)));
}

void ScrollView::OnWheel(float notches) {
    if (_grip) return;
    // Ends a fling, which Coast would otherwise resume after the glide.
    _speed = 0.0f;
    // Turned against an end, the content gives way as it does under a finger, and the spring brings it back.
    const float pulled = _wheelTarget.value_or(Offset()) - notches * WheelStep;
    const float inside = Clamp(pulled, 0.0f, MaxOffset());
    // Each notch builds on the target, not on the offset reached so far, so quick turns add up.
    // One notch up from offset 0 in a view 400 long pulls to -140, which stretches to about -65
    // and is halved to about -32.
    _wheelTarget = inside + Stretched(pulled - inside, Along(GetRect().Size(), _axis)) * WheelGive;
}

void ScrollView::OnLateUpdate() {
    const float seconds = Time::UnscaledDelta();
    if (!_content || seconds <= 0.0f) return;
    // The content may have grown in this frame, and an offset into its new part must not spring back.
    if (Offset() > MaxOffset()) GetRect().RebuildLayout();

    if (_grip) {
        // Needs the offset of the previous frame, so it has to run before _lastOffset is replaced
        // below. At 60 frames a second the weight is 14 / 60, about 0.23, so one uneven frame does
        // not decide the fling.
        _speed = Lerp(_speed, (Offset() - _lastOffset) / seconds, seconds * SpeedResponse);
    } else if (_wheelTarget) {
        // A target past an end is only a bump: the spring takes over halfway out, as the glide slows down.
        const float left = std::abs(*_wheelTarget - Offset());
        const float past = std::abs(*_wheelTarget - Clamp(*_wheelTarget, 0.0f, MaxOffset()));
        const bool arrived = left < CloseEnough;
        SetOffset(Lerp(Offset(), *_wheelTarget, arrived ? 1.0f : seconds * WheelResponse));
        // For a target of -32 the glide ends once the offset is beyond -16, and from the next
        // frame Coast springs back, starting from the zero speed that OnWheel set.
        if (arrived || (past > 0.0f && left < past * 0.5f)) _wheelTarget.reset();
    } else {
        Coast(seconds);
    }
    PlaceIndicator();
    if (std::exchange(_lastOffset, Offset()) != Offset()) Scrolled.Raise(NormalizedPosition());
}

void ScrollView::Coast(float seconds) {
    const float inside = Clamp(Offset(), 0.0f, MaxOffset());
    if (Offset() != inside) {
        // A fling that has run past the end brings its speed into the spring, so the turn is
        // smooth.
        const float offset = SmoothDamp(Offset(), inside, _speed, SpringSeconds, seconds);
        const bool arrived = std::abs(offset - inside) < CloseEnough;
        if (arrived) _speed = 0.0f;
        return SetOffset(arrived ? inside : offset);
    }
    // The power makes the slowdown independent of the frame rate: 1000 units/s becomes 135 after
    // one second, in however many steps.
    _speed = std::abs(_speed) < RestingSpeed ? 0.0f : _speed * std::pow(SpeedLeftAfterASecond, seconds);
    // Left unclamped on purpose of the spring: a step past an end is what sends the next frame
    // into the branch above.
    SetOffset(Offset() + _speed * seconds);
}

void ScrollView::PlaceIndicator() {
    if (!_indicator) return;
    _indicator->Owner().SetActive(MaxOffset() > CloseEnough);
    // Relies on OnLateUpdate having checked that there is content.
    const float length = std::max(1.0f, Along(_content->Size(), _axis));
    const float start = Clamp01(Offset() / length);
    const float end = Clamp01((Offset() + Along(GetRect().Size(), _axis)) / length);
    // Anchors run upwards while the offset runs down from the top, so the ends swap. Content 1000
    // long in a view of 400 at offset 100 gives start 0.1 and end 0.5, hence anchors from 0.5 to
    // 0.9.
    if (_axis == UIAxis::Vertical) return _indicator->SetAnchors({1.0f, 1.0f - end}, {1.0f, 1.0f - start});
    _indicator->SetAnchors({start, 0.0f}, {end, 0.0f});
}

}  // namespace velkor
