#include <bit>

#include "car/car.h"
#include "car/physics/rigid_body.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/scene/time.h"
#include "engine/scene/world.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"
#include "race/offline/bot_race.h"

namespace velkor::bench {
namespace {

constexpr float WarmUpSeconds = 2.0f;  // the countdown, and the first step of everything
constexpr float LongestRaceSeconds = 600.0f;

/// What the running part of some races has cost.
struct Cost {
    double cpuSeconds = 0.0;
    double allocations = 0.0;
    double steps = 0.0;
    std::uint64_t fingerprint = 0;  ///< of every car's motion after every step
};

/// Folds the exact bits of each car's motion into the fingerprint, so that a change to any step of any race
/// changes it.
void Fold(const BotRace& race, std::uint64_t& fingerprint) {
    const auto fold = [&](Vector3 v) {
        for (const float component : {v.x, v.y, v.z}) {
            fingerprint = (fingerprint ^ std::bit_cast<std::uint32_t>(component)) * 0x100000001b3ull;
        }
    };
    for (const auto& [id, car] : race.Controller().AllCars()) {
        const RigidBody& body = car->Rb();
        fold(body.position);
        fold(body.velocity);
        fold(body.eulerAngles);
        fold(body.angularVelocity);
    }
}

void AddRace(const ConfigDatabase& database, std::shared_ptr<const TrackData> track, Cost& cost) {
    BotRaceSettings settings{.track = std::move(track)};
    for (size_t slot = 0; slot < AGameController::MaxCars; ++slot) {
        settings.decks.push_back(
            BotRace::Deck(database, database.Cars()[slot % database.Cars().Count()]->id));
    }
    BotRace race(database, settings);
    race.Run(WarmUpSeconds);

    const double start = ThreadCpuSeconds();
    while (true) {
        const uint64_t allocations = AllocationCount();
        // The step that ends the race writes its results, and is not a step of the running race.
        if (race.Run(Time::FixedStep)) break;
        cost.allocations += static_cast<double>(AllocationCount() - allocations);
        Fold(race, cost.fingerprint);
        ++cost.steps;
        if (race.State().raceTime > LongestRaceSeconds) throw std::runtime_error("the bots did not finish");
    }
    cost.cpuSeconds += ThreadCpuSeconds() - start;
}

}  // namespace

void Race() {
    World world;
    Service<Random>().Seed(1);
    const auto database = ConfigDatabase::BuiltIn();

    Cost cost;
    for (const auto& track : database->Tracks()) {
        AddRace(*database, track, cost);
        world.Tick(Time::FixedStep);  // clears that race away
    }
    const double raceSeconds = cost.steps * Time::FixedStep;
    Report("cpu_ms_per_race_second", cost.cpuSeconds * 1000.0 / raceSeconds, "ms");
    Report("allocations_per_step", cost.allocations / cost.steps, "allocations");
    Report("allocations", cost.allocations, "allocations");
    Report("race_seconds", raceSeconds, "s");
    // Six digits, as figures are printed: the same races step for step give the same number.
    Report("race_fingerprint", static_cast<double>(cost.fingerprint % 1'000'000), "hash");
}

}  // namespace velkor::bench
