#pragma once

#include <functional>
#include <memory>

#include "data/input/control_type.h"
#include "ui/framework/view.h"
#include "ui/theme/theme.h"

namespace velkor {

class HUDBrakeAssist;
class IHudInputController;
class IHudVersusController;
class TutorialControllerPopUp;

struct HudTutorialModel {
    std::shared_ptr<IHudInputController> hudInputController;
    std::shared_ptr<IHudVersusController> hudVersusController;
};

/// The coach's tips over the race HUD, one at a time. Some slow the race down until the player has acted.
class HudTutorialView final : public AView<HudTutorialModel> {
public:
    using Action = std::function<void()>;

    /// The text key of each tip, and of the steering lesson of each scheme.
    struct LocalizationKeys {
        static constexpr const char* WelcomeTip = "tutorial.welcome";
        static constexpr const char* SpeedTip = "tutorial.speed";
        static constexpr const char* BraketGameTip = "tutorial.brake_ahead";
        static constexpr const char* RaceCoachTip = "tutorial.race_coach";
        static constexpr const char* RaceCoachAfterNameTip = "tutorial.first_race";
        static constexpr const char* BrakeTip = "tutorial.brake";
        static constexpr const char* BrakeTip1 = "tutorial.keep_braking";
        static constexpr const char* NitroTip = "tutorial.nitro";
        static constexpr const char* NitroTip1 = "tutorial.nitro_use";
        static constexpr const char* EnergyTip = "tutorial.energy";
        static constexpr const char* EnergyTip1 = "tutorial.energy_use";
        static constexpr const char* EnergyBuildingTip = "tutorial.energy_building";
        static constexpr const char* FinishFirstLapTip = "tutorial.first_lap";
        static constexpr const char* LeftRight = "tutorial.steer_sides";
        static constexpr const char* LeftRightSameSide = "tutorial.steer_same_side";
        static constexpr const char* Accelerometer = "tutorial.steer_tilt";
        static constexpr const char* Keyboard = "tutorial.steer_keys";
    };

    void Setup(const HudTutorialModel& model) override;
    void Dismiss() override;

    void ShowWelcomeMessage();
    void ShowSpeedTip();
    void ShowBrakeGameplayTip();
    void ShowMiniGameTip();
    void ShowFirstCurveTip(ControlType scheme);
    /// The hand points at `button`, if there is one.
    void ShowBrakeTip(ControlType scheme, const HUDBrakeAssist& brakeAssist, Ref<UIRect> button);
    void ShowRaceCoach();

    void ShowRaceCoachAfterName();
    void ShowEnergyTip();
    void ShowEnergyBuildingTip();
    void ShowNitroTip(Ref<UIRect> button, Action onShowAbility);
    void ShowFinishFirstLapTip();

    void TappedTip() { _tapped = true; }

    Event<float, float> OnSetGameSpeed;  ///< 1 is normal; the seconds to get there
    Event<> OnWelcomeTipEnded;
    Event<> OnShowRaceCoachEnded;

    Ref<UIGroup> tipPanel;
    Ref<Label> tipText;
    Ref<SceneObject> steerKeys, brakeKeys, nitroKeys;
    Ref<SceneObject> tapButton, tapToContinue, tapNitroToContinue;
    Ref<UIRect> hand;
    Ref<TutorialControllerPopUp> controllerPopUp;

private:
    /// A tip that `cutsShort` stops whatever else runs on the view first. The others run beside it and
    /// share the panel.
    void StartTip(Routine tip, bool cutsShort = true);
    void SetText(std::string_view key, Ref<SceneObject> keys = {});
    void OpenPanel();
    void FitPanel();
    void SetTapPrompt(bool shown);
    void PointAt(const Ref<UIRect>& button);

    Routine TimedTip(std::string_view key, float seconds);
    Routine ShowTipTapOrTimeout(std::string_view key, float timeout = Infinity);
    Routine ShowTipAndScaleDown(std::string_view key, float seconds);
    Routine FadePanel();

    Routine CoachTip(std::string_view key, float timeout, const Event<>* ended);
    Routine CurveTipFlow(ControlType scheme);
    Routine BrakeTipFlow(Ref<const HUDBrakeAssist> brakeAssist, Ref<UIRect> button, Ref<SceneObject> keys);
    Routine EnergyTipFlow();
    Routine NitroTipFlow(Ref<UIRect> button, Action onShowAbility);

    std::shared_ptr<IHudInputController> _input;
    Subscription _abilitySent;
    bool _abilityUsed = false;
    bool _tapped = false;
    int _tapWaiters = 0;  ///< tips waiting for a tap, which keep the tap area on
};

void BuildHudTutorialView(HudTutorialView& view);

}  // namespace velkor
