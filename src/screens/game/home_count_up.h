#pragma once

#include <memory>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/event.h"
#include "foundation/unique_id.h"

namespace velkor {

class PrivateProfile;

/// What a race granted that the home screen has yet to count up. The race's settlement grants everything at
/// once, on the game's copy as on the backend; home then counts each gain up from what the player saw before
/// the race, and until it does, its screens show that. It belongs to the copy of the profile that it was
/// granted on: one that a reconnect brings has nothing to count up.
class HomeCountUp {
public:
    /// What waits to be counted up, and what the player saw before it.
    struct Waiting {
        std::vector<Reward> won;  ///< as the settlement returns it (`RaceSettlement::countUp`)
        int trophyRoadReach = 0;  ///< how far the trophy road was reached (`ProgressRules::TrophyRoadReach`)

        /// The gain still to count of a currency, or of the trophies.
        int Currency(UniqueId currencyId) const;
        int Trophies() const;
    };

    /// Keeps what a race granted on `profile`, in place of whatever waited.
    void Keep(std::shared_ptr<const PrivateProfile> profile, Waiting waiting);
    /// Null when nothing waits for `profile`.
    const Waiting* For(const PrivateProfile& profile) const;
    /// Counts up once what waits for `profile`: it is forgotten, and then each gain is raised in the order
    /// won.
    void CountUp(const PrivateProfile& profile);
    void Clear();

    /// A currency's balance now, and what it gained.
    Event<UniqueId, int, int> OnCurrencyCounted;
    /// The player's trophies now, and what they changed by.
    Event<int, int> OnTrophiesCounted;

private:
    std::weak_ptr<const PrivateProfile> _profile;
    Waiting _waiting;
};

}  // namespace velkor
