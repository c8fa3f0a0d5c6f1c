/*
 * Plain data for a player's chests, with Fields methods that pair each member with its wire name
 * for whatever visitor is passed in.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/core/date_time.h"
#include "foundation/unique_id.h"

namespace velkor {

/// The server's record of a chest that a player holds.
struct ChestResponse {
    UniqueId id;  ///< of the catalogue's chest
    int tour = 0;
    int unlockPoints = 0;
    // Empty when the record carries no such time, which differs from a time already past.
    std::optional<DateTime> lockedUntil;
    int avaiableAdAccelerations = 0;

    void Fields(auto& field) {
        field("id", id);
        field("tour", tour);
        field("unlockPoints", unlockPoints);
        field("lockedUntil", lockedUntil);
        // The key is spelled as on the wire; changing it here alone would break the match.
        field("avaiableAdAccelerations", avaiableAdAccelerations);
    }
};

struct ChestsResponse {
    // The two single chests can be absent, while the lists below are merely empty when there is
    // nothing in them.
    std::optional<ChestResponse> dailyChest;
    std::optional<ChestResponse> freeChest;
    std::vector<ChestResponse> chests;
    std::vector<ChestResponse> pendingChests;

    void Fields(auto& field) {
        field("dailyChest", dailyChest);
        field("freeChest", freeChest);
        field("chests", chests);
        field("pendingChests", pendingChests);
    }
};

}  // namespace velkor
