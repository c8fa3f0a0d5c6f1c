#pragma once

#include <span>

#include "engine/core/event.h"
#include "engine/math/vector.h"

namespace velkor {

/// The part of the HUD that every mode shows: speed, timers, laps, countdown and minimap. Times are in
/// seconds.
class IHudCommonController {
public:
    virtual ~IHudCommonController() = default;

    Event<> OnControlsPopUpClicked;
    /// Another screen has taken the HUD's place; none of its parts may be called any more.
    Event<> OnClosed;

    virtual void RecreateMinimap(std::span<const Vector3> points) = 0;
    virtual void SetSpeedText(float metresPerSecond) = 0;
    virtual void SetTimerText(float time) = 0;
    /// A time of 0 shows the empty pattern, here and for the best lap.
    virtual void SetLastLapText(float time) = 0;
    virtual void SetBestLapText(float time) = 0;
    virtual void SetLaps(int lap, int lapTotal, bool show) = 0;
    virtual void SetTutorialHud(bool enableBack) = 0;
    virtual void SetCountdownHud(bool enableBack) = 0;
    virtual void SetRaceHud(bool enableBack) = 0;
    virtual void ShowMinimap() = 0;
    virtual void HideMinimap() = 0;
    virtual void ShowLapTip(int lap, int lapTotal) = 0;
    virtual void StartCountDown(float time, bool showAssistTip) = 0;
    virtual void ShowFinishedPanel() = 0;
    virtual void PlayerLeft() = 0;
    virtual void UpdatePlayerPos(Vector3 position, bool isLocalPlayer, int opponentIndex) = 0;
    virtual void SetWaitingPanelState(bool state) = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

/// Stands in on the server, before the HUD exists and after the local player's finish.
class NullHudCommonController : public IHudCommonController {
public:
    void RecreateMinimap(std::span<const Vector3>) override {}
    void SetSpeedText(float) override {}
    void SetTimerText(float) override {}
    void SetLastLapText(float) override {}
    void SetBestLapText(float) override {}
    void SetLaps(int, int, bool) override {}
    void SetTutorialHud(bool) override {}
    void SetCountdownHud(bool) override {}
    void SetRaceHud(bool) override {}
    void ShowMinimap() override {}
    void HideMinimap() override {}
    void ShowLapTip(int, int) override {}
    void StartCountDown(float, bool) override {}
    void ShowFinishedPanel() override {}
    void PlayerLeft() override {}
    void UpdatePlayerPos(Vector3, bool, int) override {}
    void SetWaitingPanelState(bool) override {}
    void Hide() override {}
    void Show() override {}
};

}  // namespace velkor
