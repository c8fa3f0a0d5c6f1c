/*
 * Drives the catalogue's cars with a simulated keyboard driver and checks that they can be raced,
 * that upgrades help and that client prediction recovers. UseCar sets the blueprint and UseTrack
 * the road, so both come before a car is added; each run removes its cars at the end so that the
 * next starts on an empty track. Since all of this runs through the real physics steps, the limits
 * are loose bounds rather than exact values.
 */
#include "data/race/physics_modifier_data.h"
#include "engine/scene/time.h"
#include "tests/car/car_test_base.h"
#include "tests/car/keyboard_driver.h"
#include "tests/data/catalogue.h"
#include "track/race_line_tracker.h"
#include "track/track_library.h"

namespace velkor {
namespace {

struct LapReport {
    float seconds = 0;
    int wallHits = 0;
    float worstSlip = 0;  ///< degrees between heading and travel
    float secondsOffRoad = 0;
};

/// The catalogue's cars on the game's tracks.
class CarHandling : public CarTest {
public:
    static constexpr int FullyUpgraded = 99;

    // Goes through the car's computed parameters, so the levels act on the physics as the
    // catalogue data says.
    void UseCar(std::string_view name, const PartLevels& levels) {
        const auto data = catalogue::Car(name);
        blueprint = CarBlueprint::From(*data, data->ComputeCarParams(levels));
    }

    void UseCar(std::string_view name, int level) {
        PartLevels levels;
        for (const CarPartIdentifier part : GetAllCarParts()) levels[part] = level;
        UseCar(name, levels);
    }

    void UseTrack(std::string_view name) {
        SurfaceList surfaces;
        // Each handle points at one surface but shares ownership of the whole database, which
        // keeps the surface alive as long as the track holds it.
        for (const auto& surface : database->Surfaces()) surfaces.emplace_back(database, &surface);
        LoadTrack(name, std::move(surfaces));
    }

    /// From a standing start, for two minutes at most.
    LapReport DriveLap(int reactionSteps) {
        ICar& car = AddCarOnTrack(2);
        KeyboardDriver driver(car, assists, ramp, reactionSteps);
        LapReport lap;
        // Starting below zero lets an early touch count: at 0.3 s the gap is 1.3 s.
        float lastTouch = -1;
        // Ends at the second crossing that the tracker reports. A car that gets stuck stops at
        // about 120 s, which then fails the caller's time limit.
        for (int crossings = 0; crossings < 2 && lap.seconds < 120; lap.seconds += Time::FixedStep) {
            driver.Drive();
            Step();
            crossings += car.CenterTrack().CheckLapped();
            if (TakeCollisionFlag(car)) {
                // Each touch moves `lastTouch` on, so scraping along a wall is one hit. Touches at
                // 10.0, 10.5 and 11.2 s count once; the next at 12.5 s counts again, being more
                // than a second after the last.
                lap.wallHits += lap.seconds - std::exchange(lastTouch, lap.seconds) > 1;
            }
            // Relies on the surface ids being ordered, with the off-road ones after the kerb.
            if (car.CurrentSurfaceId() > static_cast<int>(TrackSurface::Kerb))
                lap.secondsOffRoad += Time::FixedStep;
            // Near standstill the direction of travel means little and would spoil the worst
            // angle.
            if (car.Velocity().Length() > 5) {
                lap.worstSlip =
                    std::max(lap.worstSlip, Angle(car.Velocity().Xz(), car.Body().Forward().Xz()));
            }
        }
        RemoveCars();
        return lap;
    }

    std::shared_ptr<ConfigDatabase> database = ConfigDatabase::BuiltIn();
    AssistConfig assists = database->GetAssistConfig();
    InputLeftRightCalibrationData ramp = InputCalibrationData::Load().leftRightData;
};

TEST_F(CarHandling, AKeyboardDriverWithTheDefaultAssistsGetsRoundEveryTrackAndFasterInABetterCar) {
    struct Case {
        std::string_view car;
        int level;
        int maxWallHits;
    };
    for (const std::string& name : TrackLibrary::Names()) {
        UseTrack(name);
        // The first car must lap in under 60 s. The exchange then stores its time as the next
        // limit, so with a lap of 50 s the second car must stay below 50; the cases must therefore
        // run from slowest to fastest.
        float timeToBeat = 60;
        for (const auto& [car, level, maxWallHits] :
             {Case{"hatch", 0, 1}, Case{"muscle", 10, 2}, Case{"prototype", FullyUpgraded, 4}}) {
            SCOPED_TRACE(name + ", " + std::string(car));
            UseCar(car, level);
            const LapReport lap = DriveLap(9);
            EXPECT_LT(lap.seconds, std::exchange(timeToBeat, lap.seconds));
            EXPECT_LE(lap.wallHits, maxWallHits);
            EXPECT_LT(lap.worstSlip, 60);
            EXPECT_LT(lap.secondsOffRoad, lap.seconds * 0.15f);
        }
    }
}

TEST_F(CarHandling, EachUpgradeImprovesWhatItIsFor) {
    AddFloor();
    // A trial starts from a velocity, holds an input, and scores what is left; more is better.
    struct Trial {
        CarPartIdentifier part;
        Vector3 velocity;
        UserInput input;
        double seconds;
        // A plain function pointer, so the scoring lambdas below must not capture anything.
        float (*score)(const ICar&);
    };
    const auto speed = [](const ICar& car) { return car.Speed(); };
    // Negated so that a lower speed scores higher, as `grip` does with sideways speed in either
    // direction.
    const auto slowness = [](const ICar& car) { return -car.Speed(); };
    const auto grip = [](const ICar& car) { return -std::abs(car.LateralSpeed()); };
    using enum CarPartIdentifier;
    for (const Trial& trial :
         {Trial{engine, {0, 0, 36}, {.thrust = 1}, 20, speed}, Trial{gearbox, {}, {.thrust = 1}, 4, speed},
          Trial{brake, {0, 0, 30}, {.brakeIntensity = 1}, 2, slowness},
          Trial{suspension, {15, 0, 20}, {}, 0.8, grip},
          Trial{intake, {0, 0, 30}, {.thrust = 0.85f, .steeringAngle = 5}, 1, grip}}) {
        const auto scoreAt = [&](int level) {
            PartLevels levels;
            // The other parts keep their default level, so a difference in score comes from this
            // part alone.
            levels[trial.part] = level;
            UseCar("hatch", levels);
            ICar& car = AddCar();
            car.Rb().velocity = trial.velocity;
            car.SetInput(trial.input.thrust, trial.input.steeringAngle, trial.input.brakeIntensity);
            Run(trial.seconds);
            // Must be read before RemoveCars, as `car` is a reference to one of them.
            const float score = trial.score(car);
            RemoveCars();
            return score;
        };
        // The upgrade has to gain more than one unit. If the basic brakes leave a speed of 6, the
        // best must leave less than 5.
        EXPECT_GT(scoreAt(FullyUpgraded), scoreAt(0) + 1) << "part " << static_cast<int>(trial.part);
    }
}

// A correction restores neither the springs nor the surface under the wheels, which only a real road shows.
TEST_F(CarHandling, PredictionSettlesAgainAfterADisagreementOnEveryTrack) {
    constexpr std::size_t RoundTripSteps = 10;
    UseCar("gt", 10);
    for (const std::string& name : TrackLibrary::Names()) {
        UseTrack(name);
        ICar& client = AddCarOnTrack(2, 0, OnlineClient);
        ICar& server = AddCarOnTrack(2, 0, Server);
        KeyboardDriver driver(client, assists, ramp, 9);
        std::deque<CarState> inFlight;
        int corrections = 0;
        for (int step = 0; step < 1500; ++step) {
            if (step == 400) server.Rb().velocity *= 0.8f;
            driver.Drive();
            Step();
            corrections += TakeReconciliateFlag(client);
            client.InputBuffer().Drain([&](std::span<const UserInput> sent) {
                for (const UserInput& input : sent) server.ServerReceiveInput(input);
            });
            inFlight.push_back(server.CurrentState());
            // Nothing is delivered until eleven states are queued, so the front one is ten steps
            // old: at step 10 the client hears about step 0.
            if (inFlight.size() <= RoundTripSteps) continue;
            client.ClientReceiveState(inFlight.front());
            inFlight.pop_front();
        }
        EXPECT_THAT(corrections, testing::AllOf(testing::Ge(1), testing::Le(3))) << name;
        EXPECT_LT(Distance(client.Rb().position, server.Rb().position), 0.15f) << name;
        RemoveCars();
    }
}

}  // namespace
}  // namespace velkor
