#include "race/controllers/lap_referee.h"

#include <gtest/gtest.h>

#include "engine/scene/time.h"
#include "foundation/text/formatting.h"
#include "race/match/race_state.h"

namespace velkor {
namespace {

// Summed step by step in floats, a lap of 2000 steps read 00:40.001.
TEST(LapRefereeTest, ALapOfNStepsReadsExactlyNSteps) {
    struct Case {
        int steps;
        const char* shown;
    };
    for (const Case& lap :
         {Case{1, "00:00.020"}, Case{2000, "00:40.000"}, Case{2003, "00:40.060"}, Case{30001, "10:00.020"}}) {
        SCOPED_TRACE(lap.steps);
        LapReferee referee;
        referee.Setup(3, true);
        referee.AddCar(1);
        RaceState state;
        auto car = std::make_shared<RaceCarState>(RaceCarState{.lap = 0, .clientId = 1});
        state.carStates.emplace(1, car);
        for (int lapDriven = 1; lapDriven <= 2; ++lapDriven) {
            for (int step = 0; step < lap.steps; ++step) referee.Run(state, Time::FixedStep);
            ASSERT_TRUE(referee.CountLap(*car).counted);
            EXPECT_EQ(Utils::FormatRaceTime(car->lastLapTime), lap.shown);
        }
        EXPECT_EQ(Utils::FormatRaceTime(state.raceTime),
                  Utils::FormatRaceTime(2 * lap.steps * static_cast<double>(Time::FixedStep)));
    }
}

// A slowed step leaves the clock between steps; the steps after it must not round that time away. Such a
// clock is summed in floats, which may gain a millisecond, but never the half step.
TEST(LapRefereeTest, AClockThatASlowedStepLeftBetweenStepsKeepsItsPart) {
    LapReferee referee;
    referee.Setup(1, true);
    RaceState state;
    referee.Run(state, Time::FixedStep / 2);
    for (int step = 0; step < 2000; ++step) referee.Run(state, Time::FixedStep);
    EXPECT_NEAR(state.raceTime, 40.01f, 0.002f);
}

}  // namespace
}  // namespace velkor
