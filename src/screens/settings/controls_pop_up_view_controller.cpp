/*
 * Connects the settings popup to the stored preferences, audio, quality and analytics, and defines
 * the factory method that creates its controller. Init reads the current settings into a model for
 * the view. After that, the handlers for changed values write the preference, apply audio and
 * quality at once, and send the result back to the view. Dismiss runs Commit the first time it is
 * called, which saves the preferences and passes control, sensitivity and assists on to the race.
 */
#include "screens/settings/controls_pop_up_view_controller.h"

#include "car/input/car_input_handler.h"
#include "car/presentation/controls_display.h"
#include "data/config_database.h"
#include "data/remote/remote_records.h"
#include "engine/input/input.h"
#include "engine/io/preferences.h"
#include "foundation/info/build_info.h"
#include "graphics/quality/quality_data_config.h"
#include "graphics/quality/quality_listeners.h"
#include "screens/game/view_controller_factory.h"
#include "screens/match/match_client.h"
#include "screens/settings/account_recovery_pop_up.h"
#include "services/analytics/velkor_analytics.h"
#include "services/audio/core_audio_player.h"
#include "services/audio/menu_audio_player.h"
#include "services/preferences/velkor_app_preferences.h"
#include "ui/framework/navigator.h"
#include "ui/framework/pop_up_manager.h"

namespace velkor {
namespace {

constexpr int LowFrameRate = 30;
constexpr int MutedVolume = 1;  // and below

// Builds a short-lived listener just to ask it for the rate. It is given the getter for the stored
// choice, so a call made after SetFps takes the new choice into account.
int TargetFPSGameplay() {
    return QualityListenerFrameRate([] { return true; }, VelkorAppPreferences::Fps).TargetFPSGameplay();
}

/// The highest tier that the player may choose on this device.
int GetMaxQuality() {
    return Service<QualityDataConfig>().GetDeviceQualityTier();
}

// Stored under the family's own id, so switching controls brings back the value last set for that
// one, or its default if none was set.
float StoredSensitivity(const InputConfigData& family) {
    return Service<Preferences>().GetFloat(family.SensitivityId(), family.sensitivity.defaultValue);
}

// Makes one row per assist in the order of FeatureToggledAssists, which OnToggleAssist relies on
// to turn a row number back into an assist. With three levels and 1 stored, the second item is
// marked; a stored level outside the list marks none.
std::vector<MultipleToggleItemModel> CreateMultipleToggleItemModelForAllEnabledAssists(
    const AssistConfig& config) {
    std::vector<MultipleToggleItemModel> rows;
    for (const Assist assist : config.FeatureToggledAssists()) {
        const AssistEntryConfigData& entry = config[assist];
        const int stored = Service<Preferences>().GetInt(entry.AssistId(), entry.defaultLevel);
        rows.push_back({entry.nameKey});
        for (int level = 0; level < std::ssize(entry.levels); ++level)
            rows.back().items.push_back({entry.levels[level].nameKey, level == stored});
    }
    return rows;
}

// A volume of 1 still mutes and 2 is the first that is heard. The mute state is set on both
// branches, so raising the slider again brings the music back.
void ApplyMusicVolume(int volume) {
    CoreAudioPlayer::SetMusicVolume(volume);
    volume > MutedVolume ? CoreAudioPlayer::UnmuteMusic() : CoreAudioPlayer::MuteMusic();
}

void ApplySfxVolume(int volume) {
    CoreAudioPlayer::SetSfxVolume(volume);
    volume > MutedVolume ? CoreAudioPlayer::UnmuteSfx() : CoreAudioPlayer::MuteSfx();
}

}  // namespace

std::shared_ptr<ControlsPopUpViewController> ViewControllerFactory::CreateControlsPopUp(
    bool socialTabSelected, std::shared_ptr<IHudInputController> hudInputController,
    ACarInputHandler* carInputHandler) const {
    return Make<ControlsPopUpViewController>(socialTabSelected, std::move(hudInputController),
                                             carInputHandler);
}

// _oldControl is read here, before the player can change anything, so that Commit can tell whether
// the choice differs. It is the raw stored value and may be None.
ControlsPopUpViewController::ControlsPopUpViewController(
    GameContext& gameContext, UIContext& uiContext, bool socialTabSelected,
    std::shared_ptr<IHudInputController> hudInputController, ACarInputHandler* carInputHandler)
    : AViewController(uiContext),
      _gameContext(gameContext),
      _socialTabSelected(socialTabSelected),
      _hudInputController(std::move(hudInputController)),
      _carInputHandler(carInputHandler),
      _oldControl(gameContext.preferences->SelectedControl()) {}

ControlsPopUpViewController::~ControlsPopUpViewController() = default;

// Builds the model without touching a view or a running race. Init then overrides the tab flags
// and the two permissions that depend on a race.
ControlsPopUpModel ControlsPopUpViewController::ReadSettings(const ConfigDatabase& database,
                                                             ControlType control) {
    const InputConfig& input = database.GetInputConfig();
    const QualityDataConfig& quality = Service<QualityDataConfig>();
    std::vector<ControlDescription> controls = ControlsDescriptionData::Load().Descriptions();
    // Tilt is offered where something can tilt, and kept for a player who chose it on a device that could.
    const bool canTilt = Service<Input>().HasTilt() || control == ControlType::Accelerometer;
    // Drops controls that the configuration does not list as active, then tilt where it is not
    // offered. An inactive tilt control goes even if the player had chosen it, as the first test
    // is enough.
    std::erase_if(controls, [&](const auto& entry) {
        return std::ranges::count(input.ActiveControls(), entry.type) == 0 ||
               (entry.type == ControlType::Accelerometer && !canTilt);
    });
    // Designated initialisers have to follow the order in which the model declares its members.
    // The tab flags are left out and keep their defaults, which open General.
    return {.activeControls = std::move(controls),
            .selectedControlType = control,
            .sensitivity = StoredSensitivity(input[control]),
            .minSensitivity = input[control].sensitivity.min,
            .maxSensitivity = input[control].sensitivity.max,
            .assists = CreateMultipleToggleItemModelForAllEnabledAssists(database.GetAssistConfig()),
            .musicVolume = VelkorAppPreferences::GetMusicVolume(),
            .sfxVolume = VelkorAppPreferences::GetSfxVolume(),
            .currentQuality = quality.GetCurrentQualityTier(),
            .maxQuality = GetMaxQuality(),
            .fps = TargetFPSGameplay(),
            .canResetAll = true,
            .canDisplayQuality = true,
            .canRecoverAccount = CustomAccountRecoverRemoteConfig::Get().settingsButtonEnabled,
            .gameVersionInfo =
                VersionLine(BuildInfo::AppVersion(), BuildInfo::BuildNumber(), database.ConfigVersion())};
}

std::string ControlsPopUpViewController::VersionLine(std::string_view appVersion,
                                                     std::string_view buildNumber, int32_t configVersion) {
    // The cast matters for negative versions: -1 prints as FFFFFFFF, and 255 as 000000FF.
    return fmt::format("v{} ({}) [{:08X}]", appVersion, buildNumber, static_cast<uint32_t>(configVersion));
}

void ControlsPopUpViewController::Init() {
    ControlsPopUpModel model = ReadSettings(*_gameContext.configDatabase, SelectedControl());
    // Kept as the starting point for the next step up or down.
    _currentQuality = model.currentQuality;
    // The general flag has to be cleared for the social tab, because the view tests it first.
    model.generalTabSelected = !_socialTabSelected;
    model.socialTabSelected = _socialTabSelected;
    // Reset is hidden when there is a HUD controller to update, which means during a race.
    model.canResetAll = !_hudInputController;
    model.canDisplayQuality = !_gameContext.clientMatch || !_gameContext.clientMatch->IsRunning();
    _view->Setup(model);
    // Runs before the player can change an assist, while Commit calls AssistsChanged with the same
    // two sources at the end.
    _gameContext.analytics->SetAssistsMemory(_gameContext.configDatabase->GetAssistConfig(),
                                             *_gameContext.preferences);
}

// Each event is tied to one handler. The lambdas capture this, and their subscriptions are
// gathered in _subscriptions.
void ControlsPopUpViewController::RegisterViewEvents() {
    ControlsPopUpView& view = *_view;
    _subscriptions += view.OnGeneralTabSelected.Subscribe([this] { OnGeneralTabClicked(); });
    _subscriptions += view.OnControlsTabSelected.Subscribe([this] { OnControlsTabClicked(); });
    _subscriptions += view.OnAssistsTabSelected.Subscribe([this] { OnAssistsTabClicked(); });
    _subscriptions += view.OnSocialTabSelected.Subscribe([this] { OnSocialTabClicked(); });
    _subscriptions += view.OnSelectedControlChanged.Subscribe(
        [this](ControlType control) { OnSelectedControlChanged(control); });
    _subscriptions += view.OnSensitivityChanged.Subscribe([this](int shown) { OnSensitivityChanged(shown); });
    _subscriptions +=
        view.OnToggleAssist.Subscribe([this](int row, int level) { OnToggleAssist(row, level); });
    _subscriptions +=
        view.OnMusicVolumeChanged.Subscribe([this](int volume) { OnMusicVolumeChanged(volume); });
    _subscriptions += view.OnSfxVolumeChanged.Subscribe([this](int volume) { OnSfxVolumeChanged(volume); });
    _subscriptions += view.OnToggleFramerate.Subscribe([this] { ToggleFramerate(); });
    _subscriptions += view.OnIncreaseQuality.Subscribe([this] { IncreaseQuality(); });
    _subscriptions += view.OnDecreaseQuality.Subscribe([this] { DecreaseQuality(); });
    _subscriptions += view.OnResetClicked.Subscribe([this] { OnResetClicked(); });
    _subscriptions += view.OnRecoverAccountClicked.Subscribe([this] { OnRecoverAccountClicked(); });
    _subscriptions += view.OnConfirm.Subscribe([this] { OnConfirm(); });
}

// The view does not switch tabs by itself: a press raises an event, and this handler and the three
// after it show the panel.
void ControlsPopUpViewController::OnGeneralTabClicked() {
    _view->ShowGeneralPanel();
    _gameContext.menuAudioPlayer->MainClickMinor();
}

void ControlsPopUpViewController::OnControlsTabClicked() {
    _view->ShowControlsPanel();
    _gameContext.menuAudioPlayer->MainClickMinor();
}

void ControlsPopUpViewController::OnAssistsTabClicked() {
    _view->ShowAssistsPanel();
    _gameContext.menuAudioPlayer->MainClickMinor();
}

void ControlsPopUpViewController::OnSocialTabClicked() {
    _view->ShowSocialPanel();
    _gameContext.menuAudioPlayer->MainClickMinor();
}

// Falls back to the configured default while nothing is stored, so a new player still gets a
// family to look up.
ControlType ControlsPopUpViewController::SelectedControl() const {
    const ControlType stored = _gameContext.preferences->SelectedControl();
    return stored == ControlType::None ? _gameContext.configDatabase->GetInputConfig().DefaultControl()
                                       : stored;
}

// The choice is cached before anything else uses it, because OnSensitivityChanged asks
// SelectedControl which family to write to. The slider is then refreshed, since the new family has
// its own value and range.
void ControlsPopUpViewController::OnSelectedControlChanged(ControlType control) {
    _gameContext.menuAudioPlayer->MainClickMinor();
    _gameContext.preferences->CacheSelectedControl(control);
    const InputConfigData& family = _gameContext.configDatabase->GetInputConfig()[control];
    _view->UpdateSelectedControl(control);
    _view->UpdateSensitivity(StoredSensitivity(family), family.sensitivity.min, family.sensitivity.max);
}

// Reverses the mapping in the view's UpdateSensitivity. For a family ranging from 0.5 to 2.5, a
// shown 25 is a share of 0.25 and is stored as 1.0.
void ControlsPopUpViewController::OnSensitivityChanged(int shown) {
    _gameContext.menuAudioPlayer->MainClickMinor();
    const InputConfigData& family = _gameContext.configDatabase->GetInputConfig()[SelectedControl()];
    const float share = InverseLerp(ControlsPopUpView::MinUiSensitivity, ControlsPopUpView::MaxUiSensitivity,
                                    static_cast<float>(shown));
    const float sensitivity = Lerp(family.sensitivity.min, family.sensitivity.max, share);
    Service<Preferences>().SetFloat(family.SensitivityId(), sensitivity);
    // Sent back so that the slider and the text field agree, whichever of them was used.
    _view->UpdateSensitivity(sensitivity, family.sensitivity.min, family.sensitivity.max);
}

void ControlsPopUpViewController::OnToggleAssist(int row, int level) {
    const AssistConfig& config = _gameContext.configDatabase->GetAssistConfig();
    const AssistEntryConfigData& assist = config[config.FeatureToggledAssists().at(row)];
    // Pressing the level already in force makes no sound and writes nothing.
    if (level == _gameContext.preferences->GetCachedAssistLevel(assist)) return;
    _gameContext.menuAudioPlayer->MainToggle();
    // Written without saving; Commit saves when the popup closes. The rows are then rebuilt from
    // what is stored rather than from the level pressed.
    VelkorAppPreferences::SetAssistLevelNoSave(assist.AssistId(), level);
    _view->UpdateAssistsToggle(CreateMultipleToggleItemModelForAllEnabledAssists(config));
}

// Applied at once so that the player hears the change while moving the slider.
void ControlsPopUpViewController::OnMusicVolumeChanged(int volume) {
    ApplyMusicVolume(volume);
    VelkorAppPreferences::SetMusicVolume(volume);
    _view->UpdateMusicVolumeSlider(volume);
}

void ControlsPopUpViewController::OnSfxVolumeChanged(int volume) {
    ApplySfxVolume(volume);
    VelkorAppPreferences::SetSfxVolume(volume);
    _view->UpdateSfxVolumeSlider(volume);
    // Comes after the new volume is applied, so the sample is heard at that level.
    CoreAudioPlayer::TestSfx();
}

void ControlsPopUpViewController::IncreaseQuality() {
    ChangeQuality(_currentQuality + 1);
}

void ControlsPopUpViewController::DecreaseQuality() {
    ChangeQuality(_currentQuality - 1);
}

/// The quality system clamps the tier to those it lists, and applies it at once.
void ControlsPopUpViewController::ChangeQuality(int tier) {
    QualityDataConfig& quality = Service<QualityDataConfig>();
    quality.ChangeQualityUnsafe(tier);
    // Read back instead of keeping the requested tier, so that the label, the stored value and the
    // next step agree with what was applied.
    _currentQuality = quality.GetCurrentQualityTier();
    _gameContext.menuAudioPlayer->MainToggle();
    VelkorAppPreferences::SetQuality(_currentQuality);
    _view->UpdateQuality(_currentQuality, GetMaxQuality());
    _view->UpdateFramerate(TargetFPSGameplay());  // the tier decides it until the player has
}

void ControlsPopUpViewController::ToggleFramerate() {
    // Read once, before either write. At 30 the first line stores 60, and the second still
    // compares 30, so it does not undo the change. At another rate nothing is stored, and the last
    // line puts the toggle back in step.
    const int rate = TargetFPSGameplay();
    if (rate == LowFrameRate) VelkorAppPreferences::SetFps(ControlsPopUpView::HighFrameRate);
    if (rate == ControlsPopUpView::HighFrameRate) VelkorAppPreferences::SetFps(LowFrameRate);
    _view->UpdateFramerate(TargetFPSGameplay());
}

// The defaults have to be stored before the two Apply calls read them. The popup then closes, so
// its widgets need no refresh, and closing commits the defaults like other changes.
void ControlsPopUpViewController::OnResetClicked() {
    VelkorAppPreferences::ResetToDefault(_gameContext.configDatabase->GetAssistConfig());
    _gameContext.preferences->ResetToDefault(_gameContext.configDatabase->GetInputConfig());
    VelkorAppPreferences::ResetAudioToDefault();
    VelkorAppPreferences::ResetQualityToDefault();
    ApplyMusicVolume(VelkorAppPreferences::GetMusicVolume());
    ApplySfxVolume(VelkorAppPreferences::GetSfxVolume());
    OnConfirm();
}

void ControlsPopUpViewController::OnRecoverAccountClicked() {
    // The same flag decides whether the button is shown; it is checked again at the press.
    if (CustomAccountRecoverRemoteConfig::Get().settingsButtonEnabled)
        _uiContext.popUpManager->ShowPopUp(_gameContext.factory->CreateAccountRecoveryController());
}

// The popup manager can close it only if it is showing it. Otherwise this controller is a screen
// of its own and leaves through the navigator.
void ControlsPopUpViewController::OnConfirm() {
    if (_uiContext.popUpManager->IsShowing(*this)) return ClosePopUp();
    LeaveScreen();
}

/// As a state's controller it is on no stack of popups, so the way out is the navigator's.
Task<> ControlsPopUpViewController::LeaveScreen() {
    // Copied to a local so that nothing of this controller is read after the wait, when it may
    // already be gone.
    const auto navigator = _uiContext.navigator;
    // Home is the way out when there is nothing to go back to.
    if (!co_await navigator->Back()) navigator->GotoState(GameStateId::Home);
}

void ControlsPopUpViewController::Dismiss() {
    // The flag is set before Commit starts, so a second Dismiss, even one made from inside Commit,
    // does not save and report again. The base class is called either way.
    if (!std::exchange(_committed, true)) Commit();
    AViewController::Dismiss();
}

void ControlsPopUpViewController::Commit() {
    const AssistConfig& assists = _gameContext.configDatabase->GetAssistConfig();
    const VelkorAppPreferences& preferences = *_gameContext.preferences;
    // Writes out what the handlers changed without saving, before the race and analytics are told.
    Service<Preferences>().Save();
    // Present during a race only. The control is updated before its sensitivity, which is stored
    // per control.
    if (_hudInputController) {
        _hudInputController->UpdateSelectedControl();
        _hudInputController->SetControlSensitivity();
    }
    if (_carInputHandler) _carInputHandler->UpdateAssists(assists, preferences);
    // Compares the end state with the start, so switching away and back again reports nothing.
    if (preferences.SelectedControl() != _oldControl)
        _gameContext.analytics->SelectedControlChanged(preferences.SelectedControl(), _oldControl);
    _gameContext.menuAudioPlayer->MainClick();
    _gameContext.analytics->AssistsChanged(assists, preferences);
}

}  // namespace velkor
