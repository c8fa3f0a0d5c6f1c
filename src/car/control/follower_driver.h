#pragma once

#include <limits>

#include "engine/core/event.h"
#include "engine/core/ref.h"

namespace velkor {

class ICar;
struct UserInput;

/// Drives the visible follower of a remote car. The hidden car leaps with every server state; the follower
/// runs the same input on physics of its own and is pulled after it, so that the player sees no leap.
class FollowerDriver {
public:
    FollowerDriver(ICar& leader, ICar& follower);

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
    Subscription _onCollision;
    int _errorCount = 0;
    float _lastGhostTime = std::numeric_limits<float>::lowest();
};

}  // namespace velkor
