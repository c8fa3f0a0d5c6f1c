/*
 * Sorts one hand-made field of six cars and checks the order, the car each one chases and the
 * number of lap times kept. Three cars have finished and three are still racing, and each group
 * contains a tie.
 */
#include "race/controllers/race_standings.h"

#include <gmock/gmock.h>

namespace velkor {
namespace {

using testing::ElementsAre;

TEST(RaceStandingsTest, FinishedCarsLeadByTimeTheRestFollowByProgressAndTiesKeepTheirOrder) {
    const std::vector<RaceCarState> cars = {
        {.clientId = 0, .raceProgress = 0.5f},
        {.lap = 1, .lastLapTime = 31.0f, .clientId = 1, .raceProgress = 1.9f, .finished = true},
        {.clientId = 2, .raceProgress = 5.0f},
        {.lap = 1, .lastLapTime = 30.0f, .clientId = 3, .raceProgress = 1.0f, .finished = true},
        {.clientId = 4, .raceProgress = 0.5f},
        {.lap = 1, .lastLapTime = 31.0f, .clientId = 5, .raceProgress = 2.0f, .finished = true},
    };
    RaceState state;
    RaceStandings standings;
    for (const RaceCarState& car : cars) {
        state.carStates[car.clientId] = std::make_shared<RaceCarState>(car);
        standings.AddCar(car.clientId, 1);
        standings.RegisterLapTime(car);
    }
    // Car 3 is still expected first, with three lap times in total, so this slow second lap may
    // change neither.
    standings.RegisterLapTime({.lap = 2, .lastLapTime = 99.0f, .clientId = 3});
    standings.OrderIdsByRaceProgress(state);

    std::vector<int> order;
    std::vector<int> chased;
    for (size_t i = 0; i < cars.size(); ++i) {
        order.push_back(standings.Order()[i]->clientId);
        chased.push_back(standings.GetCarAheadId(i));
    }
    // Car 5 has more progress than car 1 but the same time, so it stays behind it.
    EXPECT_THAT(order, ElementsAre(3, 1, 5, 2, 0, 4));
    // A finished car and the leader of those still racing get their own id; after them it is the
    // id one place up, so index 4 gives 2 and index 5 gives 0.
    EXPECT_THAT(chased, ElementsAre(3, 1, 5, 2, 2, 0));
    EXPECT_EQ(standings.GetFirstUnfinishedCarIndex(), 3u);
    EXPECT_EQ(standings.LapTimes().size(), 3u);
}

}  // namespace
}  // namespace velkor
