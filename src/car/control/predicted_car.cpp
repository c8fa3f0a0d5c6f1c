/*
 * Predicts a car from its own input and checks the prediction once the server catches up. Each
 * online step first compares the latest server state with the buffered state of the same tick,
 * then applies the present input, and last buffers that input with the state it gave, so a replay
 * covers past steps only. Without an outbox nothing is buffered or compared.
 */
#include "car/control/predicted_car.h"

#include <algorithm>

#include "car/car.h"
#include "car/control/car_physics_step.h"
#include "car/state/car_state_keeper.h"
#include "car/state/input_outbox.h"

namespace velkor {
namespace {

constexpr std::size_t MaxInputBuffer = 60;  // unsent inputs beyond which the client counts as flooded
constexpr float IdleTimeLimit = 2.0f;       // s without a server state beyond which it counts as idle
constexpr std::size_t ReservedInputs = 128;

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

PredictedCar::PredictedCar(ICar& car, CarPhysicsStep& step, InputOutbox* outbox,
                           const std::shared_ptr<ICarStateKeeper>& stateKeeper)
    : AClientCarRole(car, *step.State()), _step(step), _outbox(outbox), _stateKeeper(stateKeeper) {
    if (!_outbox) return;
    _inputStates.reserve(ReservedInputs);
    _outbox->Reserve(ReservedInputs);
}

void PredictedCar::Step() {
    _step.Advance();
    if (_outbox && _serverState) Reconciliate();
    _step.Apply(_step.Input());
    if (_outbox) AddInputBuffer();
    _step.NoteWallHit();
}

void PredictedCar::AddInputBuffer() {
    // Read after Apply, so this is the state that the input led to. The buffer takes its own copy,
    // since later steps change this one.
    const CarState& state = *_step.State();
    _inputStates.push_back({_step.Input(), state});
    _stateKeeper->Keep(state);
    _outbox->Post(_step.Input());
}

bool PredictedCar::IsUnreachable(float timeStamp) const {
    const bool isFlooded = _outbox && _outbox->Size() > MaxInputBuffer;
    const bool isIdle = _outbox && timeStamp - _serverState->timestamp > IdleTimeLimit;
    return isFlooded || isIdle;
}

void PredictedCar::Reconciliate() {
    const CarState& server = *_serverState;
    UserInput& input = _step.Input();
    input.tick = std::max(input.tick, server.tick);

    // An entry is erased once its tick is confirmed, so a server state that stays the same over
    // several steps is compared only once.
    const auto confirmed = std::ranges::find(_inputStates, server.tick,
                                             [](const UserInputState& step) { return step.input.tick; });
    if (confirmed == _inputStates.end()) return;

    if (NeedsCorrection(confirmed->state, server)) {
        _car.SetReconciliateFlagCache(true);
        // Taken before Force moves the body, so that Corrected gets the jump in the car's present
        // position, not the error at the older confirmed tick.
        const Vector3 predicted = _car.Rb().position;
        _step.Force(server);
        // With ticks 5 to 8 buffered and server tick 6, inputs 7 and 8 run again from the server's
        // state. Their stored states are renewed, or the next comparison would judge the old
        // prediction.
        for (UserInputState& step : std::ranges::subrange(confirmed + 1, _inputStates.end())) {
            _step.Apply(step.input);
            step.state = *_step.State();
        }
        _car.Corrected(Distance(predicted, _car.Rb().position));
    }
    _inputStates.erase(_inputStates.begin(), confirmed + 1);
}

}  // namespace velkor
