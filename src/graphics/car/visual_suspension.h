#pragma once

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace velkor {

/// Where a model's wheel is.
struct WheelPose {
    Vector3 position;   ///< in the world
    float spin = 0.0f;  ///< degrees
    float yaw = 0.0f;   ///< degrees
};

/// Holds one wheel of a model on the ground, and spins it by the distance that it travels.
class VisualSuspension final : public Component {
public:
    /// On the ground, the wheel's centre stands half the spring's length above it.
    explicit VisualSuspension(float springMaxLength = 0.4f, float compressionLimitFactor = 1.0f)
        : _springMaxLength(springMaxLength),
          _compressionLimitFactor(compressionLimitFactor),
          _springLength(springMaxLength) {}

    void UpdateSuspension();
    /// Once a frame: it advances the spin.
    WheelPose WheelData();

private:
    void OnStart() override;

    float _springMaxLength;  ///< m
    float _compressionLimitFactor;
    float _springLength;        ///< m
    float _compression = 0.0f;  ///< m
    float _rotation = 0.0f;     ///< degrees
    Vector3 _prevPos;
};

}  // namespace velkor
