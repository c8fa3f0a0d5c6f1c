/*
 * Moves a racer between server states: each new state is run forward to the present once, and
 * steps that bring no new one apply the step's input instead. The follower, if there is one, is
 * updated after the car has moved. Nothing moves until a state with a nonzero tick arrives,
 * because tick 0 stands for no state yet.
 */
#include "car/control/remote_car.h"

#include "car/car.h"
#include "car/control/car_physics_step.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

constexpr float MaxExtrapolation = 0.8f;  // s

}  // namespace

RemoteCar::RemoteCar(ICar& car, CarPhysicsStep& step) : AClientCarRole(car, *step.State()), _step(step) {}

bool RemoteCar::StepsItself() const {
    return !_car.IsFollower();
}

void RemoteCar::Step() {
    if (!_serverState || _serverState->tick == 0) return;

    const CarState& server = *_serverState;
    const bool isFirstState = _extrapolatedTick == 0;
    const bool isNewState = server.tick != _extrapolatedTick;
    if (isFirstState && Follower()) _followerDriver->Snap();
    if (isNewState) Extrapolate(server);
    if (isFirstState || !isNewState) _step.Apply(_step.Input());
    if (Follower()) _followerDriver->Update(_step.PhysicsDeltaTime(), _step.Input(), server.timestamp);
}

void RemoteCar::Extrapolate(const CarState& state) {
    _extrapolatedTick = state.tick;
    _step.Force(state);
    _car.SetInputSnapshot(state.thrust, state.steeringAngle, state.breakIntensity, state.rubberBandFactor,
                          state.statsFactor, state.slipStreamingFactor);

    // Adding one step's time carries the car to the end of this step, so a later new state needs
    // no further Apply in Step.
    const float age = _step.PhysicsDeltaTime() + NetTime::SampledTime() - state.timestamp;
    _step.RunFor(age >= 0.0f && age <= MaxExtrapolation ? age : MaxExtrapolation, false);
}

}  // namespace velkor
