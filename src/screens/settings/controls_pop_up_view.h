/*
 * Declares the settings popup's view, the model that fills it and the function that builds its
 * widgets. The builder runs first, then Setup takes a complete model, and later changes arrive
 * through the Update methods. The view stores no settings: it raises events and waits for its
 * listener to call back with what to show.
 */
#pragma once

#include "data/input/controls_description_data.h"
#include "data/input/input_config.h"
#include "screens/settings/settings_widgets.h"
#include "ui/framework/view.h"
#include "ui/widgets/controls/tab_button_view.h"

namespace velkor {

class ControlItem;

struct ControlsPopUpModel {
    std::vector<ControlDescription> activeControls;
    ControlType selectedControlType = ControlType::None;
    // In the control's own units, not the 0 to 100 that the slider shows.
    float sensitivity = 0.0f;
    float minSensitivity = 0.0f, maxSensitivity = 0.0f;  ///< the input family's range
    // A position in this list is the row number that OnToggleAssist reports.
    std::vector<MultipleToggleItemModel> assists;
    int musicVolume = 0;
    int sfxVolume = 0;
    int currentQuality = 0;
    int maxQuality = 0;
    int fps = 0;
    bool canResetAll = false;
    // Covers the frame rate too, since both sit in qualityGroup.
    bool canDisplayQuality = false;
    bool canRecoverAccount = false;
    std::string gameVersionInfo;
    bool generalTabSelected = true;  ///< the first of these that is set opens its tab
    bool controlsTabSelected = false;
    bool assistsTabSelected = false;
    bool socialTabSelected = false;
};

/// The settings, on four tabs.
class ControlsPopUpView final : public AView<ControlsPopUpModel> {
public:
    /// The volume sliders run from 0 to this.
    static constexpr int SliderMax = 100;
    /// The sensitivity slider's range, onto which the input family's own range maps.
    static constexpr int MinUiSensitivity = 0;
    static constexpr int MaxUiSensitivity = 100;
    // The toggle is on at exactly this rate; a rate of 30 shows as off.
    static constexpr int HighFrameRate = 60;

    void Setup(const ControlsPopUpModel& model) override;

    void ShowGeneralPanel();
    void ShowControlsPanel();
    void ShowAssistsPanel();
    void ShowSocialPanel();
    void UpdateSelectedControl(ControlType control);
    void UpdateSensitivity(float sensitivity, float min, float max);
    void UpdateAssistsToggle(const std::vector<MultipleToggleItemModel>& assists);
    void UpdateMusicVolumeSlider(int volume) { music.Show(volume); }
    void UpdateSfxVolumeSlider(int volume) { sfx.Show(volume); }
    void UpdateQuality(int current, int max);
    void UpdateFramerate(int rate) { framerateToggle->Set(rate == HighFrameRate); }
    // These four are public because the builder's helpers, which are free functions, connect the
    // widgets to them.
    void MusicVolumeSliderChanged(float value);
    void SfxVolumeSliderChanged(float value);
    void SensitivitySliderChanged(float value);
    void SensitivityInputFieldChanged(std::string_view text);

    Event<> OnGeneralTabSelected;
    Event<> OnControlsTabSelected;
    Event<> OnAssistsTabSelected;
    Event<> OnSocialTabSelected;
    Event<ControlType> OnSelectedControlChanged;
    // Carries the shown value from the slider or the field, so the listener has to convert it to
    // the control's range.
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

    /// A tab's button and the panel that it shows.
    struct TabPage {
        // Kept so that ShowOnly can change the selected state and send it again with the same
        // callback.
        TabButtonModel model;
        Ref<TabButtonView> button;
        Ref<SceneObject> panel;
    };

    // Public so that the free builder functions can fill the references from here on.
    TabPage generalTab, controlsTab, assistsTab, socialTab;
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
    void ShowOnly(TabPage& shown);

    std::vector<Ref<ControlItem>> _controlItems;
    std::vector<Ref<MultipleToggleItem>> _assistRows;
    // Empty until UpdateSelectedControl finds a matching card; CentreSelectedCard then does
    // nothing.
    Ref<ControlItem> _selectedCard;
};

// Has to run before Setup, which uses the references filled here.
void BuildControlsPopUpView(ControlsPopUpView& view);

}  // namespace velkor
