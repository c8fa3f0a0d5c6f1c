#pragma once

#include <memory>
#include <optional>

#include "car/car.h"
#include "car/control/car_physics_step.h"
#include "track/race_line_tracker.h"

namespace velkor {

class TrackController;
class ICarRole;

/// The race car as the game sees it, in whichever network role it has (`ICarRole`): predicted (the local
/// player, bots), remote with its follower on a client, or the server's copy of a racer. All of them run
/// the one `CarPhysicsStep`.
class PlayerCarController final : public ICar {
public:
    /// The track may be null.
    PlayerCarController(CarLogicCache& logicCache, NetworkData networkData, const TrackController* track,
                        const GameData::SlipStreamingConfig& slipStreamingConfig);
    ~PlayerCarController() override;

    void Reset(const Vector3& position, const Quaternion& rotation) override;
    bool HasTrack() const override { return _centerTrack.has_value(); }
    RaceLineTracker& CenterTrack() override { return _centerTrack.value(); }
    RaceLineTracker& IdealTrack() override { return _idealTrack.value(); }

    void SetInput(float thrust, float steeringAngle, float breakIntensity) override;
    void SetInputSnapshot(float thrust, float steeringAngle, float breakIntensity, float rubberBandFactor,
                          const PhysicsStatsFactor& statsFactor, float slipStreamingFactor) override;
    void SetExternalVarsFromState(const CarState& state) override;
    float SteeringAngle() const override { return _step.Input().steeringAngle; }
    bool IsBreaking() const override;
    std::uint32_t InputTick() const override { return _step.Input().tick; }

    bool UpdatePhysicsClient() override;
    void ApplyInput(const UserInput& input) override { _step.Apply(input); }
    void RunApplyInputFor(float seconds, bool incrementTick) override {
        _step.RunFor(seconds, incrementTick);
    }
    const std::shared_ptr<CarState>& SharedState() const override { return _step.State(); }
    const TransformData& StateA() const override { return _stateA; }
    const TransformData& StateB() const override { return _stateB; }

    void UpdateNetworkData(NetworkData networkData) override;
    void OverrideStateKeeper(std::shared_ptr<ICarStateKeeper> stateKeeper) override;
    void ClientReceiveState(const CarState& state) override;
    void ServerReceiveInput(const UserInput& input) override;
    float ComputeLatency(float latency) override;
    InputOutbox& InputBuffer() override { return _outbox; }

    ICar* Follower() const override;
    void SetFollower(ICar& follower) override;
    bool GhostMode() const override;
    float LastGhostTime() const override;

    const SlipStreaming& GetSlipStreaming() const override { return _step.Trail(); }
    float CalculateSlipStreamingFactor(const SlipStreaming& trail) const override;
    void SetSlipStreamingFactor(float factor) override;
    float SlipStreamingFactor() const override { return _slipStreamingFactor; }

private:
    void OnDestroy() override;
    /// Where the player sees the car at `time`, s of fixed time.
    TransformData VisiblePose(double time) const;

    CarPhysicsStep _step;
    std::unique_ptr<ICarRole> _role;
    TransformData _stateA;
    TransformData _stateB;
    std::optional<RaceLineTracker> _centerTrack;
    std::optional<RaceLineTracker> _idealTrack;

    // What the race last said about this car.
    PhysicsStatsFactor _externalStatsFactor;
    float _rubberBandFactor = 1.0f;
    float _slipStreamingFactor = 0.0f;

    // Last, after all that a car's step reads.
    std::shared_ptr<ICarStateKeeper> _stateKeeper;
    InputOutbox _outbox;  ///< only a predicted online car posts to it
};

}  // namespace velkor
