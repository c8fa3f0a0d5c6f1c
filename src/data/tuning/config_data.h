#pragma once

#include <string>
#include <vector>

#include "data/input/control_type.h"
#include "engine/core/text_format.h"

namespace velkor {

/// A number or a switch that developers tune on the device. Its current value is a preference.
struct ConfigData {
    std::string savedId;  ///< the stem of the preference key
    std::string displayName;
    float min = 0.0f;
    float max = 0.0f;
    float defaultValue = 0.0f;
    bool trackAssist = false;
    bool defaultTrackAssist = false;

    /// The key ends in the default, so that a new default is not hidden by what was stored under the old.
    std::string SavedId() const { return savedId + FormatValue(defaultValue); }

    void Fields(auto& field) {
        field("savedId", savedId);
        field("displayName", displayName);
        field("min", min);
        field("max", max);
        field("defaultValue", defaultValue);
        field("trackAssist", trackAssist);
        field("defaultTrackAssist", defaultTrackAssist);
    }
};

/// The tuning values that go with one control scheme.
struct ConfigModeData {
    ControlType controlType = ControlType::None;
    bool gameCamera = false;
    bool smoothFollowCamera = false;
    bool trackAssist = false;
    std::vector<ConfigData> configs;

    void Fields(auto& field) {
        field("controlType", controlType);
        field("gameCamera", gameCamera);
        field("smoothFollowCamera", smoothFollowCamera);
        field("trackAssist", trackAssist);
        field("configs", configs);
    }
};

}  // namespace velkor
