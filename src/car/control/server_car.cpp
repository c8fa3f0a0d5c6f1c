#include "car/control/server_car.h"

#include "car/car.h"
#include "car/control/car_physics_step.h"
#include "car/state/car_state_keeper.h"
#include "engine/scene/time.h"
#include "track/race_line_tracker.h"
#include "transport/networking_config.h"

namespace velkor {
namespace {

constexpr float MaxPlausibleSpeed = 500.0f;  // m/s

}  // namespace

ServerCar::ServerCar(ICar& car, CarPhysicsStep& step, const std::shared_ptr<ICarStateKeeper>& stateKeeper)
    : _car(car), _step(step), _stateKeeper(stateKeeper) {}

void ServerCar::SetDrivenByAI(bool drivenByAI) {
    if (!drivenByAI) {
        _ai.reset();
    } else if (!_ai) {
        _ai.emplace(_car, _step, nullptr, _stateKeeper);
    }
    _drivenByAI = drivenByAI;
}

void ServerCar::ReceiveInput(const UserInput& received) {
    if (received.tick <= _step.State()->tick || !received.IsPlausible()) return;
    // Offsets that are each plausible could still pile up into a speed that overflows.
    if ((_car.Velocity() + received.velocityOffset).Length() > MaxPlausibleSpeed) return;

    UserInput input = received;
    if (!MayClaimSlipStream()) input.slipStreamingFactor = 0.0f;

    _step.Input().tick = input.tick;
    _car.SetInputSnapshot(input.thrust, input.steeringAngle, input.brakeIntensity, input.rubberBandFactor,
                          input.statsFactor, input.slipStreamingFactor);
    // The step runs the pedals and the wheel as the snapshot let them in, with the offsets that came along.
    const UserInput& admitted = _step.Input();
    input.thrust = admitted.thrust;
    input.steeringAngle = admitted.steeringAngle;
    input.brakeIntensity = admitted.brakeIntensity;
    _step.Apply(input);
    _stateKeeper->Keep(*_step.State());
    if (_car.HasTrack()) {
        _car.CenterTrack().Compute(_car.Body().GroundPosition());
        _car.IdealTrack().Compute(_car.Body().GroundPosition());
    }
    _step.NoteWallHit();
}

// The client learns of a slipstream, and of its end, a round trip and two send periods late.
bool ServerCar::MayClaimSlipStream() const {
    return Time::Now() - _lastNonZeroStreamingFactorTime <=
           2.0f * (_latency.Mean() + NetworkingConfig::SendRate);
}

void ServerCar::SetSlipStreamingFactor(float factor) {
    if (factor > 0.0f) _lastNonZeroStreamingFactorTime = Time::Now();
}

}  // namespace velkor
