/*
 * Throws cars at the walls of each track in the library and checks that they stay inside, slide
 * cleanly and end up facing the right way. Launch places a car near a wall with a set heading and
 * speed, the tests then step the world under fixed input, and IsBetweenTheWalls or the car's own
 * speed and heading decide the result. A car is removed before the next launch, so that attempts
 * can't disturb one another.
 */
#include "tests/car/car_test_base.h"
#include "track/race_line_tracker.h"
#include "track/track_library.h"

namespace velkor {
namespace {

class CarAndWalls : public CarTest, public testing::WithParamInterface<std::string> {
public:
    CarAndWalls() : geometry(LoadTrack(GetParam()).Geometry()) {}

    /// A car beside a wall, heading into it at an angle.
    ICar& Launch(float distance, TrackSide side, float degrees, float speed) {
        // The sample index is the fraction of the lap times the sample count. The pose below uses
        // the sample's own distance, so that the wall offset and the position belong to the same
        // cross-section.
        const TrackSample& sample =
            geometry.Sample(RoundToInt(distance / geometry.length * geometry.samples.size()));
        const TrackPose pose =
            geometry.PoseAt(sample.distance, SignOf(side) * (sample.Side(side).wallOffset - 3));
        ICar& car = AddCar(pose.position);
        // The yaw is mirrored by side, so positive degrees turn towards the nearer wall on both
        // sides. Above 90 the car also points back down the track.
        car.Reset(pose.position, pose.rotation * Quaternion::Euler(0, SignOf(side) * degrees, 0));
        car.Rb().velocity = car.Body().Forward() * speed;
        return car;
    }

    bool IsBetweenTheWalls(const ICar& car) const {
        const Vector3 position = car.Rb().position;
        // The nearest sample supplies the local right and up axes. Left offsets are negative along
        // right, and a car that fell through the road fails the height test.
        const TrackSample sample = std::ranges::min(geometry.samples, {}, [&](const TrackSample& candidate) {
            return DistanceSquared(candidate.position, position);
        });
        const float lateral = Dot(position - sample.position, sample.right);
        return lateral > -sample.Side(TrackSide::Left).wallOffset &&
               lateral < sample.Side(TrackSide::Right).wallOffset &&
               Dot(position - sample.position, sample.up) > 0;
    }

    const BuiltTrack& geometry;
};

TEST_P(CarAndWalls, NoCarPassesThroughAWallHoweverFast) {
    blueprint.info.topSpeed = 100;
    for (float distance = 0; distance < geometry.length; distance += 47) {
        for (const TrackSide side : BothSides) {
            for (const float degrees : {10.0f, 45.0f, 90.0f, 150.0f}) {
                ICar& car = Launch(distance, side, degrees, 100);
                car.SetInput(1, 0, 0);
                Run(1.5);
                EXPECT_TRUE(IsBetweenTheWalls(car))
                    << distance << " m, " << SignOf(side) * degrees << " degrees";
                RemoveCars();
            }
        }
    }
}

TEST_P(CarAndWalls, ACarLeaningOnAWallSlidesAlongItWithoutSnagging) {
    int slidingSteps = 0;
    for (float distance = 0; distance < geometry.length; distance += 31) {
        for (const TrackSide side : BothSides) {
            ICar& car = Launch(distance, side, 8, 22);
            car.SetInput(0.6f, SignOf(side) * 2, 0);
            float worstLoss = 0;
            for (int step = 0; step < 100; ++step) {
                const float speed = car.Velocity().Length();
                // The flag is taken before the step, so speed lost in the first impact isn't
                // counted, only what is lost once in contact.
                const bool wasSliding = TakeCollisionFlag(car);
                Step();
                slidingSteps += wasSliding;
                if (wasSliding) worstLoss = std::max(worstLoss, speed - car.Velocity().Length());
            }
            EXPECT_LT(worstLoss, 2) << distance << " m, side " << SignOf(side);
            EXPECT_GT(car.Speed(), 10) << distance << " m, side " << SignOf(side);
            RemoveCars();
        }
    }
    // Without contact worstLoss stays 0 and the limits above would pass without testing anything.
    EXPECT_GT(slidingSteps, 200);
}

TEST_P(CarAndWalls, ACarThatMeetsAWallBackwardsIsTurnedDownTheTrack) {
    for (const TrackSide side : BothSides) {
        ICar& car = Launch(20, side, 130, 10);
        car.SetInput(1, 0, 0);
        Run(1.5);
        // The car starts 130 degrees off, a dot product of about -0.64; 0.65 asks for a heading
        // within about 49 degrees.
        EXPECT_GT(Dot(car.Body().Forward(), car.CenterTrack().CurrentPoint().direction), 0.65f);
        RemoveCars();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTrack, CarAndWalls, testing::ValuesIn(TrackLibrary::Names()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace velkor
