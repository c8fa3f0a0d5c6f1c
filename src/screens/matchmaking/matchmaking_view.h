/*
 * Data and widgets of the matchmaking screen. A MatchmakingViewModel fills the screen while the
 * search runs. Once a race is found, the controller passes the other three structs together to
 * SetFoundState and waits for the seconds it returns before connecting. Going back is only
 * reported, through OnBackClicked; the controller decides whether and when the screen is left.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/routine.h"
#include "screens/cars/car_maker_view.h"
#include "screens/cars/tour_info_view.h"
#include "screens/matchmaking/matchmaking_widgets.h"
#include "ui/framework/view.h"
#include "ui/templates/view_template.h"

namespace velkor {

struct MatchmakingViewModel {
    std::string estimatedTime;
    std::string playerName;
    std::string playerLeague;
    std::string playerImage;  ///< sprite
    TourInfoModel tourInfo;
    CarMakerModel carMaker;
    std::vector<TrackThumbViewModel> trackRoller;
};

// Holds rivals only: the controller leaves the player's own profile out before filling it.
struct MatchmakingViewModel_Found {
    std::vector<MatchmakingOpponentThumbViewModel> opponents;
};

struct MatchmakingViewModel_TrackSorted {
    std::vector<TrackThumbViewModel> trackRoller;
    // Carried as a value beside the list, not as an index into it.
    TrackThumbViewModel chosenTrack;
};

struct MatchmakingViewModel_StartsIn {
    TrackThumbViewModel track;
    MatchmakingRewardsViewModel rewards;
};

/// The search for a race over the player's car: searching, then the rivals and the track found, then the
/// countdown to the race.
class MatchmakingView final : public AView<MatchmakingViewModel> {
public:
    static constexpr int COUNTDOWN_TIME = 3;  ///< s

    void Setup(const MatchmakingViewModel& model) override;
    /// s until the race may start: the rivals' entrance or the roller's stop, whichever is longer, and the
    /// countdown.
    float SetFoundState(const MatchmakingViewModel_Found& found,
                        const MatchmakingViewModel_TrackSorted& trackSorted,
                        const MatchmakingViewModel_StartsIn& startsIn);
    void ShowOpponents(const MatchmakingViewModel_Found& found) { opponentsView->Setup(found.opponents); }
    // Hides the button and nothing more; ClickBackButton still raises OnBackClicked afterwards.
    void DisableBack() { backButton->SetActive(false); }
    void ClickBackButton() { OnBackClicked(); }

    // The rectangle must be bound before this is called, as it is dereferenced unchecked. The
    // controller reads it a frame after setup, when the layout is done.
    UIRect& CarReferenceRect() const { return *carReferenceRect; }
    const std::string& BackgroundSprite() const { return backgroundSprite; }

    Ref<Label> searchTimeLbl, estimatedTimeLbl, playerNameLbl, playerLeagueLbl, trackInfoLbl, ellipsisLbl;
    Ref<Picture> playerImg;
    Ref<CarMakerView> carMakerView;
    Ref<TourInfoView> tourInfoView;
    Ref<UIGroup> trackInfoTween;
    Ref<TweenTrackThumbRoller> trackThumbRoller;
    Ref<MatchmakingOpponentsFoundView> opponentsView;
    Ref<TweenCountdown> tweenCountdown;
    Ref<MatchmakingRewardsView> rewardsView;
    Ref<SceneObject> backButton;
    Ref<UIRect> carReferenceRect;
    std::string backgroundSprite;  ///< none: the scene's own
    std::vector<Ref<SceneObject>> searchState, foundState, foundFinishedState;

    Event<> OnBackClicked;

protected:
    void OnUpdate() override;

private:
    enum class Phase { Searching, Found, FoundFinished };

    void ShowPhase(Phase phase);
    // These routines take their models by value because a coroutine outlives the call that starts
    // it; a reference to the caller's model could dangle after the first wait.
    Routine StartRoller(std::vector<TrackThumbViewModel> models);
    Routine StopRollerOn(TrackThumbViewModel chosen, MatchmakingRewardsViewModel rewards);
    Routine FinishAfter(float seconds);

    float _searchTime = 0.0f;  ///< s
    bool _found = false;
    RoutineHandle _roller, _stop, _finish;
    Tween _trackFade;
};

void BuildMatchmakingView(MatchmakingView& view);

}  // namespace velkor
