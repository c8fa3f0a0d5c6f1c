/*
 * Runs a car's physics one step at a time and writes the outcome into a single shared state
 * object. Whole and partial steps all go through Run, which adds the input's offsets, steps the
 * car's logic, resolves collisions, records the state and extends the trail, in that order. The
 * pending input persists between steps, and its tick moves only through Advance or RunFor here.
 */
#include "car/control/car_physics_step.h"

#include <algorithm>

#include "car/car.h"
#include "car/control/car_role.h"
#include "car/control/wall_assist.h"
#include "car/physics/car_logic.h"
#include "engine/scene/time.h"
#include "transport/net_time.h"

namespace velkor {

CarPhysicsStep::CarPhysicsStep(ICar& car, const GameData::SlipStreamingConfig& slipStreamingConfig)
    : _car(car), _state(std::make_shared<CarState>()), _trail(slipStreamingConfig) {}

float CarPhysicsStep::PhysicsDeltaTime() const {
    return Time::FixedStep * _car.deltaTimeMultiplier;
}

// The tick moves before the loop, so every state made here already carries the final tick; the
// partial step adds none. With a step of 0.02 s, 0.05 s makes 2.5 steps: two whole ones, then one
// of 0.01 s.
void CarPhysicsStep::RunFor(float seconds, bool incrementTick) {
    const float deltaTime = PhysicsDeltaTime();
    const float steps = seconds / deltaTime;
    const int wholeSteps = std::max(FloorToInt(steps), 0);
    if (incrementTick) _input.tick += wholeSteps;
    for (int step = 0; step < wholeSteps; ++step) Apply(_input);
    Run(_input, deltaTime * (steps - wholeSteps));
}

void CarPhysicsStep::Advance() {
    ++_input.tick;
    _input.timeStamp = NetTime::SampledTime();
}

void CarPhysicsStep::Run(const UserInput& input, float deltaTime) {
    // Friction and brakes divide by the step's length.
    if (!(deltaTime > 0.0f)) return;

    RigidBody& rb = _car.Rb();
    CarLogic& logic = _car.LogicCache().Logic();
    // Taken before the offset goes in, so that the continuous collision is given the whole move,
    // offset included.
    const Vector3 start = rb.position;
    rb.position += input.positionOffset;
    rb.velocity += input.velocityOffset;
    rb.angularVelocity += input.angVelOffset;

    logic.Step(deltaTime, input);
    logic.ApplyContinuousCollision(start);
    CollideWithTrack();
    CacheCurrentState(input.tick, input.timeStamp);

    const float speed = rb.velocity.Length();
    const Vector3 travel = rb.velocity.Normalized(speed);
    // A quarter turn about the vertical: flat travel (0, 0, 1) gives (1, 0, 0).
    const Vector3 right{travel.z, travel.y, -travel.x};
    _trail.UpdateSlipstreaming(deltaTime, rb.position, right, speed);
}

void CarPhysicsStep::CollideWithTrack() {
    CarLogic& logic = _car.LogicCache().Logic();
    // A reference into the cache, overwritten even by an empty result, so that NoteWallHit does
    // not see a hit from an earlier step.
    CollisionResolution& resolution = _car.LogicCache().staticCollisionResolution;
    resolution = logic.AggregateStaticCollision();
    if (resolution.IsEmpty()) return;
    logic.ApplyCollision(resolution.hitWall && _car.HasTrack() ? WithWallAssist(_car, resolution)
                                                               : resolution);
}

// Overwrites the state object in place, so holders of the shared pointer see each new state
// without asking again.
void CarPhysicsStep::CacheCurrentState(std::uint32_t tick, float timeStamp) {
    const RigidBody& rb = _car.Rb();
    const float latency = _role ? _role->ReportedLatency(timeStamp) : _state->latency;
    *_state = {
        .tick = tick,
        .position = rb.position,
        .velocity = rb.velocity,
        .eulerAngles = rb.eulerAngles,
        .angularVelocity = rb.angularVelocity,
        .steeringAngle = _input.steeringAngle,
        .thrust = _input.thrust,
        .breakIntensity = _input.brakeIntensity,
        .slipStreamingFactor = _input.slipStreamingFactor,
        .rubberBandFactor = _input.rubberBandFactor,
        .latency = latency,
        .lateralSpeed = rb.lateralSpeed,
        .timestamp = timeStamp,
        .statsFactor = _input.statsFactor,
    };
}

void CarPhysicsStep::NoteWallHit() {
    if (_car.LogicCache().staticCollisionResolution.hitWall) _car.SetCollisionFlagCache(true);
}

void CarPhysicsStep::Force(const CarState& state) {
    RigidBody& rb = _car.Rb();
    rb.position = state.position;
    rb.velocity = state.velocity;
    rb.eulerAngles = state.eulerAngles;
    rb.angularVelocity = state.angularVelocity;
    _car.SetExternalVarsFromState(state);
    // Must follow the assignments above, as the body is brought into line with them.
    _car.Body().SyncToRigidBody(rb);
}

}  // namespace velkor
