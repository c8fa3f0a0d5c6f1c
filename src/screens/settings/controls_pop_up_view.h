#pragma once

#include "data/input/controls_description_data.h"
#include "data/input/input_config.h"
#include "screens/settings/settings_widgets.h"
#include "ui/framework/view.h"

namespace velkor {

class ControlItem;

enum class SettingsTab { General, Controls, Assists, Social };

struct ControlsPopUpModel {
    SettingsTab selectedTab = SettingsTab::General;
    std::vector<ControlDescription> activeControls;
    ControlType selectedControlType = ControlType::None;
    float sensitivity = 0.0f;
    float minSensitivity = 0.0f, maxSensitivity = 0.0f;  ///< the input family's range
    std::vector<MultipleToggleItemModel> assists;
    int musicVolume = 0;
    int sfxVolume = 0;
    int currentQuality = 0;
    int maxQuality = 0;
    int fps = 0;
    bool canResetAll = false;
    bool canDisplayQuality = false;
    bool canRecoverAccount = false;
    std::string gameVersionInfo;
};

/// The settings, on four tabs.
class ControlsPopUpView final : public AView<ControlsPopUpModel> {
public:
    /// The volume sliders run from 0 to this.
    static constexpr int SliderMax = 100;
    /// The sensitivity slider's range, onto which the input family's own range maps.
    static constexpr int MinUiSensitivity = 0;
    static constexpr int MaxUiSensitivity = 100;
    static constexpr int HighFrameRate = 60;

    void Setup(const ControlsPopUpModel& model) override;

    void ShowPanel(SettingsTab tab);
    void UpdateSelectedControl(ControlType control);
    void UpdateSensitivity(float sensitivity, float min, float max);
    void UpdateAssistsToggle(const std::vector<MultipleToggleItemModel>& assists);
    void UpdateMusicVolumeSlider(int volume) { music.Show(volume); }
    void UpdateSfxVolumeSlider(int volume) { sfx.Show(volume); }
    void UpdateQuality(int current, int max);
    void UpdateFramerate(int rate) { framerateToggle->Set(rate == HighFrameRate); }
    void SensitivityInputFieldChanged(std::string_view text);

    Event<SettingsTab> OnTabSelected;
    Event<ControlType> OnSelectedControlChanged;
    Event<int> OnSensitivityChanged;
    Event<int, int> OnToggleAssist;  ///< the row, then the level
    Event<int> OnMusicVolumeChanged;
    Event<int> OnSfxVolumeChanged;
    Event<> OnToggleFramerate;
    Event<> OnIncreaseQuality;
    Event<> OnDecreaseQuality;
    Event<> OnResetClicked;
    Event<> OnRecoverAccountClicked;
    Event<> OnConfirm;

    struct VolumeRow {
        Ref<Slider> slider;
        Ref<Label> label;

        void Show(int volume) const;
    };

    std::vector<Ref<Button>> tabs;  ///< these two are in the order of `SettingsTab`
    std::vector<Ref<SceneObject>> panels;
    VolumeRow music, sfx;
    Ref<ToggleItem> framerateToggle;
    Ref<Label> qualityLabel, versionLabel;
    Ref<Button> lowerQuality, raiseQuality;
    Ref<ScrollView> controlsScroll;
    Ref<UIRect> controlsContent, assistsContent;
    Ref<Slider> sensitivitySlider;
    Ref<TextField> sensitivityField;
    Ref<SceneObject> qualityGroup, resetAllButton, recoverAccountButton;

private:
    void CreateControlCards(const std::vector<ControlDescription>& controls);
    void CreateAssistRows(const std::vector<MultipleToggleItemModel>& assists);
    void CentreSelectedCard();

    std::vector<Ref<ControlItem>> _controlItems;
    std::vector<Ref<MultipleToggleItem>> _assistRows;
    Ref<ControlItem> _selectedCard;
};

void BuildControlsPopUpView(ControlsPopUpView& view);

}  // namespace velkor
