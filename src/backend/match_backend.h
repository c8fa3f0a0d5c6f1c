#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "backend/storage/stored_races.h"
#include "engine/core/date_time.h"
#include "engine/core/ordered_map.h"
#include "foundation/unique_id.h"
#include "metagame/economy/player_ledger.h"

namespace velkor {

/// What matchmaking and the race reports need of the backend's players, on the backend's thread.
class IMatchBackend {
public:
    /// A stored player's profile, for the economy's rules, with the car of each race it is in and the tour of
    /// each whose fee is still due, by match id.
    struct Player {
        PlayerLedger profile;
        OrderedMap<std::string, UniqueId>& matchCars;
        OrderedMap<std::string, UniqueId>& matchFees;
    };

    virtual ~IMatchBackend() = default;

    /// Changes a stored player, to be stored with the next commit; false for an unknown player, whom it
    /// does not call.
    virtual bool Change(UniqueId publicId, const std::function<void(Player)>& change) = 0;
    /// Reads a stored player without changing it; false for an unknown one.
    virtual bool Read(UniqueId publicId, const std::function<void(const Player&)>& read) = 0;
    /// Keeps a player's best lap of a track in a car for the boards, with the next commit.
    virtual void RecordLap(UniqueId publicId, UniqueId trackId, UniqueId carId, float seconds) = 0;
    /// Sent after the next commit.
    virtual void Push(uint64_t session, std::string route, std::string body) = 0;
    /// Sent after the next commit to every session of the player.
    virtual void PushToPlayer(UniqueId publicId, std::string route, std::string body) = 0;
    /// Keeps a race under way with the next commit, or forgets it, so that a restart knows of it.
    virtual void KeepRace(const StoredRace& race) = 0;
    virtual void ForgetRace(UniqueId matchId) = 0;
    /// The races kept when the backend started.
    virtual std::vector<StoredRace> KeptRaces() = 0;
    /// Called after the next commit, with whether it succeeded.
    virtual void AfterCommit(std::function<void(bool committed)> action) = 0;
    virtual DateTime Now() const = 0;
};

}  // namespace velkor
