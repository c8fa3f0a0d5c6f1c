/*
 * Fills the two notice cards, counts their time down and shakes them for attention. Setup stores
 * the end time and resets the last shown second; after that OnUpdate polls UpdateRemainingTime,
 * which writes the label only when the whole second has changed. The offer raises an event when
 * its time is up, while the piggy bank just hides its countdown.
 */
#include "screens/home/home_widgets.h"

#include <cmath>

#include "engine/animation/motions.h"
#include "engine/canvas/ui_motions.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "foundation/time/app_date_time.h"
#include "screens/store/piggy_bank_level_view.h"

namespace velkor {
namespace {

constexpr float NoticeWidth = 264.0f;

}  // namespace

void NotificationViewAnimator::Animate(UIRect& rect) {
    // A second Setup on a card that is already shaking lands here, so the old loop starts over
    // from its wait and no second one fights it for the same angles and scale.
    if (anim.IsAlive() && anim.IsPlaying()) {
        anim.Restart();
        return;
    }
    // The wait is the loop's own first step, for a tween's delay comes once, before its first pass.
    anim = Tween::Sequence(rect)
               .AppendInterval(delay)
               .Append(Shake(LocalAnglesOf(rect), {0.0f, 0.0f, strength}, duration, vibrato, randomness)
                           .SetEase(Ease::Flash))
               .Join(Shake(ScaleOf(rect), Vector3::One * strengthScale, duration, vibrato, randomness)
                         .SetEase(Ease::Flash))
               .SetLoops(Tween::Forever);
}

void NotificationViewAnimator::Stop() {
    if (!anim.IsAlive()) return;
    // Rewinding first puts the card back to its resting angle and scale; a kill alone would leave
    // it as the shake last had it.
    anim.Rewind();
    anim.Kill();
}

void OfferNotificationView::Setup(const OfferNotificationViewModel& model) {
    SetEnabled(model.Display);
    Owner().SetActive(model.Display);
    if (!model.Display) return;
    imageCar->SetSprite(model.SpriteCar);
    _expiresAt = model.ExpiresAt;
    // An offer whose time is already up starts as expired, so OnExpired fires only for one that
    // runs out after this call.
    _expired = GetSecondsRemaining() <= 0;
    // No clamped count can equal -1, so the label is written anew even if the new offer has as
    // many seconds left as the last.
    _shownSeconds = -1;
    UpdateRemainingTime();
    _pulseAnimation.Animate(GetRect());
}

void OfferNotificationView::Expire() {
    // Set before the event, so that a handler that calls Setup with a new offer does not have its
    // fresh flag overwritten. It also keeps later updates from raising the event again.
    _expired = true;
    OnExpired();
}

int OfferNotificationView::GetSecondsRemaining() const {
    const auto left = static_cast<float>((_expiresAt - Service<WallClock>().UtcNow()).TotalSeconds());
    // Rounds up, so 0.2 s left still reads as 1 and zero means that the end has really come. Times
    // past the end are held at 0.
    return std::max(0, static_cast<int>(std::ceil(left)));
}

void OfferNotificationView::UpdateRemainingTime() {
    if (_expired) return;
    const int remaining = GetSecondsRemaining();
    if (remaining != _shownSeconds) {
        _shownSeconds = remaining;
        offerTimer->SetText(TimeUtils::PrettyStringFromSeconds(remaining));
    }
    if (remaining == 0) Expire();
}

void BuildOfferNotificationView(OfferNotificationView& view) {
    using namespace theme;
    Compose(view, Card(Gap::Tiny, Badge("home.offer"),
                       Artwork("", {NoticeWidth - 2 * Gap::Medium, 120.0f}).Into(view.imageCar),
                       Row(Gap::Tiny, Icon("glyph/timer", 32), Digits(TextSize::Body).Into(view.offerTimer)))
                      .Width(NoticeWidth)
                      .Padding(Gap::Medium, Gap::Small));
}

void PiggyBankNotificationView::Setup(const std::optional<PiggyBankModel>& model) {
    Owner().SetActive(model.has_value());
    if (!model) return;
    _complete = model->XpCurrent == model->XpTotal;
    // For example, 150 of 200 XP gives 0.75. A total of zero gives an empty bar instead of a
    // division by zero.
    _sliderXP->SetValue(model->XpTotal > 0
                            ? static_cast<float>(model->XpCurrent) / static_cast<float>(model->XpTotal)
                            : 0.0f);
    _textGetNow->Owner().SetActive(model->Collectable);
    // The rank letter, as the store's tile and the pop-up name the same tier.
    _levelLabel->SetText(
        LocalizedText("home.piggy_bank_tier", PiggyBankLevelView::ConvertLevelToRankString(model->Level)));
    _shownSeconds = -1;
    // Both conditions count: a full bank without a reset date keeps its bar and does not shake.
    if (_complete && model->ScheduledResetDate) {
        _gameObjectEndsInContainer->SetActive(true);
        _endsAt = model->ScheduledResetDate;
        _sliderXPContainer->SetActive(false);
        _pulseAnimation.Animate(GetRect());
    } else {
        _endsAt.reset();
        _gameObjectEndsInContainer->SetActive(false);
        _sliderXPContainer->SetActive(true);
        _pulseAnimation.Stop();
    }
    UpdateRemainingTime();
}

void PiggyBankNotificationView::UpdateRemainingTime() {
    if (!_complete || !_endsAt) return;
    const TimeSpan remaining = *_endsAt - AppDateTime::UtcNow();
    // Judged by milliseconds, since the seconds below are cut down to whole ones: with 0.4 s left
    // the count is 0 but the countdown still shows.
    const bool running = remaining.TotalMilliseconds() > 0.0;
    _gameObjectEndsInContainer->SetActive(running);
    const auto seconds = static_cast<int64_t>(remaining.TotalSeconds());
    if (running && seconds != _shownSeconds) {
        _shownSeconds = seconds;
        _endsIn->SetText(Utils::FormatTimeSpanShorter(remaining));
    }
}

void BuildPiggyBankNotificationView(PiggyBankNotificationView& view) {
    using namespace theme;
    // The "get now" caption sits in the bar's container, so it disappears with the bar when the
    // countdown takes over.
    const Node fill =
        Column(Gap::Tiny, ProgressBar(Colors::SoftCurrency, 16.0f).Into(view._sliderXP),
               Caption("home.piggy_bank_get_now").Tint(Colors::Good).Centered().Into(view._textGetNow))
            .Into(view._sliderXPContainer);
    const Node endsIn = Row(Gap::Tiny, Icon("glyph/timer", 32), Digits(TextSize::Body).Into(view._endsIn))
                            .Into(view._gameObjectEndsInContainer);
    Compose(view,
            Card(Gap::Tiny,
                 Row(Gap::Small, Layers(Icon("icons/piggy_bank", 96), Area().Size(32.0f).Into(view.center)),
                     Caption().Wrapping(false).Into(view._levelLabel)),
                 fill, endsIn)
                .Width(NoticeWidth)
                .Padding(Gap::Medium, Gap::Small));
}

}  // namespace velkor
