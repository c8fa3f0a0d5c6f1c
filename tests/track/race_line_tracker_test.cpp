/*
 * Drives a tracker round a 400 m square whose geometry can be worked out by hand. Point i lies 10
 * * i metres along, and the sides run +z, +x, -z and -x. The tracker keeps its segment between
 * calls to Compute, so results depend on the order of the positions fed to it. The last two tests
 * hold the radius a tracker reports equal to GetCurveRadius, and that equal to the full geometry.
 */
#include "track/race_line_tracker.h"

#include <set>

#include "tests/engine/math/near.h"

namespace velkor {
namespace {

/// A clockwise square of 100 m a side that starts at the origin along +z, with a point every 10 m. The first
/// two corners are marked as curves.
std::shared_ptr<const RaceLine> SquareLine(bool marked = true) {
    std::vector<TrackPoint> points;
    Vector3 position;
    for (const Vector3 direction : {Vector3::Forward, Vector3::Right, Vector3::Back, Vector3::Left}) {
        // The position advances only after its point is stored, so point 0 is the origin, and a
        // corner such as point 10 at (0, 0, 100) already has the direction of the side it opens.
        for (int i = 0; i < 10; ++i, position += direction * 10.0f) points.push_back({position, direction});
    }
    // Each curve reaches 20 m to either side of its corner: the one at point 10 runs from 80 m to
    // 120 m.
    for (const int corner : {10, 20}) {
        if (!marked) break;
        points[corner - 2].curvePoint = CurvePoint::Init;
        points[corner].curvePoint = CurvePoint::Middle;
        points[corner + 2].curvePoint = CurvePoint::Last;
    }
    return std::make_shared<RaceLine>(points);
}

RaceLineTracker TrackerAt(Vector3 position, bool circuit = true) {
    RaceLineTracker tracker(SquareLine(), position, circuit);
    tracker.Compute(position);
    return tracker;
}

/// Drives along the line in steps of 2 m, and counts the laps reported.
int Drive(RaceLineTracker& tracker, int metres) {
    int laps = 0;
    for (int i = 0; i < std::abs(metres); i += 2) {
        // Each position comes from the line itself, so a sideways offset of the car is gone after
        // the first step.
        tracker.Compute((metres > 0 ? tracker.GetPointAhead(2.0f) : tracker.GetPointBehind(2.0f)).point);
        laps += tracker.CheckLapped();
    }
    return laps;
}

TEST(RaceLineTrackerTest, CountsTheFirstCrossingAndThenOnlyWholeLaps) {
    // x = 15 on the last side is 385 m along. The first drive stops at 395 m, short of the line,
    // and the second goes on to 415 m and crosses it.
    RaceLineTracker tracker = TrackerAt({15, 0, 0});
    EXPECT_EQ(Drive(tracker, 10), 0);
    EXPECT_EQ(Drive(tracker, 20), 1);
    EXPECT_EQ(Drive(tracker, -40) + Drive(tracker, 40), 0) << "back over the line and forwards again";
    EXPECT_EQ(Drive(tracker, 800), 2);

    // This is 255 m along, so the drive passes the start line at 400 m and still must not count a
    // lap.
    tracker.Reset({100, 0, 45});
    EXPECT_EQ(Drive(tracker, 200), 0) << "after skipping a quarter";
    tracker.Restore({15, 0, 0}, RaceLineTracker::StartLineCheckpoint);
    tracker.Restore({15, 0, 0}, 99);
    EXPECT_EQ(Drive(tracker, 20), 1);
}

TEST(RaceLineTrackerTest, APointToPointRaceEndsOnTheLastSegment) {
    // Without a segment from point 39 back to point 0, the last one starts at point 38, 380 m
    // along. x = 25 is at 375 m and x = 15 at 385 m.
    EXPECT_FALSE(TrackerAt({25, 0, 0}, false).CheckLapped());
    EXPECT_TRUE(TrackerAt({15, 0, 0}, false).CheckLapped());
}

TEST(RaceLineTrackerTest, CatchesUpOneSegmentAtATimeUnlessTheCarIsFar) {
    RaceLineTracker tracker = TrackerAt({0, 0, 5});
    // 35 m lies in segment 3, but so short a move advances the tracker by one segment only. The
    // next jump, to 75 m, is long enough to land on segment 7 at once.
    tracker.Compute({0, 0, 35});
    EXPECT_EQ(tracker.StartIndex(), 1);
    tracker.Compute({0, 0, 75});
    EXPECT_EQ(tracker.StartIndex(), 7);
    EXPECT_FLOAT_EQ(tracker.GetDistanceToTrackPoint(tracker.Line()[10]), 25.0f) << "from the segment found";
    // The opposite side, at x = 100, is only 1 m away here, yet the tracker must not hop across to
    // it.
    tracker.Compute({99, 0, 75});
    EXPECT_EQ(tracker.StartIndex(), 7) << "still level with its segment";
    EXPECT_FLOAT_EQ(tracker.Percentage(), 75.0f / 400.0f);
}

TEST(RaceLineTrackerTest, LooksAlongTheLineByAnyDistance) {
    const RaceLineTracker tracker = TrackerAt({3, 0, 25});
    // The car is 25 m along. 80 m ahead is 105 m, or 5 m past the first corner; 880 m adds two
    // whole laps; 30 m behind wraps round to 395 m.
    EXPECT_THAT(tracker.GetPointAhead(80).point, IsAt(5, 0, 100));
    EXPECT_THAT(tracker.GetPointAhead(880).point, IsAt(5, 0, 100));
    EXPECT_THAT(tracker.GetPointBehind(30).point, IsAt(5, 0, 0));
    // This walk starts from point 8, 80 m along, instead of from the car.
    EXPECT_THAT(tracker.GetPointBehind(15, 8, 0.0f).point, IsAt(0, 0, 65));
    for (const float metres : {0.0f, -4.0f, Infinity, std::nanf("")}) {
        EXPECT_THAT(tracker.GetPointAhead(metres).point, IsAt(0, 0, 25));
        EXPECT_THAT(tracker.GetPointBehind(metres).point, IsAt(0, 0, 25));
    }
    EXPECT_TRUE(IsFinite(tracker.GetPointAhead(1e30f).point));
}

TEST(RaceLineTrackerTest, DescribesTheCurveAheadAndTheOneItIsIn) {
    const CurveInfo ahead = TrackerAt({5, 0, 0}).GetCurve();
    EXPECT_FALSE(ahead.IsInside());
    EXPECT_FLOAT_EQ(ahead.distance, 85.0f);
    // The curve's three points form a right angle with legs of 20 m, so the hypotenuse is the
    // diameter of their circle: sqrt(800) / 2 = sqrt(200).
    EXPECT_NEAR(ahead.radius, std::sqrt(200.0f), 1e-3f);
    EXPECT_NEAR(ahead.signedAngle, 45.0f, 1e-3f);

    // At 95 m the car is 15 m into a curve that runs from 80 m to 120 m, so the curve ahead is
    // already the next one, at point 20.
    const RaceLineTracker inside = TrackerAt({0, 0, 95});
    EXPECT_EQ(inside.GetCurve().state, CurvePoint::Middle);
    EXPECT_EQ(inside.GetCurve().radius, Infinity);
    EXPECT_EQ(inside.GetCurrentCurve().mid->prunedIndex, 10);
    EXPECT_EQ(inside.GetCurveAhead().mid->prunedIndex, 20);
    EXPECT_FLOAT_EQ(inside.GetDistanceRanInsideCurve(), 15.0f);
    EXPECT_FLOAT_EQ(inside.GetPercentageInCurve(), 15.0f / 40.0f);

    const RaceLineTracker unmarked(SquareLine(false), {}, true);
    EXPECT_EQ(unmarked.GetCurve().distance, Infinity);
    EXPECT_EQ(unmarked.GetPercentageInCurve(), 0.0f);
    EXPECT_EQ(unmarked.GetCurveAheadRadius(), Infinity);
}

// The radius of the curve ahead is kept with the line; each corner has its own, across the lap's start too.
TEST(RaceLineTrackerTest, TheRadiusAheadIsThatOfTheNextCurve) {
    const auto square = SquareLine(false);
    std::vector<TrackPoint> points(square->Points().begin(), square->Points().end());
    // The curves differ in size, with radii of about 14.1, 7.1 and 28.3 m. The last begins at 360
    // m and ends 40 m into the next lap.
    for (const auto [init, mid, last] : {std::array{8, 10, 12}, {29, 30, 31}, {36, 0, 4}}) {
        points[init].curvePoint = CurvePoint::Init;
        points[mid].curvePoint = CurvePoint::Middle;
        points[last].curvePoint = CurvePoint::Last;
    }
    RaceLineTracker driver(std::make_shared<RaceLine>(points), {0, 0, 1}, true);
    std::set<float> radii;
    for (int metres = 0; metres < 400; metres += 2) {
        SCOPED_TRACE(metres);
        driver.Compute(driver.GetPointAhead(2.0f).point);
        EXPECT_EQ(driver.GetCurveAheadRadius(), GetCurveRadius(driver.GetCurveAhead()));
        radii.insert(driver.GetCurveAheadRadius());
    }
    EXPECT_EQ(radii.size(), 3u);
}

// The radius alone, which the bots read in every step, must be exactly the radius of the full geometry.
TEST(RaceLineTrackerTest, TheRadiusAloneIsTheRadiusOfTheFullGeometry) {
    struct Case {
        const char* name;
        Vector3 init, mid, last;
    };
    const Case cases[] = {
        {"a right angle", {0, 0, 0}, {10, 0, 10}, {20, 0, 0}},
        {"the same, turning left", {0, 0, 0}, {-10, 0, 10}, {-20, 0, 0}},
        {"a hairpin", {0, 0, 0}, {3, 0, 40}, {6, 0, 0}},
        {"a gentle sweep", {0, 0, 0}, {0.7f, 0, 150}, {0, 0, 300}},
        {"uphill and off the grid", {12.3f, 4.0f, -7.1f}, {31.9f, 9.5f, 2.2f}, {40.6f, 15.0f, 27.4f}},
        {"far from the origin",
         {1012.3f, 4.1f, -2007.1f},
         {1031.9f, 9.7f, -1998.3f},
         {1040.6f, 15.3f, -1972.9f}},
        {"a kink", {-803.17f, 0.3f, 411.9f}, {-801.02f, 0.31f, 433.45f}, {-797.6f, 0.33f, 455.1f}},
        {"a straight", {0, 0, 0}, {0, 0, 50}, {0, 0, 100}},
        {"all in one place", {5, 1, 5}, {5, 1, 5}, {5, 1, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrackPoint init{c.init}, mid{c.mid}, last{c.last};
        const TrackCurve curve{&init, &mid, &last};
        // Exact equality also rules out NaN, which is unequal to itself, even for the straight and
        // for three points in one place.
        EXPECT_EQ(GetCurveRadius(curve), GetGeometricValuesFromCurve(curve).radius);
    }
    const TrackPoint point;
    EXPECT_EQ(GetCurveRadius({&point, &point, nullptr}), Infinity);
    EXPECT_EQ(GetCurveRadius({}), GetGeometricValuesFromCurve({}).radius);
}

}  // namespace
}  // namespace velkor
