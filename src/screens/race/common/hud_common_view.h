#pragma once

#include <vector>

#include "engine/animation/tween.h"
#include "screens/race/common/assist_tip_controller.h"
#include "screens/race/common/minimap.h"
#include "services/audio/hud_audio_player.h"
#include "ui/framework/view.h"

namespace velkor {

struct HudCommonModel {
    std::vector<Vector3> minimapPoints;
    int totalLaps = 0;
    bool showLaps = false;
    const AssistConfig& assistConfig;
    const IAssistPreferences& velkorPreferences;
    HUDAudioPlayer* hudAudioPlayer = nullptr;  ///< without one the countdown is silent
    // What the readouts show before the race reports anything, in metres a second and seconds.
    float speed = 0.0f;
    float timer = 0.0f;
    float lastLapTime = 0.0f;
    float bestLapTime = 0.0f;
};

/// Speed, timers, laps, countdown and minimap, and the settings and back buttons. Times are in seconds.
class HudCommonView final : public AView<HudCommonModel> {
public:
    /// The text keys of the start word, the final-lap notice and the word for a lap.
    struct LocalizationKeys {
        static constexpr const char* Go = "hud.go";
        static constexpr const char* FinalLap = "hud.final_lap";
        static constexpr const char* Lap = "hud.lap";
    };

    void Setup(const HudCommonModel& model) override;

    void SetSpeedText(float metresPerSecond);
    void SetTimerText(float time);
    void SetLastLapText(float time);
    void SetBestLapText(float time);
    void SetLaps(int lap, int lapTotal, bool show);
    void SetTutorialHud(bool enableBack);
    void SetCountdownHud(bool enableBack) { SetLayout(enableBack, false); }
    void SetRaceHud(bool enableBack);
    void ShowLapTip(int lap, int lapTotal);
    void StartCountDown(float time, bool showAssistTip);

    Event<> OnConfigClicked;
    Event<> OnBackClicked;

    Ref<Label> speedLabel;
    Ref<Label> speedMetricLabel;
    Ref<Label> timerLabel;
    Ref<Label> lastLap;
    Ref<Label> bestLap;
    Ref<Label> laps;
    Ref<Label> countdown;
    Ref<Label> lappedTip;
    Ref<Minimap> minimap;
    Ref<AssistTipController> assistTipController;
    Ref<SceneObject> lapsPanel;
    Ref<SceneObject> timersPanel;
    Ref<SceneObject> waitingPanel;
    Ref<SceneObject> finishedPanel;
    Ref<SceneObject> settingsButton;
    Ref<SceneObject> backButton;

private:
    void SetLapTipText(int lap, int lapTotal);
    void PrepareLapTip(int lapTotal);
    void SetLayout(bool enableBack, bool racing);
    void ShowCount(std::string_view text, Color color);
    Routine CountDown(float remaining);

    bool _isMilesPerHour = false;
    bool _isTutorial = false;
    bool _showLaps = false;
    Ref<HUDAudioPlayer> _hudAudioPlayer;
    RoutineHandle _countDown;
    Tween _lapAnnouncement;
};

void BuildHudCommonView(HudCommonView& view);

}  // namespace velkor
