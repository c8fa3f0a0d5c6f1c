/*
 * Feeds a car's state to the energy reward calculator one fixed step at a time and checks how much
 * energy each kind of driving earns and when it is paid. Earn sums what Update returns, while the
 * two signals write entries and exits into `events`, so amount and timing are checked apart. Fifty
 * steps make one second.
 */
#include "car/abilities/energy_reward_calculator.h"
#include "car/race_car_state.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;

class EnergyRewardTest : public WorldTest {
public:
    EnergyRewardTest() {
        car.rank = 3;
        calculator.EnteredRewardCondition.Connect([this](const AEnergyReward& reward, bool, bool) {
            events.push_back("+" + reward.GetFeedbackText());
        });
        calculator.ExitedRewardCondition.Connect(
            [this](const AEnergyReward&, bool valid) { events.push_back(valid ? "paid" : "cancelled"); });
    }

    float Earn(int steps) {
        float energy = 0.0f;
        for (int i = 0; i < steps; ++i) energy += calculator.Update(Time::FixedStep, car);
        return energy;
    }

    // The time rates are empty, so that the other tests see no income but the reward they are
    // about.
    std::shared_ptr<GameData::AbilityConfig> config = std::make_shared<GameData::AbilityConfig>(
        GameData::AbilityConfig{true, {}, 0.1f, 0.1f, 0.1f, {0.5f, 0.25f, 0.125f}});
    EnergyRewardCalculator calculator{config};
    RaceCarState car;
    std::vector<std::string> events;
};

// Rank 3 takes the third rate, 0.03; rank 8 lies past the four entries and takes 0.04. The rates
// are set after the calculator was built, which works because it shares the config.
TEST_F(EnergyRewardTest, TimePaysByRankAndARankBeyondTheTableTakesItsLastEntry) {
    config->chargePerSecond = {0.01f, 0.02f, 0.03f, 0.04f};
    EXPECT_NEAR(Earn(50), 0.03f, 1e-5f);
    car.rank = 8;
    EXPECT_NEAR(Earn(50), 0.04f, 1e-5f);
    EXPECT_THAT(events, ElementsAre());
}

// The direction of the slide does not matter, and 5 is already too slow to count. Of the one
// second, 0.95 s is paid at 0.1 per second.
TEST_F(EnergyRewardTest, ADriftPaysWhenItEnds) {
    car.state->lateralSpeed = -6.0f;
    EXPECT_EQ(Earn(50), 0.0f);
    car.state->lateralSpeed = 5.0f;
    EXPECT_NEAR(Earn(1), 0.095f, 1e-5f);
    EXPECT_THAT(events, ElementsAre("+nitro_bar.drift", "paid"));
}

TEST_F(EnergyRewardTest, AWallForfeitsADriftAndBlocksTheNextForASecond) {
    car.state->lateralSpeed = 6.0f;
    Earn(50);
    car.collided = true;
    EXPECT_EQ(Earn(1), 0.0f);
    car.collided = false;
    // 45 steps are 0.9 s, still inside the blocked second, so this slide raises no event and its
    // end pays nothing.
    Earn(45);
    car.state->lateralSpeed = 0.0f;
    EXPECT_EQ(Earn(1), 0.0f);
    EXPECT_THAT(events, ElementsAre("+nitro_bar.drift", "cancelled"));
}

TEST_F(EnergyRewardTest, BrakingPaysOnlyAtSpeedAndAfterAQuarterSecond) {
    // Returns only what the step after the release pays.
    const auto brake = [&](float speed, int steps) {
        car.state->velocity = {0, 0, speed};
        car.state->breakIntensity = 1.0f;
        Earn(steps);
        car.state->breakIntensity = 0.0f;
        return Earn(1);
    };
    EXPECT_EQ(brake(1.5f, 50), 0.0f);
    // 12 steps are 0.24 s, just short of the quarter second; 50 steps pay for 1 − 0.25 = 0.75 s,
    // which is 0.075.
    EXPECT_EQ(brake(20.0f, 12), 0.0f);
    EXPECT_NEAR(brake(20.0f, 50), 0.075f, 1e-5f);
}

// Two seconds less a quarter, at 0.1 × 0.5 per second, give 0.0875, and the end pays that sum
// again.
TEST_F(EnergyRewardTest, ASlipstreamPaysAsItLastsAndOnceMoreAtItsEnd) {
    car.state->slipStreamingFactor = 0.5f;
    EXPECT_NEAR(Earn(100), 0.0875f, 1e-5f);
    car.state->slipStreamingFactor = 0.0f;
    EXPECT_NEAR(Earn(5), 0.0875f, 1e-5f);
}

TEST_F(EnergyRewardTest, AGainedPlacePaysOnceWhenItHasBeenHeld) {
    // Lets the calculator see rank 3 first, so that rank 2 counts as a gain.
    Earn(1);
    car.rank = 2;
    EXPECT_EQ(Earn(20), 0.0f);
    car.rank = 3;
    EXPECT_EQ(Earn(1), 0.0f);
    car.rank = 2;
    // The two spells of 20 steps do not add up: losing the place restarts the wait. The 0.25 paid
    // later is the second entry of the table, for rank 2.
    EXPECT_EQ(Earn(20), 0.0f);
    EXPECT_EQ(Earn(100), 0.25f);
}

}  // namespace
}  // namespace velkor
