/*
 * Builds the settings popup and keeps its widgets in step with the values handed to it.
 * BuildControlsPopUpView lays out the tab row, four stacked panels and a footer, and fills the
 * view's widget references, so it has to run before Setup. Player input leaves as events, and the
 * listener answers through the Show and Update methods, which write the new state into the
 * widgets. Sliders and the text field are written without notifying, so that answer does not come
 * back as new input.
 */
#include "screens/settings/controls_pop_up_view.h"

#include <charconv>

#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "foundation/text/localizer.h"
#include "ui/widgets/control_item.h"
#include "ui/widgets/scroll_to_center.h"

namespace velkor {
namespace {

using namespace theme;

// Indexed by quality tier, so the order matters: tier 0 reads as lowest, tier 4 as highest.
constexpr const char* QualityKeys[] = {"settings.quality_lowest", "settings.quality_low",
                                       "settings.quality_medium", "settings.quality_high",
                                       "settings.quality_highest"};
constexpr Vector2 PanelSize{1200.0f, 528.0f};
constexpr float CaptionWidth = 340.0f;
constexpr float ValueWidth = 128.0f;

// One entry of settings/social_links.json. The names in Fields are the keys used there, so the two
// have to change together.
struct SocialLink {
    std::string key;
    std::string icon;
    std::string url;

    void Fields(auto& field) {
        field("key", key);
        field("icon", icon);
        field("url", url);
    }
};

Node SettingRow(std::string icon, std::string key) {
    return Row(Gap::Medium, Icon(std::move(icon)).Tint(Colors::Accent),
               Body(std::move(key)).Width(CaptionWidth))
        .Height(TouchSize + Gap::Small);
}

using SliderHandler = void (ControlsPopUpView::*)(float);

// Passes the slider's value to a member function of the view, which lets one builder serve volume
// and sensitivity. The lambdas hold a reference to the view, so it has to outlive the slider.
Node SettingSlider(ControlsPopUpView& view, SliderHandler changed, int min = 0,
                   int max = ControlsPopUpView::SliderMax) {
    return ValueSlider().Grow().Configure<Slider>([&view, changed, min, max](Slider& slider) {
        slider.SetRange(min, max, true);
        slider.ValueChanged.Connect([&view, changed](float value) { (view.*changed)(value); });
    });
}

// Fills both references that VolumeRow::Show uses. The slider is named after the key:
// settings.music gives settings.music_slider.
Node VolumeSetting(ControlsPopUpView& view, std::string icon, const std::string& key,
                   ControlsPopUpView::VolumeRow& row, SliderHandler changed) {
    return Containing(SettingRow(std::move(icon), key),
                      SettingSlider(view, changed).Named(key + "_slider").Into(row.slider),
                      Digits().Width(ValueWidth).AlignX(Align::End).Into(row.label));
}

Node GeneralPanel(ControlsPopUpView& view) {
    const Node quality = Containing(SettingRow("glyph/auto_awesome", "settings.quality"),
                                    IconButton("glyph/chevron_left")
                                        .Named("LowerQuality")
                                        .OnClick(view.OnDecreaseQuality)
                                        .Into(view.lowerQuality),
                                    Heading().Centered().Grow().Into(view.qualityLabel),
                                    IconButton("glyph/chevron_right")
                                        .Named("RaiseQuality")
                                        .OnClick(view.OnIncreaseQuality)
                                        .Into(view.raiseQuality));
    const Node framerate =
        Containing(SettingRow("glyph/speed", "settings.high_frame_rate"), Spacer(),
                   Widget(BuildSwitchToggle).Named("Framerate").Into(view.framerateToggle));
    // Quality and frame rate share one group, so Setup can hide both with a single switch.
    return Column(Gap::Small,
                  VolumeSetting(view, "glyph/music_note", "settings.music", view.music,
                                &ControlsPopUpView::MusicVolumeSliderChanged),
                  VolumeSetting(view, "glyph/volume_up", "settings.effects", view.sfx,
                                &ControlsPopUpView::SfxVolumeSliderChanged),
                  Column(Gap::Small, Divider(), quality, framerate).Into(view.qualityGroup));
}

Node ControlsPanel(ControlsPopUpView& view) {
    const Node field = InputBox()
                           .Named("Sensitivity")
                           .Width(ValueWidth)
                           .Into(view.sensitivityField)
                           .Configure<TextField>([&view](TextField& input) {
                               input.characterLimit = 3;
                               // Submitting just drops the focus. The handler below then reports
                               // the text, so submitting and tapping elsewhere take the same path.
                               input.Submitted.Connect([&input](const std::string&) { input.Unfocus(); });
                               input.FocusChanged.Connect([&view, &input](bool focused) {
                                   if (!focused) view.SensitivityInputFieldChanged(input.GetText());
                               });
                           });
    // The sensitivity row sits outside the scroll view, so it stays in sight however many control
    // cards there are.
    return Column(
        Gap::Small,
        VerticalScroll(Column(Gap::Small).Padding({.right = Gap::Medium}).Into(view.controlsContent))
            .Into(view.controlsScroll),
        Containing(SettingRow("glyph/tune", "settings.sensitivity"),
                   SettingSlider(view, &ControlsPopUpView::SensitivitySliderChanged,
                                 ControlsPopUpView::MinUiSensitivity, ControlsPopUpView::MaxUiSensitivity)
                       .Into(view.sensitivitySlider),
                   field));
}

Node SocialPanel(ControlsPopUpView& view) {
    // Two columns, so five links would take three rows.
    Node links = Grid(2, {0.0f, ButtonHeight}, Gap::Medium);
    for (const auto& link :
         FromJsonText<std::vector<SocialLink>>(Content::Read("settings/social_links.json")))
        links.Add(LinkButton(link.key, link.icon, link.url));
    return Column(Gap::Large, Body("settings.social_message").Centered(), links,
                  AccentButton("settings.recover_account", "glyph/restore")
                      .AlignSelf(Align::Center)
                      .OnClick(view.OnRecoverAccountClicked)
                      .Into(view.recoverAccountButton))
        .Padding({.top = Gap::Medium});
}

Node Tabs(ControlsPopUpView& view) {
    const auto tab = [](ControlsPopUpView::TabPage& page, std::string key) {
        return TabButton(std::move(key)).Width(0).Grow().Into(page.button);
    };
    return Row(Gap::None, tab(view.generalTab, "settings.general"),
               tab(view.controlsTab, "settings.controls"), tab(view.assistsTab, "settings.assists"),
               tab(view.socialTab, "settings.social"));
}

}  // namespace

// Runs in answer to the slider's own change, by way of the volume event and its listener. A write
// that notified would start that round again.
void ControlsPopUpView::VolumeRow::Show(int volume) const {
    slider->SetValueWithoutNotify(static_cast<float>(volume));
    label->SetText(std::to_string(volume));
}

// Order matters in two places: the cards are made before UpdateSelectedControl looks for the
// chosen one, and the tab models are filled before a Show method hands them to the buttons.
void ControlsPopUpView::Setup(const ControlsPopUpModel& model) {
    versionLabel->SetLiteralText(model.gameVersionInfo);
    CreateControlCards(model.activeControls);
    CreateAssistRows(model.assists);
    UpdateSelectedControl(model.selectedControlType);
    UpdateSensitivity(model.sensitivity, model.minSensitivity, model.maxSensitivity);
    UpdateMusicVolumeSlider(model.musicVolume);
    UpdateSfxVolumeSlider(model.sfxVolume);
    UpdateQuality(model.currentQuality, model.maxQuality);
    UpdateFramerate(model.fps);
    resetAllButton->SetActive(model.canResetAll);
    qualityGroup->SetActive(model.canDisplayQuality);
    recoverAccountButton->SetActive(model.canRecoverAccount);
    generalTab.model = {model.generalTabSelected, [this] { OnGeneralTabSelected(); }};
    controlsTab.model = {model.controlsTabSelected, [this] { OnControlsTabSelected(); }};
    assistsTab.model = {model.assistsTabSelected, [this] { OnAssistsTabSelected(); }};
    socialTab.model = {model.socialTabSelected, [this] { OnSocialTabSelected(); }};
    if (model.generalTabSelected)
        ShowGeneralPanel();
    else if (model.controlsTabSelected)
        ShowControlsPanel();
    else if (model.assistsTabSelected)
        ShowAssistsPanel();
    else if (model.socialTabSelected)
        ShowSocialPanel();
}

// The list is cleared along with the children, so that it keeps no references to destroyed cards
// when Setup runs again.
void ControlsPopUpView::CreateControlCards(const std::vector<ControlDescription>& controls) {
    controlsContent->DestroyChildren();
    _controlItems.clear();
    for (const ControlDescription& control : controls) {
        ControlItem& card = Spawn(*controlsContent, BuildControlItem);
        card.Owner().SetName(control.nameKey);
        card.Setup(control);
        // The event goes first because its listener calls UpdateSelectedControl, which moves
        // _selectedCard. Centring before that would scroll to the previous card.
        card.EventControlSelected.Connect([this](ControlType type) {
            OnSelectedControlChanged(type);
            CentreSelectedCard();
        });
        _controlItems.emplace_back(card);
    }
}

void ControlsPopUpView::CreateAssistRows(const std::vector<MultipleToggleItemModel>& assists) {
    assistsContent->DestroyChildren();
    _assistRows.clear();
    for (int i = 0; i < std::ssize(assists); ++i) {
        MultipleToggleItem& row = Spawn(*assistsContent, BuildMultipleToggleItem);
        row.Setup(assists[i]);
        // The index is captured by value, so the third row reports 2. The listener uses it as a
        // position in the list of assists, so the rows must keep the model's order.
        row.OnTogglePressed.Connect([this, i](int level) { OnToggleAssist(i, level); });
        _assistRows.emplace_back(row);
    }
}

void ControlsPopUpView::ShowGeneralPanel() {
    ShowOnly(generalTab);
}

void ControlsPopUpView::ShowControlsPanel() {
    ShowOnly(controlsTab);
    CentreSelectedCard();
}

void ControlsPopUpView::ShowAssistsPanel() {
    ShowOnly(assistsTab);
}

void ControlsPopUpView::ShowSocialPanel() {
    ShowOnly(socialTab);
}

// Pages are compared by address, so the argument has to be one of the four members; a copy would
// match none and hide them all. The button receives the whole model again, callback included.
void ControlsPopUpView::ShowOnly(TabPage& shown) {
    for (TabPage* page : {&generalTab, &controlsTab, &assistsTab, &socialTab}) {
        page->model.isSelected = page == &shown;
        page->button->Setup(page->model);
        page->panel->SetActive(page == &shown);
    }
}

void ControlsPopUpView::CentreSelectedCard() {
    if (_selectedCard) ScrollToCenter(*controlsScroll, _selectedCard->GetRect());
}

void ControlsPopUpView::UpdateSelectedControl(ControlType control) {
    for (const auto& card : _controlItems) {
        card->SetSelected(card->Type() == control);
        if (card->Type() == control) _selectedCard = card;
    }
}

void ControlsPopUpView::UpdateSensitivity(float sensitivity, float min, float max) {
    const int shown =
        RoundToInt(Lerp(MinUiSensitivity, MaxUiSensitivity, InverseLerp(min, max, sensitivity)));
    sensitivitySlider->SetValueWithoutNotify(static_cast<float>(shown));
    sensitivityField->SetTextWithoutNotify(std::to_string(shown));
}

void ControlsPopUpView::MusicVolumeSliderChanged(float value) {
    OnMusicVolumeChanged(RoundToInt(value));
}

void ControlsPopUpView::SfxVolumeSliderChanged(float value) {
    OnSfxVolumeChanged(RoundToInt(value));
}

void ControlsPopUpView::SensitivitySliderChanged(float value) {
    OnSensitivityChanged(RoundToInt(value));
}

// Accepts the text if the whole of it is a number: "45" sends 45. An empty field or "4a" sends the
// slider's value instead, and the listener's UpdateSensitivity then puts that number in the field.
void ControlsPopUpView::SensitivityInputFieldChanged(std::string_view text) {
    int typed = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), typed);
    OnSensitivityChanged(error == std::errc() && end == text.end() ? typed
                                                                   : RoundToInt(sensitivitySlider->Value()));
}

// Updates the rows in place. The listener calls this while a row's own press event is being
// handled, so rebuilding the rows would destroy that one in the middle of its event.
void ControlsPopUpView::UpdateAssistsToggle(const std::vector<MultipleToggleItemModel>& assists) {
    for (size_t i = 0; i < std::min(assists.size(), _assistRows.size()); ++i)
        _assistRows[i]->ShowChoice(assists[i]);
}

// With current 2 and max 3 the label reads medium and both arrows work; at 3 it reads high and the
// raise arrow is off. The clamp keeps the index inside QualityKeys.
void ControlsPopUpView::UpdateQuality(int current, int max) {
    qualityLabel->SetText(
        LocalizedText(QualityKeys[std::clamp<int>(current, 0, std::size(QualityKeys) - 1)]));
    lowerQuality->SetInteractable(current > 0);
    raiseQuality->SetInteractable(current < max);
}

void BuildControlsPopUpView(ControlsPopUpView& view) {
    // The panels share one place and ShowOnly leaves one active. The assists column serves as both
    // content and panel, hence its two references.
    const Node panels = Layers(GeneralPanel(view).Into(view.generalTab.panel),
                               ControlsPanel(view).Into(view.controlsTab.panel),
                               Column(Gap::Small).Into(view.assistsContent).Into(view.assistsTab.panel),
                               SocialPanel(view).Into(view.socialTab.panel));
    const Node footer =
        Row(Gap::Medium,
            SecondaryButton("settings.reset_all").OnClick(view.OnResetClicked).Into(view.resetAllButton),
            Caption().Wrapping(false).Grow().Into(view.versionLabel),
            PrimaryButton("general.confirm").OnClick(view.OnConfirm));
    // The close button raises the same event as the confirm button, so both ways out are handled
    // alike.
    PopUp(view,
          Column(Gap::Medium, Title("settings.title"), Tabs(view).Width(PanelSize.x),
                 Node(panels).Size(PanelSize.x, PanelSize.y), Node(footer).Width(PanelSize.x)),
          CloseButton().OnClick(view.OnConfirm));
    // The toggle has to exist before its event can be connected. No value is passed on, as the
    // listener works out the new rate itself.
    view.framerateToggle->EventToggle.Connect([&view] { view.OnToggleFramerate(); });
}

}  // namespace velkor
