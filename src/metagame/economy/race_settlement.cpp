#include "metagame/economy/race_settlement.h"

#include <algorithm>

#include "data/config_database.h"
#include "engine/core/wall_clock.h"
#include "engine/scene/world.h"
#include "metagame/profile/private_profile.h"
#include "metagame/profile/profile_record.h"
#include "race/match/race_outcome.h"

namespace velkor::RaceSettlementRules {
namespace {

/// A statistic of finishing positions holds the eight seats of a race at most.
constexpr size_t MostPositions = 8;

std::optional<Reward> PositionReward(int position, const TourData& tour) {
    const auto& table = tour.config->rewards;
    if (position < 1 || static_cast<size_t>(position) > table.size()) return std::nullopt;
    return MatchRewardCalculator::GetReward(position, tour);
}

void RecordStatistics(const RaceResult& result, const RaceSettlement& settled, PrivateProfile& profile) {
    std::vector<int>& positions = profile.carsStats[result.carId].racePosCount;
    const size_t seat =
        std::clamp<size_t>(static_cast<size_t>(std::max(result.position, 1)), 1, MostPositions);
    if (positions.size() < seat) positions.resize(seat);
    ++positions[seat - 1];
    profile.carsStats[result.carId].maxSpeed =
        std::max(profile.carsStats[result.carId].maxSpeed, result.maxSpeed);

    ProfileRecord::WinStreak& streak = profile.winStreak;
    streak.current = result.position == 1 ? streak.current + 1 : 0;
    streak.max = std::max(streak.max, streak.current);

    auto& recent = profile.recentMatches;
    recent.insert(recent.begin(), {.matchId = result.matchId,
                                   .trackId = result.trackId,
                                   .playerId = profile.publicId,
                                   .trophies = settled.trophies,
                                   .lapTimesSeconds = result.lapTimes,
                                   .deck = {result.carId},
                                   .position = result.position});
    if (recent.size() > RecentMatchLimit) recent.resize(RecentMatchLimit);

    if (!settled.bestLap) return;
    const float standing = profile.GetBestTime(result.trackId);
    if (standing <= 0.0f || *settled.bestLap < standing)
        profile.SetBestTime(result.trackId, *settled.bestLap);
}

/// The bank is full: its last chance to be bought ends after the tier's timer.
void ScheduleFullPiggyReset(PrivateProfile& profile, const ConfigDatabase& database) {
    auto& bank = profile.piggyBank.piggyBankData;
    const auto& tiers = database.GetPiggyBankData().piggyBankConfigs.data;
    if (!bank || bank->scheduleResetDate || bank->tier < 0 || static_cast<size_t>(bank->tier) >= tiers.size())
        return;
    const auto& tier = tiers[static_cast<size_t>(bank->tier)];
    if (bank->fill >= tier.maxPoints)
        bank->scheduleResetDate =
            Service<WallClock>().UtcNow() + TimeSpan::FromHours(tier.buyTimerWhenFullInHours);
}

int TourChange(const RaceResult& result, int trophies, const PrivateProfile& profile,
               const ConfigDatabase& database) {
    const int standing = profile.playerTrophies.GetCarCurrentTrophies(result.carId);
    const UniqueId reached = profile.playerTrophies.GetUpdatedTourForCar(result.carId, standing + trophies);
    const auto to = database.Tours().Get(reached);
    const auto from = profile.GetCarTour(result.carId);
    return to && from ? to->config->tour - from->config->tour : 0;
}

}  // namespace

std::optional<RaceResult> ResultOf(const RaceOutcome& outcome, ClientId racer, RaceResult match) {
    const RaceOutcome::Racer* entry = outcome.Find(racer);
    if (outcome.aborted || !entry || entry->left) return std::nullopt;
    match.position = entry->position;
    match.lapTimes.clear();
    for (const float lap : entry->lapTimes) {
        if (lap > 0.0f) match.lapTimes.push_back(lap);
    }
    match.maxSpeed = entry->maxSpeed;
    return match;
}

bool IsPaid(const RaceResult& result, const ConfigDatabase& database) {
    const int seats = database.GetGameData().Mode(GameMode::Versus).maxPlayers;
    return !result.lapTimes.empty() && result.position >= 1 && result.position <= seats;
}

void ChargeRaceFee(PrivateProfile& profile, UniqueId carId, const TourData& tour) {
    if (const auto car = profile.FindCar(carId))
        car->DecrementService(static_cast<float>(tour.config->serviceFee));
}

void GiveBackRaceFee(PrivateProfile& profile, UniqueId carId, const TourData& tour) {
    if (const auto car = profile.FindCar(carId))
        car->IncrementService(static_cast<float>(tour.config->serviceFee));
}

RaceSettlement SettleRace(const RaceResult& result, PrivateProfile& profile, const ConfigDatabase& database) {
    const TourData& tour = *database.Tours()[result.tourId];
    RaceSettlement settled;
    settled.trophies = MatchRewardCalculator::CalculateTrophiesWon(result.position, tour);
    if (const auto fastest = std::ranges::min_element(result.lapTimes); fastest != result.lapTimes.end())
        settled.bestLap = *fastest;
    settled.tourChange = TourChange(result, settled.trophies, profile, database);

    profile.SetRaceCount(profile.RaceCount() + 1);

    // A chest is the player's at once; the rest waits for the home screen to count it up.
    std::vector<Reward> pending;
    if (const std::optional<Reward> reward = PositionReward(result.position, tour)) {
        std::visit(
            [&]<class Kind>(const Kind& won) {
                if constexpr (std::derived_from<Kind, CurrencyReward>) {
                    settled.prize = won.amount;
                    pending.push_back(won);
                } else if constexpr (std::same_as<Kind, ChestReward>) {
                    settled.chestId = won.chestId;
                    profile.ApplyReward(won);
                } else {
                    pending.push_back(won);
                }
            },
            *reward);
    }
    pending.push_back(EloReward{settled.trophies, result.carId});
    profile.matchRewards.SetRewards(std::move(pending), result.position);
    profile.piggyBank.AddPoints(settled.trophies, database.GetPiggyBankData().piggyBankConfigs);
    ScheduleFullPiggyReset(profile, database);

    RecordStatistics(result, settled, profile);
    return settled;
}

}  // namespace velkor::RaceSettlementRules
