#include "backend/player/new_player.h"

#include <fmt/format.h>

#include "data/cars/car_part_item.h"
#include "data/config_database.h"
#include "engine/core/random.h"
#include "metagame/profile/profile_record.h"

namespace velkor {

PlayerRecord NewPlayerRecord(const ConfigDatabase& catalogue, UniqueId publicId, DateTime now,
                             Random& random) {
    const BackendConfig& config = catalogue.GetBackendConfig();
    const BackendConfig::Starter& starter = config.starter;
    if (!catalogue.Cars().Contains(starter.car))
        throw std::logic_error("The starter car is not in the catalogue");

    PlayerRecord record;
    record.createdAt = now;
    auto& profile = record.profile;
    profile.publicId = publicId;
    const auto& names = config.playerNames;
    const std::string name =
        names.empty() ? "Player" : names[random.Range(0, static_cast<int>(names.size()))];
    profile.name = fmt::format("{}{}", name, random.Range(1000, 10000));
    profile.flagId = catalogue.GetFlag(starter.flag)->id;
    profile.profileImageId = starter.profileImage;

    // Both currencies appear even at 0, or the game shows no balance.
    profile.wallet.currencies[catalogue.SoftCurrencyData()->id] = 0;
    profile.wallet.currencies[catalogue.HardCurrencyData()->id] = 0;
    for (const auto& [currency, amount] : starter.wallet) profile.wallet.currencies[currency] = amount;

    ProfileRecord::CarResponse car;
    car.carId = starter.car;
    // Each part of the car's, within its levels, as the game's profile writes them.
    car.parts =
        CarPartBaseData::Item(catalogue.Cars().Get(starter.car), starter.parts).GetPartsAbsoluteLevel();
    for (const auto [id, type] : {std::pair{starter.paint, CustomizationType::Paint},
                                  std::pair{starter.pattern, CustomizationType::Pattern}}) {
        if (id.IsEmpty()) continue;
        (type == CustomizationType::Paint ? car.activePaint : car.activePattern) = id;
        profile.customizations.push_back({id, starter.car, type});
    }
    profile.cars.push_back(std::move(car));
    profile.activeCarId = starter.car;

    // Without a total the trophy road never unlocks.
    profile.playerTrophies.maxTrophies = 0;
    profile.dailyDeals = RenewedDailyDeals({}, catalogue, now, random).value();
    return record;
}

std::optional<DailyDeals> RenewedDailyDeals(const DailyDeals& current, const ConfigDatabase& catalogue,
                                            DateTime now, Random& random) {
    if (current.refreshAt && now < *current.refreshAt) return std::nullopt;
    DailyDeals deals;

    const auto& config = catalogue.GetBackendConfig().dailyDeals;
    std::vector<const BackendConfig::DealOption*> pool;
    for (const auto& option : config.pool) pool.push_back(&option);
    for (int drawn = 0; drawn < config.dealsPerDay && !pool.empty(); ++drawn) {
        const auto chosen = pool.begin() + random.Range(0, static_cast<int>(pool.size()));
        const auto& option = **chosen;
        deals.deals.push_back({option.price, option.reward, option.amount, option.id});
        pool.erase(chosen);
    }
    // Renewals fall on whole periods from midnight, so that every player's deals change at the same hours.
    const TimeSpan period = TimeSpan::FromHours(std::max(1, config.renewHours));
    DateTime next = now.Date();
    while (next <= now) next += period;
    deals.refreshAt = next;
    return deals;
}

}  // namespace velkor
