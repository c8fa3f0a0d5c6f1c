#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "engine/scene/time.h"
#include "engine/scene/transform.h"

namespace velkor {

/// Spins its object about a local axis, from the moment the component starts.
class SimpleRotator : public Component {
public:
    SimpleRotator(Vector3 axis, float degreesPerSecond) : _axis(axis), _rotationSpeed(degreesPerSecond) {}

    void SetRotationSpeed(float degreesPerSecond) { _rotationSpeed = degreesPerSecond; }

    void Start() {
        if (!_restRotation) _restRotation = GetTransform().LocalRotation();
    }

    /// Puts the object back as it was at the start.
    void Stop() {
        if (_restRotation) GetTransform().SetLocalRotation(*_restRotation);
        _restRotation.reset();
    }

private:
    void OnStart() override { Start(); }

    void OnUpdate() override {
        if (!_restRotation) return;
        const Quaternion turn = Quaternion::AngleAxis(_rotationSpeed * Time::Delta(), _axis);
        GetTransform().SetLocalRotation(GetTransform().LocalRotation() * turn);
    }

    Vector3 _axis;
    float _rotationSpeed;
    std::optional<Quaternion> _restRotation;  ///< present while spinning
};

}  // namespace velkor
