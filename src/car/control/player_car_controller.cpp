/*
 * Presents a race car to the game, leaving what depends on the network to a role object and the
 * motion to the one physics step. The network data picks the role, and the step is told of it so
 * that new states carry the latency the role reports. Controls are clamped into the step's pending
 * input; a client update then adds the collision response to that input, lets the role work, and
 * keeps the visible pose from before and after. Factors received with a state wait here until the
 * next SetInput.
 */
#include "car/control/player_car_controller.h"

#include "car/control/predicted_car.h"
#include "car/control/remote_car.h"
#include "car/control/server_car.h"
#include "car/state/car_state_keeper.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "track/track_controller.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

constexpr float BrakeLightThreshold = 0.1f;

}  // namespace

PlayerCarController::PlayerCarController(CarLogicCache& logicCache, NetworkData networkData,
                                         const TrackController* track,
                                         const GameData::SlipStreamingConfig& slipStreamingConfig)
    : ICar(logicCache),
      _step(*this, slipStreamingConfig),
      _stateKeeper(std::make_shared<NullCarStateKeeper>()) {
    // The role must exist before the first state is cached below, because that state asks it for a
    // latency.
    UpdateNetworkData(networkData);
    if (track) {
        _centerTrack.emplace(track->CenterLine(), Body().GroundPosition(), track->IsCircuit());
        _idealTrack.emplace(track->IdealLine(), Body().GroundPosition(), track->IsCircuit());
    }
    _step.CacheCurrentState(0, NetTime::SampledTime());
}

// Defined here because the header only declares ICarRole, and unique_ptr needs the whole type to
// delete it.
PlayerCarController::~PlayerCarController() = default;

void PlayerCarController::OnDestroy() {
    if (ICar* follower = Follower()) follower->Owner().Destroy();
}

void PlayerCarController::Reset(const Vector3& position, const Quaternion& rotation) {
    Body().SetPose(position, rotation);
    // The rigid body is placed at the centre of mass, not at `position`, so the body's pose has to
    // be set first.
    Rb().Reset(Body().CenterOfMass(), rotation);
    if (HasTrack()) {
        _centerTrack->Reset(position);
        _idealTrack->Reset(position);
    }
    _step.Input().Reset();
}

// A car's role is fixed when it is made, except that on the server the AI may take a racer's car over and
// hand it back.
void PlayerCarController::UpdateNetworkData(NetworkData networkData) {
    if (networkData.isServer) {
        // A server role that already exists is kept and only its AI flag changes. The client
        // branches build a new role on each call, and whatever the old one held goes with it.
        auto* server = dynamic_cast<ServerCar*>(_role.get());
        if (!server) {
            auto made = std::make_unique<ServerCar>(*this, _step, _stateKeeper);
            server = made.get();
            _role = std::move(made);
        }
        server->SetDrivenByAI(networkData.inputPrediction);
    } else if (networkData.inputPrediction) {
        _role = std::make_unique<PredictedCar>(
            *this, _step, networkData.enableInputBuffer ? &_outbox : nullptr, _stateKeeper);
    } else {
        _role = std::make_unique<RemoteCar>(*this, _step);
    }
    // The step holds a plain pointer, so it has to be renewed whenever the role is replaced; the
    // old role is already destroyed by now.
    _step.SetRole(_role.get());
}

void PlayerCarController::OverrideStateKeeper(std::shared_ptr<ICarStateKeeper> stateKeeper) {
    _stateKeeper = std::move(stateKeeper);
}

// Input

void PlayerCarController::SetInput(float thrust, float steeringAngle, float breakIntensity) {
    // Only the controls are new; the three factors are the last ones received.
    SetInputSnapshot(thrust, steeringAngle, breakIntensity, _rubberBandFactor, _externalStatsFactor,
                     _slipStreamingFactor);
}

void PlayerCarController::SetInputSnapshot(float thrust, float steeringAngle, float breakIntensity,
                                           float rubberBandFactor, const PhysicsStatsFactor& statsFactor,
                                           float slipStreamingFactor) {
    // The one clamp of what comes in: every step runs an input that passed here, or the server's copy of one.
    const float maxSteerAngle = BaseCarInfo().maxSteerAngle;
    UserInput& input = _step.Input();
    // Thrust may be negative but the brake may not: 1.4 and -0.2 become 1 and 0. The factors below
    // are taken unclamped, and the tick is left alone.
    input.thrust = Clamp(thrust, -1.0f, 1.0f);
    input.steeringAngle = Clamp(steeringAngle, -maxSteerAngle, maxSteerAngle);
    input.brakeIntensity = Clamp01(breakIntensity);
    input.rubberBandFactor = rubberBandFactor;
    input.statsFactor = statsFactor;
    input.slipStreamingFactor = slipStreamingFactor;
}

// The pending input is not touched, so these values reach a step only after the next SetInput.
void PlayerCarController::SetExternalVarsFromState(const CarState& state) {
    _slipStreamingFactor = state.slipStreamingFactor;
    _rubberBandFactor = state.rubberBandFactor;
    _externalStatsFactor = state.statsFactor;
}

bool PlayerCarController::IsBreaking() const {
    return _step.Input().brakeIntensity > BrakeLightThreshold;
}

// Stepping

bool PlayerCarController::UpdatePhysicsClient() {
    // On this early return both poses stay as they were, and the collision response is neither
    // used nor cleared.
    if (!_role->StepsItself()) return false;

    // Both poses are of this one fixed step.
    const double now = Time::FixedNow();
    _stateA = VisiblePose(now);
    GetCollisionResolution().CopyTo(_step.Input());
    _role->Step();
    // The response is already in the input that ran; left in place, it would be copied into the
    // next step as well.
    ResetCollisionResolution();
    _stateB = VisiblePose(now);
    return true;
}

TransformData PlayerCarController::VisiblePose(double time) const {
    const ICar* follower = Follower();
    const CarPhysicalBody& body = follower ? follower->Body() : Body();
    return {time, body.GroundPosition(), body.Rotation()};
}

// Network

void PlayerCarController::ClientReceiveState(const CarState& state) {
    _role->ReceiveState(state);
}

void PlayerCarController::ServerReceiveInput(const UserInput& input) {
    _role->ReceiveInput(input);
}

float PlayerCarController::ComputeLatency(float latency) {
    // Only a server role is handed the sample. The caller gets its own value back, not a mean.
    if (auto* server = dynamic_cast<ServerCar*>(_role.get())) server->AddLatency(latency);
    return latency;
}

ICar* PlayerCarController::Follower() const {
    return _role->Follower();
}

void PlayerCarController::SetFollower(ICar& follower) {
    _role->SetFollower(follower);
}

bool PlayerCarController::GhostMode() const {
    return _role->GhostMode();
}

float PlayerCarController::LastGhostTime() const {
    return _role->LastGhostTime();
}

// Slipstream

float PlayerCarController::CalculateSlipStreamingFactor(const SlipStreaming& trail) const {
    // The block is the one nearest this car on the other car's trail; the factor for it is worked
    // out by this car's own trail.
    return _step.Trail().GetFactor(trail.GetClosestBlock(Rb().position));
}

void PlayerCarController::SetSlipStreamingFactor(float factor) {
    // Does not set `_slipStreamingFactor`, which changes only when a state's factors are taken
    // over.
    _role->SetSlipStreamingFactor(factor);
}

}  // namespace velkor
