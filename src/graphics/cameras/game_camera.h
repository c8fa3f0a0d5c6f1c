#pragma once

#include "engine/math/curve.h"
#include "graphics/cameras/camera_rig.h"

namespace velkor {

/// The top-down rig. It never turns, and leads the car the more the faster it goes.
class GameCamera final : public ICamera {
public:
    using ICamera::ICamera;

    void Setup(ICar& car, Transform& target, const CameraConfig::Config& config) override;
    void ConfigUpdated(const CameraConfig::Config&) override {}
    void UpdateOrientation(DeviceOrientation orientation) override;
    void SetRaceOver() override { _raceOver = true; }
    void Shake(const ShakeParams&, std::optional<Vector3>) override {}

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Ref<ICar> _car;
    Ref<Transform> _target;
    Curve _speedOffsetCurve;         ///< from the content, at `Setup`
    float _initialDistance = 0.0f;   ///< m back at rest
    float _maxDistance = 0.0f;       ///< m back at full speed
    float _carSpeed2DFactor = 0.0f;  ///< scales the lead
    float _orientationDistanceFactor = 1.0f;
    float _yOffset = 0.0f;  ///< m
    Vector3 _calculatedPos;
    bool _raceOver = false;
};

}  // namespace velkor
