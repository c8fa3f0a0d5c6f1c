/*
 * Builds the podium screen, fills it from a model and runs its timed stages. Setup clears what an
 * earlier race left and writes the new data; Present starts the cars' sequence and a routine that
 * brings up the standings and then the continue button. The buttons only raise events, and the
 * step to the details is left to whoever calls ShowRaceDetails. Reset serves both Setup and
 * Dismiss, so that no routine or fade runs on into the next race.
 */
#include "screens/race/podium/podium_view.h"

#include "data/economy/gacha_data.h"
#include "data/progression/profile_badges.h"
#include "data/race/track_data.h"
#include "engine/canvas/text/markup.h"
#include "engine/canvas/ui_motions.h"
#include "engine/core/letter_case.h"
#include "engine/scene/waits.h"
#include "foundation/text/formatting.h"
#include "ui/theme/key_shortcut.h"

namespace velkor {
namespace {

using namespace theme;

constexpr float IntroSeconds = 3.0f;
// Counted from the standings, not from Present, so the continue button comes up 4 seconds after
// the start.
constexpr float ContinueDelaySeconds = 1.0f;
constexpr float DetailsFadeSeconds = 0.5f;
// The rows are built once and reused; SetupRanking hides the spare ones, and a ninth driver would
// get no row.
constexpr int RankingRows = 8;
constexpr float ContentWidth = 1560.0f;

constexpr const char* LapsKey = "podium.laps";
constexpr const char* YourTimeKey = "podium.your_time";
constexpr const char* FastestLapKey = "podium.fastest_lap";
/// A position with its ordinal suffix, smaller.
constexpr const char* PositionFormat = "{}<size=70%>{}";

// Only gains get a plus: 12 becomes "+12" and 0 stays "0". The sign of a loss comes from
// FormatNumber.
std::string Signed(int amount) {
    return (amount > 0 ? "+" : "") + Utils::FormatNumber(amount);
}

// Position 2 with the suffix "nd" gives "2<size=70%>nd". Zero or less means no position and gives
// an empty text, which SetupTimes relies on when there is no local player.
std::string PlacementText(int position) {
    if (position <= 0) return {};
    return fmt::format(PositionFormat, position, Utils::GetLocalizedOrdinalSuffix(position));
}

/// As wide as the screen allows, but no wider than reads well.
Node Centred(Node content) {
    return Column(Gap::None, content.Grow().FillWidth().MaxWidth(ContentWidth)).AlignX(Align::Center);
}

Node Ranking(PodiumView& view) {
    Node rows = Column(Gap::Tiny).Grow();
    for (int i = 0; i < RankingRows; ++i) {
        rows.Add(Widget(BuildPodiumRankingItem)
                     .Into(view.rankingItems)
                     .Configure<PodiumRankingItem>([&view](auto& row) {
                         // Passes the click on through the view's event, so listeners may connect
                         // to the view after the rows are built.
                         row.OnClickEvent.Connect([&view](UniqueId id) { view.OnItemPressed(id); });
                     }));
    }
    return Column(
        Gap::Medium,
        Row(Gap::Large, Hero().Tint(Colors::Accent).Into(view.placement), Spacer(),
            Digits().Into(view.yourTime)),
        rows,
        Row(Gap::Small, Icon("glyph/timer").Tint(Colors::HardCurrency),
            CountryFlag(48).Into(view.fastestLapFlag), Body().Wrapping(false).Grow().Into(view.fastestLap))
            .Height(ButtonHeight)
            .Into(view.fastestLapFooter));
}

Node TrackCard(PodiumView& view) {
    return Panel(Gap::Small,
                 Artwork("", {0, 200}, Picture::Mode::Cover)
                     .FillWidth()
                     .Grow()
                     .Into(view.trackThumb)
                     .Configure<Picture>(
                         [](Picture& picture) { picture.SetOutline({.cornerRadius = Gap::Tiny}); }),
                 Column(Gap::None, Heading().Into(view.trackName), Caption().Into(view.laps)))
        .Padding(Gap::Medium);
}

// Icon and label share one root, so SetupRewards can hide the whole line with a single call.
Node RewardLine(PodiumView::RewardView& reward, std::string icon) {
    return Row(Gap::Small, Icon(std::move(icon), 64).Into(reward.image), Digits().Grow().Into(reward.label))
        .Into(reward.root);
}

Node Rewards(PodiumView& view) {
    return Panel(Gap::Tiny, Caption("podium.race_rewards").UpperCase().Into(view.raceRewards),
                 Caption("podium.tutorial_rewards").UpperCase().Into(view.tutorialRewards),
                 RewardLine(view.trophyReward, "icons/trophy"), RewardLine(view.softReward, "icons/coin"),
                 RewardLine(view.chestReward, ""))
        .Padding(Gap::Medium);
}

// The side column is fixed at 480 and the ranking grows into the rest: at the full width of 1560
// that is 1080 less the gap. The group starts at zero opacity and is faded in by ShowRaceDetails.
Node Details(PodiumView& view) {
    const Node side = Column(Gap::Medium, TrackCard(view).Grow(),
                             Widget(BuildPodiumTrophyCounter).Into(view.trophyCounter), Rewards(view),
                             PrimaryButton("podium.claim")
                                 .With<KeyShortcut>(Key::Enter)
                                 .OnClick(view, &PodiumView::ClaimRewards))
                          .Width(480);
    // The negative insets push the veil out past its parent's edges.
    const Node veil = Block(Colors::Ink.WithAlpha(0.9f)).Fill(Insets::All(-4.0f * Gap::Margin));
    return Layers(veil, Centred(Row(Gap::Margin, Ranking(view).Width(0).Grow(), side).AlignY(Align::Stretch)))
        .Opacity(0.0f)
        .Into(view.details);
}

Node Standings(PodiumView& view) {
    // The reference rect draws nothing itself. It spans 96% of the width and 60% of the height,
    // and Present hands it to the cars' sequence.
    return Centred(Layers(
        Area().Anchors({0.02f, 0.3f}, {0.98f, 0.9f}).Into(view.podiumReferenceRect),
        Plate(Gap::Small, Icon("glyph/school").Tint(Colors::Accent), Heading("podium.tutorial_complete"))
            .At(Anchor::Top)
            .Into(view.tutorialPanel),
        Widget(BuildRacePodiumStandingView).Into(view.racePodiumView),
        PrimaryButton("general.continue")
            .With<KeyShortcut>(Key::Enter)
            .Width(400)
            .At(Anchor::BottomRight)
            .Entering({60, 0})
            .OnClick(view, &PodiumView::Continue)
            .Into(view.continueButton)));
}

}  // namespace

void PodiumView::Setup(const PodiumModel& model) {
    // Must come first: it destroys the cars and hides the tutorial panel, so running it later
    // would undo the two lines that follow.
    Reset();
    tutorialPanel->SetActive(model.IsTutorial);
    podiumCarsIntro->SpawnCars(model);
    racePodiumView->Setup(model.RacePodium);
    trackThumb->SetSprite(model.TrackData->thumbnail);
    trackName->SetText(LocalizedText(model.TrackData->trackTitle));
    laps->SetText(LocalizedText(LapsKey, model.LapCount));
    trophyCounter->Setup(model.TourInfo);
    SetupRanking(model);
    SetupTimes(model);
    SetupRewards(model);
}

void PodiumView::Reset() {
    // Both are stopped before anything is hidden. Otherwise the routine could bring the standings
    // back, or the fade go on raising the alpha that is set to zero below.
    _showPodiumUI.Stop();
    _fadeIn.Kill();
    podiumCarsIntro->DestroyCars();
    HideRacePodiumUI();
    SetBlockerPanel(false);
    details->SetAlpha(0.0f);
    // An invisible group could still take clicks, so input is switched off along with the alpha.
    details->interactable = details->blocksPointer = false;
}

void PodiumView::SetupRanking(const PodiumModel& model) {
    // Goes by the rows, not the drivers: with five drivers, rows 0 to 4 are filled and rows 5 to 7
    // hidden.
    for (size_t i = 0; i < rankingItems.size(); ++i) {
        rankingItems[i]->SetVisible(i < model.DriverInfo.size());
        if (i < model.DriverInfo.size()) rankingItems[i]->Setup(model.DriverInfo[i], *model.ConfigDatabase);
    }
}

void PodiumView::SetupTimes(const PodiumModel& model) {
    // Null when the model has no local player; the placement is then blank and the time a
    // placeholder.
    const auto* local = model.LocalPlayer();
    placement->SetText(PlacementText(local ? local->finalPosition : 0));
    yourTime->SetText(LocalizedText(YourTimeKey, local ? local->TimeText() : Utils::FormatEmptyTime()));

    fastestLapFooter->SetActive(model.FastestLap.has_value());
    // The old lap's text and flag may stay in place, since the footer that holds them is now
    // hidden.
    if (!model.FastestLap) return;
    const auto& [driver, seconds] = *model.FastestLap;
    // The name is escaped so that tags in it are shown as typed instead of styling the label.
    fastestLap->SetText(
        LocalizedText(FastestLapKey, Utils::FormatRaceTime(seconds), EscapeMarkup(driver.playerName)));
    fastestLapFlag->SetSprite(driver.FlagData->sprite);
}

void PodiumView::SetupRewards(const PodiumModel& model) {
    const auto& [prize, prizeIcon, chest] = model.RewardInfo;
    chestReward.root->SetActive(chest != nullptr);
    if (chest) {
        chestReward.image->SetSprite(chest->icon);
        chestReward.label->SetText(chest->Title());
    }
    softReward.root->SetActive(prize > 0);
    softReward.label->SetText(Signed(prize));
    // Without an icon of its own, the prize keeps the sprite already on the line, which is the
    // coin after building.
    if (!prizeIcon.empty()) softReward.image->SetSprite(prizeIcon);

    const int trophies = model.TourInfo.TrophiesReward;
    trophyReward.root->SetActive(!model.IsTutorial);
    // The colour tag is left open on purpose of covering the rest of the label, so a loss is
    // tinted sign and all; zero and gains stay plain.
    trophyReward.label->SetText((trophies < 0 ? "<color=#FFA9A9>" : "") + Signed(trophies));
    tutorialRewards->SetActive(model.IsTutorial);
    raceRewards->SetActive(!model.IsTutorial);
}

void PodiumView::Present(bool wasOnScreen) {
    AView::Present(wasOnScreen);
    podiumCarsIntro->PlayPodiumPreviewSequenceLoop(*podiumReferenceRect);
    // Present may be called again, and stopping the earlier routine keeps two from running at
    // once. While the details are fading in, the standings are not started over.
    _showPodiumUI.Stop();
    if (!_fadeIn.IsAlive()) _showPodiumUI = StartRoutine(ShowPodiumUI());
}

void PodiumView::Dismiss() {
    AView::Dismiss();
    Reset();
}

// Stopping the handle during either wait cancels the steps after it, which is how Reset and
// ShowRaceDetails keep the button from turning up late.
Routine PodiumView::ShowPodiumUI() {
    co_await Seconds(IntroSeconds);
    ShowStandings();
    co_await Seconds(ContinueDelaySeconds);
    continueButton->SetActive(true);
}

void PodiumView::ShowStandings() {
    SetBlockerPanel(true);
    racePodiumView->SetVisible(true);
}

void PodiumView::HideRacePodiumUI() {
    racePodiumView->SetVisible(false);
    tutorialPanel->SetActive(false);
    continueButton->SetActive(false);
}

void PodiumView::ShowRaceDetails() {
    // Stopped ahead of the check below, so even a repeated call during the fade leaves the
    // continue button off. The standings and the blocker stay as they are; HideRacePodiumUI and
    // SetBlockerPanel handle those.
    _showPodiumUI.Stop();
    continueButton->SetActive(false);
    if (_fadeIn.IsPlaying()) return;
    _fadeIn = FadeTo(*details, 1.0f, DetailsFadeSeconds).OnComplete([this] {
        // Input opens only after the half-second fade, so the claim button can't be pressed while
        // still appearing, and the trophies start counting once they can be seen.
        details->interactable = details->blocksPointer = true;
        trophyCounter->AnimateTourRewards();
    });
}

void BuildPodiumView(PodiumView& view) {
    // Added here because Setup, Present and Dismiss all use it without a null check.
    view.podiumCarsIntro = view.Owner().AddComponent<PodiumCarsIntro>();
    OverScene(view, Details(view), Area().Fill().CatchesPointer().Into(view.uiBlocker), Standings(view));
}

}  // namespace velkor
