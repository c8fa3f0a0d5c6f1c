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

// The tutorial slows the clock with the cars, step by step as its speed eases down and back up, which leaves
// the clock between steps. Summed in floats, such a lap gained about a millisecond; it must read the time
// that the race's clock ran through it, and the race's clock what its steps add to.
TEST(LapRefereeTest, ALapUnderASlowedClockReadsWhatTheRaceClockRanThroughIt) {
    LapReferee referee;
    referee.Setup(3, true);
    referee.AddCar(1);
    RaceState state;
    auto car = std::make_shared<RaceCarState>(RaceCarState{.lap = 0, .clientId = 1});
    state.carStates.emplace(1, car);
    double ran = 0.0;
    const auto step = [&](float speed) {
        const float seconds = Time::FixedStep * speed;
        referee.Run(state, seconds);
        ran += seconds;
    };
    const auto lap = [&] {
        EXPECT_TRUE(referee.CountLap(*car).counted);
        return Utils::FormatRaceTime(car->lastLapTime);
    };

    for (int i = 0; i < 400; ++i) step(1.0f);
    for (int i = 0; i < 50; ++i) step(1.0f - 0.9f * static_cast<float>(i) / 50.0f);  // easing down
    for (int i = 0; i < 700; ++i) step(0.25f);
    for (int i = 0; i < 50; ++i) step(0.1f + 0.9f * static_cast<float>(i) / 50.0f);  // and back up
    for (int i = 0; i < 1500; ++i) step(1.0f);
    const double firstLap = ran;
    EXPECT_EQ(lap(), Utils::FormatRaceTime(firstLap));
    EXPECT_EQ(Utils::FormatRaceTime(state.raceTime), Utils::FormatRaceTime(ran));

    // A lap on the step grid again reads its steps, though the race's clock stands between steps.
    for (int i = 0; i < 2000; ++i) step(1.0f);
    EXPECT_EQ(lap(), "00:40.000");
    for (int i = 0; i < 25; ++i) step(0.01f);  // held for a coach's message
    for (int i = 0; i < 1990; ++i) step(1.0f);
    EXPECT_EQ(lap(), Utils::FormatRaceTime(ran - firstLap - 2000 * static_cast<double>(Time::FixedStep)));
    EXPECT_EQ(Utils::FormatRaceTime(state.raceTime), Utils::FormatRaceTime(ran));
}

// A client takes the server's clocks when its own stray; from there the two must run on as one, to the bit,
// or they would part again at once.
TEST(LapRefereeTest, ClocksTakenFromTheServerRunOnStepForStepAsTheServers) {
    LapReferee server, client;
    RaceState served, shown;
    for (auto [referee, state] : {std::pair{&server, &served}, {&client, &shown}}) {
        referee->Setup(3, true);
        referee->AddCar(1);
        state->carStates.emplace(1, std::make_shared<RaceCarState>(RaceCarState{.lap = 0, .clientId = 1}));
    }
    RaceCarState& car = *shown.carStates.at(1);
    for (int step = 1; step <= 3000; ++step) {
        server.Run(served, Time::FixedStep);
        client.Run(shown, step <= 5 ? Time::FixedStep / 2 : Time::FixedStep);  // a client that fell behind
        if (step == 5) {
            shown.raceTime = served.raceTime;
            car.lapTime = served.carStates.at(1)->lapTime;
        }
        if (step < 5) continue;
        ASSERT_EQ(shown.raceTime, served.raceTime) << step;
        ASSERT_EQ(car.lapTime, served.carStates.at(1)->lapTime) << step;
    }
}

// A slowed step leaves the clock between steps; the steps after it must not round that time away, nor gain on
// it.
TEST(LapRefereeTest, AClockThatASlowedStepLeftBetweenStepsKeepsItsPart) {
    LapReferee referee;
    referee.Setup(1, true);
    RaceState state;
    referee.Run(state, Time::FixedStep / 2);
    for (int step = 0; step < 2000; ++step) referee.Run(state, Time::FixedStep);
    EXPECT_NEAR(state.raceTime, 40.01f, 0.002f);
    EXPECT_EQ(Utils::FormatRaceTime(state.raceTime), "00:40.010");
}

}  // namespace
}  // namespace velkor
