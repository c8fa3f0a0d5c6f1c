/*
 * Checks scalar helpers, rotations, matrices, bounds, curves and colors against values worked out
 * by hand, or against a second way to the same result. The tests share no state and can run in any
 * order. Most vector results go through IsAt or IsWithin, which allow a small distance, while the
 * test of Repeat compares bit patterns because there the rounding itself is the subject.
 */
#include <bit>
#include <cstdint>

#include "engine/core/random.h"
#include "engine/math/bounds.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/math/matrix.h"
#include "tests/engine/math/near.h"

namespace velkor {
namespace {

TEST(Scalars, WrapAndRoundAtTheirEdges) {
    EXPECT_EQ(Sign(0.0f), 1.0f);
    EXPECT_EQ(Repeat(-1.0f, 4.0f), 3.0f);
    EXPECT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    // The short way from 10 to 350 is -20 degrees and the factor 2 counts as 1, so the result is
    // 10 - 20 = -10, not wrapped back to 350.
    EXPECT_EQ(LerpAngle(10.0f, 350.0f, 2.0f), -10.0f);
    // A tie goes to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(RoundToInt(2.5f), 2);
    EXPECT_EQ(RoundToInt(3.5f), 4);
    EXPECT_EQ(RoundToInt(std::nanf("")), std::numeric_limits<int>::min());
    // Too short to have a direction, so it gives zero. The extra parentheses keep the macro from
    // splitting its arguments at the commas inside the braces.
    EXPECT_EQ((Vector3{9e-6f, 0, 0}.Normalized()), Vector3::Zero);
}

// Angles pass through Repeat in every step of every car, and a value already inside its range skips the sum.
TEST(Scalars, RepeatGivesBackWhatIsInsideBitForBit) {
    // Compares bits because -0.0f == 0.0f holds, so a plain comparison would miss a lost or kept
    // sign.
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    const float below360 = std::nextafter(360.0f, 0.0f);
    const struct {
        float value, length, wrapped;
    } edges[] = {
        {-0.0f, 360.0f, 0.0f},         // the sign of zero goes
        {0.0f, 360.0f, 0.0f},          //
        {1e-30f, 360.0f, 1e-30f},      //
        {below360, 360.0f, below360},  //
        {360.0f, 360.0f, 0.0f},        //
        {720.5f, 360.0f, 0.5f},        //
        {-1e-6f, 360.0f, 360.0f},      // a hair below zero rounds up to the length itself
    };
    for (const auto& edge : edges) {
        EXPECT_EQ(bits(Repeat(edge.value, edge.length)), bits(edge.wrapped)) << edge.value;
    }

    // Whatever lies inside comes out of the whole sum unchanged, for lengths large and small.
    Random random(7);
    for (const float length : {360.0f, 1.0f, 4.0f, 2.0f * Pi, 1e-3f, 1e30f}) {
        for (int i = 0; i < 20000; ++i) {
            const float value = random.Range(0.0f, length);
            // Inside the range the quotient's floor is 0 and nothing is subtracted, which is why
            // Repeat may skip this sum.
            const float sum = Clamp(value - std::floor(value / length) * length, 0.0f, length);
            ASSERT_EQ(bits(Repeat(value, length)), bits(sum)) << value << " of " << length;
        }
    }
}

TEST(Scalars, SmoothDampArrivesWithoutOvershooting) {
    // At 200 a second, one step of 0.02 s would cover 4 of the 10 units, so undamped motion would
    // pass the target in the third step.
    float value = 0.0f;
    float velocity = 200.0f;
    for (int i = 0; i < 100; ++i) {
        value = SmoothDamp(value, 10.0f, velocity, 0.2f, 0.02f);
        ASSERT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(Rotations, AreLeftHandedAndApplyRollThenPitchThenYaw) {
    EXPECT_THAT(Quaternion::Euler(0, 90, 0) * Vector3::Forward, IsAt(1, 0, 0));
    EXPECT_THAT(Quaternion::Euler(90, 0, 0) * Vector3::Forward, IsAt(0, -1, 0));
    // Roll takes right to up, pitch takes up to forward, and yaw takes forward to right. Another
    // order would end elsewhere.
    EXPECT_THAT(Quaternion::Euler(90, 90, 90) * Vector3::Right, IsAt(1, 0, 0));
    EXPECT_NEAR(SignedAngle(Vector3::Forward, Vector3::Right, Vector3::Up), 90.0f, 1e-3f);
    EXPECT_THAT(Quaternion::Euler(-10, -20, 30).EulerAngles(), IsAt(350, 340, 30));
}

TEST(Rotations, SurviveEveryConversion) {
    for (const float pitch : {-90.0f, -40.0f, 0.0f, 75.0f, 90.0f}) {
        for (const float yaw : {0.0f, 100.0f, 180.0f, 300.0f}) {
            for (const float roll : {0.0f, 60.0f, 180.0f}) {
                const Quaternion rotation = Quaternion::Euler(pitch, yaw, roll);
                const Vector3 forward = rotation * Vector3::Forward;
                SCOPED_TRACE(testing::Message() << pitch << ", " << yaw << ", " << roll);
                // Compares rotations rather than angles: at a pitch of 90 or -90 yaw and roll turn
                // about the same axis, so other angles may describe the same rotation.
                EXPECT_LT(Angle(Quaternion::Euler(rotation.EulerAngles()), rotation), 0.05f);
                EXPECT_LT(Angle(Quaternion::LookRotation(forward, rotation * Vector3::Up), rotation), 0.05f);
                // Only the direction is compared, since FromTo leaves the roll open. Pitch 0 with
                // yaw 180 covers opposite vectors, which have no single axis between them.
                EXPECT_THAT(Quaternion::FromTo(Vector3::Forward, forward) * Vector3::Forward,
                            IsWithin(1e-3f, forward));
            }
        }
    }
}

TEST(Rotations, BlendTheShortWayRound) {
    EXPECT_THAT(Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 70, 0), 0.25f).EulerAngles(),
                IsAt(0, 10, 0));
    // Angle and length blend apart: a third of 90 degrees is 30, a third of the way from 1 to 4 is
    // 2, which gives (2 sin 30, 0, 2 cos 30).
    EXPECT_THAT(Slerp(Vector3::Forward, Vector3::Right * 4.0f, 1.0f / 3.0f), IsAt(1, 0, std::sqrt(3.0f)));
}

TEST(Matrices, TransformInvertAndProject) {
    const Matrix4 matrix = Matrix4::Trs({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 3, 4});
    // Scale gives (2, 3, 4), the yaw turns that to (4, 3, -2), and the move by (1, 2, 3) ends at
    // (5, 5, 1).
    EXPECT_THAT(matrix.MultiplyPoint({1, 1, 1}), IsAt(5, 5, 1));
    EXPECT_THAT(matrix.Inverse().MultiplyPoint({5, 5, 1}), IsAt(1, 1, 1));
    EXPECT_THAT(Bounds::Around({}, Vector3::One).Transformed(matrix).max, IsAt(5, 5, 5));

    const Matrix4 camera = Matrix4::Perspective(90, 2, 1, 100) * Matrix4::LookAt({5, 0, 0}, {6, 0, 0});
    // The camera looks along +x, so its right is -z. The point lies 1 ahead, on the near plane,
    // where half the view is 1 high and 2 wide: the top right corner, at depth -1.
    EXPECT_THAT(camera.ProjectPoint({6, 1, -2}), IsAt(1, 1, -1));
    // Depth 1 is the far plane, 5 + 100. Depths crowd together there, hence the wider tolerance.
    EXPECT_THAT(camera.Inverse().ProjectPoint({0, 0, 1}), IsAt(105, 0, 0, 0.05f));
    EXPECT_THAT(Matrix4::Ortho(0, 4, 0, 2, 1, 3).ProjectPoint({4, 0, 3}), IsAt(1, -1, 1));
}

TEST(Matrices, OfABoxMapTheCubeOfEdgeOneOntoItAndBack) {
    const Bounds box{{1, 2, 3}, {3, 6, 11}};
    EXPECT_THAT(box.GetMatrix().MultiplyPoint({0.5f, -0.5f, 0.5f}), IsAt(3, 2, 11));
    EXPECT_THAT(box.GetInverseMatrix().MultiplyPoint({1, 2, 3}), IsAt(-0.5f, -0.5f, -0.5f));
}

TEST(Curves, FollowTheirTangentsAndHoldBeyondTheirEnds) {
    const Curve line = Curve::Polyline({{0, 0}, {2, 4}, {4, 0}});
    for (const auto& [time, value] : {Vector2{-1, 0}, {0.5f, 1}, {2, 4}, {3.5f, 1}, {9, 0}}) {
        EXPECT_FLOAT_EQ(line.Evaluate(time), value) << time;
    }
    // The smooth step 3t² - 2t³ at 0.25: 0.1875 - 0.03125.
    EXPECT_FLOAT_EQ(Curve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
    // An infinite tangent makes a step: the first key's 1 holds until the next key's time.
    EXPECT_EQ((Curve{{{0, 1, 0, Infinity}, {1, 5}}}.Evaluate(0.9f)), 1.0f);
}

TEST(Colors, ParseAndBlend) {
    EXPECT_EQ(Color::Parse("#FF800040")->ToHex(), "FF800040");
    EXPECT_EQ(Color::Parse("00ff00"), Color::Hsv(1.0f / 3.0f, 1, 1));
    // Six digits long, so only the G can make it fail.
    EXPECT_FALSE(Color::Parse("#12345G"));
    EXPECT_EQ((Gradient{{{1, Color::Black}, {3, Color::White}}}.Evaluate(2)), Color::Grey);
}

}  // namespace
}  // namespace velkor
