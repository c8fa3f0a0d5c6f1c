/*
 * Checks the life of scene objects: the order and survival of component hooks, the timing of
 * frames, the arithmetic of transforms and the loading of scenes. Witness components append each
 * hook to one shared string, so a whole run can be compared as text. Tests that care only about a
 * settled frame step once, clear the string, and then step again. Transform tests compare results
 * with worked positions or with a twin set by another route.
 */
#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/scene/scenes.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

/// Writes each hook it gets into a shared story.
class Witness : public Component {
public:
    Witness(std::string& story, std::string name, RunOrder order = RunOrder::Default)
        : _story(story), _name(std::move(name)), _order(order) {}

    RunOrder Order() const override { return _order; }

    std::function<void()> onUpdate;

private:
    void Tell(const char* hook) { _story += _name + hook + " "; }
    void OnCreate() override { Tell("create"); }
    void OnEnable() override { Tell("enable"); }
    void OnStart() override { Tell("start"); }
    void OnFixedStep() override { Tell("step"); }
    void OnUpdate() override {
        // Runs before the hook is written down, so an update that throws leaves no "update" in the
        // story.
        if (onUpdate) onUpdate();
        Tell("update");
    }
    void OnLateUpdate() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }

    // A reference, so the string must live longer than the component, which still writes to it
    // when destroyed.
    std::string& _story;
    std::string _name;
    RunOrder _order;
};

struct Story {
    std::string story;  ///< outlives the world, whose end it hears of
};

// Bases are built from left to right and destroyed in reverse, so Story must come first: the
// string is then still there when the world ends and its components report it.
struct SceneTest : Story, WorldTest {};

TEST_F(SceneTest, AComponentThatDestroysItsObjectLastsToTheEndOfTheFrame) {
    const Ref<SceneObject> object = SceneObject::Create("car");
    const Ref<Witness> witness = object->CreateChild("wheel").AddComponent<Witness>(story, "");
    witness->onUpdate = [&] { object->Destroy(); };

    // Covers two fixed steps of 0.02 seconds, hence "step" twice and "update" once in the story.
    world.Tick(0.04);
    // The object is destroyed during the update, yet "late" still arrives before "disable" and
    // "destroy".
    EXPECT_EQ(story, "create enable start step step update late disable destroy ");
    EXPECT_FALSE(witness);
    EXPECT_THROW(object->Name(), MissingObjectError);
}

TEST_F(SceneTest, ADestroyedComponentGetsNoHookInLaterFramesWhileOthersRunOn) {
    SceneObject& car = SceneObject::Create("car");
    const Ref<Witness> wheel = car.CreateChild("wheel").AddComponent<Witness>(story, "wheel-");
    car.AddComponent<Witness>(story, "car-").onUpdate = [&] {
        // The reference turns empty once the wheel is gone, so later updates skip this instead of
        // reaching for a missing object.
        if (wheel) wheel->Owner().DestroyNow();
    };
    // Destroys the component alone, while the wheel goes at once with its whole object. Neither
    // may appear in the later frames.
    car.CreateChild("seat").AddComponent<Witness>(story, "seat-").Destroy();
    Step();
    // Drops the first frame, in which the destroyed components may still have had hooks.
    story.clear();

    Step(2);
    EXPECT_EQ(story, "car-step car-update car-late car-step car-update car-late ");
}

TEST_F(SceneTest, InputRunsFirstAndAFailingHookStopsNobodyElse) {
    SceneObject& object = SceneObject::Create("car");
    object.AddComponent<Witness>(story, "race-");
    object.AddComponent<Witness>(story, "input-", RunOrder::Input).onUpdate = [] {
        throw std::runtime_error("jam");
    };
    Step();
    story.clear();

    Step();
    // The input component comes first in each phase although it was added second. Its update
    // throws before it is written, so "input-update" is absent, but "input-late" still follows.
    EXPECT_EQ(story, "input-step race-step race-update input-late race-late ");
    EXPECT_TRUE(log.Contains("jam"));
}

TEST_F(SceneTest, ARootThatTakesItsTurnsTogetherRunsItsComponentsInOneGoInTheirOwnOrder) {
    // Its turn comes after the others of that order, and before those of the next.
    SceneObject& server = SceneObject::Create("server");
    server.AddComponent<Witness>(story, "world-");
    server.AddComponent<Witness>(story, "input-", RunOrder::Input);
    server.AddComponent<Witness>(story, "server-", RunOrder::Server);
    for (const char* name : {"a", "b"}) {
        SceneObject& race = SceneObject::Create(name);
        // Each race goes through its own components before the next race begins: the bot has the
        // order Input and so precedes its car, even though the car was added first.
        race.TakeTurnsTogether(RunOrder::Input);
        race.CreateChild("car").AddComponent<Witness>(story, std::string(name) + "-car-");
        race.CreateChild("bot").AddComponent<Witness>(story, std::string(name) + "-bot-", RunOrder::Input);
    }
    Step();
    story.clear();

    Step();
    // Cuts the story before the first update, so that only the order within the fixed step is
    // compared.
    EXPECT_EQ(story.substr(0, story.find(" input-update")),
              "input-step a-bot-step a-car-step b-bot-step b-car-step world-step server-step");
}

TEST_F(SceneTest, AFailingHookIsLoggedWithItsObjectUnlessItDestroyedIt) {
    SceneObject& kept = SceneObject::Create("kept");
    kept.AddComponent<Witness>(story, "").onUpdate = [] { throw std::runtime_error("jam"); };
    const Ref<SceneObject> gone = SceneObject::Create("gone");
    gone->AddComponent<Witness>(story, "").onUpdate = [&] {
        gone->DestroyNow();
        throw std::runtime_error("stall");
    };

    Step();
    EXPECT_TRUE(log.Contains("In a component of \"kept\""));
    // The object is already gone when its exception is caught, so the log has an empty name in
    // place of "gone".
    EXPECT_TRUE(log.Contains("In a component of \"\""));
    EXPECT_FALSE(log.Contains("\"gone\""));
    EXPECT_FALSE(gone);
}

TEST_F(SceneTest, ALongFrameIsCappedButRealTimeIsNot) {
    int steps = 0;
    world.On(Phase::Triggers).Connect([&] { ++steps; });
    world.Tick(3.0);
    // The frame is capped at 0.25 seconds, which at 0.02 a step is 12.5: twelve whole steps, with
    // the half left over as the step fraction below.
    EXPECT_EQ(steps, 12);
    EXPECT_FLOAT_EQ(Time::StepFraction(), 0.5f);
    EXPECT_DOUBLE_EQ(Time::RealNow(), 3.0);
}

TEST_F(SceneTest, ChildrenFollowTheirParentAndCanKeepTheirPlace) {
    SceneObject& parent = SceneObject::Create("parent");
    Transform& child = parent.CreateChild("child").GetTransform();
    child.SetLocalPosition({0, 0, 1});
    const uint32_t version = child.Version();

    parent.GetTransform().SetPose({10, 0, 0}, Quaternion::Euler({0, 90, 0}));
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The turn takes the child's z of 1 to x, the scale doubles it to 2, and the parent stands at
    // 10, which makes 12.
    EXPECT_LT(Distance(child.Position(), {12, 0, 0}), 1e-5f);
    // The way back: 14 lies 2 beyond the child, the scale halves that to 1, and the turn brings it
    // back to z.
    EXPECT_LT(Distance(child.InverseTransformPoint({14, 0, 0}), {0, 0, 1}), 1e-5f);
    // Only the parent was changed, so the version must also follow changes from above.
    EXPECT_NE(child.Version(), version);

    // A pose given in world terms, under a parent that is turned and scaled, is the two setters' in turn.
    Transform& posed = parent.CreateChild("posed").GetTransform();
    Transform& twin = parent.CreateChild("twin").GetTransform();
    const Quaternion turn = Quaternion::Euler({10, 30, 5});
    posed.SetPose({3, 1, 2}, turn);
    twin.SetPosition({3, 1, 2});
    twin.SetRotation(turn);
    // Compared exactly and not within a tolerance: both routes have to give equal local values.
    EXPECT_EQ(posed.LocalPosition(), twin.LocalPosition());
    EXPECT_EQ(posed.LocalRotation(), twin.LocalRotation());
    EXPECT_LT(Distance(posed.Position(), {3, 1, 2}), 1e-5f);
    EXPECT_LT(Distance(posed.Forward(), turn * Vector3::Forward), 1e-5f);

    child.Owner().SetParent(nullptr, Keep::WorldPose);
    // Without a parent, local and world positions are the same, so the old world position of 12 is
    // now the local one.
    EXPECT_LT(Distance(child.LocalPosition(), {12, 0, 0}), 1e-5f);
}

TEST_F(SceneTest, APoseGivenUnderParentsAtTheIdentityIsTheTwoSettersToTheBit) {
    // Ordinary comparison would not do: it holds 0 and -0 equal, and NaN unequal to itself.
    // Comparing the bits tells the zeros apart and lets the same NaN match.
    const auto bits = [](const Transform& transform) {
        const Vector3 p = transform.LocalPosition();
        const Quaternion r = transform.LocalRotation();
        return std::array{std::bit_cast<std::uint32_t>(p.x), std::bit_cast<std::uint32_t>(p.y),
                          std::bit_cast<std::uint32_t>(p.z), std::bit_cast<std::uint32_t>(r.x),
                          std::bit_cast<std::uint32_t>(r.y), std::bit_cast<std::uint32_t>(r.z),
                          std::bit_cast<std::uint32_t>(r.w)};
    };
    SceneObject& root = SceneObject::Create("root");
    SceneObject& parent = root.CreateChild("parent");
    Transform& posed = parent.CreateChild("posed").GetTransform();
    Transform& twin = parent.CreateChild("twin").GetTransform();
    const Quaternion turn = Quaternion::Euler({10, 30, 5});
    struct Case {
        Vector3 position;
        Quaternion rotation;
    };
    // Zeros of both signs, and what is not finite, which the setters' sums and products may change.
    for (const auto& [position, rotation] :
         {Case{{3, 1, 2}, turn}, Case{{-0.0f, 0, 2}, {0, -0.0f, 0, 1}}, Case{{Infinity, 1, 2}, turn},
          Case{{3, 1, 2}, {std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}}}) {
        // The parent stands at the identity, and the root above it too or not.
        for (const Vector3 rootAt : {Vector3{}, Vector3{1, 0, 0}}) {
            root.GetTransform().SetLocalPosition(rootAt);
            posed.SetPose(position, rotation);
            twin.SetPosition(position);
            twin.SetRotation(rotation);
            EXPECT_EQ(bits(posed), bits(twin)) << position.x << " " << rotation.x << " " << rootAt.x;
        }
    }
}

TEST_F(SceneTest, LoadingASceneReplacesAllButWhatIsKept) {
    Scenes& scenes = Service<Scenes>();
    // The name is captured by value because the loader runs after the loop has moved on.
    for (const char* name : {"Garage", "Hud", "Podium"})
        scenes.Register(name, [name] { SceneObject::Create(name); });
    SceneObject::Create("App").KeepAcrossScenes();

    scenes.Load("Garage");
    scenes.Load("Hud", SceneMode::Additive);
    // Made after the additive load, yet it outlives the unloading of "Hud", so it does not belong
    // to the scene loaded last.
    SceneObject::Create("Car");
    scenes.Unload("Hud");
    EXPECT_FALSE(SceneObject::Find("Hud"));
    // An unknown name must throw before anything is unloaded, which the car's survival shows.
    EXPECT_THROW(scenes.Load("Nowhere"), std::out_of_range);
    EXPECT_TRUE(SceneObject::Find("Car"));

    Await(scenes.LoadAsync("Podium"));
    // The two are "App", which was kept, and "Podium". "Garage" and "Car" went with the scene that
    // was replaced.
    EXPECT_EQ(SceneObject::Roots().size(), 2u);
    EXPECT_TRUE(SceneObject::Find("App"));
}

}  // namespace
}  // namespace velkor
