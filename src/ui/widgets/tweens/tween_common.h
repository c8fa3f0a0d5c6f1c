#pragma once

#include "engine/animation/tween.h"
#include "engine/canvas/ui_component.h"

namespace velkor {

/// Animates one property of its object with settings from the template.
class TweenCommon : public UIComponent {
public:
    struct BasicTweenInfo {
        float duration = 1.0f;    ///< s, of one pass
        float startDelay = 0.0f;  ///< s
        Curve animationCurve;     ///< the easing while `easeType` is unset
        Ease easeType = Ease::Unset;
        LoopType loopType = LoopType::Restart;
        int numberOfLoops = 1;  ///< or `Tween::Forever`
        bool autoKill = false;
    };

    /// Sets the start value and lets the tween play. One that is under way goes on, and one that has
    /// completed plays again with the settings that it was built from.
    void Play();
    /// Back to the start; the next `Play` builds a tween from the settings as they are then.
    void RewindKill();

    Event<> OnCompleted;
    bool playOnEnable = true;

protected:
    explicit TweenCommon(bool playsOnEnable) : playOnEnable(playsOnEnable) {}

    virtual void SetupGraphic() {}
    /// Empty when there is nothing to animate.
    virtual Tween CreateTween() = 0;
    static Tween SetTweenParams(Tween tween, const BasicTweenInfo& info);
    /// Drops the tween, and leaves the property where it is.
    void Kill() { std::exchange(_tween, {}).Kill(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { Kill(); }

private:
    Tween _tween;
};

/// A tween component whose settings give a start and an end value.
template <class Value>
class TweenBetween : public TweenCommon {
public:
    TweenBetween(Value start, Value end, BasicTweenInfo info, bool playsOnEnable = true)
        : TweenCommon(playsOnEnable), start(start), end(end), info(std::move(info)) {}

    Value start;
    Value end;
    BasicTweenInfo info;
};

/// Fades the object's graphic, or else its group.
class TweenAlpha final : public TweenBetween<float> {
public:
    using TweenBetween::TweenBetween;

private:
    void SetupGraphic() override;
    Tween CreateTween() override;
};

/// Moves a floating rectangle.
class TweenPosition final : public TweenBetween<Vector2> {
public:
    using TweenBetween::TweenBetween;

private:
    void SetupGraphic() override { GetRect().SetPosition(start); }
    Tween CreateTween() override;
};

/// Turns from `start` by a further `end` degrees, counter-clockwise.
class TweenRotation final : public TweenBetween<float> {
public:
    using TweenBetween::TweenBetween;

private:
    void SetupGraphic() override { GetRect().SetRotation(start); }
    Tween CreateTween() override;
};

/// Scales a rectangle about its pivot.
class TweenScale final : public TweenBetween<Vector2> {
public:
    using TweenBetween::TweenBetween;

private:
    void SetupGraphic() override { GetRect().SetScale(start); }
    Tween CreateTween() override;
};

}  // namespace velkor
