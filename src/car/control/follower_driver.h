#pragma once

#include <limits>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace velkor {

class ICar;
struct UserInput;

/// How a follower is held to its remote car.
struct FollowerTuning {
    float interpolationFactorDefault = 2.0f;       ///< pull per second
    float interpolationFactorCollided = 0.5f;      ///< pull per second just after a collision
    float interpolationErrorDistDefault = 4.0f;    ///< m
    float interpolationErrorDistCollided = 16.0f;  ///< m
    float interpolationErrorTime = 1.0f;           ///< s that the hold stays loose after a collision
    float ignoreBreakAfterSec = 0.8f;  ///< s without a server state after which the follower just drives on
};

/// Drives the visible follower of a remote car. The hidden car leaps with every server state; the follower
/// runs the same input on physics of its own and is pulled after it, so that the player sees no leap.
class FollowerDriver {
public:
    FollowerDriver(ICar& leader, ICar& follower, const FollowerTuning& tuning = {});

    /// Null once the follower has been destroyed.
    ICar* Follower() const;

    /// Puts the follower exactly where the hidden car is.
    void Snap();
    /// One step, with the hidden car's input and the network time of the newest server state.
    void Update(float deltaTime, const UserInput& leaderInput, float lastServerTimestamp);

    bool GhostMode() const;
    float LastGhostTime() const { return _lastGhostTime; }

private:
    void LoosenHold();
    void TightenHold(float deltaTime);
    void Drive(UserInput input, float stateAge);
    float AssistSteering(float steeringAngle, float stateAge) const;
    void Pull(float factor);
    void CorrectError(const UserInput& leaderInput, bool isFresh);

    ICar& _leader;
    Ref<ICar> _follower;
    FollowerTuning _tuning;
    Subscription _onCollision;
    int _errorCount = 0;
    float _lastGhostTime = std::numeric_limits<float>::lowest();
};

}  // namespace velkor
