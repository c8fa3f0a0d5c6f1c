#pragma once

#include <memory>
#include <vector>

#include "car/control/car_role.h"
#include "car/state/user_input.h"

namespace velkor {

class CarPhysicsStep;
class ICarStateKeeper;
class InputOutbox;

/// A car that steps at once on its own input: a client's own car, and a bot. Online it posts each input to
/// the server, and when a server state disagrees with what it predicted it takes that state and steps again
/// through the inputs since.
class PredictedCar final : public AClientCarRole {
public:
    /// Without an outbox the car is offline, or the server's own.
    PredictedCar(ICar& car, CarPhysicsStep& step, InputOutbox* outbox,
                 const std::shared_ptr<ICarStateKeeper>& stateKeeper);

    void Step() override;

private:
    /// An input that the server has not confirmed yet, and the state that it led to here.
    struct UserInputState {
        UserInput input;
        CarState state;
    };

    bool IsUnreachable(float timeStamp) const override;
    void Reconciliate();
    void AddInputBuffer();

    CarPhysicsStep& _step;
    InputOutbox* _outbox;
    const std::shared_ptr<ICarStateKeeper>& _stateKeeper;  ///< the car's, which may be replaced
    std::vector<UserInputState> _inputStates;              ///< oldest first
};

}  // namespace velkor
