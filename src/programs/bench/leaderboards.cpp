#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include <fmt/format.h>

#include "backend/metagame_backend.h"
#include "backend/player/new_player.h"
#include "backend/storage/player_store.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "engine/core/wall_clock.h"
#include "engine/io/user_folders.h"
#include "engine/scene/world.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"

namespace velkor::bench {
namespace {

constexpr int Regions = 40;
constexpr int MostCarsOwned = 5;
constexpr int MostTrophies = 4000;
constexpr float FewestSeconds = 38.0f;
constexpr float MostSeconds = 95.0f;
constexpr int TopRows = 100;  ///< what the route asks for
/// Askers timed on each board: from its top 100, and from anywhere on it, mostly far below.
constexpr int TopAskers = 50;
constexpr int AnyAskers = 200;

template <typename Asset>
std::vector<UniqueId> IdsOf(const Asset& assets) {
    std::vector<UniqueId> ids;
    for (const auto& asset : assets) ids.push_back(asset->id);
    return ids;
}

}  // namespace

/// A full record each, countries from a crowded one down to a few players, trophies and laps spread over
/// every car and track, and ties among them.
void FillPlayers(PlayerStore& store, int players, const ConfigDatabase& catalogue, Random& random) {
    const std::vector<UniqueId> cars = IdsOf(catalogue.Cars());
    const std::vector<UniqueId> tracks = IdsOf(catalogue.Tracks());
    std::vector<UniqueId> flags = IdsOf(catalogue.Flags());
    flags.resize(std::min<size_t>(flags.size(), Regions));
    const DateTime now = SystemUtcNow();
    for (int at = 0; at < players; ++at) {
        PlayerRecord record = NewPlayerRecord(catalogue, UniqueId::Generate(), now, random);
        // The first country holds about a quarter of everyone, the next ones fewer and fewer.
        const float skew = random.Value();
        record.profile.flagId = flags[static_cast<size_t>(skew * skew * static_cast<float>(flags.size()))];
        PlayerSummary summary = MetagameBackend::Summarize(record, catalogue);
        summary.cars.clear();
        summary.trophies = 0;
        const int owned = random.Range(1, MostCarsOwned + 1);
        for (int car = 0; car < owned; ++car) {
            const UniqueId id = cars[static_cast<size_t>(random.Range(0, static_cast<int>(cars.size())))];
            if (std::ranges::any_of(summary.cars, [&](const auto& kept) { return kept.id == id; })) continue;
            // Many players stay at few trophies, so a board has long runs of ties at its foot.
            const int trophies = std::max(0, random.Range(-MostTrophies / 4, MostTrophies));
            summary.cars.push_back({id, trophies, random.Range(100, 400), random.Range(1, 6)});
            summary.trophies += trophies;
        }
        const int64_t row = store.Insert(record.profile.publicId.ToString(), summary, record);
        for (const PlayerSummary::Car& car : summary.cars) {
            for (const UniqueId track : tracks) {
                if (random.Value() < 0.5f) continue;
                // To the millisecond, as a race reports it, so that some laps tie.
                const double seconds = std::round(random.Range(FewestSeconds, MostSeconds) * 100.0) / 100.0;
                store.RecordLap(row, track, car.id, static_cast<float>(seconds));
            }
        }
    }
    store.Commit();
}

namespace {

using Call = std::function<void(int64_t asker)>;

/// Times what the leaderboard route asks of the store on one board, for askers from its top and from anywhere
/// on it, most of them far below.
void Time(std::string_view kind, const std::vector<PlayerStore::Ranked>& board, const Call& call,
          Random& random) {
    const auto timed = [&](size_t among, int count, std::string_view who) {
        std::vector<double> times;
        for (int at = 0; at < count; ++at) {
            const int64_t asker = board[static_cast<size_t>(random.Range(0, static_cast<int>(among)))].row;
            const double start = WallSeconds();
            call(asker);
            times.push_back(WallSeconds() - start);
        }
        Report(fmt::format("{}_{}_p50_ms", kind, who), Percentile(times, 0.5) * 1000.0, "ms");
        Report(fmt::format("{}_{}_max_ms", kind, who), Percentile(times, 1.0) * 1000.0, "ms");
    };
    Report(fmt::format("{}_ranked", kind), static_cast<double>(board.size()), "count");
    if (board.empty()) return;
    timed(std::min<size_t>(board.size(), TopRows), TopAskers, "top");
    timed(board.size(), AnyAskers, "any");
}

}  // namespace

void Leaderboards(int players) {
    ReportLoad("before");
    World world;
    const World::Scope scope(world);
    const auto catalogue = ConfigDatabase::BuiltIn();
    Random random(12);
    TemporaryFolder folder;
    PlayerStore store(folder.Path(), [&](const PlayerRecord& record) {
        return MetagameBackend::Summarize(record, *catalogue);
    });
    const double fillStart = WallSeconds();
    FillPlayers(store, players, *catalogue, random);
    Report("players_stored", static_cast<double>(store.PlayerCount()), "count");
    Report("fill_s", WallSeconds() - fillStart, "s");

    // The crowded country, and a car and a track that about half of everyone has an entry on.
    const BoardFilter region{(*catalogue->Flags().begin())->id};
    const UniqueId car = (*catalogue->Cars().begin())->id;
    const UniqueId track = (*catalogue->Tracks().begin())->id;
    constexpr int Everyone = std::numeric_limits<int>::max();
    for (const auto& [scope, filter] : {std::pair{"global", BoardFilter{}}, std::pair{"region", region}}) {
        Time(
            fmt::format("leagues_{}", scope), store.TopByTrophies(filter, Everyone),
            [&](int64_t asker) {
                store.TopByTrophies(filter, TopRows);
                store.TrophyStanding(asker, filter);
            },
            random);
        Time(
            fmt::format("cars_{}", scope), store.TopByCar(car, filter, Everyone),
            [&](int64_t asker) {
                store.TopByCar(car, filter, TopRows);
                store.CarStanding(asker, car, filter);
            },
            random);
        Time(
            fmt::format("tracks_{}", scope), store.TopLaps(track, filter, Everyone),
            [&](int64_t asker) {
                store.TopLaps(track, filter, TopRows);
                store.LapStanding(asker, track, filter);
            },
            random);
    }
    ReportLoad("after");
}

}  // namespace velkor::bench
