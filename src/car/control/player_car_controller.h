#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "car/car.h"
#include "car/control/follower_driver.h"
#include "car/control/latency_meter.h"
#include "car/slip_streaming.h"
#include "track/race_line_tracker.h"

namespace velkor {

class TrackController;

/// The race car in each of its network roles:
///  - predicted (the local player, bots): steps at once, and online is corrected by the server afterwards;
///  - a human's car on the server: steps once for each input that arrives;
///  - a remote racer on a client: hidden, run forward from each server state, and trailed by a follower;
///  - that follower: stepped by the remote car.
class PlayerCarController final : public ICar {
public:
    /// The track may be null.
    PlayerCarController(CarLogicCache& logicCache, NetworkData networkData, const TrackController* track,
                        const GameData::SlipStreamingConfig& slipStreamingConfig);

    void Reset(const Vector3& position, const Quaternion& rotation) override;
    bool HasTrack() const override { return _centerTrack.has_value(); }
    RaceLineTracker& CenterTrack() override { return _centerTrack.value(); }
    RaceLineTracker& IdealTrack() override { return _idealTrack.value(); }

    void SetInput(float thrust, float steeringAngle, float breakIntensity) override;
    void SetInputSnapshot(float thrust, float steeringAngle, float breakIntensity, float rubberBandFactor,
                          const PhysicsStatsFactor& statsFactor, float slipStreamingFactor) override;
    void SetExternalVarsFromState(const CarState& state) override;
    float SteeringAngle() const override { return _currentInput.steeringAngle; }
    bool IsBreaking() const override;
    std::uint32_t InputTick() const override { return _currentInput.tick; }

    bool UpdatePhysicsClient() override;
    void ApplyInput(const UserInput& input) override;
    void RunApplyInputFor(float seconds, bool incrementTick) override;
    const std::shared_ptr<CarState>& SharedState() const override { return _currentState; }
    const TransformData& StateA() const override { return _stateA; }
    const TransformData& StateB() const override { return _stateB; }

    void UpdateNetworkData(NetworkData networkData) override;
    void OverrideStateKeeper(std::shared_ptr<ICarStateKeeper> stateKeeper) override;
    void ClientReceiveState(const CarState& state) override;
    void ServerReceiveInput(const UserInput& input) override;
    float ComputeLatency(float latency) override;
    InputOutbox& InputBuffer() override { return _outbox; }

    ICar* Follower() const override { return _followerDriver ? _followerDriver->Follower() : nullptr; }
    void SetFollower(ICar& follower) override { _followerDriver.emplace(*this, follower); }
    bool GhostMode() const override { return _followerDriver && _followerDriver->GhostMode(); }
    float LastGhostTime() const override { return _followerDriver ? _followerDriver->LastGhostTime() : 0.0f; }

    const SlipStreaming& GetSlipStreaming() const override { return _slipStreaming; }
    float CalculateSlipStreamingFactor(const SlipStreaming& trail) const override;
    void SetSlipStreamingFactor(float factor) override;
    float SlipStreamingFactor() const override { return _slipStreamingFactor; }

private:
    /// An input that the server has not confirmed yet, and the state that it led to here.
    struct UserInputState {
        UserInput input;
        CarState state;
    };

    void OnDestroy() override;

    float PhysicsDeltaTime() const;
    void PhysicsStep(const UserInput& input, float deltaTime);
    void CollideWithTrack();
    void CacheCurrentState(std::uint32_t tick, float timeStamp);
    float ReportedLatency(float timeStamp) const;
    void CacheCollisionFlag();
    TransformData VisiblePose() const;
    void ForceState(const CarState& state);

    void PredictedStep();
    void Reconciliate();
    void BufferInput();

    void RemoteStep();
    void Extrapolate(const CarState& state);

    bool MayClaimSlipStream() const;

    NetworkData _networkData;
    UserInput _currentInput;
    std::shared_ptr<CarState> _currentState;
    TransformData _stateA;
    TransformData _stateB;
    std::optional<RaceLineTracker> _centerTrack;
    std::optional<RaceLineTracker> _idealTrack;
    SlipStreaming _slipStreaming;
    std::shared_ptr<ICarStateKeeper> _stateKeeper;

    // What the race last said about this car.
    PhysicsStatsFactor _externalStatsFactor;
    float _rubberBandFactor = 1.0f;
    float _slipStreamingFactor = 0.0f;

    // On a client.
    std::optional<CarState> _currentServerState;
    std::vector<UserInputState> _inputStates;  ///< oldest first
    InputOutbox _outbox;
    std::uint32_t _extrapolatedTick = 0;  ///< of the server state that a remote car last ran forward from
    std::optional<FollowerDriver> _followerDriver;

    // On the server.
    LatencyMeter _latency;
    double _lastNonZeroStreamingFactorTime = -std::numeric_limits<double>::infinity();
};

}  // namespace velkor
