/*
 * Tests how networked copies of a car stay together: a predicting client against its server, then
 * a remote car and its follower against the true car. CarPrediction sends inputs up and states
 * down through two delaying queues and keeps the client's predictions by tick for comparison.
 * RemoteCar hands over a state every fifth step and measures how smoothly it is followed. Whatever
 * is in transit outlives a call, so a second Drive or Watch goes on where the first ended.
 */
#include <deque>

#include "car/state/car_state_keeper.h"
#include "engine/scene/time.h"
#include "tests/car/car_test_base.h"
#include "transport/net_time.h"

namespace velkor {
namespace {

/// A client's car and the server's copy of it, with a delay each way.
class CarPrediction : public CarTest {
public:
    // Once filled, each queue holds five entries, so a change on the server reaches the client
    // five steps later and the result of an input comes back after ten.
    static constexpr std::size_t DelaySteps = 5;

    CarPrediction() { AddFloor(); }

    /// Drives a slalom, and returns how often the client was corrected.
    int Drive(int steps) {
        int corrections = 0;
        for (int i = 0; i < steps; ++i) {
            client.SetInput(1, 8 * std::sin(client.InputTick() * 0.05f), 0);
            Step();
            corrections += TakeReconciliateFlag(client);
            _predicted[client.InputTick()] = client.CurrentState();
            client.InputBuffer().Drain([&](std::span<const UserInput> sent) {
                _upstream.insert(_upstream.end(), sent.begin(), sent.end());
            });
            if (_upstream.size() > DelaySteps) server.ServerReceiveInput(Pop(_upstream));
            _downstream.push_back(server.CurrentState());
            if (_downstream.size() > DelaySteps) client.ClientReceiveState(Pop(_downstream));
        }
        return corrections;
    }

    /// How far the client's first guess for the server's present tick was off.
    float Error() {
        // at() throws for a tick the client never predicted, so Drive must have brought an input
        // to the server first.
        return Distance(_predicted.at(server.CurrentState().tick).position, server.Rb().position);
    }

    // Both cars start on the same spot. AddCar makes cars in these two roles ignore others, so
    // they don't push each other apart.
    ICar& client = AddCar({}, 0, OnlineClient);
    ICar& server = AddCar({}, 0, Server);

private:
    template <class T>
    static T Pop(std::deque<T>& queue) {
        const T front = queue.front();
        queue.pop_front();
        return front;
    }

    std::deque<UserInput> _upstream;
    std::deque<CarState> _downstream;
    std::map<std::uint32_t, CarState> _predicted;
};

TEST_F(CarPrediction, AnAgreeingServerRepeatsTheClientBitForBitCollisionsIncluded) {
    EXPECT_EQ(Drive(100), 0);
    // Only the client is told of this collision. The server can match it exactly just because the
    // inputs carry it, and the second Drive is long enough for them to arrive.
    client.AggregateCollisionResponse({{0.3f, 0, 0}, {4, 0, -2}, {0, 1, 0}});
    EXPECT_EQ(Drive(100), 0);
    EXPECT_EQ(Error(), 0);
}

TEST_F(CarPrediction, ConvergesOnADisagreeingServerWithOneCorrection) {
    Drive(200);
    server.Rb().position.x += 3;
    server.Rb().velocity *= 0.5f;
    server.Rb().eulerAngles.y += 40;
    // Three steps are fewer than the delay on the way down, so the client has not yet heard of the
    // change.
    Drive(3);
    EXPECT_GT(Error(), 2);
    EXPECT_EQ(Drive(200), 1);
    EXPECT_LT(Error(), 0.1f);
}

TEST_F(CarPrediction, AFloodedOrIdleClientReportsItselfUnreachable) {
    client.ClientReceiveState({.tick = 1, .latency = 0.05f});
    Step(61);
    EXPECT_EQ(client.CurrentState().latency, 0.05f);
    Step();
    EXPECT_EQ(client.CurrentState().latency, CarState::UnreachableLatency);

    client.InputBuffer().Drain([](std::span<const UserInput>) {});
    // The 50 steps from here are fewer than the 61 tolerated above, so this time a full buffer
    // can't be the cause. It is the one received state that grows too old: still good 92 steps
    // after its arrival, but not after 112.
    Step(30);
    EXPECT_EQ(client.CurrentState().latency, 0.05f);
    Step(20);
    EXPECT_EQ(client.CurrentState().latency, CarState::UnreachableLatency);
}

TEST_F(CarPrediction, TheServerDropsStaleAndWildInputs) {
    const auto keeper = std::make_shared<CarStateKeeper>();
    server.OverrideStateKeeper(keeper);
    // The first input counts although ticks 1 to 4 never came. Its repeat, the NaN and the huge
    // offset leave neither a state nor a new tick.
    server.ServerReceiveInput({.tick = 5, .thrust = 1});
    server.ServerReceiveInput({.tick = 5, .thrust = 1});
    server.ServerReceiveInput({.tick = 6, .positionOffset = {std::nanf(""), 0, 0}});
    server.ServerReceiveInput({.tick = 7, .positionOffset = {1e9f, 0, 0}});
    EXPECT_FALSE(server.UpdatePhysicsClient());
    EXPECT_EQ(keeper->GetStates().size(), 1u);
    EXPECT_EQ(server.CurrentState().tick, 5u);
}

TEST_F(CarPrediction, NoRunOfPlausibleInputsMakesTheServersCarOverflow) {
    for (std::uint32_t tick = 1; tick < 2000; ++tick) {
        server.ServerReceiveInput({.tick = tick,
                                   .thrust = 1,
                                   .steeringAngle = 25,
                                   .rubberBandFactor = 16,
                                   .statsFactor = PhysicsStatsFactor::Uniform(16),
                                   .velocityOffset = {0, 0, tick % 2 ? 400.0f : 0.0f},
                                   .angVelOffset = {200, 200, 200}});
    }
    EXPECT_LT(server.Rb().position.Length(), 1e5f);
    EXPECT_TRUE(IsFinite(server.Rb().eulerAngles));
}

TEST_F(CarPrediction, TheServerBelievesASlipstreamOnlyShortlyAfterSeeingOne) {
    // Claims 0.7 in an input with the next tick, as a repeated tick would be dropped, and returns
    // what the server's state made of it.
    const auto granted = [&] {
        server.ServerReceiveInput({.tick = server.CurrentState().tick + 1, .slipStreamingFactor = 0.7f});
        return server.CurrentState().slipStreamingFactor;
    };
    EXPECT_EQ(granted(), 0);

    server.ComputeLatency(9);
    // Latency is the mean of the last ten samples: the 9 and the 0 have dropped out, and 0.1 to
    // 1.0 average 0.55.
    for (int sample = 0; sample <= 10; ++sample) server.ComputeLatency(sample * 0.1f);
    server.SetSlipStreamingFactor(0.5f);
    Run(1.2);
    EXPECT_EQ(granted(), 0.7f);
    EXPECT_FLOAT_EQ(server.CurrentState().latency, 0.55f);
    Run(0.2);
    EXPECT_EQ(granted(), 0);
}

/// The true car, and what another client makes of its states.
class RemoteCar : public CarTest {
public:
    RemoteCar() {
        AddFloor();
        // The follower can collide with other cars and drives where this one is, so contacts
        // between the two would spoil the measured error.
        truth.TurnOffCarToCarCollision();
        follower.SetIsFollower(true);
        remote.SetFollower(follower);
        truth.SetInput(1, 3, 0);
    }

    /// Sends a state ten times a second; each arrives as the next one leaves. Returns the longest visible
    /// step.
    float Watch(double seconds) {
        float longestStep = 0;
        for (int i = 0; i < std::lround(seconds / frameSeconds); ++i) {
            if (i % 5 == 0) remote.ClientReceiveState(std::exchange(_inFlight, truth.CurrentState()));
            Step();
            longestStep = std::max(longestStep, Distance(remote.StateA().position, remote.StateB().position));
        }
        return longestStep;
    }

    float Error() const { return Distance(follower.Rb().position, truth.Rb().position); }
    void Shift(float metres) { truth.Rb().position.x += metres; }

    ICar& truth = AddCar();
    ICar& remote = AddCar({}, 0, Remote);
    ICar& follower = AddCar({}, 0, Remote);

private:
    CarState _inFlight;
};

TEST_F(RemoteCar, TheFollowerGlidesOverASmallError) {
    Watch(5);
    EXPECT_LT(Error(), 0.6f);
    Shift(3);
    EXPECT_LT(Watch(3), truth.Speed() * Time::FixedStep + 0.15f);
    EXPECT_LT(Error(), 0.7f);
    EXPECT_FALSE(remote.ReconciliateFlagCache());
    EXPECT_FALSE(follower.IgnoreCarToCarCollision());
}

TEST_F(RemoteCar, ALargeErrorMakesItJumpAndALastingOneMakesItAGhost) {
    for (const auto& [error, jumps] : {std::pair{40.0f, true}, std::pair{15.0f, false}}) {
        Watch(3);
        EXPECT_FALSE(remote.GhostMode());
        Shift(error);
        EXPECT_EQ(Watch(0.6) > 30, jumps);
        EXPECT_TRUE(remote.GhostMode());
        EXPECT_TRUE(follower.IgnoreCarToCarCollision());
        EXPECT_TRUE(TakeReconciliateFlag(remote));
    }
}

TEST_F(RemoteCar, WithoutStatesTheFollowerDrivesOn) {
    truth.SetInput(0, 0, 1);
    Watch(1);
    Run(3);
    EXPECT_GT(follower.Speed(), 5);
    EXPECT_LT(remote.Speed(), 0.1f);
}

TEST_F(RemoteCar, AStateIsRunForwardByItsAgeUpToALimit) {
    blueprint.info.airDragCoeff = 0;
    // The state is run forward by its age plus one step of 0.02 s, up to 0.8 s: at 10 m/s an age
    // of 0.03 gives 0.5 m and an age of 5 gives 8 m. A timestamp from the future, age -1, gets the
    // limit too.
    for (const auto& [age, seconds] : {std::pair{0.03f, 0.05f}, {0.3f, 0.32f}, {5.0f, 0.8f}, {-1.0f, 0.8f}}) {
        ICar& car = AddCar({}, 0, Remote);
        car.ClientReceiveState({.tick = 1, .position = {0, 0.7f, 0}});
        car.UpdatePhysicsClient();
        car.ClientReceiveState({.tick = 2,
                                .position = {0, 0.7f, 0},
                                .velocity = {0, 0, 10},
                                .timestamp = NetTime::SampledTime() - age});
        car.UpdatePhysicsClient();
        EXPECT_NEAR(car.Rb().position.z, 10 * seconds, 0.01f) << age;
    }
}

TEST_F(RemoteCar, TheFollowerGoesWithItsCar) {
    // Made without AddCar, so that the Referee holds no pointer to a car that is destroyed here.
    ICar& car = CarFactory().CreateICar(blueprint, {});
    const Ref<ICar> trailing = CarFactory().CreateCarFollower(blueprint, {});
    car.SetFollower(*trailing);
    car.Owner().Destroy();
    Step(2);
    EXPECT_FALSE(trailing);
}

}  // namespace
}  // namespace velkor
