/*
 * Keeps the value of one debug row and its view in step: edits end in SetValue or SetValueBool,
 * which store first and then show.
 */
#include "data/tuning/cheat_config.h"

#include <cmath>

namespace velkor {

void CheatConfig::Setup(ConfigData config, float value) {
    _configData = std::move(config);
    _view.ShowFloatGroup(_configData.displayName, _configData.min, _configData.max);
    SetValue(value);
}

void CheatConfig::Setup(ConfigData config, bool value) {
    _configData = std::move(config);
    _view.ShowToggleGroup(_configData.displayName);
    SetValueBool(value);
}

void CheatConfig::InputFieldEdited(std::string_view text) {
    const auto typed = Text::Parse<float>(text);
    // The finite check turns away infinities and NaN, which a float parser may accept as numbers.
    if (typed && std::isfinite(*typed)) SetValue(*typed);
}

void CheatConfig::SetValueToDefault() {
    SetValue(_configData.defaultValue);
    // Both kinds are reset, since the row doesn't record which group it shows.
    SetValueBool(_configData.defaultTrackAssist);
}

void CheatConfig::SetValue(float value) {
    _value = value;
    _view.ShowValue(value, FormatValue(value, "F1"));
}

void CheatConfig::SetValueBool(bool value) {
    _valueBool = value;
    _view.ShowToggle(value);
}

}  // namespace velkor
