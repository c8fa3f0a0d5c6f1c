/*
 * Shows the search for a race and then the race found, and builds the layout for both. Setup
 * resets the view and starts the track roller after a short delay. SetFoundState stops the roller
 * on the chosen track and, once the animations have had their time, switches to a countdown. The
 * delayed steps run as routines whose handles are kept, so that a new search can stop what the
 * last one left running.
 */
#include "screens/matchmaking/matchmaking_view.h"

#include <algorithm>

#include "engine/canvas/ui_motions.h"
#include "engine/scene/time.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float RollerDelaySeconds = 0.5f;
constexpr float TrackNameFadeSeconds = 0.3f;

}  // namespace

void MatchmakingView::Setup(const MatchmakingViewModel& model) {
    // A pooled view may come back from a search that had found its race.
    _found = false;
    // Routines left from the last search would otherwise reveal its track or switch the phase in
    // the middle of this one.
    _stop.Stop();
    _finish.Stop();
    backButton->SetActive(true);
    rewardsView->Owner().SetActive(false);
    ShowPhase(Phase::Searching);

    _searchTime = 0.0f;
    searchTimeLbl->SetText(LocalizedText("matchmaking.search_time", Utils::FormatDecimal(_searchTime, 1)));
    estimatedTimeLbl->SetText(model.estimatedTime);
    playerNameLbl->SetLiteralText(model.playerName);
    playerLeagueLbl->SetText(model.playerLeague);
    playerImg->SetSprite(model.playerImage);
    carMakerView->Setup(model.carMaker);
    tourInfoView->Setup(model.tourInfo);
    trackInfoLbl->SetText(LocalizedText("matchmaking.finding_track"));
    // Killed before the alpha is set, as a fade still running would write over it.
    _trackFade.Kill();
    trackInfoTween->SetAlpha(1.0f);
    ellipsisLbl->Owner().SetActive(true);

    // The roller knows its tracks at once, so that a race found within its delay can stop it.
    trackThumbRoller->SetupModels(model.trackRoller);
    _roller.Stop();
    _roller = StartRoutine(StartRoller(model.trackRoller));
}

// The models are taken by value, since the routine is still waiting after its caller has returned.
Routine MatchmakingView::StartRoller(std::vector<TrackThumbViewModel> models) {
    trackThumbRoller->Owner().SetActive(false);
    co_await Seconds(RollerDelaySeconds);
    trackThumbRoller->Owner().SetActive(true);
    // A race found at 0.3 seconds has already shown the roller and begun to stop it when this
    // wakes at 0.5; playing now would set it rolling again.
    if (_found) co_return;
    trackThumbRoller->SetupModels(std::move(models));
    trackThumbRoller->Play();
}

void MatchmakingView::OnUpdate() {
    // The count runs on after a race is found, but its label is in the searching group and hidden
    // by then. Setup sets it back to zero.
    _searchTime += Time::Delta();
    searchTimeLbl->SetText(LocalizedText("matchmaking.search_time", Utils::FormatDecimal(_searchTime, 1)));
}

// Returns the seconds until the countdown ends. If the opponents take 1.5 seconds, the roller 2
// and the countdown 3, the wait is the longer 2 and the result 5.
float MatchmakingView::SetFoundState(const MatchmakingViewModel_Found& found,
                                     const MatchmakingViewModel_TrackSorted& trackSorted,
                                     const MatchmakingViewModel_StartsIn& startsIn) {
    _found = true;
    backButton->SetActive(false);
    ShowPhase(Phase::Found);
    // The roller may still be hidden by the delay in StartRoller.
    trackThumbRoller->Owner().SetActive(true);
    const float opponents = opponentsView->GetAnimationTime(static_cast<int>(found.opponents.size()));
    // Read before StopRollerOn starts, which sets the roller stopping.
    const float roller = trackThumbRoller->GetTimeToStopRolling();
    opponentsView->Setup(found.opponents);
    _stop.Stop();
    _stop = StartRoutine(StopRollerOn(trackSorted.chosenTrack, startsIn.rewards));
    const float delay = std::max(opponents, roller);
    _finish.Stop();
    _finish = StartRoutine(FinishAfter(delay));
    return delay + static_cast<float>(COUNTDOWN_TIME);
}

Routine MatchmakingView::StopRollerOn(TrackThumbViewModel chosen, MatchmakingRewardsViewModel rewards) {
    const auto& models = trackThumbRoller->Models();
    // A name that the roller does not have falls back to index 0.
    const auto match = std::ranges::find(models, chosen.name, &TrackThumbViewModel::name);
    const int index = match == models.end() ? 0 : static_cast<int>(match - models.begin());
    const float seconds = trackThumbRoller->GetTimeToStopRolling();
    trackThumbRoller->StopRolling(index);
    // The name and the rewards wait until the roller has come to rest, so that they do not give
    // the track away while it turns.
    co_await Seconds(seconds);
    trackInfoLbl->SetText(chosen.name);
    ellipsisLbl->Owner().SetActive(false);
    trackInfoTween->SetAlpha(0.0f);
    // Kept in a member so that Setup can kill it when the view is used again.
    _trackFade = FadeTo(*trackInfoTween, 1.0f, TrackNameFadeSeconds);
    _trackFade.Play();
    rewardsView->Setup(rewards);
    rewardsView->Owner().SetActive(true);
}

Routine MatchmakingView::FinishAfter(float seconds) {
    co_await Seconds(seconds);
    ShowPhase(Phase::FoundFinished);
    // The same constant as in the result of SetFoundState, so that the countdown ends when the
    // caller was told it would.
    tweenCountdown->SetCountdownTime(COUNTDOWN_TIME);
    tweenCountdown->Play();
}

void MatchmakingView::ShowPhase(Phase phase) {
    const auto show = [](const std::vector<Ref<SceneObject>>& group, bool shown) {
        for (const Ref<SceneObject>& object : group) object->SetActive(shown);
    };
    show(searchState, phase == Phase::Searching);
    show(foundState, phase == Phase::Found);
    show(foundFinishedState, phase == Phase::FoundFinished);
}

void BuildMatchmakingView(MatchmakingView& view) {
    const Node player =
        Card(Gap::Small, Row(Gap::Small, Icon({}, 96).Into(view.playerImg),
                             Column(Gap::None, PlayerName(TextSize::Heading).Into(view.playerNameLbl),
                                    Caption().Into(view.playerLeagueLbl))))
            .Padding(Gap::Medium);
    // Nearly as wide as the car card at its full size, so that its details never crowd its power, and
    // clear of the car.
    const Node left = Column(Gap::Medium, player, Widget(BuildTourInfoView).Into(view.tourInfoView),
                             Widget(BuildCarMakerView).Into(view.carMakerView))
                          .Width(600)
                          .At(Anchor::BottomLeft);

    // Joining this list is what lets ShowPhase switch the column.
    const Node searching = Column(Gap::Tiny, Title("matchmaking.searching_title"),
                                  Body().Into(view.searchTimeLbl), Caption().Into(view.estimatedTimeLbl))
                               .Into(view.searchState);
    const Node found = Title("matchmaking.found_title").Into(view.foundState);
    const Node finished = Row(Gap::Medium, Title("matchmaking.starts_in"),
                              Widget(BuildTweenCountdown).Into(view.tweenCountdown))
                              .Into(view.foundFinishedState);
    // The name and its fade share one node, while the ellipsis stands beside it with a width of
    // its own, so fading the name leaves the ellipsis alone.
    const Node track =
        Panel(Gap::Small, Widget(BuildTweenTrackThumbRoller).Into(view.trackThumbRoller),
              Row(Gap::None, Heading().Opacity(1.0f).Into(view.trackInfoLbl).Into(view.trackInfoTween),
                  Heading().Width(64).Into(view.ellipsisLbl).With<TweenTextEllipsis>()),
              Widget(BuildMatchmakingRewardsView).Into(view.rewardsView))
            .Padding(Gap::Medium);
    // The three headings lie over one another in a fixed height, so a change of phase does not
    // move the track panel.
    const Node right = Column(Gap::Small, Layers(searching, found, finished).Height(150), track)
                           .Width(560)
                           .At(Anchor::BottomRight);

    // The button's handler holds a reference to the view, so the view must outlive it.
    OverScene(view, Area().Anchors({0.3f, 0.3f}, {0.68f, 0.8f}).Into(view.carReferenceRect),
              // The button's place stays when a found race hides it, so that the title does not jump aside.
              Row(Gap::Medium,
                  Area(BackButton().OnClick([&view] { view.ClickBackButton(); }).Into(view.backButton))
                      .Size(TouchSize + Gap::Medium, TouchSize),
                  Title("matchmaking.title"))
                  .At(Anchor::TopLeft),
              left, right,
              Widget(BuildMatchmakingOpponentsFoundView)
                  .Into(view.opponentsView)
                  .At(Anchor::Top, {0.0f, -TopBarRoom})
                  .Into(view.foundState)
                  .Into(view.foundFinishedState));
}

}  // namespace velkor
