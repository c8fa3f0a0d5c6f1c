#pragma once

#include <optional>
#include <span>
#include <vector>

#include "data/economy/rewards.h"
#include "engine/core/date_time.h"
#include "foundation/unique_id.h"
#include "metagame/economy/action_outcome.h"
#include "metagame/economy/player_ledger.h"

namespace velkor {

class CarItem;
class ConfigDatabase;
struct BuiltTrack;
struct RaceOutcome;
struct TourData;

using ClientId = std::int16_t;

/// One racer's part of a finished versus race, as the race server or the player's own client saw it.
struct RaceResult {
    UniqueId matchId;
    UniqueId tourId;
    UniqueId trackId;
    UniqueId carId;               ///< the car that raced, which need not be the active one any more
    int position = 0;             ///< 1 is the winner
    std::vector<float> lapTimes;  ///< s, in the order driven
    float maxSpeed = 0.0f;        ///< m/s
    /// When the race ended, by the clock of the race server, which the game and the backend both hear; none
    /// when it is not known. Taken as `EndedAt` holds it.
    std::optional<DateTime> endedAt;
};

/// What a race paid, as the podium shows it.
struct RaceSettlement {
    int trophies = 0;             ///< negative for a loss
    std::optional<Reward> prize;  ///< the position's currency reward, in whichever currency it pays
    std::optional<UniqueId> chestId;
    std::optional<float> bestLap;  ///< s; none without a lap
    int tourChange = 0;            ///< tours gained by the trophies: 1 a promotion, -1 a demotion
    /// What the home screen counts up once it opens, from the balances before the race: the prize and the
    /// trophies, each as it changed the record. Granted already, as everything the race paid is.
    std::vector<Reward> countUp;
};

/// The rules of a versus race's fee and rewards, over the player's record and the catalogue. The client
/// applies them to its copy of the record as the race ends, and the backend to the stored one when the race
/// server reports the result, so both agree.
namespace RaceSettlementRules {

/// The public profile shows this many of the latest races.
inline constexpr size_t RecentMatchLimit = 10;

/// A player races one race at a time; a few more are races whose end nobody will report, as those of a
/// server that died. Each side keeps the fees of this many races under way, the latest, to give back should
/// the backend call one off.
inline constexpr size_t MostRacesUnderWay = 4;

/// The laps of a report that a car can have driven: each a finite time above none, in the order driven. The
/// game and the backend count a race's laps by this alone.
std::vector<float> DrivenLaps(std::span<const float> reported);

/// `racer`'s part of `outcome`, in the match whose ids `match` holds. None when the race was called off, or
/// the racer left it or was never in it. Laps that were not driven are left out (`DrivenLaps`).
std::optional<RaceResult> ResultOf(const RaceOutcome& outcome, ClientId racer, RaceResult match);

/// Whether `result` earns anything at all: only a lap of the racer's own, from one of the race's seats, does.
/// The race server reports one who drove none with the rank where the car stood, and one who left with none.
bool IsPaid(const RaceResult& result, const ConfigDatabase& database);

/// The moment that a racer joins a race by, whenever its car comes: the moment its match was made, which
/// the match's id carries (the backend makes it time-based), so that the game as its car joins and the
/// backend when the race server tells it take the same fuel from a full tank. Now, for an id that carries
/// none.
DateTime JoinedAt(UniqueId matchId);

/// The longest that a race may seem to have run, from the making of its match to its end.
inline constexpr TimeSpan LongestRace = TimeSpan::FromHours(1);

/// When the race ended, as the game and the backend both take it: the race server's stamp, held between the
/// making of its match, which its time-based id carries (`JoinedAt`), and `LongestRace` after, so that a race
/// server whose clock is off moves both sides alike, and no further; the stamp as it is for an id that
/// carries no time, and now for a race whose end is not known.
DateTime EndedAt(const RaceResult& result);

/// Takes the tour's fuel fee from the car as of the moment that the racer joined (`JoinedAt`).
void ChargeRaceFee(PlayerLedger player, UniqueId carId, const TourData& tour, DateTime joined);
/// Gives the fee back to the car, for a race that was never run, as of the same moment: as far as the car's
/// tank lets it, which has refilled meanwhile.
void GiveBackRaceFee(PlayerLedger player, UniqueId carId, const TourData& tour, DateTime joined);

/// Grants all that the race paid at once, on either side: the position's reward and the trophies, of which
/// it returns what the home screen counts up (`countUp`); fills the piggy bank (a full one is
/// bought by the end of its tier's timer from the race's end, `EndedAt`, or reset), and records the
/// statistics and the best lap. The car must be the player's; a position beyond the tour's table of rewards
/// pays none.
RaceSettlement SettleRace(const RaceResult& result, PlayerLedger player);

/// The fastest lap on any track, in whole milliseconds; 0 before the first.
int BestLapMilliseconds(const OrderedMap<UniqueId, float>& bestTimes);

/// Keeps a lap that beats the player's best on its track, and their fastest of all.
void RecordBestLap(ProfileRecord& record, UniqueId trackId, float seconds);

/// m: the least that any car drives in a lap of the track. It keeps between the walls and goes round, so each
/// stretch of the centre line costs it at least that stretch shortened by the bend times the inner wall's
/// offset.
float ShortestLapDistance(const BuiltTrack& track);
/// m/s: more than the car can reach at its levels, with the strongest boost of the catalogue and room for
/// slopes, slipstreams and knocks.
float HighestSpeed(const CarItem& car, const ConfigDatabase& catalogue);

/// The best lap of a time trial, which no server saw: kept as `RecordBestLap` keeps it, for a track of the
/// catalogue and a car that the player owns, and only when the car could have driven it. A lap no better than
/// the best changes nothing.
ActionOutcome RecordTimeTrialLap(PlayerLedger player, UniqueId trackId, UniqueId carId, float seconds);

}  // namespace RaceSettlementRules

}  // namespace velkor
