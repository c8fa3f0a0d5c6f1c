/*
 * Checks the way from a player's direction, or from a recorded replay, through the driving assists
 * to the car's pedals and steering, along with the brake hint and ribbon shown to the player. The
 * fixture puts one car on a known line, and Place sets it at a chosen distance from the first
 * curve with its trackers already up to date. Some tests ask an assist directly; others add a
 * handler with one assist on and step the world. Two recording views stand in for the screen.
 */
#include "car/assists/assist_preferences.h"
#include "car/assists/brake_arrows_assist.h"
#include "car/assists/brake_assist.h"
#include "car/assists/brake_hint_display.h"
#include "car/assists/steering_assist.h"
#include "car/assists/track_assist.h"
#include "car/input/car_input_handler.h"
#include "car/input/car_input_handler_factory.h"
#include "data/input/assist_config.h"
#include "tests/car/car_test_base.h"
#include "track/race_line_tracker.h"

namespace velkor {
namespace {

class RecordingHud final : public IBrakeHintDisplay {
public:
    // A negative intensity means that the pulsing stops; it is not kept as a cue, so `cues` holds
    // one entry per call that pulses.
    void CallBrakeAttention(float intensity) override {
        isPulsing = intensity >= 0;
        if (isPulsing) cues.push_back(intensity);
    }

    bool isPulsing = false;
    std::vector<float> cues;
};

class RecordingRibbonView final : public IBrakeRibbonView {
public:
    void Show(const BrakeRibbon& shown) override { ribbon = shown; }
    void Hide() override { ribbon.reset(); }

    // Empty while nothing is shown, so a test can tell a hidden ribbon from a drawn one.
    std::optional<BrakeRibbon> ribbon;
};

/// Only this assist is on.
AssistConfig OnlyAssist(AssistEntryConfigData AssistConfigData::* chosen) {
    // The entries share one calibration and differ in their default level alone. A null member
    // pointer leaves them all off.
    const AssistLevelData standard{
        .calibration = Json::Parse(R"({"straight": {"frictionPercent": 0.95}, "curve": {}})")};
    const AssistEntryConfigData off{.levels = {standard, standard}};
    AssistConfigData data{off, off, off, off, off};
    if (chosen) (data.*chosen).defaultLevel = 1;
    AssistConfig config;
    config.ReceiveData(data);
    return config;
}

/// A car on the ideal line of the tutorial track, placed by its distance before the first curve.
class CarInput : public CarTest {
public:
    CarInput() : line(*LoadTrack("academy").IdealLine()), curve(line.CurveFrom(0)), car(AddCarOnTrack(0)) {}

    // A negative `beforeCurve` places the car past the curve's start. `yaw` turns the car and its
    // velocity together, so it faces off course without sliding.
    void Place(float beforeCurve, float speed, float yaw = 0) {
        RaceLineTracker& tracker = car.IdealTrack();
        // Starts from the line point just behind the curve, so that the segment ahead ends where
        // the curve begins. For −8 the distance ahead is that segment's length plus 8, which lands
        // 8 m into the curve.
        tracker.Reset(line[line.GetIndexBehind(curve.init->prunedIndex)].point);
        const TrackPoint at =
            beforeCurve >= 0 ? tracker.GetPointBehind(beforeCurve, curve.init->prunedIndex, 0)
                             : tracker.GetPointAhead(line.SegmentLength(tracker.StartIndex()) - beforeCurve);
        car.Reset(at.point, Quaternion::LookRotation(at.direction) * Quaternion::Euler(0, yaw, 0));
        car.Rb().velocity = car.Body().Forward() * speed;
        // Set by hand, because an assist may be asked before a step has derived it from the
        // velocity.
        car.Rb().forwardSpeed = speed;
        // Both trackers must follow the jump, or assists would still see the old spot.
        tracker.Compute(at.point);
        car.CenterTrack().Compute(at.point);
    }

    /// Keeps the car at one spot and speed while time passes.
    void Hold(double seconds, float beforeCurve, float speed) {
        for (int i = 0; i < std::lround(seconds / frameSeconds); ++i) {
            // Placed anew before every step, as the step itself moves the car on.
            Place(beforeCurve, speed);
            Step();
        }
    }

    ACarInputHandler& AddPlayer(AssistEntryConfigData AssistConfigData::* assist = nullptr) {
        ACarInputHandler& handler = *ArcadeCarInputHandlerFactory().AddInputHandler(car);
        handler.UpdateAssists(OnlyAssist(assist), NullAssistPreferences());
        handler.enabled = true;
        return handler;
    }

    float CurveSpeed() const { return car.IdealSpeed(RaceLineTracker::GetCurveRadius(curve)); }

    // The constructor initialises these in this order, and each needs the one before: the track is
    // loaded for `line`, `curve` is taken from it, and the car is then put on that track.
    const RaceLine& line;
    TrackCurve curve;
    ICar& car;
};

// The result packs thrust, steering and brake into one vector. Full sideways input is 25 degrees,
// so 0.5 gives 12.5; the sign of `y` chooses between thrust and brake.
TEST_F(CarInput, TheDirectionBecomesPedalsAndSteeringAsFarAsAllowed) {
    ACarInputHandler& handler = AddPlayer();
    const auto result = [&](float x, float y) {
        handler.SetInputDirection(x, y);
        Step();
        const CarState& state = car.CurrentState();
        return Vector3{state.thrust, state.steeringAngle, state.breakIntensity};
    };
    EXPECT_EQ(result(-1, 0.5f), (Vector3{0.5f, -25, 0}));
    EXPECT_EQ(result(0.5f, -0.3f), (Vector3{0, 12.5f, 0.3f}));
    // A disabled handler leaves the car with its last input instead of clearing it.
    handler.enabled = false;
    EXPECT_EQ(result(1, 1), (Vector3{0, 12.5f, 0.3f}));
    handler.enabled = true;
    handler.SetCanSteer(false);
    handler.SetCanBreak(false);
    EXPECT_EQ(result(1, -1), Vector3::Zero);
}

// Tick 2 has no record and repeats 0.1, tick 3 has two and takes the first, 0.3, and tick 4 lies
// past the end and keeps it.
TEST_F(CarInput, AReplayFeedsEachTickItsFirstRecordAndHoldsThroughGaps) {
    const auto inputs = std::make_shared<std::vector<UserInput>>(std::vector<UserInput>{
        {.tick = 1, .thrust = 0.1f}, {.tick = 3, .thrust = 0.3f}, {.tick = 3, .thrust = 0.9f}});
    ReplayCarInputHandlerFactory(inputs).AddInputHandler(car);
    for (const float thrust : {0.1f, 0.1f, 0.3f, 0.3f}) {
        Step();
        EXPECT_EQ(car.CurrentState().thrust, thrust);
    }
}

TEST_F(CarInput, TheAutomaticBrakeArrivesAtTheCurvesSpeed) {
    const BrakeAssist& assist = car.Owner().AddComponent<BrakeAssist>();
    // The approach at 37 must be too fast for the curve, or the test would show no braking.
    ASSERT_LT(CurveSpeed(), 35);
    Place(100, 37);
    // 100 m away there is no need to brake yet, so the player's pedal passes unchanged, and so
    // does their own light braking.
    EXPECT_EQ(assist.Apply(1, false), 1);
    EXPECT_EQ(assist.Apply(-0.3f, false), -0.3f);

    // Runs until the curve's first mark is no longer ahead. The assist returns one pedal value,
    // split here into thrust when positive and brake when negative, while half the angle to a
    // point 10 m ahead keeps the car on the line.
    while (car.IdealTrack().GetMarkAhead() == CurvePoint::Init) {
        const float pedal = assist.Apply(1, false);
        const Vector3 aim = car.IdealTrack().GetPointAhead(10).point - car.Rb().position;
        car.SetInput(Clamp01(pedal), SignedAngle(aim.Xz(), car.Body().Forward().Xz()) / 2, Clamp01(-pedal));
        Step();
    }
    EXPECT_NEAR(car.Speed(), CurveSpeed(), 1);
}

TEST_F(CarInput, TheAutomaticBrakeIgnoresACurveBeyondTheFinish) {
    const BrakeAssist& assist = car.Owner().AddComponent<BrakeAssist>();
    // The distance back from the curve reaches 5 m past the start of the line, so the car stands
    // just before the finish with the curve on the far side.
    Place(line.GetLengthUpTo(curve.init->prunedIndex) + 5, 37.9f);
    car.Rb().forwardSpeed =
        -55;  // takes the drag out of the estimate, so that braking would start this early
    ASSERT_EQ(car.IdealTrack().GetTrackPointAhead(), curve.init);
    // With the flag false the curve beyond the finish counts and the brake is full; with true the
    // player's thrust stands.
    EXPECT_EQ(assist.Apply(1, false), -1);
    EXPECT_EQ(assist.Apply(1, true), 1);
}

// 30 degrees off to either side is corrected the opposite way. At 150 degrees the car faces
// backwards, and the player's 7 comes back untouched.
TEST_F(CarInput, TheTrackAssistSteersBackOnCourseButNotWhenFacingBackwards) {
    TrackAssist assist;
    Place(60, 20, 30);
    EXPECT_LT(assist.Apply(car, 0), -1);
    Place(60, 20, -30);
    EXPECT_GT(assist.Apply(car, 0), 1);
    Place(60, 20, 150);
    EXPECT_EQ(assist.Apply(car, 7), 7);
}

TEST_F(CarInput, TheSteeringAssistKeepsFullLockFromSkiddingOnAStraight) {
    ACarInputHandler& handler = AddPlayer(&AssistConfigData::steering);
    handler.SetInputDirection(1, 1);
    Place(90, 30);
    Run(0.3);
    // Full input would mean 25 degrees; at a speed of 30 the assist allows just a few.
    EXPECT_THAT(car.SteeringAngle(), testing::AllOf(testing::Gt(3), testing::Lt(7)));
    EXPECT_LT(std::abs(car.LateralSpeed()), 1);
    // The wheel on screen asks the handler for the same window, without moving its assist on.
    const SteeringWindow window = handler.SteeringLimits();
    // On a straight neither side is favoured, so the window is symmetric.
    EXPECT_EQ(window.max, -window.min);
    EXPECT_THAT(window.max, testing::AllOf(testing::Gt(3), testing::Lt(7)));
    EXPECT_EQ(handler.SteeringLimits().max, window.max);

    // At walking pace the tyres can take full lock, so the limit opens up to 25 again.
    Place(90, 1);
    Step();
    EXPECT_EQ(car.SteeringAngle(), 25);
    EXPECT_EQ(handler.SteeringLimits().max, 25);
}

TEST_F(CarInput, TheSteeringAssistTurnsIntoACurveUnlessThePlayerAlreadyDoes) {
    ACarInputHandler& handler = AddPlayer(&AssistConfigData::steering);
    // Multiplying by the curve's direction lets the same bounds hold for a left or a right turn.
    const float turn = Sign(GetGeometricValuesFromCurve(curve).signedAngle);
    Hold(0.1, 20, 20);
    EXPECT_EQ(car.SteeringAngle(), 0);
    Hold(1, -8, 20);
    EXPECT_THAT(car.SteeringAngle() * turn, testing::AllOf(testing::Gt(0.5f), testing::Lt(6)));
    // 0.4 of 25 is exactly 10: once the player steers into the curve, the assist adds nothing.
    handler.SetInputDirection(0.4f * turn, 1);
    Hold(0.1, -8, 20);
    EXPECT_EQ(car.SteeringAngle(), 10 * turn);
}

TEST_F(CarInput, TheSteeringAssistCopesWithAStraightCurveAndAHalfCircle) {
    Place(0, 20);
    // Swaps the car's tracker for one on a three-point curve and returns the bare suggestion, with
    // no delay before it begins.
    const auto suggestion = [&](Vector3 mid, Vector3 last) {
        const std::vector<TrackPoint> points{{.curvePoint = CurvePoint::Init},
                                             {.point = mid, .curvePoint = CurvePoint::Middle},
                                             {.point = last, .curvePoint = CurvePoint::Last}};
        car.IdealTrack() = RaceLineTracker(std::make_shared<RaceLine>(points), Vector3::Zero, true);
        return AssistCurveSteering({.strength = 1, .suggestionBeginDelayTime = 0, .curvePercentageRan = 1})
            .GetMaxAngle(car, {})
            .suggestion;
    };
    EXPECT_EQ(suggestion({0, 0, 20}, {0, 0, 40}), 0);
    // For some of these the cosine of the central angle rounds to below -1.
    for (float radius = 15; radius < 40; radius += 0.37f) {
        // The points lie on a circle around (radius, 0, 0), half a turn from first to last.
        // Turning them by 25 degrees gives uneven coordinates, which bring out the rounding. An
        // arc cosine beyond its range would be NaN, which fails the comparison.
        const Quaternion heading = Quaternion::Euler(0, 25, 0);
        EXPECT_GT(suggestion(heading * Vector3{radius, 0, radius}, heading * Vector3{2 * radius, 0, 0}), 0)
            << radius;
    }
}

TEST_F(CarInput, TheBrakeHintFiresOnceAnEpisodeAfterACalmSecond) {
    const auto hud = std::make_shared<RecordingHud>();
    AddPlayer(&AssistConfigData::hudBrake).SetIHudInputController(hud);
    const float tooFast = CurveSpeed() * 1.2f;
    Hold(1.5, 5, 10);
    // Three seconds of speeding give a single cue, because the episode does not end in between.
    Hold(3, 5, tooFast);
    EXPECT_TRUE(hud->isPulsing);
    // Half a second of calm is too short to arm the hint again, so the second burst of speed adds
    // no cue.
    Hold(0.5, 5, 10);
    Hold(0.5, 5, tooFast);
    EXPECT_FALSE(hud->isPulsing);
    EXPECT_THAT(hud->cues, testing::ElementsAre(testing::FloatNear(0.5f, 0.03f)));
}

TEST_F(CarInput, TheRibbonWarnsFromTheBrakingPointOnAndGoesWithItsAssist) {
    const auto view = std::make_shared<RecordingRibbonView>();
    world.Provide<IBrakeRibbonView>(view);
    ACarInputHandler& handler = AddPlayer(&AssistConfigData::guideArrow);
    const float tooFast = CurveSpeed() * 1.2f;

    // Gives the car its speed first: the braking distance in the next line is worked out before
    // Hold places the car.
    Place(0, tooFast);
    Hold(0.02, car.MinDistToDesiredSpeedBraking(CurveSpeed()) + 20, tooFast);
    ASSERT_TRUE(view->ribbon);
    // The car is 20 m short of the braking point, and the colour has to change between 0.55 and
    // 0.63 of the ribbon.
    EXPECT_EQ(view->ribbon->colors.Evaluate(0.55f), Color::Green);
    EXPECT_EQ(view->ribbon->colors.Evaluate(0.63f), Color::Red);

    // Goes back round the whole lap in small steps, so that the start line and the joints between
    // segments are met as well; the summed pieces must stay near 50 m everywhere.
    for (float before = 0; before < line.GetFullTrackLength(); before += 0.37f) {
        Hold(0.02, before, tooFast);
        const std::vector<Vector3>& points = view->ribbon->points;
        float length = 0;
        for (std::size_t i = 1; i < points.size(); ++i) length += Distance(points[i - 1], points[i]);
        ASSERT_NEAR(length, 50, 1.5f) << before;
    }

    // Turning the assist off must hide what is already drawn, without waiting for another step.
    handler.UpdateAssists(OnlyAssist(nullptr), NullAssistPreferences());
    EXPECT_FALSE(view->ribbon);
}

}  // namespace
}  // namespace velkor
