#pragma once

#include <string>
#include <vector>

#include "data/match/player_deck.h"
#include "foundation/unique_id.h"

namespace velkor {

/// Who drives a car and, once the race has ended, how it went: one row of the results.
struct DriverInfo {
    UniqueId publicId;
    std::string playerName;
    UniqueId flagId;
    UniqueId profileImageId;
    PlayerDeck deck;
    int finalPosition = 0;        ///< 1 wins; 0 until the results are in
    std::vector<float> lapTimes;  ///< s

    /// Throws std::out_of_range when the catalogue lacks the profile's car or one of its abilities.
    static DriverInfo From(const MatchProfile& profile, const ConfigDatabase& database) {
        return {profile.publicId, profile.playerName, profile.flagId, profile.profileImageId,
                PlayerDeck(profile.selectedDeck, database)};
    }
};

}  // namespace velkor
