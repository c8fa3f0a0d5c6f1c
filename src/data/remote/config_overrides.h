#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/input/assist_config.h"
#include "data/input/input_config.h"
#include "data/remote/remote_records.h"

namespace velkor {

/// The operators' changes to the input configuration. What is not set stays as it is.
struct InputConfigOverride : RemoteRecord<InputConfigOverride> {
    static constexpr std::string_view RootElement = "InputConfigOverride";

    std::optional<InputSensitivity> accelerometer;
    std::optional<InputSensitivity> leftRight;
    std::optional<std::vector<std::string>> activeControls;
    std::string defaultControl;
    std::string alternativeTutorialControl;

    /// Applies the current record now, and after each change of the document while the subscription lives.
    static Subscription Init(IRemoteConfig& remoteConfig, InputConfig& inputConfig);

    void Update(InputConfig& inputConfig) const;

    void Fields(auto& field) {
        field("Accelerometer", accelerometer);
        field("LeftRight", leftRight);
        field("ActiveControls", activeControls);
        field("DefaultControl", defaultControl);
        field("AlternativeTutorialControl", alternativeTutorialControl);
    }
};

/// The operators' changes to the assists. Of each entry only the default level counts.
struct AssistConfigOverride : RemoteRecord<AssistConfigOverride> {
    static constexpr std::string_view RootElement = "AssistConfigOverride";

    std::optional<AssistEntryConfigData> track;
    std::optional<AssistEntryConfigData> steering;
    std::optional<AssistEntryConfigData> brake;
    std::optional<AssistEntryConfigData> hudBrake;

    /// Applies the current record now, and after each change of the document while the subscription lives.
    static Subscription Init(IRemoteConfig& remoteConfig, AssistConfig& assistConfig);

    void Update(AssistConfig& assistConfig) const;

    void Fields(auto& field) {
        field("Track", track);
        field("Steering", steering);
        field("Brake", brake);
        field("HudBrake", hudBrake);
    }
};

}  // namespace velkor
