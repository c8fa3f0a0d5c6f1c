#pragma once

#include <memory>

#include "car/presentation/controls_display.h"
#include "car/presentation/versus_display.h"
#include "race/presentation/race_display.h"

namespace velkor {

class TrackController;
struct MatchConfig;
struct RaceState;
struct TrackData;

/// The three parts of the race HUD. None is ever null, so the race calls them without asking.
struct RaceHud {
    std::shared_ptr<IHudCommonController> common = std::make_shared<NullHudCommonController>();
    std::shared_ptr<IHudInputController> input = std::make_shared<NullHudInputController>();
    std::shared_ptr<IHudVersusController> versus = std::make_shared<NullHudVersusController>();
};

/// The screens and pop-ups that a race brings up on a client.
class IRaceScreens {
public:
    virtual ~IRaceScreens() = default;

    /// Makes the HUD of a race against others, which stays off screen until ShowHud.
    virtual RaceHud CreateVersusHud(TrackController& track, const MatchConfig& config, bool online) = 0;
    /// Brings the HUD that CreateVersusHud has made on screen; does nothing when it is there already.
    virtual void ShowHud() = 0;
    /// Makes the HUD of a time trial, which has no versus part, and shows it.
    virtual RaceHud ShowTimeTrialHud(TrackController& track, const MatchConfig& config, bool online) = 0;

    virtual void ShowTrackPreviewUI(const TrackData& track, const MatchConfig& config) = 0;
    virtual void ShowControlsPopUp(std::shared_ptr<IHudInputController> hud, ACarInputHandler& handler) = 0;
    virtual void DismissAllPopUps() = 0;

    virtual void ShowRaceFinished() = 0;
    /// On the screen that ShowRaceFinished has brought up.
    virtual void ShowFinalPosition(int rank) = 0;
    virtual void ShowTimeTrialResults(const RaceState& state, const MatchConfig& config) = 0;
};

/// Shows nothing.
class NullRaceScreens : public IRaceScreens {
public:
    RaceHud CreateVersusHud(TrackController&, const MatchConfig&, bool) override { return {}; }
    void ShowHud() override {}
    RaceHud ShowTimeTrialHud(TrackController&, const MatchConfig&, bool) override { return {}; }
    void ShowTrackPreviewUI(const TrackData&, const MatchConfig&) override {}
    void ShowControlsPopUp(std::shared_ptr<IHudInputController>, ACarInputHandler&) override {}
    void DismissAllPopUps() override {}
    void ShowRaceFinished() override {}
    void ShowFinalPosition(int) override {}
    void ShowTimeTrialResults(const RaceState&, const MatchConfig&) override {}
};

}  // namespace velkor
