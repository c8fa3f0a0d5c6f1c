/*
 * Stores the parameters and choices of sounds, and keeps the engine's listeners in the order in
 * which they were enabled.
 */
#include "engine/audio/audio_object.h"

#include "engine/audio/sound_engine.h"

namespace velkor {
namespace {

// "surface/ice" gives "surface". Without a slash, the whole text is its own group.
std::string_view GroupOf(std::string_view choice) {
    return choice.substr(0, choice.find('/'));
}

/// Like `map[key]`, without building a string when the key is there.
auto& Entry(auto& map, std::string_view key) {
    const auto found = map.find(key);
    return found != map.end() ? found->second : map[std::string(key)];
}

}  // namespace

void SoundControls::SetParameter(std::string_view name, float value) {
    Entry(_parameters, name) = value;
}

void SoundControls::Register(std::string_view name) {
    // Creates an entry without a value, or leaves an existing one as it is.
    Entry(_parameters, name);
}

std::optional<float> SoundControls::Parameter(std::string_view name) const {
    const auto found = _parameters.find(name);
    return found != _parameters.end() ? found->second : std::nullopt;
}

void SoundControls::Choose(std::string_view choice) {
    // Keeps the full "group/value" text, which IsChosen compares as a whole, and replaces the
    // group's earlier choice.
    Entry(_choices, GroupOf(choice)) = choice;
}

bool SoundControls::IsChosen(std::string_view choice) const {
    const auto found = _choices.find(GroupOf(choice));
    return found != _choices.end() && found->second == choice;
}

void AudioObjectListener::OnEnable() {
    Service<SoundEngine>()._listeners.emplace_back(this);
}

void AudioObjectListener::OnDisable() {
    std::erase(Service<SoundEngine>()._listeners, this);
}

}  // namespace velkor
