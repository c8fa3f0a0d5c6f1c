#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "backend/cluster/metagame_cluster.h"
#include "foundation/unique_id.h"

namespace velkor {

class ConfigDatabase;
class IMatchBackend;
struct TourData;

/// The races that matchmaking has given race servers, as far as their reports need them.
class IRacesUnderWay {
public:
    struct Race {
        UniqueId tourId;
        std::vector<UniqueId> players;  ///< those it was made with, bots left out
    };

    virtual ~IRacesUnderWay() = default;

    /// None for a race that is not under way: never made, or over already.
    virtual std::optional<Race> FindRace(UniqueId matchId) const = 0;
    /// Its result has been paid, so it is over.
    virtual void RaceReported(UniqueId matchId) = 0;
};

/// What the race servers report of the races that matchmaking made, paid to the stored players with the
/// economy's rules, as the game pays its copy. A racer pays the race's fee by joining it, as the game charges
/// it when its car joins: the backend hears of it once every racer is in, or, for a race that ended before
/// that, from its report of who came. Each race's results are paid once, and the fee comes back for a race
/// that no server will ever report. What it does of itself to a player's race, taking its fee or settling
/// it, it tells the player's game (`RaceFeePushRoute`), whose copy follows.
class RaceReports final : public IRaceReports {
public:
    static constexpr std::string_view RaceFeePushRoute = "metagame.raceFeePush";

    RaceReports(std::shared_ptr<const ConfigDatabase> catalogue, IMatchBackend& backend,
                IRacesUnderWay& races);

    /// Takes the race's fee from each player it names, once: the fee of the race that the request names, if
    /// it is still due. The races are kept with the player, so that a restart of the backend forgets none. A
    /// request that names no race is refused: which of a player's races it charged could not be told, nor
    /// given back should that race be called off.
    void ChargeFee(const protos::ChargeMatchFeeRequest& request, Done done) override;
    /// Pays each racer of the report their result, in the car that they entered the match with, and takes
    /// the fee of each who came if it is still due. Those that the race was made with and the report leaves
    /// out, or names as the bot that took their seat, raced nowhere.
    void MatchEnded(const protos::EndMatchRequest& request, Done done) override;

    /// Keeps with the player the car they entered the race with, and the race's fee as due.
    void Entered(UniqueId matchId, UniqueId tourId, UniqueId playerId, UniqueId carId);
    /// A player who was still in a race that is called off, and whether their fee came back: one still due
    /// was never taken.
    struct CalledOff {
        UniqueId playerId;
        bool feeBack = false;
    };
    /// A race that will never be reported: a fee taken is given back.
    std::vector<CalledOff> CallOff(UniqueId matchId, UniqueId tourId, std::span<const UniqueId> players);

private:
    /// The car that a player entered a race with, and whether its fee had been taken.
    struct MatchCar {
        UniqueId carId;
        bool feeTaken = false;
    };

    /// The race's fee of a player who came to it, unless it has been taken; `tour` is the race's. The car it
    /// was taken from; none when nothing was taken.
    std::optional<UniqueId> ChargeDueFee(UniqueId playerId, UniqueId matchId, const TourData& tour);
    void PayResults(const protos::EndMatchRequest& report, UniqueId matchId, UniqueId tourId,
                    UniqueId trackId, std::span<const UniqueId> entered);
    /// Forgets the car that the player entered the match with, and its fee if still due, and gives the car;
    /// none when there is none. The race is over: the player's game is told so.
    std::optional<MatchCar> TakeMatchCar(UniqueId playerId, UniqueId matchId, UniqueId tourId);
    /// Tells the player's game, after the next commit, what became of its race's fee.
    void Tell(UniqueId playerId, UniqueId matchId, UniqueId tourId, MatchCar car, bool over);

    std::shared_ptr<const ConfigDatabase> _catalogue;
    IMatchBackend& _backend;
    IRacesUnderWay& _races;
};

}  // namespace velkor
