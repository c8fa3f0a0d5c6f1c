/*
 * Flies an object along nodes on the z axis and records the z of each node it reports reaching.
 * AddNodes builds the path and subscribes, and Finish runs the world until steering ends.
 */
#include "graphics/paths/fly_path.h"

#include "engine/scene/time.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

class FlyPathTest : public WorldTest {
protected:
    void AddNodes(std::initializer_list<float> zs) {
        for (const float z : zs) {
            PathNode& node = path.AddLast();
            node.GetTransform().SetPosition({0, 0, z});
            subscriptions += node.EventOnArrive.Subscribe([this, z] { arrivals.push_back(z); });
        }
    }
    // The first step lets the path start steering. Without it, a path that has not begun would
    // pass for a finished one.
    bool Finish() {
        Step();
        return RunUntil([&] { return !path.isSteering; });
    }

    FlyPath& path = SceneObject::Create("Flyer").AddComponent<FlyPath>();
    std::vector<float> arrivals;
    Subscriptions subscriptions;
};

TEST_F(FlyPathTest, FliesThroughItsNodesAtItsSpeedAndBack) {
    AddNodes({0, 10, 20});
    int finishes = 0;
    subscriptions += path.EventFinishedPath.Subscribe([&] { ++finishes; });
    ASSERT_TRUE(RunUntil([&] { return arrivals.size() == 2; }));
    // Reaching z = 20 in 10 seconds means a speed of 2.
    EXPECT_NEAR(Time::Now(), 10.0, 0.1);
    ASSERT_TRUE(Finish());
    EXPECT_NEAR(path.GetTransform().Position().z, 20, 0.02f);

    path.PlayReverse(false);
    path.Enable();
    ASSERT_TRUE(Finish());
    // The node a flight starts from is not reported, in either direction.
    EXPECT_THAT(arrivals, testing::ElementsAre(10, 20, 10, 0));
    EXPECT_EQ(finishes, 2);
}

TEST_F(FlyPathTest, NodesThatCoincideAreCrossedAtOnce) {
    path.count = 0;
    AddNodes({0, 0, 4, 4, 4, 8});
    ASSERT_TRUE(Finish());
    // Six nodes less the first: those at zero distance still report.
    EXPECT_EQ(arrivals.size(), 5u);
    EXPECT_NEAR(path.GetTransform().Position().z, 8, 0.02f);
}

TEST_F(FlyPathTest, ANodeAddedAfterAnotherTakesThePlaceAndSpeedHalfWay) {
    AddNodes({0, 10});
    // An index out of range gives the nearest end, so 99 is the last node and -5 the first. The
    // new node's multiplier is (1 + 3) / 2 = 2.
    path.GetNode(99)->speedMultiplier = 3;
    const PathNode& middle = path.AddAfterNode(path.GetNode(-5));
    EXPECT_EQ(path.GetNode(1), &middle);
    EXPECT_EQ(middle.GetTransform().Position(), Vector3(0, 0, 5));
    EXPECT_EQ(middle.speedMultiplier, 2);
}

}  // namespace
}  // namespace velkor
