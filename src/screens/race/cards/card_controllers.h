#pragma once

#include <span>

#include "race/match/match_config.h"
#include "screens/race/cards/race_finished_view.h"
#include "screens/race/cards/race_loading_pop_up_view.h"
#include "screens/race/cards/race_over_time_trial_pop_up_view.h"
#include "screens/race/cards/track_preview_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class GameContext;
struct MatchProfile;
struct RaceState;

/// Shows the track's title card.
class TrackPreviewController final : public AViewController<TrackPreviewView> {
public:
    TrackPreviewController(UIContext& uiContext, const TrackPreviewModel& model)
        : AViewController(uiContext) {
        _view->Setup(model);
    }
};

/// The overlay after the local player's finish in a versus race.
class RaceFinishedViewController final : public AViewController<RaceFinishedView> {
public:
    explicit RaceFinishedViewController(UIContext& uiContext) : AViewController(uiContext) {
        _view->Setup({});
    }

    void ShowFinalPosition(int finalPosition) { _view->ShowRaceFinished(finalPosition); }
};

/// Lists the laps of a time trial, and leads back to the menu.
class RaceOverTimeTrialPopUpController final : public AViewController<RaceOverTimeTrialPopUpView> {
public:
    RaceOverTimeTrialPopUpController(GameContext& gameContext, UIContext& uiContext, const RaceState& state,
                                     MatchConfig config);

private:
    void RegisterViewEvents() override;
    void OnContinue();

    GameContext& _gameContext;
    MatchConfig _config;
};

/// Covers the loading of an online race. Its owner presents and dismisses it; it is not on the popup stack.
class RaceLoadingPopUpController final : public AViewController<RaceLoadingPopUpView> {
public:
    RaceLoadingPopUpController(GameContext& gameContext, UIContext& uiContext, UniqueId trackId,
                               UniqueId tourId, std::span<const MatchProfile> profiles);
};

}  // namespace velkor
