#include "server/match/input_allowance.h"

#include "engine/scene/time.h"
#include "server/simulation/simulated_venue.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

constexpr size_t SendPeriodSteps = 5;

TEST(InputAllowanceTest, TakesAHeldUpBurstWholeAndCutsWhatAFastClockAdds) {
    InputAllowance allowance;
    double now = 0.0;
    for (int send = 0; send < 100; ++send, now += 0.1)
        EXPECT_EQ(allowance.Admit(SendPeriodSteps, now), SendPeriodSteps) << "send " << send;

    now += 1.5;
    EXPECT_EQ(allowance.Admit(80, now), 80u) << "1.5 s of inputs that were held up, and a send period's";

    // A clock 20% fast: it is paid the server's time and a hundredth more, and what it had saved.
    size_t admitted = 0;
    for (int send = 0; send < 200; ++send) admitted += allowance.Admit(SendPeriodSteps + 1, now += 0.1);
    EXPECT_NEAR(static_cast<double>(admitted),
                200 * 0.1 * (1.0 + InputAllowance::Tolerance) / Time::FixedStep,
                InputAllowance::MostCredit / Time::FixedStep);
    EXPECT_LT(admitted, 200u * (SendPeriodSteps + 1));

    now += 10.0;
    EXPECT_EQ(allowance.Admit(1000, now), 100u) << "silence saves no more than 2 s";
}

/// A client whose clock runs at `rate` times the server's; the last two run fast as no machine's does.
class ClockRateTest : public WorldTest, public testing::WithParamInterface<double> {
public:
    const RaceState& ServerState(const MatchSetupInfo& match) {
        return venue.Server().ActiveMatches().at(match.matchId)->Controller().CurrentState();
    }

    SimulatedVenue venue{world, 3, SimulatedVenue::Medium::Loopback};
};

INSTANTIATE_TEST_SUITE_P(, ClockRateTest, testing::Values(0.97, 1.0005, 1.03, 1.3, 3.0),
                         [](const auto& info) { return fmt::format("{}", RoundToInt(info.param * 10000)); });

TEST_P(ClockRateTest, TheCarMovesAtTheServersPaceAndBothRacersArePaid) {
    const MatchSetupInfo match = venue.CreateMatch(2, 4);
    auto& drifting = venue.Join(match, 0);
    auto& steady = venue.Join(match, 1);
    drifting.clockRate = GetParam();

    ASSERT_TRUE(venue.RunUntil([&] {
        return venue.Server().ActiveMatches().contains(match.matchId) && ServerState(match).raceTime >= 20.0f;
    }));
    const auto progressOf = [&](const HeadlessRacer& racer) {
        return ServerState(match).FindCar(racer.Race()->LocalClientId())->raceProgress;
    };
    const float ratio = progressOf(drifting) / progressOf(steady);
    // At the same pace the first car of the grid is 4% ahead of the second.
    EXPECT_GT(ratio, 0.93f) << "the car stands still";
    EXPECT_LT(ratio, 1.08f) << "a fast clock makes a fast car";

    ASSERT_TRUE(venue.RunUntil([&] { return !venue.results.empty(); }));
    for (const PlayerEndState& racer : venue.results[0].players) {
        if (!racer.isBot) EXPECT_FALSE(racer.lapTimes.empty()) << "one racer has no lap to be paid for";
    }
}

}  // namespace
}  // namespace velkor
