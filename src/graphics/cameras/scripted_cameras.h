#pragma once

#include <functional>

#include "car/presentation/race_camera.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/math/curve.h"

namespace velkor {

class Camera;

/// Moves a camera from one key frame to another.
class PreviewCamera {
public:
    explicit PreviewCamera(Camera& camera, Curve curve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f))
        : _camera(camera), _animationCurve(std::move(curve)) {}

    /// `onFinish` may start the next move.
    void StartPreview(const KeyFrame& from, const KeyFrame& to, float duration,
                      std::function<void()> onFinish);
    void StopPreview() { _finished = true; }
    void Update(float deltaTime);

private:
    Camera& _camera;
    Curve _animationCurve;
    KeyFrame _initial;
    KeyFrame _final;
    std::function<void()> _onFinish;
    float _normalisedTime = 0.0f;
    float _duration = 0.0f;  ///< s
    bool _finished = true;
};

/// Films a car that has finished, from one spot after another beside the track ahead of it.
class RaceEndCamera {
public:
    RaceEndCamera(Camera& camera, float timeTillPositionChanges, ICar& car, Transform& target);

    void Start();
    void Update(float deltaTime);

private:
    void UpdateCameraPosition();

    Camera& _camera;
    Ref<ICar> _car;
    Ref<Transform> _target;
    Random _random;
    float _timeTillPositionChanges;    ///< s
    float _timeInSamePosition = 0.0f;  ///< s
};

/// Films the finish line from beside it, sinking slowly.
class PhotoFinishCamera {
public:
    PhotoFinishCamera(Camera& camera, ICar& car, Transform& target, float fov);

    void Start();
    void Update(float deltaTime);

private:
    Camera& _camera;
    Ref<ICar> _car;
    Ref<Transform> _target;
    Vector3 _lookAtPoint;
    Vector3 _desiredPos;
    float _delay = 3.0f;  ///< s until it starts to sink
};

}  // namespace velkor
