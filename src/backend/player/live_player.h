#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "backend/player/player_record.h"
#include "backend/storage/player_store.h"
#include "data/cars/car_part_identifier.h"

namespace velkor {

/// A player that a connection or a race is using. Every user shares the one copy, so that no change is lost
/// when two connections sign in as the same player.
///
/// The record is what is stored, and what the economy's rules change, in place: the player's progress in
/// its profile, and beside it what the backend alone keeps (the offers granted and bought, the purchase
/// context, the races in progress, whether a name was chosen); orders have a table of their own.
struct LivePlayer {
    LivePlayer(int64_t row, PlayerRecord record);

    int64_t row = 0;  ///< in the store
    PlayerRecord record;
    bool changed = false;  ///< to be stored with the next commit
    /// What the row's indexed columns hold, once known, so that a commit writes only those that changed.
    std::optional<PlayerSummary> stored;
    /// Each car's id and part levels as the cars of `stored` were worked out from, so that a change of a
    /// car's looks alone works out no power again.
    std::vector<std::pair<UniqueId, std::vector<std::pair<CarPartIdentifier, int>>>> summarizedParts;
    /// What the store holds of the record, so that a commit writes only the fields that changed.
    StoredFields fields;
};

}  // namespace velkor
