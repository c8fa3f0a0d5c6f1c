#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data/input/assist_calibrations.h"
#include "engine/core/enum_names.h"
#include "engine/io/json.h"

namespace velkor {

enum class Assist { Track, Brake, GuideArrow, Steering, HudBrake };
VELKOR_ENUM_NAMES(Assist, Track, Brake, GuideArrow, Steering, HudBrake);

struct AssistLevelData {
    std::string nameKey;
    Json calibration;  ///< only the values that differ from the calibration's defaults

    void Fields(auto& field) {
        field("nameKey", nameKey);
        field("calibration", calibration);
    }
};

struct AssistEntryConfigData {
    /// The default level is also a property that a file may name as "DefaultLevel".
    static constexpr std::array<std::string_view, 1> SettableProperties = {"defaultLevel"};

    std::string name;
    std::string nameKey;
    bool featureToggle = false;  ///< whether the assist is offered at all
    int defaultLevel = 0;        ///< until the player chooses one
    std::vector<AssistLevelData> levels;

    /// The preference key of the player's chosen level.
    std::string AssistId() const { return "assist_" + name; }

    void Fields(auto& field) {
        field("name", name);
        field("nameKey", nameKey);
        field("featureToggle", featureToggle);
        field("defaultLevel", defaultLevel);
        field("levels", levels);
    }
};

struct AssistConfigData {
    static constexpr std::string_view TypeName = "AssistConfigData";

    AssistEntryConfigData track;
    AssistEntryConfigData steering;
    AssistEntryConfigData brake;
    AssistEntryConfigData hudBrake;
    AssistEntryConfigData guideArrow;

    void Fields(auto& field) {
        field("track", track);
        field("steering", steering);
        field("brake", brake);
        field("hudBrake", hudBrake);
        field("guideArrow", guideArrow);
    }
};

/// The driving assists that are offered, their levels, and what each level does.
class AssistConfig {
public:
    /// Throws `JsonError`, and changes nothing, for a calibration that does not decode.
    void ReceiveData(AssistConfigData data);

    const AssistEntryConfigData& operator[](Assist assist) const;

    /// The offered assists, in the order of the controls screen.
    std::vector<Assist> FeatureToggledAssists() const;

    void OverrideTrack(int level) { _data.track.defaultLevel = level; }
    void OverrideSteering(int level) { _data.steering.defaultLevel = level; }
    void OverrideBrake(int level) { _data.brake.defaultLevel = level; }
    void OverrideHudBrake(int level) { _data.hudBrake.defaultLevel = level; }

    /// These throw std::out_of_range for a level that the assist lacks.
    TrackAssistCalibration GetTrackAssistCalibration(int level) const;
    SteeringAssistCalibration GetSteeringAssistCalibration(int level) const;
    BrakeAssistCalibration GetBrakeAssistCalibration(int level) const;

private:
    AssistConfigData _data;
};

}  // namespace velkor
