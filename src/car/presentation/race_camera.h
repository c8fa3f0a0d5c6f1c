#pragma once

#include <optional>
#include <span>

#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

namespace velkor {

class ICar;
class Transform;
struct CollisionInfo;

/// One end of a scripted camera move.
struct KeyFrame {
    Vector3 position;
    Quaternion rotation;
    float fov = 60.0f;  ///< degrees
};

/// A request to shake the camera.
struct ShakeParams {
    Vector3 axis;           ///< scales the random offset on each axis
    float force = 0.0f;     ///< m
    float duration = 0.0f;  ///< s
};

/// The race cameras, as the race and the abilities direct them. A target is the local car's visual.
class IRaceCamera {
public:
    virtual ~IRaceCamera() = default;

    virtual void Setup(ICar& car, Transform& target) = 0;
    virtual void TrackSceneLoaded() = 0;
    virtual void SetRaceOver() = 0;

    virtual void SetUsingNitro(bool usingNitro, float duration) = 0;
    virtual void Shake(const ShakeParams& shake, std::optional<Vector3> hitPoint) = 0;
    virtual void CollidedShake(const CollisionInfo& collision) = 0;

    /// Plays the key frames in pairs, each pair a shot of `duration` seconds.
    virtual void StartPreviewSequence(std::span<const KeyFrame> keyFrames, float duration, bool loop) = 0;
    virtual void StopPreviewSequence() = 0;
    virtual void StartRaceEndLookatCamera(ICar& car, Transform& target) = 0;
    virtual void StartPhotoFinishCamera(ICar& car, Transform& target) = 0;
};

/// The camera of a race that nobody watches.
class NullRaceCamera : public IRaceCamera {
public:
    void Setup(ICar&, Transform&) override {}
    void TrackSceneLoaded() override {}
    void SetRaceOver() override {}
    void SetUsingNitro(bool, float) override {}
    void Shake(const ShakeParams&, std::optional<Vector3>) override {}
    void CollidedShake(const CollisionInfo&) override {}
    void StartPreviewSequence(std::span<const KeyFrame>, float, bool) override {}
    void StopPreviewSequence() override {}
    void StartRaceEndLookatCamera(ICar&, Transform&) override {}
    void StartPhotoFinishCamera(ICar&, Transform&) override {}
};

}  // namespace velkor
