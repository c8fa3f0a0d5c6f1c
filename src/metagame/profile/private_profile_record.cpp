/*
 * Writes the profile back into a plain record. Fields held in the same form are copied, the larger
 * ones through `Keep` only when they differ, while cars, looks and collected rewards are rebuilt
 * from the profile's views. The looks are gathered from the record's old list first, which sets
 * their order, then completed car by car, and replace that list only after the last car.
 */
#include <cmath>

#include "data/config_database.h"
#include "metagame/profile/private_profile.h"

namespace velkor {
namespace {

template <class Look>
std::optional<UniqueId> IdOf(const std::shared_ptr<const Look>& look) {
    // Null gives none, so a slot without a look is stored as empty rather than as a blank id.
    return look ? std::optional(look->id) : std::nullopt;
}

/// The fastest lap on any track, in whole milliseconds; 0 before the first.
int BestLapMilliseconds(const OrderedMap<UniqueId, float>& bestTimes) {
    // 0 stands for no time yet, which is why times of 0 or less are passed over.
    float fastest = 0.0f;
    for (const auto& [track, seconds] : bestTimes)
        if (seconds > 0.0f && (fastest == 0.0f || seconds < fastest)) fastest = seconds;
    // Rounded, not cut: 83.4567 seconds become 83457.
    return static_cast<int>(std::lround(fastest * 1000.0f));
}

/// Copies only what differs: most of the profile is as it was, and a copy would allocate it anew.
template <class T>
void Keep(T& stored, const T& now) {
    if (!(stored == now)) stored = now;
}

}  // namespace

void PrivateProfile::WriteTo(ProfileRecord& record) const {
    // The fields that the profile holds as the record does.
    Keep(record.name, _record.name);
    record.publicId = publicId;
    // The stored id, not `FlagId()`, whose catalogue fallback would overwrite an id that the
    // catalogue lacks.
    record.flagId = _record.flagId;
    record.profileImageId = _record.profileImageId;
    record.activeCarId = activeCarId;
    record.metadata = _record.metadata;
    Keep(record.pendingChests, pendingChests);
    Keep(record.offers, _record.offers);
    Keep(record.dailyDeals, dailyDeals);
    Keep(record.bestTimes, _record.bestTimes);
    record.stats.winStreak = winStreak;
    Keep(record.stats.carsStats, carsStats);
    Keep(record.recentMatches, recentMatches);

    // Those that it holds in a richer form.
    Keep(record.wallet.currencies, userWallet.Currency());

    // The looks bought before keep their places, and new ones follow.
    std::vector<ProfileRecord::CustomizationResponse> looks;
    for (const auto& bought : record.customizations) {
        const auto car = FindCar(bought.carId);
        // A look is dropped when its car is not found or not owned, or does not own the look.
        if (car && car->Owned() && car->IsCustomizationOwned(bought.customizationId)) looks.push_back(bought);
    }
    record.cars.clear();
    for (const auto& car : inventory.GetItems<CarItem>()) {
        if (!car->Owned()) continue;
        // The designators have to keep the order in which `CarResponse` declares its members.
        record.cars.push_back({.carId = car->GetUniqueId(),
                               .isNew = car->IsNew(),
                               .parts = car->GetPartsAbsoluteLevel(),
                               .service = {car->maxServiceTime},
                               .activePattern = IdOf(car->activePattern),
                               .activeDecal = IdOf(car->activeDecal),
                               .activePaint = IdOf(car->activePaint)});
        for (const CarCustomization& look : car->customizations) {
            // Id and car together name a look, so the same look owned on two cars is listed twice.
            const auto listed = std::ranges::find_if(looks, [&](const auto& kept) {
                return kept.customizationId == look.data->id && kept.carId == car->GetUniqueId();
            });
            if (look.owned && listed == looks.end())
                looks.push_back({look.data->id, car->GetUniqueId(), look.data->config->type});
        }
    }

    record.customizations = std::move(looks);
    Keep(record.playerTrophies.trophiesPerCar, playerTrophies.PerCar());
    record.playerTrophies.maxTrophies = playerTrophies.MaxPlayerTrophies();
    // Rebuilt in the order of `trophyRoadRewardItems`, so ids that the catalogue lacks drop out.
    record.collectedTrophyRoadRewards.clear();
    for (const auto& [id, item] : trophyRoadRewardItems) {
        if (item.collected) record.collectedTrophyRoadRewards.push_back(id);
    }
    // Derived from the track times on each write, not carried over.
    record.stats.bestLap = BestLapMilliseconds(_record.bestTimes);
    record.piggyBank.reset();
    if (const auto& bank = piggyBank.piggyBankData)
        record.piggyBank = ProfileRecord::PiggyBankResponse{bank->fill, bank->tier, bank->scheduleResetDate};
}

}  // namespace velkor
