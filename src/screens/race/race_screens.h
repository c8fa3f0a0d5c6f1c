#pragma once

#include "data/game_state_id.h"
#include "race/presentation/screen_requests.h"

namespace velkor {

class AGameState;
class GameContext;
struct UIContext;

/// Brings up a race's screens and popups through the navigator, which must know the race's states. It keeps
/// nothing of a race, so one can serve them all.
class RaceScreens final : public IRaceScreens {
public:
    RaceScreens(GameContext& gameContext, UIContext& uiContext)
        : _gameContext(gameContext), _uiContext(uiContext) {}

    RaceHud CreateVersusHud(TrackController& track, const MatchConfig& config, bool online) override;
    void ShowHud() override;
    RaceHud ShowTimeTrialHud(TrackController& track, const MatchConfig& config, bool online) override;
    void ShowTrackPreviewUI(const TrackData& track, const MatchConfig& config) override;
    void ShowControlsPopUp(std::shared_ptr<IHudInputController> hud, ACarInputHandler& handler) override;
    void DismissAllPopUps() override;
    void ShowRaceFinished() override;
    void ShowFinalPosition(int rank) override;
    void ShowTimeTrialResults(const RaceState& state, const MatchConfig& config) override;

private:
    AGameState& StateOf(GameStateId id) const;

    GameContext& _gameContext;
    UIContext& _uiContext;
};

}  // namespace velkor
