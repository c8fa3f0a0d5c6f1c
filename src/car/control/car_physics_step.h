#pragma once

#include <memory>

#include "car/slip_streaming.h"
#include "car/state/car_state.h"
#include "car/state/user_input.h"

namespace velkor {

class ICar;
class ICarRole;

/// The one physics step of a race car, which each of its network roles runs: the pending input, the record
/// that every step rewrites, and the trail that the car leaves.
class CarPhysicsStep {
public:
    CarPhysicsStep(ICar& car, const GameData::SlipStreamingConfig& slipStreamingConfig);

    /// The role reports the latency that each new state carries; without one a state keeps the last.
    void SetRole(const ICarRole* role) { _role = role; }

    /// The input that the next step runs, which stays pending until it is replaced.
    UserInput& Input() { return _input; }
    const UserInput& Input() const { return _input; }
    const std::shared_ptr<CarState>& State() const { return _state; }
    const SlipStreaming& Trail() const { return _trail; }

    /// s, scaled by the car's slow motion.
    float PhysicsDeltaTime() const;
    /// One whole step.
    void Apply(const UserInput& input) { Run(input, PhysicsDeltaTime()); }
    /// The pending input for `seconds`, the last step being a partial one.
    void RunFor(float seconds, bool incrementTick);
    /// Moves the pending input on a tick, to the network time of this step, for a car on its own input.
    void Advance();
    /// Tells the race when the last step hit a wall.
    void NoteWallHit();
    /// Puts the body where a state has it.
    void Force(const CarState& state);
    /// Keeps the state as it stands now, as the first step of the car has not run yet.
    void CacheCurrentState(std::uint32_t tick, float timeStamp);

private:
    void Run(const UserInput& input, float deltaTime);
    void CollideWithTrack();

    ICar& _car;
    const ICarRole* _role = nullptr;
    UserInput _input;
    std::shared_ptr<CarState> _state;
    SlipStreaming _trail;
};

}  // namespace velkor
