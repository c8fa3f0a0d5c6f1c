#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "backend/player/player_record.h"
#include "backend/storage/player_store.h"

namespace velkor {

class ConfigDatabase;
class PrivateProfile;

/// A player that a connection or a race is using. Every user shares the one copy, so that no change is lost
/// when two connections sign in as the same player.
///
/// The record is what is stored. What the game's own profile holds (wallet, cars, trophies, chests and the
/// rest) changes only through `Game()`, with the game's code, and goes back into the record with `Sync`;
/// the rest of the record (tutorial steps, orders, bought offers) is changed in the record itself.
struct LivePlayer {
    LivePlayer(int64_t row, PlayerRecord record);
    ~LivePlayer();

    /// The game's profile of this player, made from the record on first use. Whoever takes it may change it.
    PrivateProfile& Game(std::shared_ptr<const ConfigDatabase> catalogue);
    /// Writes the game's profile back into the record, if it was taken since the last time.
    void Sync();
    /// Forgets the game's profile, after the record has been put back.
    void Forget();

    int64_t row = 0;  ///< in the store
    PlayerRecord record;
    bool changed = false;  ///< to be stored with the next commit
    /// What the row's indexed columns hold, once known, so that a commit writes only those that changed.
    std::optional<PlayerSummary> stored;
    /// What the store holds of the record, so that a commit writes only the fields that changed.
    StoredFields fields;

private:
    std::unique_ptr<PrivateProfile> _game;
    bool _gameTaken = false;
};

}  // namespace velkor
