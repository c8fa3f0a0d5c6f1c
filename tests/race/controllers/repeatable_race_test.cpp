/*
 * Checks that a race depends on its seed and not on frame rate or neighbouring races, by comparing
 * recordings or car states for equality. One test records a seeded bot race at two frame lengths,
 * in a fresh world each time. The other runs twelve races in one world, where races six apart
 * share a track and must match car for car.
 */
#include "car/physics/layer_assigner.h"
#include "engine/core/random.h"
#include "race/bots/bot_behaviour_config.h"
#include "tests/race/race_test_base.h"
#include "transport/network_writer.h"

namespace velkor {
namespace {

class RepeatableRaceTest : public RaceTest {
public:
    /// Every state of a lap of eight bots, as the wire has them, from a world of its own.
    Bytes Record(std::uint64_t seed, double frameTime) const {
        const BotRaceSettings settings = EightBots(1);
        World own;
        const World::Scope scope(own);
        // Seeded before the race is built, so that draws made during its setup would come from the
        // seed too.
        Service<Random>().Seed(seed);
        BotRace race(*database, settings);
        KcpNetworkWriterWrapper states;
        own.On(Phase::Triggers).Connect([&] {
            if (race.State().currentState != State::InRace) return;
            // The round trip gives a copy, so clearing the timestamps leaves the running race
            // untouched.
            const RaceState state = OverTheWire(race.State());
            // The network clock moves with the frames.
            for (const auto& [id, car] : state.carStates) car->state->timestamp = 0.0f;
            state.Serialize(states);
        });
        race.Run(settings.countdownSeconds + 0.1f);
        while (!race.State().IsOver() && race.State().raceTime < 200.0f) own.Tick(frameTime);
        return states.ToArray();
    }
};

TEST_F(RepeatableRaceTest, TheSameSeedGivesTheSameRaceBitForBitAtAnyFrameRate) {
    const Bytes first = Record(1, 0.02);
    // Without a floor on the size, empty recordings would compare equal and prove nothing.
    EXPECT_GT(first.size(), 1'000'000u);
    EXPECT_TRUE(Record(1, 0.02) == first);
    EXPECT_TRUE(Record(1, 1.0 / 144.0) == first);
    EXPECT_FALSE(Record(2, 0.02) == first);
}

TEST_F(RepeatableRaceTest, RacesOnSeparateLayersOfOneWorldDoNotFeelEachOther) {
    struct Layers : ILayerAssigner {
        // Race 0 gets layers 8 and 9 and race 11 gets 30 and 31, so no two races share one.
        explicit Layers(int race) : first(8 + 2 * race) {}
        int GetTrackLayer() const override { return first; }
        int GetCarColliderLayer() const override { return first + 1; }
        int first;
    };
    std::vector<AGameController*> races;
    for (int index = 0; index < 12; ++index) {
        RaceSetup setup = MakeSetup(RaceRole::Server);
        setup.track = database->Tracks()[index % 6];
        setup.layerAssigner = std::make_shared<Layers>(index);
        AGameController& race = *races.emplace_back(&CreateRace(setup));
        for (ClientId id = 0; id < AGameController::MaxCars; ++id) {
            race.AddBotCar(id, Driver(), id, BotBehaviourConfig::Default(),
                           BotProfileConfig::Standard("bot"));
        }
        race.StartRace();
    }
    Run(15.0);

    for (int index = 0; index < 6; ++index) {
        for (const auto& [id, car] : races[index]->CurrentState().carStates) {
            // Cars that never moved would match their twins too, so some progress is required.
            EXPECT_GT(car->raceProgress, 0.05f);
            EXPECT_EQ(*car->state, *races[index + 6]->CurrentState().FindCar(id)->state);
        }
    }
}

}  // namespace
}  // namespace velkor
