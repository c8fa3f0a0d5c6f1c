/*
 * Plays the effect of a gain: a glow, a burst of pooled tokens around a source, and their flight
 * into a counter. The controller's Present keeps the controller alive and leads to the view's
 * Present, which starts the glow and the AnimateTokens routine. That routine waits for the burst
 * to end and starts one Fly routine per token, each ending in Arrived. The last arrival raises
 * OnFinished, on which the controller dismisses itself and then calls the caller's callback. A
 * token's active flag doubles as the record that it is still under way.
 */
#include "screens/home/match_reward_animation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/canvas/ui_motions.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "engine/scene/world.h"
#include "screens/game/view_controller_factory.h"

namespace velkor {
namespace {

// Limits the tokens on screen, not the gain: an amount of 250 still shows 10.
constexpr int PoolSize = 10;
constexpr float TokenSize = 72.0f;
constexpr float StartScale = 0.1f;
constexpr float MinBurstScale = 0.25f;
constexpr float SourcelessRadius = 256.0f;
constexpr float ArrivalDistance = 0.3f;  ///< world units
constexpr float GlowSeconds = 0.3f;

// The square root spreads the points evenly over the area instead of crowding the middle. A random
// value of 0.25 gives a length of 0.5, and the circle of half the radius does hold a quarter of
// the area.
Vector2 RandomInsideUnitCircle(Random& random) {
    const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float length = std::sqrt(random.Value());
    return {length * std::cos(angle), length * std::sin(angle)};
}

// The mean of the corners is the middle wherever the pivot lies.
Vector2 Centre(const UIRect& rect) {
    const auto corners = rect.WorldCorners();
    return (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
}

}  // namespace

void MatchRewardAnimationView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    const UIRect& source = _model.Source ? *_model.Source : GetRect();
    // 0.7071068 is half the square root of 2, so the circle passes through the corners of a square
    // source: a width of 100 gives a radius of 70.7. AnimateTokens repeats this formula, and the
    // two must agree for the glow to fit the burst.
    const float radius = _model.Source ? 0.7071068f * _model.Source->Width() : SourcelessRadius;
    PlayGlow(Centre(source), radius);
    StartRoutine(AnimateTokens());
}

// May come in mid-flight, so tweens and routines are stopped before the tokens are switched off. A
// token left on would count as flying in Arrived and hold back OnFinished the next time.
void MatchRewardAnimationView::Dismiss() {
    Tween::KillAll(*this);
    StopAllRoutines();
    for (const auto& token : _rewardTokens) {
        Tween::KillAll(token->GetRect());
        token->Owner().SetActive(false);
    }
    AView::Dismiss();
}

void MatchRewardAnimationView::PlayGlow(Vector2 centre, float radius) {
    UIRect& glow = _glowImg->GetRect();
    // Twice the diameter of the burst, so the glow reaches beyond the tokens.
    glow.SetSize(Vector2::One * (4.0f * radius));
    glow.SetWorldPosition(centre);
    // Made transparent before it is switched on, so it doesn't flash at an earlier alpha.
    _glowImg->SetAlpha(0.0f);
    _glowImg->Owner().SetActive(true);
    _glowIntro = FadeTo(*_glowImg, 1.0f, GlowSeconds).OnComplete([this] {
        _glowEnd =
            FadeTo(*_glowImg, 0.0f, GlowSeconds).OnComplete([this] { _glowImg->Owner().SetActive(false); });
    });
}

Routine MatchRewardAnimationView::AnimateTokens() {
    co_await EndOfFrame();
    if (!_model.Target) co_return;
    Random& random = Service<Random>();
    const UIRect& source = _model.Source ? *_model.Source : GetRect();
    const Vector2 centre = Centre(source);
    const float burstRadius = _model.Source ? 0.7071068f * _model.Source->Width() : SourcelessRadius;
    const int pool = static_cast<int>(_rewardTokens.size());
    // Keeps the index inside the pool; a negative amount gives no tokens.
    const int count = std::clamp(_model.Amount, 0, pool);
    // Small gains burst in a smaller circle: 3 tokens of 10 with a burst radius of 256 give 76.8.
    // The test for an empty pool avoids a division by zero.
    const float radius =
        pool == 0 ? 0.0f : static_cast<float>(count) / static_cast<float>(pool) * burstRadius;
    float longest = 0.0f;
    for (int i = 0; i < count; ++i) {
        Picture& token = *_rewardTokens[i];
        UIRect& rect = token.GetRect();
        token.Owner().SetActive(true);
        token.SetSprite(_model.Sprite);
        // Pooled tokens keep the pose of their last flight, so position, scale and rotation are
        // all reset.
        rect.SetWorldPosition(centre);
        rect.SetScale(StartScale);
        rect.SetRotation(0.0f);
        const Vector2 offset = RandomInsideUnitCircle(random) * radius;
        // Time grows with distance, so the tokens share one average speed: one landing halfway out
        // takes half of _spawnAnimTime, 0.25 s by default.
        const float burst = radius > 0.0f ? offset.Length() / radius * _spawnAnimTime : 0.0f;
        const float delay = random.Range(0.0f, _maxSpawnDelayTime);
        MoveTo(rect, rect.Position() + offset, burst).SetDelay(delay);
        ScaleTo(rect, random.Range(MinBurstScale, 1.0f), burst).SetDelay(delay);
        // The turn lasts three times as long as the burst and can run on into the flight, since
        // longest leaves it out.
        RotateTo(rect, random.Range(-_maxRotationAngle, _maxRotationAngle), 3.0f * burst).SetDelay(delay);
        longest = std::max(longest, burst + delay);
    }
    // The flights start together once the slowest token has landed, after 1 s at most with the
    // default times.
    co_await Seconds(longest);
    // The counter that they fly to goes when its screen does, which may be first.
    if (!_model.Target) {
        for (int i = 0; i < count; ++i) _rewardTokens[i]->Owner().SetActive(false);
        co_return;
    }
    // Corners 0 and 2 lie opposite each other, so their midpoint is the middle of the target. It
    // is read once, and from here on the flights no longer need the target to exist.
    const auto targetCorners = _model.Target->WorldCorners();
    const Vector2 target = (targetCorners[0] + targetCorners[2]) * 0.5f;
    for (int i = 0; i < count; ++i) StartRoutine(Fly(_rewardTokens[i], target));
}

// The parameters are taken by value because the routine outlives the call that starts it.
Routine MatchRewardAnimationView::Fly(Ref<Picture> token, Vector2 target) {
    UIRect& rect = token->GetRect();
    const Vector2 start = rect.WorldPosition();
    co_await Seconds(Service<Random>().Range(0.0f, _maxFlightDelayTime));
    float timer = 0.0f;
    while (true) {
        timer += Time::Delta();
        // Capped at 1, where the token sits exactly on the target, so the distance test below is
        // met by then. It is usually met sooner: over 10 units the last 0.3 are reached at about
        // 0.89 of _animTime.
        const float t = Eased(Ease::InOutSine, std::min(timer / _animTime, 1.0f));
        rect.SetWorldPosition(start + (target - start) * t);
        if ((rect.WorldPosition() - target).Length() < ArrivalDistance) break;
        co_await EndOfFrame();
    }
    Arrived(*token);
}

void MatchRewardAnimationView::Arrived(Picture& token) {
    // Switched off before the check below, or the token would count itself as still flying.
    token.Owner().SetActive(false);
    // Moving the subscribers out leaves none for later tokens, which is what makes the event fire
    // once.
    const Event<> firstArrival = std::move(OnFirstTrophyArrival);
    firstArrival();
    // Tokens still waiting out their flight delay are active too, so they count as flying.
    const bool anyFlying = std::ranges::any_of(
        _rewardTokens, [](const Ref<Picture>& other) { return other->Owner().IsActive(); });
    if (!anyFlying) OnFinished();
}

void BuildMatchRewardAnimationView(MatchRewardAnimationView& view) {
    using namespace theme;
    // The glow is added before the tokens, which places it behind them.
    Node area = Area(Glow(Colors::SoftCurrency, 128.0f).Hidden().Into(view._glowImg));
    for (int i = 0; i < PoolSize; ++i)
        area.Add(Icon("icons/trophy", TokenSize).Hidden().Into(view._rewardTokens));
    FullScreen(view, SortLayer::PopUp - 1, Area(), {area.Fill()});
}

auto ViewControllerFactory::CreateRewardAnimation(Ref<UIRect> source, Ref<UIRect> target, int amount,
                                                  std::string sprite, std::function<void()> onFinished) const
    -> Made<MatchRewardAnimationViewController> {
    auto controller = std::make_shared<MatchRewardAnimationViewController>(
        _uiContext, std::move(source), std::move(target), amount, std::move(sprite), std::move(onFinished));
    return controller;
}

MatchRewardAnimationViewController::MatchRewardAnimationViewController(UIContext& uiContext,
                                                                       Ref<UIRect> source, Ref<UIRect> target,
                                                                       int amount, std::string sprite,
                                                                       std::function<void()> onFinished)
    : AViewController(uiContext) {
    Setup(std::move(source), std::move(target), amount, std::move(sprite), std::move(onFinished));
}

void MatchRewardAnimationViewController::Setup(Ref<UIRect> source, Ref<UIRect> target, int amount,
                                               std::string sprite, std::function<void()> onFinished) {
    _view->Setup({std::move(source), std::move(target), amount, std::move(sprite)});
    _onFinished = std::move(onFinished);
    // Arrived empties the view's event, so a reused controller has to subscribe again with each
    // Setup.
    _firstArrival = _view->OnFirstTrophyArrival.Subscribe([this] { OnFirstTrophyArrival(); });
}

void MatchRewardAnimationViewController::Present(bool wasOnScreen) {
    // This shared pointer keeps the controller alive while it plays, even if the caller drops its
    // own; Finished removes it.
    _uiContext.running.push_back(shared_from_this());
    AViewController::Present(wasOnScreen);
}

void MatchRewardAnimationViewController::RegisterViewEvents() {
    _subscriptions += _view->OnFinished.Subscribe([this] { Finished(); });
}

void MatchRewardAnimationViewController::Finished() {
    // Erasing the entry may release the last other reference, so this one keeps the object valid
    // to the end of the method.
    const std::shared_ptr<void> self = shared_from_this();
    std::erase(_uiContext.running, self);
    // Taken out of the member so that it runs once, and last, when the animation is already gone.
    const auto onFinished = std::move(_onFinished);
    _view->Owner().SetActive(false);
    Dismiss();
    if (onFinished) onFinished();
}

}  // namespace velkor
