/*
 * Moves one scene object with tweens and a clip player, and compares what they set with values
 * worked out by hand. Run advances the world by a number of seconds and Await runs it until a
 * tween's end task is done; the tests then read the transform. The object starts at the origin,
 * and Slide eases linearly, so its expected positions are plain fractions of the distance.
 */
#include "engine/animation/tween.h"

#include "engine/allocation/allocation_count.h"
#include "engine/animation/clip_player.h"
#include "engine/animation/motions.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

struct TweenTest : WorldTest {
    Tween Slide(float x, float seconds) {
        return MoveTo(PositionOf(transform), {x, 0, 0}, seconds).SetEase(Ease::Linear);
    }
    float X() const { return transform.Position().x; }

    // Must stay above `transform`, which is initialised from it, since members are initialised in
    // the order of their declaration.
    SceneObject& object = SceneObject::Create("card");
    Transform& transform = object.GetTransform();
};

TEST_F(TweenTest, EachStepOfASequenceStartsFromWhereTheLastEnded) {
    int laps = 0;
    int completions = 0;
    const Tween sequence = Tween::Sequence(object)
                               .Append(Slide(10, 1))
                               .AppendInterval(1)
                               .Append(Slide(20, 1))
                               .AppendCallback([&] { ++laps; })
                               .SetDelay(1)
                               .SetLoops(2)
                               .OnComplete([&] { ++completions; });
    // The readings fall at 0.5 s, in the delay, then at 1.5 s, halfway to 10, at 2.5 s, in the
    // interval, and at 3.5 s, halfway from 10 to 20. At 4.5 s the second lap is halfway from 0 to
    // 10 again, so the delay is served once and the lap does not start from 20.
    for (const float expected : {0.0f, 5.0f, 10.0f, 15.0f, 5.0f}) {
        Run(Time::Now() == 0.0 ? 0.5 : 1.0);
        EXPECT_NEAR(X(), expected, 1e-3f);
    }
    Await(sequence.Ended());
    EXPECT_EQ(X(), 20.0f);
    EXPECT_EQ(laps, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(sequence.IsAlive());
}

// A pulse that a bar plays each time it fills is readied with the bar: its steps read where they start then,
// and its first play, in the middle of a race, asks for no memory.
TEST_F(TweenTest, APreparedTweenMakesItsStepsAtOnceAndPlaysWithoutAllocating) {
    const Tween pulse = Tween::Sequence(object)
                            .Append(Punch(PositionOf(transform), {1, 0, 0}, 1.0f, 4))
                            .AppendInterval(1.0f)
                            .SetLoops(Tween::Forever)
                            .Pause()
                            .Prepare();
    transform.SetPosition({3, 0, 0});  // after it was readied
    Run(0.1);
    pulse.Restart();
    // Read after Restart, so that only the half second of play is counted.
    const uint64_t before = AllocationCount();
    Run(0.5);
    if (AllocationsCounted()) EXPECT_EQ(AllocationCount() - before, 0u);
    EXPECT_NE(X(), 3.0f);
    pulse.Rewind();
    EXPECT_EQ(X(), 0.0f) << "the start that the steps read when readied";
}

TEST_F(TweenTest, LoopKindsDifferInTheirSecondPass) {
    for (const auto [type, expected] :
         {std::pair{LoopType::Restart, 2.0f}, {LoopType::Yoyo, 8.0f}, {LoopType::Incremental, 12.0f}}) {
        const Tween tween = Slide(10, 1).SetLoops(Tween::Forever, type);
        Run(1.2);
        EXPECT_NEAR(X(), expected, 1e-3f);
        // Puts the object back at 0, or the next kind's slide would start from where this one
        // stopped.
        tween.Rewind();
        tween.Kill();
        EXPECT_EQ(X(), 0.0f);
    }
}

TEST_F(TweenTest, DiesWithItsTargetWithoutCompleting) {
    const Task<> ended = Slide(10, 1).OnComplete([] { FAIL(); }).Ended();
    object.Destroy();
    Run(2);
    EXPECT_TRUE(ended.IsDone());
}

TEST_F(TweenTest, TheHandleOfAnEndedTweenLeavesTheNextTweenAlone) {
    const Tween ended = Slide(10, 0.1f);
    Run(0.2);
    const Tween next = Slide(20, 1);
    EXPECT_FALSE(ended.IsAlive());
    // If either call reached `next`, it would stop short of 20 or run the failing handler.
    ended.Kill();
    ended.OnComplete([] { FAIL(); });
    Await(next.Ended());
    EXPECT_EQ(X(), 20.0f);
}

TEST_F(TweenTest, FlourishesMoveAndEndWhereTheyBegan) {
    const VectorProperty position = PositionOf(transform);
    for (const Tween& tween :
         {Punch(position, Vector3::One, 1).Pause(), Shake(position, Vector3::One, 1).Pause(),
          Jump(position, {}, 1, 2, 1).Pause()}) {
        tween.Play();
        Run(0.1);
        EXPECT_GT(transform.Position().Length(), 0.3f);
        Await(tween.Ended());
        EXPECT_LT(transform.Position().Length(), 1e-5f);
    }
}

TEST_F(TweenTest, AClipReportsItsEndAndHandsOver) {
    float value = 0;
    std::string ended;
    auto& player = object.AddComponent<ClipPlayer>();
    player.Add("open",
               {.channels = {{Curve::Linear(0, 0, 1, 4), [&](float v) { value = v; }}}, .next = "idle"});
    player.Add("idle", {.loops = true});
    player.Ended.Connect([&](const std::string& name) { ended += name; });

    player.Trigger("open");
    Run(0.5);
    EXPECT_NEAR(value, 2.0f, 1e-3f);
    // Goes on to 1.5 s, past the curve's last key at 1 s, so the clip ends and its `next` takes
    // over.
    Run(1);
    EXPECT_EQ(ended, "open");
    EXPECT_TRUE(player.IsPlaying("idle"));
}

}  // namespace
}  // namespace velkor
