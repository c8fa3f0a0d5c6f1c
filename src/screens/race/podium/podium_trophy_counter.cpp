/*
 * Counts a car's trophies from their old number to the new one and swaps the tour shown when the
 * count crosses a limit. Setup has to run first, since it stores the model that the later steps
 * read and restores the starting look. AnimateTourRewards then feeds Count as the tween runs, and
 * Count both writes the number and starts the tour change, at most once per Setup.
 */
#include "screens/race/podium/podium_trophy_counter.h"

#include "data/race/tour_data.h"
#include "engine/canvas/ui_motions.h"
#include "foundation/text/formatting.h"

namespace velkor {
namespace {

constexpr float CountSeconds = 3.0f;
constexpr float BadgeSeconds = 1.0f;
constexpr float IconFadeSeconds = 0.3f;

std::string CounterText(int trophies, const PodiumModel::Tour& tour) {
    const std::string shown = Utils::FormatNumber(trophies);
    return tour.IsLastTour ? shown : shown + "/" + Utils::FormatNumber(tour.MaxTrophies);
}

}  // namespace

void PodiumTrophyCounter::Setup(const PodiumModel::TourInfoModel& info) {
    // Ends a running count or tour change before _info is replaced, or it would go on against the
    // new model.
    Tween::KillAll(*this);
    _info = info;
    _tourChanged = false;
    ShowTour();
    // A fade killed midway leaves the icon partly clear; white restores its alpha as well.
    tourIcon->SetColor(Color::White);
    promotionBadge->Owner().SetActive(false);
    demotionBadge->Owner().SetActive(false);
    currentTrophies->SetText(CounterText(info.CurrentTrophies, info.CurrentTour));
}

void PodiumTrophyCounter::AnimateTourRewards() {
    Tween::Over(*this, CountSeconds, [this](float progress) {
        Count(_info.CurrentTrophies + RoundToInt(progress * static_cast<float>(_info.TrophiesReward)));
    }).SetEase(Ease::OutExpo);
}

void PodiumTrophyCounter::Count(int trophies) {
    // With 95 trophies, a limit of 100 and a reward of 10, progress 0.5 gives 100 and promotes.
    // Demotion needs a count below the minimum, so standing exactly on it keeps the tour.
    const bool promoted = _info.IsPromotion && trophies >= _info.CurrentTour.MaxTrophies;
    const bool demoted = _info.IsDemotion && trophies < _info.CurrentTour.TourData->config->minTrophiesToStay;
    if ((promoted || demoted) && _info.NextTour && !_tourChanged) {
        // ShownTour dereferences NextTour once this is set, hence the check above. The text below
        // takes the new tour's limit at once, while icon and name wait for the fade.
        _tourChanged = true;
        AnimateTourChangeTransition(promoted ? *promotionBadge : *demotionBadge);
    }
    currentTrophies->SetText(CounterText(trophies, ShownTour()));
}

void PodiumTrophyCounter::ShowTour() {
    tourIcon->SetSprite(ShownTour().TourData->icon);
    tourName->SetText(ShownTour().TourData->Title());
}

void PodiumTrophyCounter::AnimateTourChangeTransition(UIRect& badge) {
    badge.SetScale({1.0f, 0.0f});
    badge.Owner().SetActive(true);
    // The icon is gone at 0.3 s, changes unseen, and is back at 0.6 s; the badge unfolds alongside
    // from 0 to 1 s.
    Tween::Sequence(*this)
        .Append(FadeTo(*tourIcon, 0.0f, IconFadeSeconds))
        .AppendCallback([this] { ShowTour(); })
        .Append(FadeTo(*tourIcon, 1.0f, IconFadeSeconds))
        .Insert(0.0f, ScaleTo(badge, 1.0f, BadgeSeconds).SetEase(Ease::OutBounce));
}

void BuildPodiumTrophyCounter(PodiumTrophyCounter& counter) {
    using namespace theme;
    const Vector2 badgeOffset{-Gap::Medium, Gap::Small};
    Compose(counter,
            Panel(Gap::None,
                  Row(Gap::Medium, Icon("", 112).Into(counter.tourIcon),
                      Column(Gap::Tiny, Caption().Wrapping(false).Into(counter.tourName),
                             Row(Gap::Tiny, Icon("icons/trophy"), Digits(48).Into(counter.currentTrophies)))
                          .Grow()),
                  Badge("podium.promoted", Colors::Good)
                      .At(Anchor::TopRight, badgeOffset)
                      .Into(counter.promotionBadge),
                  Badge("podium.demoted").At(Anchor::TopRight, badgeOffset).Into(counter.demotionBadge))
                .Padding(Gap::Medium));
}

}  // namespace velkor
