#include <bit>

#include "car/car.h"
#include "car/physics/car_physical_body.h"
#include "net/record/match_record.h"
#include "net/record/record_persistence.h"
#include "race/controllers/game_controller.h"
#include "server/simulation/simulated_venue.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

/// Every car of a racer's race after each fixed step, as bits: a replay must give back the very same.
class StateTrail {
public:
    explicit StateTrail(HeadlessRacer& racer)
        : _racer(racer), _step(racer.GetWorld().On(Phase::Triggers).Subscribe([this] { Snap(); })) {}

    /// One line a step, from the first step on which the local car has driven.
    const std::vector<std::vector<std::uint32_t>>& Steps() const { return _steps; }

private:
    void Snap() {
        OnlineRace* race = _racer.Race();
        const ICar* local = _racer.Car();
        if (!race || !local || local->InputTick() == 0) return;
        std::vector<std::uint32_t>& line = _steps.emplace_back();
        line.push_back(local->InputTick());
        const auto put = [&line](std::initializer_list<float> values) {
            for (const float value : values) line.push_back(std::bit_cast<std::uint32_t>(value));
        };
        const auto putVector = [&put](const Vector3& v) { put({v.x, v.y, v.z}); };
        for (const auto& [id, car] : race->Controller().AllCars()) {
            line.push_back(static_cast<std::uint32_t>(id));
            if (!car) continue;
            const RigidBody& rb = car->Rb();
            putVector(rb.position);
            putVector(rb.velocity);
            putVector(rb.eulerAngles);
            putVector(rb.angularVelocity);
            const Quaternion& turn = car->Body().Rotation();
            put({turn.x, turn.y, turn.z, turn.w, car->SteeringAngle()});
            const CarState& state = car->CurrentState();
            line.push_back(state.tick);
            put({state.thrust, state.breakIntensity, state.rubberBandFactor, state.slipStreamingFactor,
                 state.latency});
            // Before its first step, a car's record holds the clock of its making, which a replay need not
            // repeat.
            if (state.tick != 0) put({state.timestamp});
            if (const ICar* follower = car->Follower()) {
                putVector(follower->Rb().position);
                putVector(follower->Rb().velocity);
                putVector(follower->Rb().eulerAngles);
                putVector(follower->Rb().angularVelocity);
                putVector(follower->Body().GroundPosition());
                const Quaternion& shown = follower->Body().Rotation();
                put({shown.x, shown.y, shown.z, shown.w});
            }
        }
    }

    HeadlessRacer& _racer;
    Subscription _step;
    std::vector<std::vector<std::uint32_t>> _steps;
};

/// The first step at which two trails part, or -1 when they are the same throughout.
std::ptrdiff_t FirstDifference(const StateTrail& recorded, const StateTrail& replayed) {
    const auto& a = recorded.Steps();
    const auto& b = replayed.Steps();
    const auto [left, right] = std::ranges::mismatch(a, b);
    if (left == a.end() && right == b.end()) return -1;
    return left - a.begin();
}

struct Race {
    int cars;
    double roundTrip;  ///< s
    float loss;
    bool rejoin;  ///< the racer's line drops mid-race, so that the record holds a second join
};

class ReplayTest : public WorldTest, public testing::WithParamInterface<Race> {};

INSTANTIATE_TEST_SUITE_P(, ReplayTest,
                         testing::Values(Race{1, 0.1, 0.02f, false}, Race{2, 0.25, 0.08f, false},
                                         Race{4, 0.1, 0.02f, false}, Race{8, 0.25, 0.08f, true}),
                         [](const auto& info) {
                             return fmt::format("{}cars{}", info.param.cars,
                                                info.param.rejoin ? "_rejoined" : "");
                         });

TEST_P(ReplayTest, ARaceReplayedFromItsRecordIsTheSameBitForBitAtEveryStep) {
    const auto [cars, roundTrip, loss, rejoin] = GetParam();
    SimulatedVenue venue(world, 100 + cars);
    const MatchSetupInfo match = venue.CreateMatch(1, cars);
    auto& racer = venue.Join(match, 0, RoughLine(roundTrip, loss), true);
    const StateTrail recorded(racer);
    if (rejoin) {
        ASSERT_TRUE(venue.RunUntil([&] { return racer.Car() && racer.Car()->InputTick() > 1000; }));
        const World::Scope scope(racer.GetWorld());
        racer.Client().ForceDisconnect();
    }
    ASSERT_TRUE(venue.RunUntil([&] { return racer.Result(); }));
    const Bytes bytes = [&] {
        const World::Scope scope(racer.GetWorld());
        return LocalFileRecordPersistence(MatchRecorderClient::FileName).Load().value();
    }();
    const auto record = std::make_shared<MatchRecord>(MatchRecordDeserializer(bytes).Deserialize());
    ASSERT_GT(recorded.Steps().size(), 1000u);

    // Several replays in one process: nothing that one leaves behind may change the next.
    for (int replay = 0; replay < 3; ++replay) {
        HeadlessRacer viewer(venue.Database());
        const StateTrail replayed(viewer);
        viewer.Replay(record);
        for (int step = 0; step < 20'000 && !viewer.Result(); ++step) viewer.GetWorld().Tick(0.02);
        ASSERT_TRUE(viewer.Result()) << replay;
        EXPECT_EQ(FirstDifference(recorded, replayed), -1)
            << "replay " << replay << " of " << recorded.Steps().size() << " steps, replayed "
            << replayed.Steps().size();
    }
}

}  // namespace
}  // namespace velkor
