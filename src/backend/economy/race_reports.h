#pragma once

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "foundation/unique_id.h"

namespace protos {
class EndMatchRequest;
}

namespace velkor {

class ConfigDatabase;
class IMatchBackend;
struct TourData;

/// What the race servers report of the races that matchmaking made, paid to the stored players with the
/// economy's rules, as the game pays its copy: each race's fee once its racers are in, its results once, and
/// the fee back for a race that no server will ever report.
class RaceReports {
public:
    RaceReports(std::shared_ptr<const ConfigDatabase> catalogue, IMatchBackend& backend);

    /// Takes the tour's fee from each player, once for each race: their oldest race in that tour whose fee is
    /// still due. The report names no match, and the races are kept with the player, so that a restart of the
    /// backend forgets none.
    void ChargeFees(const TourData& tour, std::span<const UniqueId> players);

    /// Pays each racer of the report their result, in the car that they entered the match with. Those that
    /// the race was made with and the report leaves out raced nowhere.
    void PayResults(const protos::EndMatchRequest& report, UniqueId matchId, UniqueId tourId,
                    UniqueId trackId, std::span<const UniqueId> entered);

    /// A race that will never be reported: a fee taken is given back. Gives the players who were still in it.
    std::vector<UniqueId> CallOff(UniqueId matchId, UniqueId tourId, std::span<const UniqueId> players);

private:
    /// Forgets the car that the player entered the match with, and its fee if still due, and gives the car;
    /// none when there is none.
    std::optional<UniqueId> TakeMatchCar(UniqueId playerId, UniqueId matchId);

    std::shared_ptr<const ConfigDatabase> _catalogue;
    IMatchBackend& _backend;
};

}  // namespace velkor
