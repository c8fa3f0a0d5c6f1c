#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/tween.h"
#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/theme.h"

namespace velkor {

struct MatchRewardAnimationModel {
    Ref<UIRect> Source;  ///< none: the tokens burst from the middle of the overlay
    Ref<UIRect> Target;
    int Amount = 0;
    std::string Sprite;
};

/// Tokens that burst out around a source and fly one by one into a counter, to show a gain.
class MatchRewardAnimationView final : public AView<MatchRewardAnimationModel> {
public:
    void Setup(const MatchRewardAnimationModel& model) override { _model = model; }
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    /// Once, at the first token's arrival.
    Event<> OnFirstTrophyArrival;
    /// When the last token has arrived.
    Event<> OnFinished;

    std::vector<Ref<Picture>> _rewardTokens;  ///< all off at rest; as many tokens fly at most
    Ref<Graphic> _glowImg;
    float _animTime = 1.0f;            ///< s of one token's flight
    float _spawnAnimTime = 0.5f;       ///< s of a burst to the edge of the circle
    float _maxSpawnDelayTime = 0.5f;   ///< s
    float _maxFlightDelayTime = 0.5f;  ///< s
    float _maxRotationAngle = 8.0f;    ///< degrees

private:
    Routine AnimateTokens();
    Routine Fly(Ref<Picture> token, Vector2 target);
    void PlayGlow(Vector2 centre, float radius);
    void Arrived(Picture& token);

    MatchRewardAnimationModel _model;
    Tween _glowIntro, _glowEnd;
};

void BuildMatchRewardAnimationView(MatchRewardAnimationView& view);

/// Shows one animation, then dismisses itself and gives its view back.
class MatchRewardAnimationViewController final : public AViewController<MatchRewardAnimationView> {
public:
    MatchRewardAnimationViewController(UIContext& uiContext, Ref<UIRect> source, Ref<UIRect> target,
                                       int amount, std::string sprite, std::function<void()> onFinished);

    void Setup(Ref<UIRect> source, Ref<UIRect> target, int amount, std::string sprite,
               std::function<void()> onFinished);
    void Present(bool wasOnScreen) override;

    Event<> OnFirstTrophyArrival;

private:
    void RegisterViewEvents() override;
    void Finished();

    std::function<void()> _onFinished;
    Subscription _firstArrival;
};

}  // namespace velkor
