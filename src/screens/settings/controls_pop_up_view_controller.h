#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/task.h"
#include "screens/game/game_context.h"
#include "screens/settings/controls_pop_up_view.h"
#include "ui/framework/view_controller_base.h"

namespace velkor {

class ACarInputHandler;
class IHudInputController;

/// Changes the settings of this device. However it is closed, it saves them and hands them to the race, once.
class ControlsPopUpViewController final : public AViewController<ControlsPopUpView> {
public:
    /// The last two are null outside a race.
    ControlsPopUpViewController(GameContext& gameContext, UIContext& uiContext, bool socialTabSelected,
                                std::shared_ptr<IHudInputController> hudInputController,
                                ACarInputHandler* carInputHandler);
    ~ControlsPopUpViewController() override;

    void Init() override;
    void Dismiss() override;

    /// What is stored, as it would be shown outside a race.
    static ControlsPopUpModel ReadSettings(const ConfigDatabase& database, ControlType control);
    /// "v1.2.3 (10203) [5F3A09C1]": the game's version, its build, and the configuration's version as the
    /// eight hexadecimal digits of its bits, which a signed figure would show as a negative number.
    static std::string VersionLine(std::string_view appVersion, std::string_view buildNumber,
                                   int32_t configVersion);

private:
    void RegisterViewEvents() override;
    void OnGeneralTabClicked();
    void OnControlsTabClicked();
    void OnAssistsTabClicked();
    void OnSocialTabClicked();
    void OnSelectedControlChanged(ControlType control);
    void OnSensitivityChanged(int shown);
    void OnToggleAssist(int row, int level);
    void OnMusicVolumeChanged(int volume);
    void OnSfxVolumeChanged(int volume);
    void IncreaseQuality();
    void DecreaseQuality();
    void ChangeQuality(int tier);
    void ToggleFramerate();
    void OnResetClicked();
    void OnRecoverAccountClicked();
    void OnConfirm();
    void Commit();
    Task<> LeaveScreen();
    ControlType SelectedControl() const;

    GameContext& _gameContext;
    bool _socialTabSelected;
    std::shared_ptr<IHudInputController> _hudInputController;
    Ref<ACarInputHandler> _carInputHandler;
    ControlType _oldControl;
    int _currentQuality = 0;  ///< the tier shown
    bool _committed = false;
};

}  // namespace velkor
