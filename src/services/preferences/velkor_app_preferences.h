#pragma once

#include <optional>
#include <string_view>

#include "car/assists/assist_preferences.h"
#include "data/input/control_type.h"
#include "services/preferences/camera_settings.h"

namespace velkor {

class AssistConfig;
class InputConfig;

/// The player's settings on this device. A setter saves at once unless it says otherwise.
class VelkorAppPreferences final : public IAssistPreferences {
public:
    static constexpr int DefaultVolume = 100;

    /// Takes the stored scheme, or the default when none is stored or it names none.
    void SetupSelectedControl(ControlType defaultControl);
    ControlType SelectedControl() const { return _selectedControl; }
    void CacheSelectedControl(ControlType type);
    /// `None` for a stored text that names no scheme.
    static ControlType GetCachedSelectedControl(ControlType defaultControl);

    /// Level 0 is off, and stands in for a stored level that the assist does not have.
    int GetCachedAssistLevel(const AssistEntryConfigData& assist) const override;
    static void SetAssistLevelNoSave(std::string_view assistId, int level);
    /// Does not save.
    static void ResetToDefault(const AssistConfig& config);
    void ResetToDefault(const InputConfig& config);

    /// None leaves the choice to the quality system.
    static std::optional<int> Quality();
    static void SetQuality(std::optional<int> tier);
    static std::optional<int> Fps();
    static void SetFps(std::optional<int> framesPerSecond);
    static void ResetQualityToDefault();

    static int GetMusicVolume();
    static void SetMusicVolume(int volume);
    static int GetSfxVolume();
    static void SetSfxVolume(int volume);
    static void ResetAudioToDefault();

    CameraSettings camera;

private:
    ControlType _selectedControl = ControlType::None;
};

}  // namespace velkor
