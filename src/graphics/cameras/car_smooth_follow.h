#pragma once

#include "engine/math/curve.h"
#include "graphics/cameras/camera_rig.h"
#include "graphics/cameras/shake_controller.h"

namespace velkor {

/// The chase rig: it trails the car, widens its view with speed and nitro, rolls with the steering and
/// shakes.
class CarSmoothFollow final : public ICamera {
public:
    using ICamera::ICamera;

    void Setup(ICar& car, Transform& target, const CameraConfig::Config& config) override;
    void ConfigUpdated(const CameraConfig::Config& config) override { _config = config; }
    void UpdateOrientation(DeviceOrientation) override {}
    void SetBobEnable(bool enable) override { _bobEnabled = enable; }
    void LookBack(bool enable) override { _lookBackEnable = enable; }
    bool IsLookingBack() const override { return _lookBackEnable; }
    void SetUsingNitro(bool usingNitro, float) override { _usingNitro = usingNitro; }
    void Shake(const ShakeParams& shake, std::optional<Vector3> hitPoint) override;

    float heightDamping = 2.0f;  ///< per second
    /// The smoothing time of the distance in seconds, and the share of the way that the look-ahead point
    /// and the roll go in a frame.
    float distanceSnapTime = 0.03f;
    bool lookAhead = true;
    float distanceTrackAhead = 2.0f;  ///< m
    float topDownOffset = 0.0f;       ///< m by which the followed point leads the car
    float extraDistance = 0.0f;       ///< m beyond the preset's, to keep a long car's tail in the picture
    float extraHeight = 0.0f;         ///< m above it, to see the road over the roof

private:
    void OnEnable() override;
    void OnLateUpdate() override;

    bool HasTarget() const { return _target && _car; }
    void ShowLookBack();
    void Snap();
    void Follow(float deltaTime);
    /// Moves the camera, and returns the point to look at.
    Vector3 PlaceAt(float yaw, float height);
    float WantedDistance() const;
    float SpeedFraction() const;
    void Bob();
    float AdvanceNitroBoost(float deltaTime);

    Ref<ICar> _car;
    Ref<Transform> _target;
    CameraConfig::Config _config{.distance = 20.0f, .height = 5.0f, .rotationSnapTime = 0.3f};
    Curve _fovSpeedCurve = Curve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    Curve _nitroFovIncreaseOverTime{{{0.0f, 0.0f, 2.5f, 2.5f}, {1.0f, 1.0f}}};
    ShakeController _shakeController;

    Vector3 _ahead;
    float _usedDistance = 0.0f;  ///< m
    float _yawVelocity = 0.0f;
    float _distanceVelocity = 0.0f;
    float _bobAngle = 0.0f;     ///< degrees
    float _timeInNitro = 0.0f;  ///< s along the ramp of the field of view
    bool _bobEnabled = false;
    bool _usingNitro = false;
    bool _lookBackEnable = false;
    bool _lookedBack = false;  ///< in the last frame
};

}  // namespace velkor
