/*
 * Checks where the race camera stands and how wide it sees through looking back, nitro, previews
 * and collisions, then the shake calculation by itself. The fixture sets up a car, a target and a
 * controller and lets the view settle, so a test can measure against a resting pose. The wait
 * after a call decides which moment of a movement is measured.
 */
#include <gtest/gtest.h>

#include "car/car_factory.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/scene_object.h"
#include "graphics/cameras/game_camera_controller.h"
#include "graphics/cameras/shake_controller.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

class RaceCamerasTest : public WorldTest {
protected:
    RaceCamerasTest() {
        cameras.SetActiveCamera(GameplayCameraType::BehindLow);
        cameras.Setup(car, target);
        Step(1);
    }

    Camera& Eye() const { return cameras.GetActiveCamera().GetCamera(); }
    Vector3 EyePosition() const { return Eye().GetTransform().Position(); }

    // Initialised in this order and before the constructor body, which uses all three.
    ICar& car = CarFactory().CreateICar({.info = CarFactory::GetMockCarInfo()}, {});
    Transform& target = SceneObject::Create("Target").GetTransform();
    GameCameraController& cameras = GameCameraController::Create();
};

TEST_F(RaceCamerasTest, LookingBackIsAnnouncedOnceAndEndsWithoutASwoop) {
    const Vector3 resting = EyePosition();
    EXPECT_LT(resting.z, -4.0f);
    int changes = 0;
    cameras.EventLookBackChanged.Connect([&](bool) { ++changes; });

    cameras.LookBack(true);
    cameras.LookBack(true);
    Step(1);
    EXPECT_EQ(changes, 1);
    EXPECT_LT(Distance(EyePosition(), Vector3{0.0f, 2.0f, 5.0f}), 0.01f);

    cameras.LookBack(false);
    // One step has to bring the eye all the way back; a slow swing round would still be on its
    // way.
    Step(1);
    EXPECT_LT(Distance(EyePosition(), resting), 0.01f);
}

TEST_F(RaceCamerasTest, NitroWidensTheViewAndGivesItBack) {
    const float resting = Eye().fieldOfView;
    cameras.SetUsingNitro(true, 2.0f);
    Run(2.0f);
    EXPECT_NEAR(Eye().fieldOfView, resting + 10.0f, 0.01f);
    cameras.SetUsingNitro(false, 0.0f);
    Run(0.7f);
    EXPECT_NEAR(Eye().fieldOfView, resting, 0.01f);
}

TEST_F(RaceCamerasTest, PreviewsPlayInPairsAndHandTheCameraBack) {
    std::vector<KeyFrame> keys;
    // Keys pair up as 0 to 10 and 100 to 110, and 500 has no partner. Sampled half-way through
    // each second, the loop shows 5, 105 and 5 again.
    for (const float x : {0.0f, 10.0f, 100.0f, 110.0f, 500.0f}) keys.push_back({.position = {x, 0.0f, 0.0f}});
    cameras.StartPreviewSequence(keys, 1.0f, true);
    Run(0.5f);
    for (const float middle : {5.0f, 105.0f, 5.0f}) {
        EXPECT_NEAR(EyePosition().x, middle, 1.0f);
        Run(1.0f);
    }

    cameras.StartPreviewSequence(std::span(keys).first(2), 1.0f, false);
    Run(1.1f);
    EXPECT_NEAR(EyePosition().x, 0.0f, 0.01f);
}

TEST_F(RaceCamerasTest, ContactThatGoesOnShakesOnlyOnce) {
    const Vector3 resting = EyePosition();
    const CollisionInfo wall{.hitPoint = Vector3::Right,
                             .entityA = &car,
                             .colA = {.contactPointRelativeVel = Vector3::Right * 40.0f}};
    const auto push = [&] {
        cameras.CollidedShake(wall);
        float farthest = 0.0f;
        for (int frame = 0; frame < 30; ++frame) {
            world.Tick(1.0 / 60.0);
            farthest = std::max(farthest, Distance(EyePosition(), resting));
        }
        return farthest;
    };
    EXPECT_GT(push(), 0.05f);
    // Pushes start half a second apart. The sixth comes 2.5 seconds after the first and still does
    // nothing, yet a pause of 1.5 seconds after it is enough, so continued contact renews the
    // wait.
    for (int repeat = 0; repeat < 4; ++repeat) push();
    EXPECT_NEAR(push(), 0.0f, 0.01f);
    Run(1.0f);
    EXPECT_GT(push(), 0.05f);
}

TEST(ShakeControllerTest, JittersEarlyAndPushesMostAtHalfTime) {
    ShakeController shaker;
    shaker.SetShake({Vector3::One, 0.5f, 1.0f}, Vector3::Right);
    EXPECT_GT(shaker.UpdateShake(0.25f).lookAt.Length(), 0.0f);
    // Half of the one-second shake: the jitter has ended and the push is at its full 1.
    const auto half = shaker.UpdateShake(0.25f);
    EXPECT_NEAR(half.lookAt.Length(), 0.0f, 1e-4f);
    EXPECT_NEAR(half.position.x, 1.0f, 1e-4f);

    shaker.SetShake({Vector3::One, 0.5f, 0.0f}, Vector3::Right);
    // A NaN from 0 / 0 would fail this equality.
    EXPECT_EQ(shaker.UpdateShake(0.0f).position, Vector3::Zero);
}

}  // namespace
}  // namespace velkor
