#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/input/control_type.h"

namespace velkor {

/// The range of the player's sensitivity setting, and where it starts.
struct InputSensitivity {
    float min = 0.0f;
    float defaultValue = 0.0f;
    float max = 0.0f;

    bool operator==(const InputSensitivity&) const = default;

    void Fields(auto& field) {
        field("min", min);
        field("default", defaultValue);
        field("max", max);
    }
};

/// One family of control schemes.
struct InputConfigData {
    /// The sensitivity is also a property that a file may name as "Sensitivity".
    static constexpr std::array<std::string_view, 1> SettableProperties = {"sensitivity"};

    std::string name;
    InputSensitivity sensitivity;

    /// The preference key of the player's chosen sensitivity.
    std::string SensitivityId() const { return "sensitivity_" + name; }

    void Fields(auto& field) {
        field("name", name);
        field("sensitivity", sensitivity);
    }
};

/// Which control schemes are offered, and how sensitive each family is.
class InputConfig {
public:
    /// The configuration as it is written. Scheme names may be in any case.
    struct File {
        static constexpr std::string_view TypeName = "InputConfig";

        InputConfigData leftRight;
        InputConfigData accelerometer;
        std::vector<std::string> activeControls;
        std::string defaultControl;
        std::string alternativeTutorialControl;

        void Fields(auto& field) {
            field("leftRight", leftRight);
            field("accelerometer", accelerometer);
            field("activeControls", activeControls);
            field("defaultControl", defaultControl);
            field("alternativeTutorialControl", alternativeTutorialControl);
        }
    };

    /// Throws std::invalid_argument, and changes nothing, for an unknown scheme name.
    void ReceiveData(File data);

    /// The scheme's family; throws std::out_of_range for `None`.
    const InputConfigData& operator[](ControlType control) const;

    const std::vector<ControlType>& ActiveControls() const { return _activeControls; }
    ControlType DefaultControl() const { return _defaultControl; }
    ControlType AlternativeTutorialControl() const { return _alternativeTutorialControl; }

    void OverrideLeftRight(InputSensitivity sensitivity) { _leftRight.sensitivity = sensitivity; }
    void OverrideAccelerometer(InputSensitivity sensitivity) { _accelerometer.sensitivity = sensitivity; }

    /// An unknown scheme name is logged, and the previous value stays.
    void OverrideActiveControls(std::span<const std::string> names);
    void OverrideDefaultControl(std::string_view name);
    void OverrideAlternativeTutorialControl(std::string_view name);

private:
    InputConfigData _leftRight;
    InputConfigData _accelerometer;
    std::vector<ControlType> _activeControls;
    ControlType _defaultControl = ControlType::None;
    ControlType _alternativeTutorialControl = ControlType::None;
};

}  // namespace velkor
