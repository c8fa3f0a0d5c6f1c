#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "car/collision/collision_info.h"
#include "car/physics/car_logic_cache.h"
#include "car/state/car_info.h"
#include "car/state/car_state.h"
#include "car/state/input_outbox.h"
#include "car/state/transform_data.h"
#include "car/state/user_input.h"
#include "engine/scene/component.h"

namespace velkor {

class ICarStateKeeper;
class RaceLineTracker;
class SlipStreaming;

/// A car's part in a networked race.
struct NetworkData {
    bool isServer = false;
    bool inputPrediction = false;    ///< the car steps at once on its own input: the local player, a bot
    bool enableInputBuffer = false;  ///< its inputs wait to be sent, and to be confirmed by the server
};

/// A car's part in the collisions of a race.
struct PhysicsData {
    bool ignoreCarToCarCollision = false;
};

/// How firmly a follower is held to the remote car that it trails.
struct InterpolationErrorInfo {
    float interpolationFactor = 0.0f;          ///< pull per second
    float interpolationErrorDist = 0.0f;       ///< m beyond which a step counts as an error
    float interpolationCollisionTimer = 0.0f;  ///< s left of the looser hold that follows a collision
};

/// A race car as the rest of the game sees it: races step it, handlers steer it, visuals and cameras read it.
class ICar : public Component, public ICollisionEntity {
public:
    explicit ICar(CarLogicCache& logicCache) : _logicCache(logicCache) {}

    /// The car of an object that must have one.
    static ICar& On(SceneObject& object);

    // Physics.
    CarLogicCache& LogicCache() const { return _logicCache; }
    RigidBody& Rb() const { return _logicCache.Rb(); }
    CarPhysicalBody& Body() const { return _logicCache.Body(); }
    const CarInfo& CurrentCarInfo() const { return _logicCache.CurrentCarInfo(); }
    const CarInfo& BaseCarInfo() const { return _logicCache.BaseCarInfo(); }
    std::uint32_t BitId() const { return _logicCache.BitId(); }
    /// m/s along the car's heading; negative in reverse.
    float Speed() const { return Rb().forwardSpeed; }
    float LateralSpeed() const { return Rb().lateralSpeed; }
    const Vector3& Velocity() const { return Rb().velocity; }
    bool IsGrounded() const { return Body().IsGrounded(); }
    bool IsDrifting() const;
    int CurrentSurfaceId() const { return Body().GetSurfaceId(); }
    bool IsOnTarmac() const { return CurrentSurfaceId() == 0; }
    /// Metres of full braking down to a speed; negative when the car is already slower.
    float MinDistToDesiredSpeedBraking(float desiredSpeed) const;
    /// m/s at which the car can take a curve of this radius.
    float IdealSpeed(float radius) const;
    /// Puts the car at rest with its wheels at `position`.
    virtual void Reset(const Vector3& position, const Quaternion& rotation) = 0;

    // Where the car is on the track. The trackers throw for a car that was built without one.
    virtual bool HasTrack() const = 0;
    virtual RaceLineTracker& CenterTrack() = 0;
    virtual RaceLineTracker& IdealTrack() = 0;

    // Input, which stays pending until it is replaced.
    virtual void SetInput(float thrust, float steeringAngle, float breakIntensity) = 0;
    virtual void SetInputSnapshot(float thrust, float steeringAngle, float breakIntensity,
                                  float rubberBandFactor, const PhysicsStatsFactor& statsFactor,
                                  float slipStreamingFactor) = 0;
    /// Takes the slipstream, rubber-band and stats factors that later calls of SetInput pass on.
    virtual void SetExternalVarsFromState(const CarState& state) = 0;
    virtual float SteeringAngle() const = 0;
    virtual bool IsBreaking() const = 0;
    virtual std::uint32_t InputTick() const = 0;

    // Stepping.
    /// The car's work in one race step. False when its role leaves the stepping to someone else.
    virtual bool UpdatePhysicsClient() = 0;
    /// One physics step.
    virtual void ApplyInput(const UserInput& input) = 0;
    /// Runs the pending input for `seconds`, the last step being a partial one.
    virtual void RunApplyInputFor(float seconds, bool incrementTick) = 0;
    /// One record, rewritten by every step. The race state shares it and writes its factors into it.
    virtual const std::shared_ptr<CarState>& SharedState() const = 0;
    CarState& CurrentState() const { return *SharedState(); }
    /// The visible pose before and after the last step.
    virtual const TransformData& StateA() const = 0;
    virtual const TransformData& StateB() const = 0;

    // Network.
    virtual void UpdateNetworkData(NetworkData networkData) = 0;
    virtual void OverrideStateKeeper(std::shared_ptr<ICarStateKeeper> stateKeeper) = 0;
    virtual void ClientReceiveState(const CarState& state) = 0;
    /// Steps the car, unless the input is stale or no honest client could have sent it.
    virtual void ServerReceiveInput(const UserInput& input) = 0;
    /// Adds a sample, in seconds, to the mean latency that the server reports; returns the sample.
    virtual float ComputeLatency(float latency) = 0;
    /// The inputs of a predicted online car that wait to go to the server, which whoever sends them drains.
    virtual InputOutbox& InputBuffer() = 0;

    // The follower: the visible car that trails the hidden simulation of a remote racer.
    virtual ICar* Follower() const = 0;
    /// The follower is destroyed with this car.
    virtual void SetFollower(ICar& follower) = 0;
    bool HasFollower() const { return Follower() != nullptr; }
    bool IsFollower() const { return _isFollower; }
    void SetIsFollower(bool isFollower) { _isFollower = isFollower; }
    /// True for a while after the follower had to be corrected; it then passes through other cars.
    virtual bool GhostMode() const = 0;
    /// Network time of that correction.
    virtual float LastGhostTime() const = 0;

    // Collisions with other cars.
    void UpdatePhysicsData(PhysicsData physicsData) { _physicsData = physicsData; }
    bool IgnoreCarToCarCollision() const { return _physicsData.ignoreCarToCarCollision; }
    void TurnOnCarToCarCollision() { _physicsData.ignoreCarToCarCollision = false; }
    void TurnOffCarToCarCollision() { _physicsData.ignoreCarToCarCollision = true; }
    void AggregateCollisionResponse(const CollisionResolution& resolution) final;
    const CollisionResolution& GetCollisionResolution() const final;
    void ResetCollisionResolution() final;

    // Slipstream.
    /// The trail that this car leaves.
    virtual const SlipStreaming& GetSlipStreaming() const = 0;
    /// 0 to 1: how much this car gains from another car's trail.
    virtual float CalculateSlipStreamingFactor(const SlipStreaming& trail) const = 0;
    /// Notes what the race found, which is how the server knows whether to believe a client's claim.
    virtual void SetSlipStreamingFactor(float factor) = 0;
    virtual float SlipStreamingFactor() const = 0;

    /// The server has corrected the predicted car, which has jumped by so many metres.
    Event<float> Corrected;

    /// Scales the length of a physics step, for slow motion.
    float deltaTimeMultiplier = 1.0f;
    /// Set when a step hits a wall; the race clears it.
    bool CollisionFlagCache() const { return _collisionFlagCache; }
    void SetCollisionFlagCache(bool hit) { _collisionFlagCache = hit; }
    /// Set when the server corrects the car or its follower jumps; the race clears it.
    bool ReconciliateFlagCache() const { return _reconciliateFlagCache; }
    void SetReconciliateFlagCache(bool corrected) { _reconciliateFlagCache = corrected; }
    /// Has a meaning only on a follower.
    InterpolationErrorInfo interpolationErrorInfo;

protected:
    // On its race's list of cars while it is switched on.
    void OnEnable() override;
    void OnDisable() override;

private:
    CarLogicCache& _logicCache;
    int _listedLayer = 0;  ///< the layer under which its race lists it
    PhysicsData _physicsData;
    bool _isFollower = false;
    bool _collisionFlagCache = false;
    bool _reconciliateFlagCache = false;
};

}  // namespace velkor
