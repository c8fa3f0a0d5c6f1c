/*
 * Flattens five groups of emitters into one list and then plays, stops, clears and recolours that
 * list as a whole. An entry keeps the colour that is not on show, so a change of nitro state
 * trades it with the one in the emitter's settings, and a second change brings the first colour
 * back.
 */
#include "graphics/car/speed_vfx.h"

#include <utility>

#include "engine/render/effects/particle_emitter.h"

namespace velkor {

SpeedVFX::SpeedVFX(const Parts& parts)
    : _startSpeedPercentage(parts.startSpeedPercentage), _speedLines(parts.speedLines) {
    const auto add = [this](const Emitters& group, bool tintsStartColor, const Gradient& nitroColor) {
        for (const auto& emitter : group) _systems.push_back({emitter, tintsStartColor, nitroColor});
    };
    add(parts.longExhausts, false, parts.nitroLongColor);
    add(parts.sparks, true, parts.nitroSparksColor);
    add(parts.stars, false, parts.nitroLongColor);
    add(parts.speedLines, true, parts.nitroLongColor);
    add(parts.speedLinesCar, false, parts.nitroLongColor);
}

void SpeedVFX::UpdateColor(bool highSpeed) {
    // The swap undoes itself, so a repeated call with the same state has to end here, or it would
    // turn the colours back.
    if (std::exchange(_showsNitro, highSpeed) == highSpeed) return;
    for (System& system : _systems) {
        ParticleSettings& settings = system.emitter->settings;
        std::swap(system.tintsStartColor ? settings.startColor : settings.colorOverLifetime,
                  system.otherColor);
    }
}

// Also while playing: an emitter that was hidden meanwhile has stopped, and the others carry on undisturbed.
void SpeedVFX::StartPlaying() {
    _isPlaying = true;
    for (const System& system : _systems) system.emitter->Play();
}

void SpeedVFX::StopPlaying() {
    if (!std::exchange(_isPlaying, false)) return;
    for (const System& system : _systems) system.emitter->Stop();
}

void SpeedVFX::Clear() {
    for (const System& system : _systems) system.emitter->Clear();
}

}  // namespace velkor
