#pragma once

#include <string_view>

#include "data/tuning/config_data.h"

namespace velkor {

/// The controls of one row of the debug panel: a slider with a text field, or a toggle.
class ICheatConfigView {
public:
    virtual ~ICheatConfigView() = default;

    /// Each shows its own group of controls and hides the other.
    virtual void ShowFloatGroup(std::string_view label, float min, float max) = 0;
    virtual void ShowToggleGroup(std::string_view label) = 0;

    virtual void ShowValue(float slider, std::string_view text) = 0;
    virtual void ShowToggle(bool on) = 0;
};

/// Edits one `ConfigData` through a row of the debug panel, which must outlive it.
class CheatConfig {
public:
    explicit CheatConfig(ICheatConfigView& view) : _view(view) {}

    void Setup(ConfigData config, float value);
    void Setup(ConfigData config, bool value);

    const ConfigData& Data() const { return _configData; }
    float Value() const { return _value; }
    bool ValueBool() const { return _valueBool; }

    void UpdateToggle() { SetValueBool(!_valueBool); }
    void SliderUpdated(float value) { SetValue(value); }

    /// Text that is not a number changes nothing.
    void InputFieldEdited(std::string_view text);

    void SetValueToDefault();

private:
    void SetValue(float value);
    void SetValueBool(bool value);

    ICheatConfigView& _view;
    ConfigData _configData;
    float _value = 0.0f;
    bool _valueBool = false;
};

}  // namespace velkor
