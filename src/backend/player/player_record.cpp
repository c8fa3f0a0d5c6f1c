/*
 * Works out totals from the profile at each call, keeping no count of its own that could fall out
 * of step.
 */
#include "backend/player/player_record.h"

#include <numeric>

namespace velkor {

int PlayerRecord::RaceCount() const {
    int races = 0;
    for (const auto& [car, stat] : profile.stats.carsStats)
        races = std::accumulate(stat.racePosCount.begin(), stat.racePosCount.end(), races);
    return races;
}

int PlayerRecord::Trophies() const {
    int trophies = 0;
    for (const auto& [car, perCar] : profile.playerTrophies.trophiesPerCar)
        trophies += perCar.currentTrophies;
    return trophies;
}

int PlayerRecord::Currency(UniqueId currencyId) const {
    const auto found = profile.wallet.currencies.find(currencyId);
    // A currency the wallet lacks reads as 0 and is not added.
    return found != profile.wallet.currencies.end() ? found->second : 0;
}

}  // namespace velkor
