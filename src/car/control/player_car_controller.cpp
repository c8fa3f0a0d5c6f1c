#include "car/control/player_car_controller.h"

#include <algorithm>

#include "car/control/wall_assist.h"
#include "car/physics/car_logic.h"
#include "car/state/car_state_keeper.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "track/track_controller.h"
#include "transport/net_time.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

constexpr float BrakeLightThreshold = 0.1f;
constexpr std::size_t MaxInputBuffer = 60;  // unsent inputs beyond which the client counts as flooded
constexpr float IdleTimeLimit = 2.0f;       // s without a server state beyond which it counts as idle
constexpr std::size_t ReservedInputs = 128;
constexpr float MaxExtrapolation = 0.8f;     // s
constexpr float MaxPlausibleSpeed = 500.0f;  // m/s

bool NeedsCorrection(const CarState& predicted, const CarState& server) {
    constexpr float PositionTolerance = 0.1f;         // m
    constexpr float VelocityTolerance = 0.2f;         // m/s
    constexpr float OrientationTolerance = 1.0f;      // degrees
    constexpr float AngularVelocityTolerance = 0.2f;  // rad/s
    // As rotations: a level car's pitch and roll flicker between 0 and 360.
    const float turn = Angle(Quaternion::Euler(predicted.eulerAngles), Quaternion::Euler(server.eulerAngles));
    return Distance(predicted.position, server.position) > PositionTolerance ||
           Distance(predicted.velocity, server.velocity) > VelocityTolerance || turn > OrientationTolerance ||
           Distance(predicted.angularVelocity, server.angularVelocity) > AngularVelocityTolerance;
}

}  // namespace

PlayerCarController::PlayerCarController(CarLogicCache& logicCache, NetworkData networkData,
                                         const TrackController* track,
                                         const GameData::SlipStreamingConfig& slipStreamingConfig)
    : ICar(logicCache),
      _currentState(std::make_shared<CarState>()),
      _slipStreaming(slipStreamingConfig),
      _stateKeeper(std::make_shared<NullCarStateKeeper>()) {
    UpdateNetworkData(networkData);
    if (track) {
        _centerTrack.emplace(track->CenterLine(), Body().GroundPosition(), track->IsCircuit());
        _idealTrack.emplace(track->IdealLine(), Body().GroundPosition(), track->IsCircuit());
    }
    CacheCurrentState(0, NetTime::SampledTime());
}

void PlayerCarController::OnDestroy() {
    if (ICar* follower = Follower()) follower->Owner().Destroy();
}

void PlayerCarController::Reset(const Vector3& position, const Quaternion& rotation) {
    Body().SetPose(position, rotation);
    Rb().Reset(Body().CenterOfMass(), rotation);
    if (HasTrack()) {
        _centerTrack->Reset(position);
        _idealTrack->Reset(position);
    }
    _currentInput.Reset();
}

void PlayerCarController::UpdateNetworkData(NetworkData networkData) {
    _networkData = networkData;
    if (networkData.enableInputBuffer) {
        _inputStates.reserve(ReservedInputs);
        _outbox.Reserve(ReservedInputs);
    }
}

void PlayerCarController::OverrideStateKeeper(std::shared_ptr<ICarStateKeeper> stateKeeper) {
    _stateKeeper = std::move(stateKeeper);
}

// Input

void PlayerCarController::SetInput(float thrust, float steeringAngle, float breakIntensity) {
    SetInputSnapshot(thrust, steeringAngle, breakIntensity, _rubberBandFactor, _externalStatsFactor,
                     _slipStreamingFactor);
}

void PlayerCarController::SetInputSnapshot(float thrust, float steeringAngle, float breakIntensity,
                                           float rubberBandFactor, const PhysicsStatsFactor& statsFactor,
                                           float slipStreamingFactor) {
    // The one clamp of what comes in: every step runs an input that passed here, or the server's copy of one.
    const float maxSteerAngle = BaseCarInfo().maxSteerAngle;
    _currentInput.thrust = Clamp(thrust, -1.0f, 1.0f);
    _currentInput.steeringAngle = Clamp(steeringAngle, -maxSteerAngle, maxSteerAngle);
    _currentInput.brakeIntensity = Clamp01(breakIntensity);
    _currentInput.rubberBandFactor = rubberBandFactor;
    _currentInput.statsFactor = statsFactor;
    _currentInput.slipStreamingFactor = slipStreamingFactor;
}

void PlayerCarController::SetExternalVarsFromState(const CarState& state) {
    _slipStreamingFactor = state.slipStreamingFactor;
    _rubberBandFactor = state.rubberBandFactor;
    _externalStatsFactor = state.statsFactor;
}

bool PlayerCarController::IsBreaking() const {
    return _currentInput.brakeIntensity > BrakeLightThreshold;
}

// The physics step

bool PlayerCarController::UpdatePhysicsClient() {
    const bool isSteppedElsewhere = !_networkData.inputPrediction && (_networkData.isServer || IsFollower());
    if (isSteppedElsewhere) return false;

    _stateA = VisiblePose();
    GetCollisionResolution().CopyTo(_currentInput);
    if (_networkData.inputPrediction) {
        PredictedStep();
    } else {
        RemoteStep();
    }
    ResetCollisionResolution();
    _stateB = VisiblePose();
    return true;
}

float PlayerCarController::PhysicsDeltaTime() const {
    return Time::FixedStep * deltaTimeMultiplier;
}

void PlayerCarController::ApplyInput(const UserInput& input) {
    PhysicsStep(input, PhysicsDeltaTime());
}

void PlayerCarController::RunApplyInputFor(float seconds, bool incrementTick) {
    const float deltaTime = PhysicsDeltaTime();
    const float steps = seconds / deltaTime;
    const int wholeSteps = std::max(FloorToInt(steps), 0);
    if (incrementTick) _currentInput.tick += wholeSteps;
    for (int step = 0; step < wholeSteps; ++step) ApplyInput(_currentInput);
    PhysicsStep(_currentInput, deltaTime * (steps - wholeSteps));
}

void PlayerCarController::PhysicsStep(const UserInput& input, float deltaTime) {
    // Friction and brakes divide by the step's length.
    if (!(deltaTime > 0.0f)) return;

    RigidBody& rb = Rb();
    CarLogic& logic = LogicCache().Logic();
    const Vector3 start = rb.position;
    rb.position += input.positionOffset;
    rb.velocity += input.velocityOffset;
    rb.angularVelocity += input.angVelOffset;

    logic.Step(deltaTime, input);
    logic.ContinuousCollision(start);
    CollideWithTrack();
    CacheCurrentState(input.tick, input.timeStamp);

    const Vector3 travel = rb.velocity.Normalized();
    const Vector3 right{travel.z, travel.y, -travel.x};
    _slipStreaming.UpdateSlipstreaming(deltaTime, rb.position, right, rb.velocity.Length());
}

void PlayerCarController::CollideWithTrack() {
    CarLogic& logic = LogicCache().Logic();
    CollisionResolution& resolution = LogicCache().staticCollisionResolution;
    resolution = logic.AggregateStaticCollision();
    if (resolution.IsEmpty()) return;
    logic.ApplyCollision(resolution.hitWall && HasTrack() ? WithWallAssist(*this, resolution) : resolution);
}

void PlayerCarController::CacheCurrentState(std::uint32_t tick, float timeStamp) {
    const RigidBody& rb = Rb();
    *_currentState = {
        .tick = tick,
        .position = rb.position,
        .velocity = rb.velocity,
        .eulerAngles = rb.eulerAngles,
        .angularVelocity = rb.angularVelocity,
        .steeringAngle = _currentInput.steeringAngle,
        .thrust = _currentInput.thrust,
        .breakIntensity = _currentInput.brakeIntensity,
        .slipStreamingFactor = _currentInput.slipStreamingFactor,
        .rubberBandFactor = _currentInput.rubberBandFactor,
        .latency = ReportedLatency(timeStamp),
        .lateralSpeed = rb.lateralSpeed,
        .timestamp = timeStamp,
        .statsFactor = _currentInput.statsFactor,
    };
}

float PlayerCarController::ReportedLatency(float timeStamp) const {
    if (_networkData.isServer) return _latency.Mean();
    if (!_currentServerState) return _currentState->latency;

    const bool isFlooded = _outbox.Size() > MaxInputBuffer;
    const bool isIdle =
        _networkData.enableInputBuffer && timeStamp - _currentServerState->timestamp > IdleTimeLimit;
    return isFlooded || isIdle ? CarState::UnreachableLatency : _currentServerState->latency;
}

void PlayerCarController::CacheCollisionFlag() {
    if (LogicCache().staticCollisionResolution.hitWall) collisionFlagCache = true;
}

TransformData PlayerCarController::VisiblePose() const {
    const ICar* follower = Follower();
    const CarPhysicalBody& body = follower ? follower->Body() : Body();
    return {Time::FixedNow(), body.GroundPosition(), body.Rotation()};
}

// A client's own car, and bots

void PlayerCarController::PredictedStep() {
    ++_currentInput.tick;
    _currentInput.timeStamp = NetTime::SampledTime();

    if (_networkData.enableInputBuffer && _currentServerState) Reconciliate();
    ApplyInput(_currentInput);
    if (_networkData.enableInputBuffer) BufferInput();
    CacheCollisionFlag();
}

void PlayerCarController::BufferInput() {
    _inputStates.push_back({_currentInput, *_currentState});
    _stateKeeper->Keep(*_currentState);
    _outbox.Post(_currentInput);
}

void PlayerCarController::ClientReceiveState(const CarState& state) {
    if (_currentServerState && _currentServerState->tick >= state.tick) return;
    _currentServerState = state;
    SetExternalVarsFromState(state);
}

void PlayerCarController::Reconciliate() {
    const CarState& server = *_currentServerState;
    _currentInput.tick = std::max(_currentInput.tick, server.tick);

    const auto confirmed = std::ranges::find(_inputStates, server.tick,
                                             [](const UserInputState& step) { return step.input.tick; });
    if (confirmed == _inputStates.end()) return;

    if (NeedsCorrection(confirmed->state, server)) {
        reconciliateFlagCache = true;
        const Vector3 predicted = Rb().position;
        ForceState(server);
        for (UserInputState& step : std::ranges::subrange(confirmed + 1, _inputStates.end())) {
            ApplyInput(step.input);
            step.state = *_currentState;
        }
        Corrected(Distance(predicted, Rb().position));
    }
    _inputStates.erase(_inputStates.begin(), confirmed + 1);
}

void PlayerCarController::ForceState(const CarState& state) {
    RigidBody& rb = Rb();
    rb.position = state.position;
    rb.velocity = state.velocity;
    rb.eulerAngles = state.eulerAngles;
    rb.angularVelocity = state.angularVelocity;
    SetExternalVarsFromState(state);
    Body().SyncToRigidBody(rb);
}

// A remote racer on a client

void PlayerCarController::RemoteStep() {
    if (!_currentServerState || _currentServerState->tick == 0) return;

    const CarState& server = *_currentServerState;
    const bool isFirstState = _extrapolatedTick == 0;
    const bool isNewState = server.tick != _extrapolatedTick;
    if (isFirstState && HasFollower()) _followerDriver->Snap();
    if (isNewState) Extrapolate(server);
    if (isFirstState || !isNewState) ApplyInput(_currentInput);
    if (HasFollower()) _followerDriver->Update(PhysicsDeltaTime(), _currentInput, server.timestamp);
}

void PlayerCarController::Extrapolate(const CarState& state) {
    _extrapolatedTick = state.tick;
    ForceState(state);
    SetInputSnapshot(state.thrust, state.steeringAngle, state.breakIntensity, state.rubberBandFactor,
                     state.statsFactor, state.slipStreamingFactor);

    const float age = PhysicsDeltaTime() + NetTime::SampledTime() - state.timestamp;
    RunApplyInputFor(age >= 0.0f && age <= MaxExtrapolation ? age : MaxExtrapolation, false);
}

// A human's car on the server

void PlayerCarController::ServerReceiveInput(const UserInput& received) {
    if (received.tick <= _currentState->tick || !received.IsPlausible()) return;
    // Offsets that are each plausible could still pile up into a speed that overflows.
    if ((Velocity() + received.velocityOffset).Length() > MaxPlausibleSpeed) return;

    UserInput input = received;
    if (!MayClaimSlipStream()) input.slipStreamingFactor = 0.0f;

    _currentInput.tick = input.tick;
    SetInputSnapshot(input.thrust, input.steeringAngle, input.brakeIntensity, input.rubberBandFactor,
                     input.statsFactor, input.slipStreamingFactor);
    // The step runs the pedals and the wheel as the snapshot let them in, with the offsets that came along.
    input.thrust = _currentInput.thrust;
    input.steeringAngle = _currentInput.steeringAngle;
    input.brakeIntensity = _currentInput.brakeIntensity;
    ApplyInput(input);
    _stateKeeper->Keep(*_currentState);
    if (HasTrack()) {
        _centerTrack->Compute(Body().GroundPosition());
        _idealTrack->Compute(Body().GroundPosition());
    }
    CacheCollisionFlag();
}

// The client learns of a slipstream, and of its end, a round trip and two send periods late.
bool PlayerCarController::MayClaimSlipStream() const {
    return Time::Now() - _lastNonZeroStreamingFactorTime <=
           2.0f * (_latency.Mean() + NetworkingConfig::SendRate);
}

float PlayerCarController::ComputeLatency(float latency) {
    _latency.Add(latency);
    return latency;
}

// Slipstream

float PlayerCarController::CalculateSlipStreamingFactor(const SlipStreaming& trail) const {
    return _slipStreaming.GetFactor(trail.GetClosestBlock(Rb().position));
}

void PlayerCarController::SetSlipStreamingFactor(float factor) {
    if (factor > 0.0f) _lastNonZeroStreamingFactorTime = Time::Now();
}

}  // namespace velkor
