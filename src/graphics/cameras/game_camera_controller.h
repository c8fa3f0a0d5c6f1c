#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "graphics/cameras/camera_rig.h"
#include "graphics/cameras/scripted_cameras.h"

namespace velkor {

class ICollisionEntity;

/// Owns the race's three camera rigs, keeps one active, and borrows its camera for the scripted shots.
class GameCameraController final : public Component, public IRaceCamera {
public:
    static constexpr const char* Tag = "GameCameraController";
    /// Objects with this tag are hidden from the top-down rig.
    static constexpr const char* RearViewTag = "RearViewObjects";

    /// Makes a controller with its rigs, none of them active yet.
    static GameCameraController& Create(SceneObject* parent = nullptr);
    /// The loaded race scene's, if there is one.
    static GameCameraController* Find();

    GameCameraController(ICamera& fixed, ICamera& behindHigh, ICamera& behindLow)
        : _cameras{&fixed, &behindHigh, &behindLow} {}

    Event<> EventOrientationChanged;
    Event<> EventActiveCameraChanged;
    Event<bool> EventLookBackChanged;

    GameplayCameraType ActiveType() const { return _activeType; }
    ICamera& GetActiveCamera() const { return *_cameras[static_cast<std::size_t>(_activeType)]; }
    /// Drops a preview in progress.
    void SetActiveCamera(GameplayCameraType type);

    void ConfigUpdated(const CameraConfig::Config& config) { GetActiveCamera().ConfigUpdated(config); }
    void UpdateOrientation(DeviceOrientation orientation);
    void SetBobEnable(bool enable) { GetActiveCamera().SetBobEnable(enable); }
    void LookBack(bool enable);

    void Setup(ICar& car, Transform& target) override;
    void TrackSceneLoaded() override;
    void SetRaceOver() override;
    void SetUsingNitro(bool usingNitro, float duration) override;
    void Shake(const ShakeParams& shake, std::optional<Vector3> hitPoint) override;
    void CollidedShake(const CollisionInfo& collision) override;
    /// Does nothing with fewer than two key frames, or before a rig has been chosen.
    void StartPreviewSequence(std::span<const KeyFrame> keyFrames, float duration, bool loop) override;
    void StopPreviewSequence() override;
    void StartRaceEndLookatCamera(ICar& car, Transform& target) override;
    void StartPhotoFinishCamera(ICar& car, Transform& target) override;

private:
    struct Sequence {
        std::vector<KeyFrame> keyFrames;
        std::size_t current = 0;  ///< the first of the pair that is playing
        float duration = 0.0f;    ///< s for each pair
        bool loops = false;
    };
    using CollisionPair = std::array<const ICollisionEntity*, 2>;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void PlayPair();
    void OnPairFinished();

    std::array<ICamera*, 3> _cameras;  ///< by type
    GameplayCameraType _activeType = GameplayCameraType::Fixed;
    DeviceOrientation _currentOrientation = DeviceOrientation::Unknown;
    Ref<ICar> _car;
    Subscription _configUpdates;

    Sequence _sequence;
    std::optional<PreviewCamera> _previewCamera;
    std::optional<RaceEndCamera> _raceEndCamera;
    std::optional<PhotoFinishCamera> _photoFinishCamera;

    CollisionPair _lastShaken{};
    double _lastCollisionTime = 0.0;  ///< s
};

}  // namespace velkor
