/*
 * Checks how a camera's field of view and lens shift are chosen so that a box of world points fits
 * or centres on a UI rectangle. Both are described in pixels of one 1080 x 1920 screen: BoxAt
 * turns pixels into points through the camera, and RectangleAt turns them into anchors. A box is
 * true to its pixels only for the field of view and shift the camera had when the box was made.
 */
#include "graphics/framing/bounds_framing.h"

#include "engine/canvas/canvas.h"
#include "engine/input/screen.h"
#include "engine/math/rect.h"
#include "engine/render/scene/camera.h"
#include "tests/ui/ui_test_base.h"

namespace velkor {
namespace {

class BoundsFramingTest : public UITest {
protected:
    static constexpr Vector2 ScreenSize{1080.0f, 1920.0f};

    BoundsFramingTest() {
        Service<Screen>().Resize(static_cast<int>(ScreenSize.x), static_cast<int>(ScreenSize.y));
        camera.fieldOfView = 60.0f;
    }

    /// The corners of a box that the camera shows at these pixels, 10 m ahead.
    std::vector<Vector3> BoxAt(Vector2 min, Vector2 max) const {
        std::vector<Vector3> points;
        for (const Vector2 pixel : {min, Vector2{max.x, min.y}, max, Vector2{min.x, max.y}})
            points.push_back(camera.ScreenToWorld({pixel.x, pixel.y, 10.0f}));
        return points;
    }

    static UIRect& RectangleAt(Vector2 min, Vector2 max) {
        UIRect& rect = UIRect::Create("Reference", &Service<Canvas>().Root());
        // Anchors are fractions of the parent, so 340 of 1080 pixels becomes 0.315.
        rect.SetAnchors({min.x / ScreenSize.x, min.y / ScreenSize.y},
                        {max.x / ScreenSize.x, max.y / ScreenSize.y});
        return rect;
    }

    Camera& camera = SceneObject::Create("Eye").AddComponent<Camera>();
};

TEST_F(BoundsFramingTest, TheFieldOfViewFillsTheRectangleInItsTighterDirection) {
    const auto& fov = camera.Owner().AddComponent<FieldOfViewBoundsFraming>(camera);
    UIRect& room = RectangleAt({340.0f, 760.0f}, {740.0f, 1160.0f});
    struct Case {
        Vector2 boxMin, boxMax;
        float degrees;
    };
    // The larger of the width and height ratios scales the tangent of half the angle. In the first
    // case 200 / 400 beats 100 / 400, so tan 30 x 0.5 = 0.2887 = tan 16.102, and twice that angle
    // is 32.204.
    for (const Case& test : {
             Case{{440.0f, 910.0f}, {640.0f, 1010.0f}, 32.204f},  // 200 x 100 in 400 x 400 zooms in twice
             Case{{100.0f, 100.0f}, {500.0f, 200.0f}, 60.0f},     // as wide, less tall: as it is
             Case{{140.0f, 100.0f}, {940.0f, 300.0f}, 98.213f},   // twice as wide: zooms out
         }) {
        EXPECT_NEAR(fov.GetTargetFov(room, BoxAt(test.boxMin, test.boxMax)), test.degrees, 0.01f)
            << test.boxMin.x << ", " << test.boxMin.y;
    }
}

TEST_F(BoundsFramingTest, TheLensShiftCentresTheBoxOnTheRectangleOnceForAll) {
    auto& lens = camera.Owner().AddComponent<LensShift3DBoundsFraming>(camera);
    UIRect& room = RectangleAt({440.0f, 400.0f}, {640.0f, 600.0f});
    const std::vector<Vector3> box = BoxAt({550.0f, 450.0f}, {650.0f, 550.0f});

    lens.Setup(room, box);
    // The box is centred at x = 600 and the rectangle at 540, so the shift is those 60 pixels as a
    // share of the width. Both centres have y = 500.
    EXPECT_NEAR(camera.lensShift.x, 60.0f / 1080.0f, 1e-4f);
    EXPECT_NEAR(camera.lensShift.y, 0.0f, 1e-4f);
    const Vector3 centre = BoundsFraming::GetMean(lens.GetScreenSpaceBounds(lens.GetScreenSpacePoints(box)));
    EXPECT_NEAR(centre.x, 540.0f, 0.1f);
    EXPECT_NEAR(centre.y, 500.0f, 0.1f);

    // The first shift is still on the camera here. The second call has to arrive at the same
    // value, neither adding to it nor dropping it because the box already looks centred.
    lens.Setup(room, box);
    EXPECT_NEAR(camera.lensShift.x, 60.0f / 1080.0f, 1e-4f);
}

}  // namespace
}  // namespace velkor
