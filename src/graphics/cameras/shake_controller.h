#pragma once

#include <optional>
#include <vector>

#include "car/presentation/race_camera.h"
#include "engine/core/random.h"
#include "engine/math/curve.h"

namespace velkor {

/// Plays one camera shake at a time from a track of random offsets.
class ShakeController {
public:
    struct Offsets {
        Vector3 lookAt;
        Vector3 position;
    };

    ShakeController();

    /// Replaces the shake in progress. The camera is also pushed along `direction` and back.
    void SetShake(const ShakeParams& params, std::optional<Vector3> direction);
    Offsets UpdateShake(float deltaTime);

private:
    Vector3 InUnitSphere();

    Curve _directionCurve{{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}};
    Curve _shakeStrengthCurve{{{0.0f, 1.0f}, {0.4f, 1.0f}, {0.5f, 0.0f}}};
    Random _random;  ///< its own, so that a race goes the same way watched and unwatched
    std::vector<Offsets> _samples;
    float _duration = 0.0f;  ///< s
    float _timer = 0.0f;     ///< s left
};

}  // namespace velkor
