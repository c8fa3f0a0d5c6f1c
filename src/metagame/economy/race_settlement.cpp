/*
 * Turns a finished race into changes of the player's record, and judges whether a time trial lap
 * could have been driven. `ResultOf` reduces the outcome to one racer's result, `IsPaid` tells
 * whether that earns anything, and `SettleRace` applies it through the ledger in an order that its
 * steps rely on. Fuel fees are taken and given back as of a moment read from the match's id, so
 * that repeating the calculation elsewhere gives the same tank. Race laps and time trial laps both
 * end in `RecordBestLap`.
 */
#include "metagame/economy/race_settlement.h"

#include <algorithm>
#include <cmath>

#include "data/cars/car_item.h"
#include "data/config_database.h"
#include "data/race/track_data.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/profile/piggy_bank.h"
#include "metagame/profile/player_trophies.h"
#include "race/match/race_outcome.h"
#include "track/built_track.h"
#include "track/track_library.h"

namespace velkor::RaceSettlementRules {
namespace {

/// A statistic of finishing positions holds the eight seats of a race at most.
constexpr size_t MostPositions = 8;

/// How much faster than its top speed and boost a car may go down a slope, in another's slipstream or
/// knocked from behind.
constexpr float SpeedAllowance = 1.5f;

// Checks the position against the tour's table before asking for the reward: with three rewards,
// positions 0 and 4 both give none.
std::optional<Reward> PositionReward(int position, const TourData& tour) {
    const auto& table = tour.config->rewards;
    if (position < 1 || static_cast<size_t>(position) > table.size()) return std::nullopt;
    return MatchRewardCalculator::GetReward(position, tour);
}

void RecordStatistics(const RaceResult& result, const RaceSettlement& settled, ProfileRecord& record) {
    ProfileRecord::CarStat& stat = record.stats.carsStats[result.carId];
    std::vector<int>& positions = stat.racePosCount;
    // The position is raised to 1 before the cast, since a negative one would become a huge
    // unsigned number. Position 0 thus counts as seat 1, and 11 as seat 8.
    const size_t seat =
        std::clamp<size_t>(static_cast<size_t>(std::max(result.position, 1)), 1, MostPositions);
    // Grows the counts only as far as needed and never shrinks them: a first race finished third
    // leaves 0, 0, 1.
    if (positions.size() < seat) positions.resize(seat);
    ++positions[seat - 1];
    stat.maxSpeed = std::max(stat.maxSpeed, result.maxSpeed);

    ProfileRecord::WinStreak& streak = record.stats.winStreak;
    streak.current = result.position == 1 ? streak.current + 1 : 0;
    streak.max = std::max(streak.max, streak.current);

    auto& recent = record.recentMatches;
    // The newest race goes to the front, so that the cut to `RecentMatchLimit` below drops the
    // oldest.
    recent.insert(recent.begin(), {.matchId = result.matchId,
                                   .trackId = result.trackId,
                                   .playerId = record.publicId,
                                   .trophies = settled.trophies,
                                   .lapTimesSeconds = result.lapTimes,
                                   .deck = {result.carId},
                                   .position = result.position});
    if (recent.size() > RecentMatchLimit) recent.resize(RecentMatchLimit);

    if (settled.bestLap) RecordBestLap(record, result.trackId, *settled.bestLap);
}

/// The bank is full: its last chance to be bought ends the tier's timer after `filled`.
void ScheduleFullPiggyReset(ProfileRecord& record, const ConfigDatabase& database, DateTime filled) {
    auto& bank = record.piggyBank;
    const auto& tiers = database.GetPiggyBankData().piggyBankConfigs.data;
    // A date already set stays, so further races with a full bank do not push its end back. The
    // tier is checked against the table before it is used as an index.
    if (!bank || bank->scheduledResetDate || bank->tier < 0 ||
        static_cast<size_t>(bank->tier) >= tiers.size())
        return;
    const auto& tier = tiers[static_cast<size_t>(bank->tier)];
    if (bank->fillPoints >= tier.maxPoints)
        bank->scheduledResetDate = filled + TimeSpan::FromHours(tier.buyTimerWhenFullInHours);
}

// Compares the car's present tour with the one it would reach, so it must run before the trophies
// are applied; afterwards they would count twice. From tour 3 to tour 4 gives 1. It gives 0 when
// either tour is not found.
int TourChange(const RaceResult& result, int trophies, PlayerLedger player) {
    const auto standing = PlayerTrophies::Reading(player.record.playerTrophies, player.catalogue);
    const int now = standing.GetCarCurrentTrophies(result.carId);
    const UniqueId reached = standing.GetUpdatedTourForCar(result.carId, now + trophies);
    const auto to = player.catalogue.Tours().Get(reached);
    const auto from = standing.GetCarCurrentTour(result.carId);
    return to && from ? to->config->tour - from->config->tour : 0;
}

/// When the match of that id was made, which a time-based id keeps in 100 ns since the Gregorian reform, most
/// significant byte first in these bytes, below its version; none for an id of another kind.
std::optional<DateTime> MadeAt(UniqueId matchId) {
    if (matchId.Version() != 1) return std::nullopt;
    const auto& bytes = matchId.ToByteArray();
    int64_t ticks = 0;
    // The id stores the low part of its time first, so the bytes are taken from the high part
    // down. The mask strips the version from byte 6: 0x11 followed by 0xEE starts the count as
    // 0x1EE. The remaining 60 bits fit a signed 64-bit integer.
    for (const size_t at : {6, 7, 4, 5, 0, 1, 2, 3})
        ticks = ticks << 8 | (at == 6 ? bytes[at] & 0x0F : bytes[at]);
    return DateTime(1582, 10, 15) + TimeSpan::FromTicks(ticks);
}

// Shared by the fee and its return, which differ in the sign of `amount`. A car that the player
// does not own is left alone.
void ChangeFuel(PlayerLedger player, UniqueId carId, float amount, DateTime moment) {
    if (!FindOwnedCar(player.record, carId)) return;
    const auto car = player.Car(carId);
    car->IncrementService(amount, moment);
    player.Store(*car);
}

}  // namespace

// Zero, negative, infinite and NaN times are dropped and the rest close up, so an index here need
// not match the reported lap's: 61.2, 0, 59.8 becomes 61.2, 59.8.
std::vector<float> DrivenLaps(std::span<const float> reported) {
    std::vector<float> laps;
    for (const float seconds : reported) {
        if (std::isfinite(seconds) && seconds > 0.0f) laps.push_back(seconds);
    }
    return laps;
}

// `match` comes by value with its ids and car filled in by the caller; only the position, laps,
// top speed and end are overwritten.
std::optional<RaceResult> ResultOf(const RaceOutcome& outcome, ClientId racer, RaceResult match) {
    const RaceOutcome::Racer* entry = outcome.Find(racer);
    if (outcome.aborted || !entry || entry->left) return std::nullopt;
    match.position = entry->position;
    match.lapTimes = DrivenLaps(entry->lapTimes);
    match.maxSpeed = entry->maxSpeed;
    match.endedAt = outcome.endedAt;
    return match;
}

// Tests only that there are laps, so it relies on `DrivenLaps` having filtered them. `SettleRace`
// does not ask this itself; its caller must.
bool IsPaid(const RaceResult& result, const ConfigDatabase& database) {
    const int seats = database.GetGameData().Mode(GameMode::Versus).maxPlayers;
    return !result.lapTimes.empty() && result.position >= 1 && result.position <= seats;
}

DateTime JoinedAt(UniqueId matchId) {
    return MadeAt(matchId).value_or(Service<WallClock>().UtcNow());
}

DateTime EndedAt(const RaceResult& result) {
    if (!result.endedAt) return Service<WallClock>().UtcNow();
    const std::optional<DateTime> made = MadeAt(result.matchId);
    // For a match made at 12:00, a stamp of 11:59 becomes 12:00 and one of 13:30 becomes 13:00.
    return made ? std::clamp(*result.endedAt, *made, *made + LongestRace) : *result.endedAt;
}

void ChargeRaceFee(PlayerLedger player, UniqueId carId, const TourData& tour, DateTime joined) {
    ChangeFuel(player, carId, -static_cast<float>(tour.config->serviceFee), joined);
}

// `joined` must be the moment that the fee was charged at, or the refill would be reckoned from
// another time.
void GiveBackRaceFee(PlayerLedger player, UniqueId carId, const TourData& tour, DateTime joined) {
    ChangeFuel(player, carId, static_cast<float>(tour.config->serviceFee), joined);
}

// The result's tour must be in the catalogue and its car the player's. Each call pays again, as
// nothing here checks whether the match was settled before.
RaceSettlement SettleRace(const RaceResult& result, PlayerLedger player) {
    const TourData& tour = *player.catalogue.Tours()[result.tourId];
    RaceSettlement settled;
    settled.trophies = MatchRewardCalculator::CalculateTrophiesWon(result.position, tour);
    if (const auto fastest = std::ranges::min_element(result.lapTimes); fastest != result.lapTimes.end())
        settled.bestLap = *fastest;
    // Read while the record still holds the trophies from before the race.
    settled.tourChange = TourChange(result, settled.trophies, player);

    // The chest is the player's first; the rest comes as the home screen counts it up.
    if (const std::optional<Reward> reward = PositionReward(result.position, tour)) {
        // The kind of reward is settled at compile time. A currency reward becomes the prize and
        // also joins `countUp`, to be applied further down; a chest is applied here and stays out
        // of `countUp`, or it would be granted twice.
        std::visit(
            [&]<class Kind>(const Kind& won) {
                if constexpr (std::derived_from<Kind, CurrencyReward>) settled.prize = won;
                if constexpr (std::same_as<Kind, ChestReward>) {
                    settled.chestId = won.chestId;
                    player.ApplyReward(won);
                } else {
                    settled.countUp.push_back(won);
                }
            },
            *reward);
    }
    // The points go in first, because the reset is scheduled by comparing the bank's fill with its
    // tier's maximum.
    PiggyBank(player.record.piggyBank)
        .AddPoints(settled.trophies, player.catalogue.GetPiggyBankData().piggyBankConfigs);
    ScheduleFullPiggyReset(player.record, player.catalogue, EndedAt(result));
    RecordStatistics(result, settled, player.record);

    // What the home screen counts up, last, the trophies as they changed the record: a loss takes no car
    // below none.
    player.ApplyRewards(settled.countUp);
    // Builds a new reading at each call, so that the second call sees the trophies just applied.
    const auto trophiesOf = [&] {
        return PlayerTrophies::Reading(player.record.playerTrophies, player.catalogue)
            .GetCarCurrentTrophies(result.carId);
    };
    const int before = trophiesOf();
    player.ApplyReward(EloReward{settled.trophies, result.carId});
    // Added only after `countUp` has been applied, or the trophies would be granted twice. A car
    // with 5 trophies that loses 8 shows -5 here, while `settled.trophies` stays -8.
    settled.countUp.push_back(EloReward{trophiesOf() - before, result.carId});
    return settled;
}

int BestLapMilliseconds(const OrderedMap<UniqueId, float>& bestTimes) {
    // Zero stands for no lap found yet, so stored times of zero or less are skipped. A fastest lap
    // of 61.234 s gives 61234.
    float fastest = 0.0f;
    for (const auto& [track, seconds] : bestTimes)
        if (seconds > 0.0f && (fastest == 0.0f || seconds < fastest)) fastest = seconds;
    return static_cast<int>(std::lround(fastest * 1000.0f));
}

void RecordBestLap(ProfileRecord& record, UniqueId trackId, float seconds) {
    if (seconds <= 0.0f) return;
    const float* standing = FindValue(record.bestTimes, trackId);
    // A stored time of zero or less counts as no time and is replaced; an equal lap changes
    // nothing.
    if (standing && *standing > 0.0f && *standing <= seconds) return;
    record.bestTimes[trackId] = seconds;
    // Recomputed over every track, so it has to follow the write above.
    record.stats.bestLap = BestLapMilliseconds(record.bestTimes);
}

float ShortestLapDistance(const BuiltTrack& track) {
    const size_t count = track.samples.size();
    float shortest = 0.0f;
    for (size_t at = 0; at < count; ++at) {
        const TrackSample& sample = track.samples[at];
        // The last sample's stretch runs to the track's full length, which closes the lap.
        const float next = at + 1 < count ? track.samples[at + 1].distance : track.length;
        const TrackSide inside = sample.curvature > 0.0f ? TrackSide::Right : TrackSide::Left;
        // The share of the stretch that hugging the inner wall saves. A 10 m stretch with
        // curvature 0.02 and the wall 5 m off has a cut of 0.1 and counts 9 m; a cut above 1
        // counts as no distance, never a negative one.
        const float cut = sample.Side(inside).wallOffset * std::abs(sample.curvature);
        shortest += std::max(0.0f, next - sample.distance) * std::max(0.0f, 1.0f - cut);
    }
    return shortest;
}

float HighestSpeed(const CarItem& car, const ConfigDatabase& catalogue) {
    // Starts at 1 so that abilities which slow a car cannot lower the limit. Only the strongest
    // counts, as boosts are not multiplied together: a top speed of 80 with a boost of 1.25 gives
    // 80 × 1.25 × 1.5 = 150.
    float boost = 1.0f;
    for (const auto& ability : catalogue.Abilities())
        boost = std::max(boost, ability->config->physicsStatsFactor.uTopSpeed);
    return car.CurrentAttributes().topSpeed * boost * SpeedAllowance;
}

ActionOutcome RecordTimeTrialLap(PlayerLedger player, UniqueId trackId, UniqueId carId, float seconds) {
    const auto track = player.catalogue.Tracks().Get(trackId);
    if (!track) return ActionOutcome::Unknown("There is no such track");
    std::string why;
    const auto car = player.OwnedCar(carId, why);
    if (!car) return ActionOutcome::NotAllowed(std::move(why));
    // Must precede the distance check, which an infinite or NaN time would pass, since neither
    // compares as less.
    if (!std::isfinite(seconds) || seconds <= 0.0f) return ActionOutcome::NotAllowed("That is no lap");
    std::shared_ptr<const BuiltTrack> built;
    try {
        built = Service<TrackLibrary>().Get(track->sceneName);
    } catch (const std::exception&) {
        return ActionOutcome::Unknown("The track's layout cannot be read");
    }
    const float speed = HighestSpeed(*car, player.catalogue);
    // At 150 m/s and a shortest lap of 3000 m, 19 s covers 2850 m and is refused, while 20 s is
    // accepted.
    if (speed <= 0.0f || seconds * speed < ShortestLapDistance(*built))
        return ActionOutcome::NotAllowed("No car of those levels drives a lap of that track so fast");
    RecordBestLap(player.record, trackId, seconds);
    return {};
}

}  // namespace velkor::RaceSettlementRules
