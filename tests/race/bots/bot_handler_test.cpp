/*
 * Tests how the computer drivers sense other cars, decide and drive, from one decision run by hand
 * up to a lap of every track in the library. A test places cars along the track and, where it
 * needs a driver, attaches one. It then either runs the simulation and reads what the car did, or
 * poses the cars itself and calls a single action or sensing function. Bots made by AddBot share
 * the fixture's one RaceCarState, so a test changes what they decide by setting the rank there.
 */
#include <random>
#include <set>

#include "car/physics/car_physical_body.h"
#include "car/race_car_state.h"
#include "engine/physics/box_collider.h"
#include "race/bots/arcade_bot_handler.h"
#include "race/bots/bot_senses.h"
#include "race/bots/decision_actions.h"
#include "race/bots/state_machine_bot_handler.h"
#include "tests/car/car_test_base.h"
#include "track/race_line_tracker.h"
#include "track/track_library.h"

namespace velkor {
namespace {

using testing::AnyOf;
using testing::ElementsAre;
using testing::IsEmpty;

class BotTest : public CarTest {
public:
    BotTest() { LoadTrack("metro_arena"); }

    // The bot is enabled last, once its profile, config and race state are in. The state is the
    // fixture's own, so a rank that a test sets later reaches the bot through the shared pointer.
    StateMachineBotHandler& AddBot(
        ICar& car, BotProfileConfig profile = BotProfileConfig::Standard("test"),
        std::shared_ptr<const BotBehaviourConfig> config = BotBehaviourConfig::Default()) {
        auto& bot = car.Owner().AddComponent<StateMachineBotHandler>();
        bot.Setup(std::move(profile), std::move(config));
        bot.SetRaceCarState(state);
        bot.enabled = true;
        return bot;
    }

    // Takes a car that starts short of the line: its first crossing begins the lap and the second
    // completes it. CheckLapped is added up at each poll, so nothing else may poll it for the same
    // car meanwhile.
    bool DrivesALap(ICar& car, double seconds) {
        int crossings = 0;
        return RunUntil([&] { return (crossings += car.CenterTrack().CheckLapped()) == 2; }, seconds);
    }

    std::shared_ptr<RaceCarState> state = std::make_shared<RaceCarState>();
};

TEST_F(BotTest, WaitsItsTurnAtTheStartAndScalesItsThrust) {
    StateMachineBotHandler& bot =
        AddBot(AddCarOnTrack(0), BotProfileConfig::Standard("test"), BotBehaviourConfig::Lerp(0.8f));
    // The bot still stands after 0.9 s and drives by 1.0 s, with the 0.8 that Lerp was given as
    // its thrust.
    bot.delay = 3;
    Run(0.9);
    EXPECT_EQ(bot.controls.thrust, 0.0f);
    Run(0.1);
    EXPECT_FLOAT_EQ(bot.controls.thrust, 0.8f);
}

TEST_F(BotTest, AnOfflineBotEasesOffAsItPullsAwayFromThePlayer) {
    auto& bot =
        AddBot(AddCarOnTrack(0), BotProfileConfig::Standard("test"), DynamicBotBehaviourConfig::Offline());
    // Sets the bot at a share of the lap and the player `lead` metres behind it. Progress is a
    // fraction, so the metres are divided by the track's length: on a track of 1000 m, a lead of
    // 50 puts the player 0.05 lower. A negative lead puts the player in front.
    const auto thrustAt = [&](float progress, float lead) {
        bot.UpdateLocalPlayerPoint(progress, progress - lead / track->TrackLength());
        return bot.CurrentMaxThrust();
    };
    // At 0.29 of the lap even a lead of 50 m costs no thrust. Halfway round the gap counts: 0.325
    // when level, down to 0.1 at 6 m ahead, and full thrust at 16 m behind.
    EXPECT_EQ(thrustAt(0.29f, 50), 1.0f);
    EXPECT_NEAR(thrustAt(0.5f, 0), 0.325f, 1e-3f);
    EXPECT_NEAR(thrustAt(0.5f, 6), 0.1f, 1e-3f);
    EXPECT_NEAR(thrustAt(0.5f, -16), 1.0f, 1e-3f);
}

TEST_F(BotTest, BrakesForACarCloseAheadAndSteersAwayFromOneBeside) {
    ICar& car = AddCarOnTrack(0);
    ICar& other = AddCarOnTrack(30);
    auto& bot = AddBot(car);
    // Puts the other car at an offset in the bot's own frame, x to its right and z ahead, and runs
    // the one action. The controls are cleared first, so that what comes back was set by this run
    // and not by the one before.
    const auto react = [&](Vector3 offset) {
        other.Reset(car.GetTransform().TransformPoint(offset), car.GetTransform().Rotation());
        bot.controls = {};
        CalculateCollisionAvoidDirAction(bot, 4.0f).Run();
        return bot.controls;
    };
    const Vector2 right = car.GetTransform().Right().Xz();

    EXPECT_EQ(react({0, 0, 3}).brakeIntensity, 1.0f);
    EXPECT_EQ(react({0, 0, 10}).brakeIntensity, 0.0f);
    // A car 2 m to the right turns the wanted direction 0.3 to the left, without braking. The same
    // car 5 m further back brings no steering at all.
    EXPECT_NEAR(Dot(react({2, 0, 0}).targetDirection, right), -0.3f, 1e-3f);
    EXPECT_EQ(react({2, 0, 0}).brakeIntensity, 0.0f);
    EXPECT_EQ(react({2, 0, -5}).targetDirection, Vector2::Zero);
}

TEST_F(BotTest, SensesTheCarsOfItsOwnRaceAloneInTheOrderTheyCameOn) {
    ICar& car = AddCarOnTrack(0);
    ICar& first = AddCarOnTrack(5);
    ICar& second = AddCarOnTrack(10);
    // A race beside this one, on layers of its own, with a car just where the first is.
    struct OtherRace final : ILayerAssigner {
        int GetTrackLayer() const override { return 20; }
        int GetCarColliderLayer() const override { return 21; }
    } otherRace;
    // This car stands exactly where `first` does, so position cannot tell them apart. If sensing
    // ignored the layers, it would show up as an extra entry in the lists below.
    CarFactory(otherRace, track, slipStreaming, nullptr)
        .CreateICar(blueprint, {.groundPosition = first.GetTransform().Position(),
                                .rotation = first.GetTransform().Rotation()});

    // The positions are copied into a vector, so that the result does not depend on the buffer,
    // which ends with the lambda.
    const auto sensed = [&] {
        BotSenses::CarBuffer buffer;
        const auto friends = BotSenses::UpdateFriends(car, 10.0f, 15.0f, buffer);
        return std::vector(friends.begin(), friends.end());
    };
    const Vector3 firstPosition = first.GetTransform().Position();
    const Vector3 secondPosition = second.GetTransform().Position();
    EXPECT_THAT(sensed(), ElementsAre(firstPosition, secondPosition));
    first.Owner().SetActive(false);
    EXPECT_THAT(sensed(), ElementsAre(secondPosition));
    first.Owner().SetActive(true);
    // Switched off and on again, the first car comes after the second although it is nearer, at 5
    // m against 10 m. The order is that of coming on, not of distance.
    EXPECT_THAT(sensed(), ElementsAre(secondPosition, firstPosition));
}

TEST_F(BotTest, SensesACarWhoseBoxJustReachesIntoTheCorridor) {
    ICar& car = AddCarOnTrack(0);
    ICar& other = AddCarOnTrack(30);
    const auto sensedAt = [&](Vector3 offset) {
        other.Reset(car.GetTransform().TransformPoint(offset), car.GetTransform().Rotation());
        BotSenses::CarBuffer buffer;
        return BotSenses::UpdateFriends(car, 10.0f, 15.0f, buffer).size() == 1;
    };
    // The corridor runs 15 m ahead and 10 m to each side; the box is 1.9 m wide and 4.2 m long.
    struct Case {
        Vector3 offset;
        bool sensed;
    };
    // Half the box is 0.95 m across and 2.1 m along. A car 10.8 m to the side reaches in to 9.85 m
    // and is sensed, one at 11.1 m stops at 10.15 m. Ahead, 16.9 m reaches back to 14.8 m and 17.3
    // m to 15.2 m. Behind, -2.0 m still reaches 0.1 m past the bot's middle, and -2.3 m falls 0.2
    // m short.
    for (const auto& [offset, sensed] :
         {Case{{10.8f, 0, 5}, true}, Case{{11.1f, 0, 5}, false}, Case{{-10.8f, 0, 5}, true},
          Case{{0, 0, 16.9f}, true}, Case{{0, 0, 17.3f}, false}, Case{{0, 0, -2.0f}, true},
          Case{{0, 0, -2.3f}, false}, Case{{10.8f, 0, 16.9f}, true}, Case{{11.1f, 0, 17.3f}, false}}) {
        EXPECT_EQ(sensedAt(offset), sensed) << offset.x << ", " << offset.z;
    }
}

TEST_F(BotTest, SensesACarJustWhenTheFullBoxTestFindsItInTheCorridor) {
    ICar& car = AddCarOnTrack(0);
    ICar& other = AddCarOnTrack(30);
    const Transform& transform = car.GetTransform();
    // The same corridor as the senses are asked for below: centred 7.5 m ahead with half sizes of
    // 10 m and 7.5 m, it runs from the bot to 15 m ahead and 10 m to each side. The two must
    // change together.
    const OrientedBox corridor(transform.Position() + transform.Forward() * 7.5f, {10.0f, 2.0f, 7.5f},
                               Quaternion::LookRotation(transform.Forward()));
    // Turned every way, about the corridor's faces, edges and corners, where the quick tests must give way
    // to the full one. The box is 1.9 m wide, 1 m high and 4.2 m long.
    std::mt19937 random(7);
    // The box's corners lie about 2.36 m from its middle, so 2.5 m to either side of a face covers
    // poses from wholly inside to wholly outside.
    const auto near = [&](float edge) {
        return std::uniform_real_distribution(edge - 2.5f, edge + 2.5f)(random);
    };
    const auto angle = [&](float most) { return std::uniform_real_distribution(-most, most)(random); };
    int sensed = 0, missed = 0;
    for (int pose = 0; pose < 3000; ++pose) {
        // By the remainder of three, a pose lies near an end, near a side, or near both, which is
        // a corner. Odd poses take the right side and the far end, even ones the left side and the
        // near end. One in seven is also moved up to the top face at 2 m.
        const Vector3 offset{pose % 3 == 0 ? angle(9.0f) : near(pose % 2 ? 10.0f : -10.0f),
                             pose % 7 == 0 ? near(2.0f) : angle(1.0f),
                             pose % 3 == 1 ? angle(14.0f) : near(pose % 2 ? 15.0f : 0.0f)};
        // Degrees: level with the bot, tilted by rounding noise, barely, and plainly.
        const float tilt = std::array{0.0f, 1e-5f, 0.01f, 30.0f, 30.0f}[pose % 5];
        const Quaternion rotation =
            transform.Rotation() * Quaternion::Euler(angle(tilt), angle(180.0f), angle(tilt));
        other.Reset(transform.TransformPoint(offset), rotation);

        BotSenses::CarBuffer buffer;
        const bool bySenses = BotSenses::UpdateFriends(car, 10.0f, 15.0f, buffer).size() == 1;
        const bool byHand = other.Body().GetCollider().Overlaps(corridor);
        EXPECT_EQ(bySenses, byHand) << offset.x << ", " << offset.y << ", " << offset.z;
        (byHand ? sensed : missed) += 1;
    }
    // Agreement would mean little if nearly all poses fell on one side, so both outcomes must come
    // up more than 500 times in the 3000.
    EXPECT_GT(std::min(sensed, missed), 500);
}

TEST_F(BotTest, BacksAwayFromAWallAndRejoinsTheRace) {
    const TrackPose pose = track->Geometry().PoseAt(20, 7.5f);
    // Turned 100 degrees from the track's direction, the car drives at the wall instead of along
    // it.
    ICar& car = AddCar(pose.position, pose.rotation.EulerAngles().y + 100);
    auto& bot = AddBot(car);
    EXPECT_TRUE(RunUntil([&] { return bot.CanReverse() && car.Speed() < -1.0f; }, 3));
    // The window has an upper end too, as an index above 25 alone would accept a car that had gone
    // the wrong way over the line to the end of the lap.
    EXPECT_TRUE(RunUntil(
        [&] { return car.CenterTrack().StartIndex() > 25 && car.CenterTrack().StartIndex() < 50; }, 25));
}

TEST_F(BotTest, GloatsOnlyOverALeadThatHasHeld) {
    auto& bot = AddBot(AddCarOnTrack(0));
    std::vector<int> emojis;
    const Subscription listening = bot.OnBotSendEmoji.Subscribe([&](int emoji) { emojis.push_back(emoji); });
    DecideUseEmojiAction action(bot);
    // Holds a rank for some steps and hands over the emojis sent meanwhile, leaving the list empty
    // for the next call. The one action object serves all calls because it keeps the count of held
    // steps between them.
    const auto hold = [&](int rank, int steps) {
        state->rank = rank;
        bot.emojiCooldownTimer = 0;
        for (int i = 0; i < steps; ++i) action.Run();
        return std::exchange(emojis, {});
    };

    EXPECT_THAT(hold(3, 200), IsEmpty());
    EXPECT_THAT(hold(1, 100), IsEmpty());
    EXPECT_THAT(hold(2, 200), IsEmpty());
    // The lead was lost in between, so the 100 steps held before must not count: 151 steps stay
    // silent and the 152nd sends. Were they kept, an emoji would come within these 151.
    EXPECT_THAT(hold(1, 151), IsEmpty());
    EXPECT_THAT(hold(1, 1), ElementsAre(AnyOf(0, 1)));
    EXPECT_THAT(bot.emojiCooldownTimer, AnyOf(500, 1000, 1500, 2000));
    EXPECT_THAT(hold(5, 152), ElementsAre(AnyOf(2, 3)));
}

TEST_F(BotTest, KeepsNitroForStraightsAndSpikesForTheFrontOfTheField) {
    // Collects the slots used in 50 tries. The cooldown is cleared before each try, as it would
    // otherwise hold back those after the first use, and the set makes it a matter of which slots
    // are used and not how often.
    const auto slotsUsed = [&](float distance, int rank) {
        auto& bot = AddBot(AddCarOnTrack(distance));
        state->rank = rank;
        std::set<int> slots;
        const Subscription listening = bot.OnBotUseAbility.Subscribe([&](int slot) { slots.insert(slot); });
        Run(0.02);
        for (int i = 0; i < 50; ++i) {
            bot.abilityCooldownTimer = 0;
            DecideUseAbilityAction(bot).Run();
        }
        RemoveCars();
        return slots;
    };
    const float curve =
        track->CenterLine()->GetLengthUpTo(track->CenterLine()->Curves()[0].init->prunedIndex);
    // Both distance and rank change between the two calls. At 80 m before the first curve in
    // fourth place all three slots are used; at 60 m in fifth place 0 and 2 drop out.
    EXPECT_THAT(slotsUsed(curve - 80, 4), ElementsAre(0, 1, 2));
    EXPECT_THAT(slotsUsed(curve - 60, 5), ElementsAre(1));
}

TEST_F(BotTest, TheOtherDriversGetRoundEveryTrackToo) {
    for (const std::string& name : TrackLibrary::Names()) {
        SCOPED_TRACE(name);
        // The old track goes at once, before the next is loaded, so that two tracks do not stand
        // in the world together.
        track->Owner().DestroyNow();
        LoadTrack(name);

        ICar& unassisted = AddCarOnTrack(-10);
        AddBot(unassisted, {.useBrakeAssist = false, .collisionAvoidStrength = 1.0f});
        EXPECT_TRUE(DrivesALap(unassisted, 70));
        RemoveCars();

        ICar& arcade = AddCarOnTrack(-10);
        auto& bot = arcade.Owner().AddComponent<ArcadeBotHandler>();
        bot.Setup(BotBehaviourConfig::Default());
        bot.enabled = true;
        EXPECT_TRUE(DrivesALap(arcade, 70));
        RemoveCars();
    }
}

}  // namespace
}  // namespace velkor
