#include "engine/render/scene/view.h"
#include "tests/engine/math/near.h"

namespace velkor {
namespace {

using namespace CullingFunctions;

TEST(Culling, TheCornerFarthestAlongANormalHasTheBitsOfItsPositiveAxes) {
    EXPECT_EQ(BoxVertIndexForNormal({1, -1, 1}), 5);
    EXPECT_EQ(BoxVertIndexForNormal({0, 1, -1}), 2);

    const Bounds box{{-1, -2, -3}, {1, 2, 3}};
    EXPECT_THAT(BoxVertex(box, 5), IsAt(1, -2, 3));
    EXPECT_THAT(BoxVertex(box, 0), IsAt(-1, -2, -3));
    EXPECT_THAT(BoxVertex(box, 9), IsAt(0, 0, 0));
    EXPECT_THAT(BoxVertex(box, -1), IsAt(0, 0, 0));
}

TEST(Culling, AFrustumLosesOnlyTheBoxesWhollyBehindOneOfItsPlanes) {
    // Sees x and y from -1 to 1, and z from 0 to 10.
    const Frustum frustum = Frustum::Of(Matrix4::Ortho(-1, 1, -1, 1, 0, 10));
    struct Case {
        Bounds box;
        bool isSeen;
    };
    for (const auto& [box, isSeen] : {
             Case{{{-0.5f, -0.5f, 1}, {0.5f, 0.5f, 2}}, true},     // inside
             Case{{{0.5f, -0.5f, 1}, {3, 0.5f, 2}}, true},         // across the right side
             Case{{{-5, -5, -1}, {5, 5, 11}}, true},               // round all of it
             Case{{{1.01f, -0.5f, 1}, {3, 0.5f, 2}}, false},       // just to the right
             Case{{{-3, -0.5f, 1}, {-2, 0.5f, 2}}, false},         // to the left
             Case{{{-0.5f, 2, 1}, {0.5f, 3, 2}}, false},           // above
             Case{{{-0.5f, -0.5f, 11}, {0.5f, 0.5f, 12}}, false},  // beyond the far plane
             Case{{{1, -0.5f, 1}, {2, 0.5f, 2}}, true},            // touching the right side
             Case{{}, false},                                      // empty
         }) {
        EXPECT_EQ(frustum.Touches(box), isSeen) << box.min.x << " " << box.min.y << " " << box.min.z;
    }
}

}  // namespace
}  // namespace velkor
