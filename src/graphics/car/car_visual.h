#pragma once

#include <memory>
#include <vector>

#include "car/presentation/car_display.h"
#include "engine/math/curve.h"
#include "graphics/car/car_customizer.h"
#include "graphics/car/car_pivots.h"
#include "graphics/lighting/track_probes.h"
#include "track/track_controller.h"

namespace velkor {

class CarAudioPlayer;
class CarEngineSimulation;
class CarGhostVisual;
class CarVFXInfo;
class FXTrigger;
class GameCameraController;
class ICar;
class VisualSuspension;
struct CollisionInfo;

/// Shows a race car between its last two steps, and drives all that is seen and heard of it.
class CarVisual final : public ICarVisual {
public:
    struct Wheel {
        Ref<VisualSuspension> suspension;
        Ref<Transform> mesh;
        Ref<Transform> hub;  ///< optional: it steers and rides, and the mesh below it only spins
        bool steers = false;
    };

    /// What a car's template is made of.
    struct Parts {
        Ref<MeshDrawable> body;  ///< its object pitches and rolls
        std::vector<Wheel> wheels;
        CarPivotsCollection pivots;
        Ref<CarAudioPlayer> audio;
        Ref<CarEngineSimulation> engine;
        Ref<SceneObject> impactSource;
        Ref<SceneObject> scrapeSource;
        Ref<CarVFXInfo> vfx;
        Ref<CarGhostVisual> ghost;
        float maxWeightTransferX = 5.0f;   ///< degrees of pitch
        float maxWeightTransferZ = 10.0f;  ///< degrees of roll
    };

    explicit CarVisual(Parts parts) : _parts(std::move(parts)) {}

    Event<float> EventGrounded;  ///< the seconds that the car was in the air

    /// The object destroys itself once the car is gone.
    void Init(ICar& car, SurfaceList modifiers, bool localPlayer, GameCameraController& cameras,
              TrackProbes trackProbes, const CarLooks& looks);

    const CarPivotsCollection& Pivots() const { return _parts.pivots; }
    CarEngineSimulation& EngineSimulation() const { return *_parts.engine; }

    void ActivateSound();
    void DeactivateSound();
    bool IsSoundEnabled() const { return _soundEnabled; }
    /// Whether the wheels follow the ground.
    void ActivateSync() { _syncEnabled = true; }
    void DeactivateSync() { _syncEnabled = false; }
    bool IsSyncEnabled() const { return _syncEnabled; }

    void PrepareNitro(bool state, const AbilityData& ability) override;
    void PrepareEmp(bool state, const AbilityData& ability) override;
    void PrepareSpikes(bool state, const AbilityData& ability) override;
    void AffectedByNitro(bool state, const AbilityData& ability) override;
    void AffectedByEMP(bool state, const AbilityData& ability) override;
    void AffectedBySpikes(bool state, const AbilityData& ability) override;
    void PrepareDevice(const AbilityData& ability) override;
    AbilityDeviceHandle SpawnTemplate(const AbilityData& ability, Vector3 position,
                                      Quaternion rotation) override;
    void SetPhotoFinishCar(std::shared_ptr<const PhotoFinishCar> run) override;
    void StartPhotoFinishAnimation(float minTime) override;
    void TurnOffSpeedlines() override;

private:
    /// The particles of one kind of surface; either may be missing.
    struct SurfaceEffects {
        Ref<FXTrigger> rolling;
        Ref<FXTrigger> drifting;
    };

    void OnUpdate() override;
    void OnDestroy() override;

    Ref<FXTrigger> SpawnSurfaceParticles(const std::string& templateName);
    void StartSounds();
    void ActivateEffects();
    void Prepare(FXTrigger& effect, bool state, const AbilityData& ability);
    void Affect(FXTrigger& effect, bool state, const AbilityData& ability);
    void OnCollision(const CollisionInfo& collision);

    void Interpolate();
    void UpdateVisualState();
    void UpdatePhotoFinish();
    void UpdateLanding(bool isGrounded);
    void UpdateDrift(bool isDrifting, float speedFraction);
    void UpdateBrakeLights(bool lit);
    void UpdateStartEffect(float speedFraction);
    void UpdateSurface(int surfaceId, float speedFraction, bool raisesDust);
    void UpdateProbes(float trackFraction);
    void UpdateWheels(float steeringAngle);
    void UpdateEngineSound(float thrust, float speedFraction);
    void TransferWeight();
    Routine ShowGhostMode();

    int SurfaceId() const;
    /// m/s², in the car's own axes.
    Vector3 Acceleration() const;

    Parts _parts;
    Ref<ICar> _car;
    SurfaceList _modifiers;
    std::vector<SurfaceEffects> _surfaceEffects;  ///< by surface id
    TrackProbes _trackProbes;
    Subscriptions _collisions;
    Subscriptions _subscriptions;

    std::shared_ptr<const PhotoFinishCar> _photoFinishCar;
    Curve _photoFinishCurve;         ///< the share of the run by its seconds
    float _photoFinishTimer = 0.0f;  ///< s
    bool _canStartPhotoFinish = false;

    float _notGroundedTimer = 0.0f;    ///< s
    float _initialImpactTimer = 0.0f;  ///< s left in which a collision is a scrape
    float _pitch = 0.0f;               ///< degrees
    float _roll = 0.0f;                ///< degrees
    bool _initialized = false;
    bool _localPlayer = false;
    bool _isGrounded = true;
    bool _isGhost = false;
    bool _isDriftPlaying = false;
    bool _isUsingNitro = false;
    bool _startEffectPlayed = false;
    bool _soundEnabled = true;
    bool _syncEnabled = true;
};

}  // namespace velkor
