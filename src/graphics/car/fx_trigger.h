#pragma once

#include <vector>

#include "graphics/car/car_pivots.h"

namespace velkor {

class ParticleEmitter;

/// Switches the particles and objects of one effect together. It begins stopped.
class FXTrigger final : public Component {
public:
    FXTrigger(std::vector<Ref<ParticleEmitter>> particles, std::vector<Ref<SceneObject>> sceneObjects)
        : _particles(std::move(particles)), _sceneObjects(std::move(sceneObjects)) {}

    /// Moves each marked part below this object to its pivot, and hides those whose pivot the car lacks.
    void Setup(const CarPivotsCollection& pivots);

    void Play();
    void Stop();
    /// Stops, and removes the particles that are still in the air.
    void Clear();

private:
    void OnCreate() override { Stop(); }

    std::vector<Ref<ParticleEmitter>> _particles;
    std::vector<Ref<SceneObject>> _sceneObjects;
};

}  // namespace velkor
