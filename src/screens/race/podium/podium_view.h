/*
 * Declares the podium's view, whose public methods let its owner step through the stages and whose
 * events report what the player pressed. The widget references are filled by BuildPodiumView,
 * which has to run before Setup.
 */
#pragma once

#include "screens/race/podium/podium_cars_intro.h"
#include "screens/race/podium/podium_standing_views.h"
#include "screens/race/podium/podium_trophy_counter.h"
#include "ui/framework/view.h"

namespace velkor {

/// The podium in three acts: the cars, the standings, and the race's details with its rewards.
class PodiumView final : public AView<PodiumModel> {
public:
    // One line of the rewards panel; root switches the whole line on or off.
    struct RewardView {
        Ref<SceneObject> root;
        Ref<Picture> image;
        Ref<Label> label;
    };

    void Setup(const PodiumModel& model) override;
    void Present(bool wasOnScreen) override;
    void Dismiss() override;

    /// The continue and the claim buttons.
    void Continue() { OnContinuePressed(); }
    void ClaimRewards() { OnClaimRewardsPressed(); }

    void ShowStandings();
    // Catches the pointer across the screen while active; ShowStandings turns it on and Reset off.
    void SetBlockerPanel(bool show) { uiBlocker->SetActive(show); }
    void HideRacePodiumUI();
    void ShowRaceDetails();

    Event<> OnContinuePressed;
    // Raised by the claim button; the view itself grants nothing.
    Event<> OnClaimRewardsPressed;
    Event<UniqueId> OnItemPressed;

    Ref<PodiumCarsIntro> podiumCarsIntro;
    Ref<RacePodiumStandingView> racePodiumView;
    Ref<UIRect> podiumReferenceRect;  ///< the cars are framed into it
    Ref<SceneObject> tutorialPanel, continueButton, uiBlocker;

    // Starts transparent and closed to input, and opens when _fadeIn completes.
    Ref<UIGroup> details;
    Ref<Picture> trackThumb, fastestLapFlag;
    Ref<Label> trackName, laps, placement, yourTime, fastestLap;
    Ref<SceneObject> fastestLapFooter, tutorialRewards, raceRewards;
    std::vector<Ref<PodiumRankingItem>> rankingItems;
    Ref<PodiumTrophyCounter> trophyCounter;
    RewardView chestReward, softReward, trophyReward;

private:
    void Reset();
    void SetupRanking(const PodiumModel& model);
    void SetupTimes(const PodiumModel& model);
    void SetupRewards(const PodiumModel& model);
    Routine ShowPodiumUI();

    // Kept so the timed reveal can be cancelled by Reset, a new Present or ShowRaceDetails.
    RoutineHandle _showPodiumUI;
    Tween _fadeIn;
};

void BuildPodiumView(PodiumView& view);

}  // namespace velkor
