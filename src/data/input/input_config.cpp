/*
 * Turns the scheme names of a configuration file or an override into enumeration values and keeps
 * them with each family's sensitivity. Both routes use the same parser but differ on an unknown
 * name: a received file throws to its caller, while an override logs the error.
 */
#include "data/input/input_config.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace velkor {

namespace {

ControlType ParseControl(std::string_view name) {
    // Case is ignored, so "keyboard" and "KEYBOARD" both give `Keyboard`.
    for (const auto& entry : EnumEntries<ControlType>) {
        if (Text::EqualsIgnoreCase(entry.name, name)) return entry.value;
    }
    throw std::invalid_argument(fmt::format("Unknown control scheme \"{}\"", name));
}

std::vector<ControlType> ParseControls(std::span<const std::string> names) {
    std::vector<ControlType> controls;
    for (const std::string& name : names) controls.push_back(ParseControl(name));
    return controls;
}

// Swallows only the parser's std::invalid_argument; other exceptions pass through.
void TryOverride(const auto& apply) {
    try {
        apply();
    } catch (const std::invalid_argument& error) {
        Log::Error("Input override ignored: {}", error.what());
    }
}

}  // namespace

void InputConfig::ReceiveData(File data) {
    // Filled aside and moved in last, so a throw while parsing leaves this object untouched.
    // Success replaces every field, including earlier overrides.
    InputConfig received;
    received._leftRight = std::move(data.leftRight);
    received._accelerometer = std::move(data.accelerometer);
    received._activeControls = ParseControls(data.activeControls);
    received._defaultControl = ParseControl(data.defaultControl);
    received._alternativeTutorialControl = ParseControl(data.alternativeTutorialControl);
    *this = std::move(received);
}

const InputConfigData& InputConfig::operator[](ControlType control) const {
    if (control == ControlType::None) throw std::out_of_range("The control scheme None has no family");
    return control == ControlType::Accelerometer ? _accelerometer : _leftRight;
}

void InputConfig::OverrideActiveControls(std::span<const std::string> names) {
    // The whole list is parsed before the assignment, so one unknown name among several keeps the
    // entire previous list.
    TryOverride([&] { _activeControls = ParseControls(names); });
}

void InputConfig::OverrideDefaultControl(std::string_view name) {
    TryOverride([&] { _defaultControl = ParseControl(name); });
}

void InputConfig::OverrideAlternativeTutorialControl(std::string_view name) {
    TryOverride([&] { _alternativeTutorialControl = ParseControl(name); });
}

}  // namespace velkor
