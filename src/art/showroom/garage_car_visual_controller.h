/*
 * Puts one car at a time on the garage's pivot and eases the camera towards a chosen framing. The
 * setup methods only replace the target; the update then moves the camera a share of the remaining
 * way in each frame. The car methods work on a single instance, remembered together with its car's
 * id. Callers can hold the interface, which also has a version that does nothing.
 */
#pragma once

#include "art/showroom/display_car.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "foundation/unique_id.h"

namespace velkor {

class Camera;
class ParticleEmitter;

/// The car that stands behind the garage's screens.
class IGarageCarVisualController {
public:
    virtual ~IGarageCarVisualController() = default;

    /// The car that is there already is only given the looks.
    virtual void SetCarVisual(const CarData& car, const CarLooks& looks) = 0;
    // Reaches a hidden car as well, and does nothing when there is no car.
    virtual void SetCarCustomization(const CarLooks& looks) = 0;
    // Forgets the id too, so that setting the same car again spawns a new one.
    virtual void DestroyCarVisualInstance() = 0;
    virtual void ShowCarVisualInstance() = 0;
    // The car is kept, only inactive. Setting the same car again does not bring it back;
    // ShowCarVisualInstance does.
    virtual void HideCarVisualInstance() = 0;
    virtual void PlayLevelUpParticle() = 0;
};

class NullGarageCameraSetupController final : public IGarageCarVisualController {
public:
    void SetCarVisual(const CarData&, const CarLooks&) override {}
    void SetCarCustomization(const CarLooks&) override {}
    void DestroyCarVisualInstance() override {}
    void ShowCarVisualInstance() override {}
    void HideCarVisualInstance() override {}
    void PlayLevelUpParticle() override {}
};

struct GarageCameraConfig {
    Vector3 position;
    Vector3 eulerAngles;  ///< degrees
    float fov = 0.0f;     ///< degrees
};

/// Shows the selected car in the garage, and glides the camera to the framing of each screen.
class GarageCarVisualController final : public Component, public IGarageCarVisualController {
public:
    static constexpr const char* Tag = "GarageSpawn";

    struct Framings {
        GarageCameraConfig landscape;
        GarageCameraConfig upgrade;
        GarageCameraConfig customization;
    };

    GarageCarVisualController(Camera& camera, const Framings& framings, SceneObject& carPivot,
                              ParticleEmitter& levelUpParticles);

    void Setup() { SetCamera(_framings.landscape); }
    void SetupUpgrade() { SetCamera(_framings.upgrade); }
    void SetupCustomization() { SetCamera(_framings.customization); }
    void SetCamera(const GarageCameraConfig& config) { _target = config; }

    void SetCarVisual(const CarData& car, const CarLooks& looks) override;
    void SetCarCustomization(const CarLooks& looks) override;
    void DestroyCarVisualInstance() override;
    void ShowCarVisualInstance() override;
    void HideCarVisualInstance() override;
    void PlayLevelUpParticle() override;

private:
    void OnUpdate() override;
    // Takes a share from 0 to 1 of the way to the target, where 1 lands on it. At 60 frames a
    // second the share is 5 / 60, about 0.08; a frame of 0.2 s or longer lands at once.
    void Approach(float share);

    Ref<Camera> _camera;
    Framings _framings;
    GarageCameraConfig _target;
    Ref<SceneObject> _carPivot;
    Ref<ParticleEmitter> _levelUpParticles;
    UniqueId _instancedId;
    Ref<SceneObject> _lastInstance;
};

}  // namespace velkor
