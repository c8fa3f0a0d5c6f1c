/*
 * Reads and writes the player's settings through the shared Preferences service, under fixed keys
 * or under ids that the assist and input configurations supply. The selected control also lives in
 * memory: it stays None until SetupSelectedControl loads it or CacheSelectedControl sets it.
 * Quality and frame rate are optional, and are stored as integers with a negative number for no
 * choice.
 */
#include "services/preferences/velkor_app_preferences.h"

#include "data/input/assist_config.h"
#include "data/input/input_config.h"
#include "engine/core/text.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr std::string_view SelectedControlKey = "velkor.settings_selected_control";
constexpr std::string_view QualityKey = "velkor.settings_general_quality";
constexpr std::string_view FpsKey = "velkor.settings_ingame_fps";
constexpr std::string_view MusicVolumeKey = "velkor.settings_music_volume";
constexpr std::string_view SfxVolumeKey = "velkor.settings_sfx_volume";
constexpr int Unset = -1;

Preferences& Stored() {
    return Service<Preferences>();
}

void SaveInt(std::string_view key, int value) {
    Stored().SetInt(key, value);
    Stored().Save();
}

std::optional<int> OptionalInt(std::string_view key) {
    const int value = Stored().GetInt(key, Unset);
    // Any negative number reads as no choice, so a missing key and a stored -1 look the same to
    // the caller.
    return value >= 0 ? std::optional(value) : std::nullopt;
}

}  // namespace

void VelkorAppPreferences::SetupSelectedControl(ControlType defaultControl) {
    const ControlType stored = GetCachedSelectedControl(defaultControl);
    // With no stored text the lookup already yields the default; None is left for a text that
    // matches no scheme. The fallback is kept in memory and not written back.
    _selectedControl = stored != ControlType::None ? stored : defaultControl;
}

void VelkorAppPreferences::CacheSelectedControl(ControlType type) {
    _selectedControl = type;
    Stored().SetString(SelectedControlKey, EnumName(type));
    Stored().Save();
}

ControlType VelkorAppPreferences::GetCachedSelectedControl(ControlType defaultControl) {
    const std::string text = Stored().GetString(SelectedControlKey, EnumName(defaultControl));
    for (const auto& [type, name] : EnumEntries<ControlType>) {
        // Matches the scheme's name in any letter case, or its number as text. A text that is not
        // a number parses to an empty optional, which equals no integer, so it can match by name
        // alone.
        if (Text::EqualsIgnoreCase(text, name) || Text::Parse<int>(text) == static_cast<int>(type))
            return type;
    }
    return ControlType::None;
}

int VelkorAppPreferences::GetCachedAssistLevel(const AssistEntryConfigData& assist) const {
    const int level = Stored().GetInt(assist.AssistId(), assist.defaultLevel);
    // An assist with three levels keeps 0, 1 and 2, while a stored 3 or -1 becomes 0. The
    // configured default passes through the same check.
    return level >= 0 && level < std::ssize(assist.levels) ? level : 0;
}

void VelkorAppPreferences::SetAssistLevelNoSave(std::string_view assistId, int level) {
    // The caller has to save the preferences afterwards, which lets several levels share one save.
    Stored().SetInt(assistId, level);
}

void VelkorAppPreferences::ResetToDefault(const AssistConfig& config) {
    for (const Assist assist : config.FeatureToggledAssists())
        SetAssistLevelNoSave(config[assist].AssistId(), config[assist].defaultLevel);
}

void VelkorAppPreferences::ResetToDefault(const InputConfig& config) {
    for (const ControlType control : config.ActiveControls())
        Stored().SetFloat(config[control].SensitivityId(), config[control].sensitivity.defaultValue);
    // Comes last because its save also covers the sensitivities set above, which are not saved on
    // their own.
    CacheSelectedControl(config.DefaultControl());
}

std::optional<int> VelkorAppPreferences::Quality() {
    return OptionalInt(QualityKey);
}
void VelkorAppPreferences::SetQuality(std::optional<int> tier) {
    SaveInt(QualityKey, tier.value_or(Unset));
}
std::optional<int> VelkorAppPreferences::Fps() {
    return OptionalInt(FpsKey);
}
void VelkorAppPreferences::SetFps(std::optional<int> framesPerSecond) {
    SaveInt(FpsKey, framesPerSecond.value_or(Unset));
}

void VelkorAppPreferences::ResetQualityToDefault() {
    // Stores -1 in place of the old choice instead of removing the key; Quality then returns an
    // empty optional.
    SetQuality(std::nullopt);
    SetFps(std::nullopt);
}

int VelkorAppPreferences::GetMusicVolume() {
    return Stored().GetInt(MusicVolumeKey, DefaultVolume);
}
void VelkorAppPreferences::SetMusicVolume(int volume) {
    SaveInt(MusicVolumeKey, volume);
}
int VelkorAppPreferences::GetSfxVolume() {
    return Stored().GetInt(SfxVolumeKey, DefaultVolume);
}
void VelkorAppPreferences::SetSfxVolume(int volume) {
    SaveInt(SfxVolumeKey, volume);
}

void VelkorAppPreferences::ResetAudioToDefault() {
    SetMusicVolume(DefaultVolume);
    SetSfxVolume(DefaultVolume);
}

}  // namespace velkor
