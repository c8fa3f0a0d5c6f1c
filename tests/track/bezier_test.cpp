/*
 * Checks the geometry of the track: how a segment's numbers become a cubic curve, how a strip of
 * curves becomes rows of vertices, and how the rows are joined by triangles. The expected values
 * follow from simple angles and lengths.
 */
#include "tests/engine/math/near.h"
#include "track/bezier/bezier_strip.h"
#include "track/bezier/track_segment.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using testing::Pair;

/// Along +z, 4 m to each side of a line 1 m to the right of the curve.
void AddStraight(BezierStrip<TrackBezierCoords>& strip, float start, float length) {
    // Control points at even thirds make the curve advance evenly, so equal steps in its parameter
    // are equal distances.
    const auto at = [&](float share) {
        return TrackBezierCoords{.z = start + length * share, .width = 4, .offset = 1};
    };
    strip.AddSegment(at(0), at(1 / 3.0f), at(2 / 3.0f), at(1));
}

TEST(BezierTest, ASegmentsNumbersBecomeControlPointsAndABankedFrame) {
    const TrackSegment segment{.startCurvature = 1000,
                               .endPosition = {30, 0, 30},
                               .endSlope = 30,
                               .endAngle = 90,
                               .endCurvature = 200,
                               .startTilt = 30,
                               .startWidth = 8,
                               .endWidth = 6,
                               .endWidthTangent = 1,
                               .startOffset = 2};
    const auto [p0, p1, p2, p3] = segment.Bezier();
    EXPECT_THAT(p1.WorldPoint(), IsAt(10, 0, 0));
    // The end handle is 2 long for a curvature of 200, a hundredth, and points back along a 30
    // degree slope: down by 1 and back by the root of 3.
    EXPECT_THAT(p2.WorldPoint(), IsAt(30, -1, 30 - std::sqrt(3.0f)));
    EXPECT_EQ(p2.width, 7.0f);

    const CubicBezierKD curve(p0, p1, p2, p3);
    EXPECT_EQ(curve.GetPoint(1), p3);
    // Right lands on the road's edge: width 8 plus offset 2 is 10, and a tilt of 30 degrees raises
    // it by 5.
    EXPECT_THAT(curve.BezierToWorldSpaceCustom(0).MultiplyPoint(Vector3::Right),
                IsAt(0, 5, -std::sqrt(75.0f)));

    std::array<BezierShaderProperty, 2> properties;
    EXPECT_EQ(curve.GetShaderProperties(properties), 2);
    EXPECT_EQ(properties[1].value(2, 0), 7.0f);

    const TrackSegment next =
        TrackSegment::After({.endPosition = {100, 0, 0}, .endSlope = 5, .endAngle = 45}, 10);
    // Ten units at 45 degrees are 7.07 along each axis, rounded to 7. The slope does not lift the
    // end point.
    EXPECT_THAT(next.endPosition, ElementsAre(107, 0, 7));
    EXPECT_EQ(next.startSlope, -5);
}

TEST(BezierTest, AStripCountsItsRowsAcrossSegmentsAndMeasuresUFromTheCurve) {
    BezierStrip<TrackBezierCoords> strip;
    AddStraight(strip, 0, 30);
    AddStraight(strip, 30, 1);
    StripMesh mesh;
    // At 0.1 rows per metre the 30 m segment gets 3 rows, and the 1 m segment still gets one. Four
    // rows of three vertices make 12; the three gaps between them make 36 indices.
    EXPECT_EQ(strip.GenerateMesh(2, 0.1f, Matrix4::Identity, false, mesh, {1, 1, -10, 0}), 4.0f);
    ASSERT_EQ(mesh.positions.size(), 12u);
    EXPECT_EQ(mesh.triangles.size(), 36u);
    EXPECT_THAT(mesh.positions[3], IsAt(-3, 0, 10));
    // The last row lies at the start of the second segment, at 30 and not at 31.
    EXPECT_THAT(mesh.positions[11], IsAt(5, 0, 30));
    EXPECT_TRUE(Approximately(mesh.uvs[11], {15.5f, 3}));

    EXPECT_THAT(strip.GenerateWaypoints(0.1f).ranges, ElementsAre(Pair(0, 3), Pair(3, 4)));
    EXPECT_FALSE(strip.TryGetAt(2));
}

TEST(BezierTest, TrianglesCloseTheLoop) {
    // Two rows of three vertices: the last four triangles lead from row 1 back to row 0.
    EXPECT_EQ(GenerateTriangles(2, 6, true),
              (std::vector{0, 3, 4, 0, 4, 1, 1, 4, 5, 1, 5, 2, 3, 0, 1, 3, 1, 4, 4, 1, 2, 4, 2, 5}));
    // Seven vertices do not fill rows of three, so no triangles result.
    EXPECT_FALSE(GenerateTriangles(2, 7, true));
}

}  // namespace
}  // namespace velkor
