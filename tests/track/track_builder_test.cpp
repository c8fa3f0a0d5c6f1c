/*
 * Builds tracks from layouts and checks them in two ways: through the data of the BuiltTrack, and
 * through rays cast at the colliders that a TrackController puts into the world. A synthetic oval
 * gives lengths, radii and surfaces that can be calculated, while the tracks of the library are
 * checked for properties that they all share. Layouts that cannot be built must raise a
 * TrackLayoutError that names the place. The library's rules on how long a built track stays alive
 * are tested through weak pointers.
 */
#include "track/builder/track_builder.h"

#include "engine/physics/physics.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/track/track_fixtures.h"
#include "track/track_controller.h"
#include "track/track_library.h"
#include "track/track_surface_io.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The controllers are created on this layer and the casts see this layer alone, so both must use
// the same value.
constexpr int TrackLayer = 12;

class TrackBuilderTest : public WorldTest {
public:
    std::optional<CastHit> Cast(Vector3 origin, Vector3 direction, float length) {
        return Service<Physics>().RaycastClosest({origin, direction}, length, MaskOfLayer(TrackLayer));
    }
};

TEST_F(TrackBuilderTest, AnOvalHasTwoLeftCurvesThatTheIdealLineOpensOut) {
    const BuiltTrack track = BuildTrack(OvalLayout(200, 50));
    // Two straights of 200 m and two half circles of radius 50 m: 400 + 2 * Pi * 50.
    EXPECT_NEAR(track.length, 400.0f + 100.0f * Pi, 1.0f);

    const auto curves = track.centerLine->Curves();
    const auto idealCurves = track.idealLine->Curves();
    // Each half circle is laid out as two quarter segments, which must come out as one curve.
    ASSERT_EQ(curves.size(), 2u);
    ASSERT_EQ(idealCurves.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const CurveGeometry curve = GetGeometricValuesFromCurve(curves[i]);
        EXPECT_NEAR(curve.radius, 50.0f, 1.0f);
        // A negative angle is a turn to the left, as on any anticlockwise track.
        EXPECT_LT(curve.signedAngle, 0.0f);
        EXPECT_GT(GetGeometricValuesFromCurve(idealCurves[i]).radius, curve.radius);
    }
    EXPECT_EQ(track.KerbSpans(TrackSide::Left).size(), 2u);
    // The gravel lies only on the outside of the two bends, which is the right-hand side here.
    EXPECT_EQ(track.SurfaceSpans(TrackSide::Right, TrackSurface::Gravel).size(), 2u);
    EXPECT_TRUE(track.SurfaceSpans(TrackSide::Left, TrackSurface::Gravel).empty());
}

TEST_F(TrackBuilderTest, AWheelReadsTheSurfaceThatLiesUnderIt) {
    const auto track = std::make_shared<const BuiltTrack>(BuildTrack(OvalLayout(200, 50)));
    TrackController::Create(track, {}, TrackLayer);
    // The middle of the first bend: 100 m of straight from the start line, then half of a half
    // circle, 50 * Pi / 2.
    constexpr float Apex = 100.0f + 25.0f * Pi;
    // The road ends 8 m from the centre line, and a negative lateral is to the left. At the apex
    // the kerb follows on the inside, then grass. On the outside a 2 m verge comes first, so 12 m
    // is in the gravel that starts at 10 m. The distance of -0.3 tries a place just before the
    // start line.
    const std::tuple<float, float, TrackSurface> cases[] = {
        {20.0f, 7.8f, TrackSurface::Tarmac}, {20.0f, 8.2f, TrackSurface::Grass},
        {-0.3f, -8.5f, TrackSurface::Grass}, {Apex, -7.8f, TrackSurface::Tarmac},
        {Apex, -8.5f, TrackSurface::Kerb},   {Apex, -9.5f, TrackSurface::Grass},
        {Apex, 12.0f, TrackSurface::Gravel},
    };
    for (const auto& [distance, lateral, surface] : cases) {
        const auto hit = Cast(track->PoseAt(distance, lateral).position + Vector3::Up, Vector3::Down, 2.0f);
        // The hit is dereferenced below, so a miss has to end the test here.
        ASSERT_TRUE(hit);
        EXPECT_EQ(track->surfaceGrid->SurfaceAt(hit->uv), static_cast<int>(surface))
            << distance << ", " << lateral;
    }
}

TEST_F(TrackBuilderTest, RefusesALayoutAndSaysWhere) {
    // Returns a plain word when the layout is accepted, so that a missing refusal shows up as a
    // readable mismatch.
    const auto refusal = [](const TrackLayout& layout) -> std::string {
        try {
            BuildTrack(layout);
        } catch (const TrackLayoutError& error) {
            return error.what();
        }
        return "built";
    };

    TrackLayout open = OvalLayout();
    // Without its seventh segment the oval stops at x = -100, while segment 0 still starts at the
    // origin.
    open.segments.pop_back();
    EXPECT_THAT(refusal(open), HasSubstr("does not close: its position jumps from segment 5 to segment 0"));

    TrackLayout kinked = OvalLayout();
    kinked.segments[2].startAngle += 5;
    EXPECT_THAT(refusal(kinked), HasSubstr("heading jumps from segment 1 to segment 2"));

    // With a radius of 10 m, the 8 m half width and the 2 m verge reach the very centre of the
    // bend. Either message will do.
    EXPECT_THAT(refusal(OvalLayout(200, 10)),
                testing::AnyOf(HasSubstr("too sharply"), HasSubstr("crosses itself")));

    TrackLayout eight;
    // Both loops start and end at the same default position, and their headings match at the
    // joins, 135 to 135 and 45 to 45. The layout therefore closes, and only the crossing is left
    // to refuse.
    eight.segments = {{.startAngle = 45,
                       .startCurvature = 40000,
                       .endAngle = 135,
                       .endCurvature = 40000,
                       .startWidth = 8,
                       .endWidth = 8},
                      {.startAngle = 135,
                       .startCurvature = 40000,
                       .endAngle = 45,
                       .endCurvature = 40000,
                       .startWidth = 8,
                       .endWidth = 8}};
    EXPECT_THAT(refusal(eight), HasSubstr("crosses itself: segment 0 near x"));
}

TEST_F(TrackBuilderTest, EveryTrackOfTheGameIsFlooredWalledAndHasAGridBehindItsLine) {
    ASSERT_EQ(TrackLibrary::Names().size(), 7u);
    for (const std::string& name : TrackLibrary::Names()) {
        SCOPED_TRACE(name);
        const auto track = Service<TrackLibrary>().Get(name);
        // A second request must give the same object, not another build of the same track.
        EXPECT_EQ(track, Service<TrackLibrary>().Get(name));
        TrackController& controller = TrackController::Create(track, {}, TrackLayer);

        for (const TrackSample& sample : track->samples) {
            for (const TrackSide side : BothSides) {
                // The ray starts one unit above the road and runs sideways. It must meet a wall
                // within 30 m, but no nearer than 9 m.
                const auto wall = Cast(sample.position + sample.up, sample.right * SignOf(side), 30.0f);
                ASSERT_TRUE(wall) << sample.distance;
                ASSERT_EQ(wall->collider->Owner().Tag(), "Wall");
                ASSERT_GE(wall->distance, 9.0f);
                // The ray starts 1 m above the wall's foot and is 1.1 m long, so the floor must
                // reach the wall with a gap of at most 0.1 m below it.
                ASSERT_TRUE(Cast(sample.WallFoot(side) + Vector3::Up, Vector3::Down, 1.1f))
                    << sample.distance;
            }
        }
        for (const TrackPoint& point : controller.IdealPathTrackPoints()) {
            ASSERT_LT(Distance(point.point, track->samples[point.originalIndex].position), 6.0f);
        }
        ASSERT_EQ(controller.SpawnSlots().size(), 8u);
        for (const TrackPose& slot : controller.SpawnSlots()) {
            const TrackSample& line = track->samples.front();
            // The dot product is the distance along the start line's forward direction, so a
            // negative value lies behind the line.
            EXPECT_LT(Dot(slot.position - line.position, line.forward), -4.0f);
            EXPECT_LT(Angle(slot.rotation * Vector3::Forward, line.forward), 4.0f);
            EXPECT_NEAR((slot.rotation * Vector3::Forward).y, 0.0f, 0.002f)
                << "no brake holds a car on the grid";
        }
        // The colliders must be gone before the next track is built in the same world and on the
        // same layer, or its rays could hit this track's walls.
        controller.Owner().DestroyNow();
    }
}

TEST_F(TrackBuilderTest, AGameKeepsTheTrackLastWantedAndThoseInUseWhileAServerKeepsThemAll) {
    TrackLibrary game;
    const auto inUse = game.Get("academy");
    // A weak pointer watches the track without keeping it alive, so here the library alone holds
    // it. Asking for another track then lets it go, while "academy" survives because inUse holds
    // it.
    const std::weak_ptr<const BuiltTrack> next = game.Get("seaview");
    EXPECT_FALSE(next.expired());
    EXPECT_EQ(game.Get("academy"), inUse);
    EXPECT_TRUE(next.expired());

    TrackLibrary server;
    server.KeepEveryTrack();
    const std::weak_ptr<const BuiltTrack> first = server.Get("seaview");
    server.Get("academy");
    ASSERT_FALSE(first.expired());
    EXPECT_EQ(server.Get("seaview"), first.lock());
}

TEST_F(TrackBuilderTest, TheTutorialTurnsAsItsTipsSay) {
    std::vector<float> turns;
    for (const TrackCurve& curve : Service<TrackLibrary>().Get("academy")->centerLine->Curves()) {
        turns.push_back(Sign(GetGeometricValuesFromCurve(curve).signedAngle));
    }
    // -1 is a left turn and 1 a right turn, in the order in which the curves are listed.
    EXPECT_THAT(turns, ElementsAre(-1, 1, 1, -1, 1));
}

}  // namespace
}  // namespace velkor
