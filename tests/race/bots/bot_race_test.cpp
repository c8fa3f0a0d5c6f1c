/*
 * Runs whole races between bots on seven tracks, once with the slowest car and once with the
 * fastest, and checks that they come out as believable races. The fixture chooses the track and
 * the decks and seeds the random numbers. The test then steps the race by 0.02 s and after each
 * step notes every car in a diary of its own. When the race is over, the diaries and the recorded
 * lap times are held against broad bounds.
 */
#include "car/car.h"
#include "engine/core/random.h"
#include "tests/race/race_test_base.h"
#include "track/built_track.h"
#include "track/race_line_tracker.h"
#include "track/track_library.h"

namespace velkor {
namespace {

constexpr int Laps = 3;
constexpr int HighestLevel = 99;
constexpr float StuckSpeed = 3.0f;  // m/s
// 4 s at the race's step of 0.02 s.
constexpr int StuckSteps = 200;

enum class CarChoice { Slowest, Fastest };

/// What one bot has been seen to do.
struct Diary {
    // Starts below any real rank, so the first note does not count as an overtake.
    int rank = 0;
    int overtakes = 0;
    // The current run of slow steps, back to 0 as soon as the car is fast enough again.
    int slowSteps = 0;
    int longestStop = 0;  ///< steps
    int slipstreamSteps = 0;
    float mostEnergy = 0.0f;
    float leastRoom = Infinity;  ///< m from the middle of the car to the wall; negative beyond it
};

// Measures sideways from the track's sample to the car and subtracts that from the wall's offset
// on the same side, as the two sides have offsets of their own. A car 3 m to the left of the
// sample, with the left wall at 8 m, has 5 m of room.
float RoomToWall(const BuiltTrack& track, ICar& car) {
    const TrackPoint& point = car.CenterTrack().StartPoint();
    const TrackSample& sample = track.Sample(point.originalIndex + 1);
    const float lateral = Dot(car.Body().GroundPosition() - sample.position, sample.right);
    return sample.Side(lateral < 0.0f ? TrackSide::Left : TrackSide::Right).wallOffset - std::abs(lateral);
}

void Note(Diary& diary, const BuiltTrack& track, ICar& car, const RaceCarState& state) {
    // The exchange stores the new rank and gives back the old one. Going from 4 to 3 adds one,
    // from 3 to 5 nothing, and from 5 to 2 still just one.
    diary.overtakes += state.rank < std::exchange(diary.rank, state.rank);
    diary.slowSteps = car.Speed() < StuckSpeed ? diary.slowSteps + 1 : 0;
    // Before the first crossing of the line the lap is negative, so waiting on the grid is not
    // taken for a stop.
    if (state.lap >= 0) diary.longestStop = std::max(diary.longestStop, diary.slowSteps);
    diary.slipstreamSteps += car.SlipStreamingFactor() > 0.0f;
    diary.mostEnergy = std::max(diary.mostEnergy, state.energy);
    diary.leastRoom = std::min(diary.leastRoom, RoomToWall(track, car));
}

class EveryTrackTest : public RaceTest,
                       public testing::WithParamInterface<std::tuple<std::string, CarChoice>> {
public:
    EveryTrackTest() {
        const auto& [sceneName, choice] = GetParam();
        for (const auto& track : database->Tracks()) {
            if (track->sceneName == sceneName) settings.track = track;
        }
        const auto& cars = database->Cars();
        // Counts on the database listing its cars from slowest to fastest.
        const PlayerDeck deck = choice == CarChoice::Slowest
                                    ? BotRace::Deck(*database, cars[0]->id)
                                    : BotRace::Deck(*database, cars[cars.Count() - 1]->id, HighestLevel);
        // All the bots get the same deck, so no car has the better parts.
        settings.decks.assign(AGameController::MaxCars, deck);
        Service<Random>().Seed(1);
    }

    // Declared before `settings`, whose initializer copies this pointer.
    std::shared_ptr<HealthReports> health = std::make_shared<HealthReports>();
    BotRaceSettings settings{.laps = Laps, .healthReporter = health};
};

TEST_P(EveryTrackTest, EightBotsRaceToTheFinish) {
    const auto track = Service<TrackLibrary>().Get(settings.track->sceneName);
    BotRace race(*database, settings);
    std::array<int, 3> abilityUses{};
    const Subscription counting =
        race.AbilityUsed.Subscribe([&](ClientId, int slot) { ++abilityUses.at(slot); });

    std::map<ClientId, Diary> diaries;
    while (!race.Run(0.02f)) {
        // Ends a race that does not finish, which would otherwise keep this loop going.
        ASSERT_LT(race.State().raceTime, 200.0f);
        for (const auto& [id, car] : race.Controller().AllCars())
            Note(diaries[id], *track, *car, *race.State().FindCar(id));
    }

    // Total time by final rank. With three laps each must lie between 72 s and 150 s. Two cars
    // given the same rank would add up in one place and leave another at 0, which the lower bound
    // catches.
    std::array<float, AGameController::MaxCars> timeByRank{};
    int overtakes = 0;
    int slipstreamSteps = 0;
    for (const auto& [id, diary] : diaries) {
        SCOPED_TRACE(id);
        const RaceCarState& state = *race.State().FindCar(id);
        EXPECT_TRUE(state.finished);
        EXPECT_LT(diary.longestStop, StuckSteps);
        EXPECT_GT(diary.leastRoom, 0.0f);
        EXPECT_GT(diary.mostEnergy, 0.3f);
        for (const float lapTime : race.State().EndLapTimesOf(id)) timeByRank.at(state.rank - 1) += lapTime;
        overtakes += diary.overtakes;
        slipstreamSteps += diary.slipstreamSteps;
    }
    EXPECT_THAT(timeByRank,
                testing::Each(testing::AllOf(testing::Gt(Laps * 24.0f), testing::Lt(Laps * 50.0f))));
    // The ranks must agree with the clock: a better rank may not have a longer total.
    EXPECT_TRUE(std::ranges::is_sorted(timeByRank));
    EXPECT_THAT(health->logIds, testing::IsEmpty());
    EXPECT_GT(overtakes, 8);
    EXPECT_GT(slipstreamSteps, 500);
    EXPECT_THAT(abilityUses, testing::Each(testing::Gt(0)));
}

INSTANTIATE_TEST_SUITE_P(Bots, EveryTrackTest,
                         testing::Combine(testing::Values("academy", "seaview", "pinecrest", "red_mesa",
                                                          "dust_bowl", "metro_arena", "neon_loop"),
                                          testing::Values(CarChoice::Slowest, CarChoice::Fastest)),
                         [](const auto& info) {
                             // Gives names such as academy_slowest, since gtest takes only
                             // letters, digits and underscores here.
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) == CarChoice::Slowest ? "_slowest" : "_fastest");
                         });

}  // namespace
}  // namespace velkor
