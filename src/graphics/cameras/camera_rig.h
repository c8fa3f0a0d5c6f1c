#pragma once

#include <optional>

#include "car/presentation/race_camera.h"
#include "data/tuning/camera_config.h"
#include "engine/scene/component.h"

namespace velkor {

class Camera;

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// A rig that moves the camera on its own object after the local player's car.
class ICamera : public Component {
public:
    explicit ICamera(Camera& camera) : _camera(camera) {}

    virtual void Setup(ICar& /*car*/, Transform& /*target*/, const CameraConfig::Config& /*config*/) {}
    virtual void ConfigUpdated(const CameraConfig::Config& config) = 0;
    virtual void UpdateOrientation(DeviceOrientation orientation) = 0;
    virtual void SetRaceOver() {}
    virtual void SetBobEnable(bool /*enable*/) {}
    virtual void LookBack(bool /*enable*/) {}
    virtual bool IsLookingBack() const { return false; }
    virtual void SetUsingNitro(bool /*usingNitro*/, float /*duration*/) {}
    virtual void Shake(const ShakeParams& shake, std::optional<Vector3> hitPoint = std::nullopt) = 0;

    /// How many metres in front of the camera the car is.
    float CarCameraDistance() const { return _carCameraDistance; }
    Camera& GetCamera() const { return _camera; }

    RunOrder Order() const override { return RunOrder::Camera; }

protected:
    void SetCarCameraDistance(float metres) { _carCameraDistance = metres; }

private:
    Camera& _camera;
    float _carCameraDistance = 10.0f;
};

}  // namespace velkor
