#pragma once

#include <optional>

#include "car/control/car_role.h"
#include "car/control/follower_driver.h"

namespace velkor {

class CarPhysicsStep;

/// Another racer on a client: hidden, run forward from each server state to the present, and trailed by a
/// visible follower that it steps, or a follower itself, which its leader steps.
class RemoteCar final : public AClientCarRole {
public:
    RemoteCar(ICar& car, CarPhysicsStep& step);

    bool StepsItself() const override;
    void Step() override;

    ICar* Follower() const override { return _followerDriver ? _followerDriver->Follower() : nullptr; }
    void SetFollower(ICar& follower) override { _followerDriver.emplace(_car, follower); }
    bool GhostMode() const override { return _followerDriver && _followerDriver->GhostMode(); }
    float LastGhostTime() const override { return _followerDriver ? _followerDriver->LastGhostTime() : 0.0f; }

private:
    void Extrapolate(const CarState& state);

    CarPhysicsStep& _step;
    std::uint32_t _extrapolatedTick = 0;  ///< of the server state that the car last ran forward from
    std::optional<FollowerDriver> _followerDriver;
};

}  // namespace velkor
