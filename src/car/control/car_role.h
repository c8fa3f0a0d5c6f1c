#pragma once

#include <optional>

#include "car/state/car_state.h"

namespace velkor {

class ICar;
struct UserInput;

/// What a race car does in one network role, around its one physics step: the predicted car of a client,
/// a remote racer with its follower, or the server's copy of a racer.
class ICarRole {
public:
    virtual ~ICarRole() = default;

    /// False when the car is stepped elsewhere: by the inputs that reach the server, or by its leader.
    virtual bool StepsItself() const { return true; }
    /// The role's work in one race step, with the pending input.
    virtual void Step() = 0;
    /// The latency that a state made now carries, s.
    virtual float ReportedLatency(float timeStamp) const = 0;

    virtual void ReceiveState(const CarState&) {}
    virtual void ReceiveInput(const UserInput&) {}
    virtual void SetSlipStreamingFactor(float) {}

    virtual ICar* Follower() const { return nullptr; }
    virtual void SetFollower(ICar&) {}
    virtual bool GhostMode() const { return false; }
    virtual float LastGhostTime() const { return 0.0f; }
};

/// A role on a client, which learns of its car from the server's states.
class AClientCarRole : public ICarRole {
public:
    /// Keeps the newest state, and takes its factors for the inputs to come.
    void ReceiveState(const CarState& state) override;
    float ReportedLatency(float timeStamp) const override;

protected:
    explicit AClientCarRole(ICar& car, const CarState& ownState) : _car(car), _ownState(ownState) {}

    /// A client that the server cannot be hearing from reports itself unreachable.
    virtual bool IsUnreachable(float /*timeStamp*/) const { return false; }

    ICar& _car;
    const CarState& _ownState;
    std::optional<CarState> _serverState;
};

}  // namespace velkor
