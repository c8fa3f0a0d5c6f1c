/*
 * Keeps the newest server state of a client's car and draws the reported latency from it.
 */
#include "car/control/car_role.h"

#include "car/car.h"

namespace velkor {

void AClientCarRole::ReceiveState(const CarState& state) {
    // Ticks must rise: after tick 7, a repeated 7 or a late 6 is dropped.
    if (_serverState && _serverState->tick >= state.tick) return;
    _serverState = state;
    _car.SetExternalVarsFromState(state);
}

float AClientCarRole::ReportedLatency(float timeStamp) const {
    if (!_serverState) return _ownState.latency;
    return IsUnreachable(timeStamp) ? CarState::UnreachableLatency : _serverState->latency;
}

}  // namespace velkor
