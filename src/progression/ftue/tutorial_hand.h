#pragma once

#include "engine/core/ref.h"
#include "progression/ftue/tutorial_gadgets.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class UIGroup;

struct TutorialHandModel {};

/// The hand: it flies to its target, turning to point away from the middle of the screen, and presses it.
class TutorialHandView final : public AView<TutorialHandModel> {
public:
    static constexpr float FlightSeconds = 1.2f;

    void Setup(const TutorialHandModel&) override {}
    /// Hidden until the first flight.
    void Present(bool) override { SetVisible(false); }
    void OnUpdate() override;

    void GoToPosition(UIRect& target);
    void StopAnimation() { _target = nullptr; }
    /// The hand's opacity, 0 to 1.
    float Alpha() const;

    Ref<UIRect> _handRect;
    Ref<UIGroup> _canvasGroup;

private:
    /// Halfway between its first and third world corners.
    static Vector2 TargetCentre(const UIRect& target);
    /// The way the finger points: away from the middle of the screen, or left for a target near it.
    Vector2 Approach(const UIRect& target) const;
    /// Where the finger rests: just inside the target's edge that the hand comes over, at its midpoint.
    Vector2 PressPoint(const UIRect& target) const;
    /// Degrees from straight up to `Approach`.
    float AngleTowards(const UIRect& target) const;

    Ref<UIRect> _target;  ///< empty once its screen has gone
    Vector2 _screenCenter;
    Vector2 _startPosition;
    float _startRotation = 0.0f;
    float _timer = 0.0f;
    bool _pressDown = false;  ///< arrived, and pressing
};

void BuildTutorialHandView(TutorialHandView& view);

class TutorialHandController final : public AViewController<TutorialHandView>,
                                     public ITutorialHandController {
public:
    explicit TutorialHandController(UIContext& uiContext) : AViewController(uiContext) {}

    void Setup() { _view->Setup({}); }
    void GoToPosition(UIRect& target) override;
    void Hide() override;
    void Dismiss() override;
};

}  // namespace velkor
