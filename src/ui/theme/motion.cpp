#include "ui/theme/motion.h"

#include "engine/canvas/controls/button.h"
#include "engine/canvas/ui_group.h"
#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"

namespace velkor::theme {
namespace {

constexpr float PulseDepth = 0.04f;
constexpr double PulseRate = 5.0;  // rad/s
constexpr float PressedScale = 0.96f;
constexpr float PressSeconds = 0.08f;

}  // namespace

// The group that it fades is made with it, so that an object first shown in the middle of a race, as a
// pooled text of the HUD is, takes no storage then.
void Entrance::OnCreate() {
    UIGroup::Of(Owner());
}

void Entrance::OnEnable() {
    Show(0.0f);
    _tween = Tween::Over(this, Seconds, [this](float t) { Show(t); })
                 .SetEase(Ease::Linear)
                 .SetDelay(_delay)
                 .SetUnscaled();
}

void Entrance::Show(float progress) {
    const float eased = Eased(Ease::OutCubic, progress);
    UIGroup::Of(Owner()).SetAlpha(eased);
    if (_from != Vector2::Zero) GetRect().SetShift(_from * (1.0f - eased));
    if (_scale != 1.0f) GetRect().SetScale(LerpUnclamped(_scale, 1.0f, Eased(Ease::OutBack, progress)));
}

void Pulse::OnUpdate() {
    GetRect().SetScale(1.0f + PulseDepth * static_cast<float>(std::sin(Time::RealNow() * PulseRate)));
}

void Spin::OnUpdate() {
    GetRect().SetRotation(Repeat(GetRect().Rotation() - _speed * Time::UnscaledDelta(), 360.0f));
}

void PressSpring::OnCreate() {
    Owner().GetComponent<Button>()->StateChanged.Connect([this](ButtonState state) {
        const bool isPressed = state == ButtonState::Pressed;
        if (std::exchange(_isPressed, isPressed) == isPressed) return;
        _tween.Kill();
        _tween = ScaleTo(GetRect(), isPressed ? PressedScale : 1.0f, PressSeconds).SetUnscaled();
    });
}

void RaiseOnShow::OnHierarchyChanged() {
    if (!std::exchange(_wasShown, Owner().IsActive()) && _wasShown) GetRect().BringToFront();
}

}  // namespace velkor::theme
