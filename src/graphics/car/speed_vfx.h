#pragma once

#include <span>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/component.h"

namespace velkor {

class ParticleEmitter;

using Emitters = std::vector<Ref<ParticleEmitter>>;

/// The effects of one band of speeds. Under nitro they take other colours.
class SpeedVFX final : public Component {
public:
    struct Parts {
        float startSpeedPercentage = 0.0f;  ///< of the base top speed, 0 to 1
        Emitters longExhausts;
        Emitters sparks;
        Emitters stars;
        Emitters speedLines;     ///< across the player's view
        Emitters speedLinesCar;  ///< about the car
        Gradient nitroLongColor;
        Gradient nitroSparksColor;
    };

    explicit SpeedVFX(const Parts& parts);

    float StartSpeedPercentage() const { return _startSpeedPercentage; }
    const Emitters& SpeedLinesScreen() const { return _speedLines; }
    bool IsPlaying() const { return _isPlaying; }

    void UpdateColor(bool highSpeed);
    void StartPlaying();
    void StopPlaying();
    void Clear();

private:
    struct System {
        Ref<ParticleEmitter> emitter;
        bool tintsStartColor;  ///< otherwise its colour over lifetime
        Gradient otherColor;   ///< the nitro's, or its own while it shows the nitro's
    };

    float _startSpeedPercentage;
    Emitters _speedLines;
    std::vector<System> _systems;
    bool _showsNitro = false;
    bool _isPlaying = false;
};

}  // namespace velkor
