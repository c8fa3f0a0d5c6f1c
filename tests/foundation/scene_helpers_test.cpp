/*
 * Checks how single-instance objects come into being and end, along with search, picking and
 * container helpers. The three types declared first differ in their source: one is made on demand,
 * one needs a template and one a resource. Templates, resources and the random generator are
 * services, so a test prepares them before the call that relies on them.
 */
#include "foundation/circular_list.h"
#include "foundation/finite_array.h"
#include "foundation/resource_loadable.h"
#include "foundation/scene/scene_utils.h"
#include "foundation/scene/simple_rotator.h"
#include "foundation/singleton.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

struct Marshal : AutoCreateManager<Marshal> {};
struct Jukebox : AutoLoadManager<Jukebox> {};

struct RuleBook : ResourceLoadable<RuleBook> {
    void Loaded() override { ++loads; }
    int loads = 0;
};

using SceneHelpers = WorldTest;

TEST_F(SceneHelpers, AManagerIsOneOfAKindAndIsNotRemadeWhileQuitting) {
    const Ref<Marshal> placed = SceneObject::Create("Placed").AddComponent<Marshal>();
    EXPECT_EQ(Marshal::Instance(), placed.Get());
    EXPECT_FALSE(placed->Owner().SceneName());
    EXPECT_THAT([] { SceneObject::Create("Second").AddComponent<Marshal>(); },
                testing::ThrowsMessage<std::logic_error>("Duplicated manager"));

    Marshal::Reset();
    EXPECT_FALSE(placed);
    EXPECT_THAT(Marshal::Instance()->Owner().Name(), testing::EndsWith("::Marshal"));
    // Leaves no instance, so that after Quit the call must either make one or return null.
    Marshal::Reset();
    world.Quit();
    EXPECT_EQ(Marshal::Instance(), nullptr);
}

TEST_F(SceneHelpers, LoadedSingletonsNeedTheirTemplateOrResource) {
    EXPECT_EQ(Jukebox::Instance(), nullptr);
    EXPECT_THROW(RuleBook::Instance(), std::runtime_error);

    Service<Templates>().Register(std::string(TypeName<Jukebox>()),
                                  [](SceneObject& object) { object.AddComponent<Jukebox>(); });
    Service<Resources>().Register<RuleBook>("RuleBook", [] { return std::make_shared<RuleBook>(); });
    EXPECT_NE(Jukebox::Instance(), nullptr);
    RuleBook::Instance();
    EXPECT_EQ(RuleBook::Instance().loads, 1);
}

TEST_F(SceneHelpers, ARotatorSpinsAndGoesBack) {
    SceneObject& fan = SceneObject::Create("Fan");
    auto& rotator = fan.AddComponent<SimpleRotator>(Vector3::Up, 90.0f);
    Run(1);
    // 90 degrees a second for one second turns forward from +Z to +X.
    EXPECT_NEAR(fan.GetTransform().Forward().x, 1, 1e-3);
    rotator.Stop();
    Step();
    EXPECT_EQ(fan.GetTransform().Forward().z, 1);
}

TEST_F(SceneHelpers, SearchesAndPicks) {
    SceneObject& root = SceneObject::Create("Root");
    // Depth comes first: the Wheel inside Body is found before the one directly under root.
    SceneObject& deep = root.CreateChild("Body").CreateChild("Wheel");
    root.CreateChild("Wheel");
    EXPECT_EQ(Utils::RecursiveFindChild(root, "Wheel"), &deep);

    struct Hit {
        float distance;
    };
    // The count of 3 leaves out the hit at distance 1, and the first of the two equal hits at 2
    // wins, hence index 1.
    EXPECT_EQ(Utils::GetClosestRaycastHitIndex(std::vector<Hit>{{5}, {2}, {2}, {1}}, 3), 1);
    EXPECT_TRUE(PointInTriangle2D({0.2f, 0.2f}, {0, 0}, {0, 1}, {1, 0}));
    EXPECT_FALSE(PointInTriangle2D({1, 1}, {0, 0}, {1, 0}, {0, 1}));

    // Copied before the pick: its bits still match the service's afterwards, so a choice from one
    // element draws nothing.
    Random untouched = Service<Random>();
    EXPECT_EQ(Utils::Random(std::vector{7}), 7);
    EXPECT_EQ(Service<Random>().NextBits(), untouched.NextBits());
    EXPECT_THROW(Utils::Random(std::vector<int>()), std::out_of_range);
}

TEST(Containers, StayWithinTheirCapacity) {
    CircularList<char> ring(3);
    for (const char c : {'a', 'b', 'c', 'd'}) {
        ring.Add(c);
        EXPECT_EQ(ring.Current(), c);
    }
    EXPECT_EQ(ring.Length(), 3);
    // Indices count back from the newest: after d overwrites a, 0 is d, 1 is c and 2 is b.
    EXPECT_EQ(ring[2], 'b');
    EXPECT_THROW(ring[-1], std::out_of_range);

    FiniteArray<int> array(1);
    EXPECT_FALSE(array.Contains(0));
    array.Add(5);
    EXPECT_THROW(array.Add(6), std::out_of_range);
    EXPECT_EQ(array.Length(), 1);
}

}  // namespace
}  // namespace velkor
