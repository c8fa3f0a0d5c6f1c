#include "backend/economy/race_reports.h"

#include <algorithm>
#include <cmath>

#include "backend/match_backend.h"
#include "data/config_database.h"
#include "engine/io/json_mapping.h"
#include "metagame/economy/race_settlement.h"
#include "metagame/replies/match_response.h"
#include "protos/charge_match_fee.pb.h"
#include "protos/end_match.pb.h"

namespace velkor {
namespace {

/// The laps as a race server reports them, without those that no car can have driven.
std::vector<float> DrivenLaps(const google::protobuf::RepeatedField<float>& reported) {
    std::vector<float> laps;
    for (const float seconds : reported) {
        if (std::isfinite(seconds) && seconds > 0.0f) laps.push_back(seconds);
    }
    return laps;
}

std::optional<UniqueId> IdIn(const std::string& text) {
    return UniqueId::TryParse(text);
}

/// When the race ended, by the race server's clock, which its racers heard too; the settlement holds it to
/// the time of the race's match, as the game does (`RaceSettlementRules::EndedAt`). None when the report does
/// not say.
std::optional<DateTime> EndOf(const protos::EndMatchRequest& report) {
    // Thousands of years on, a stamp is held anyway; no further, so that it stays a time.
    constexpr std::int64_t Latest = 100'000'000'000'000;
    const std::int64_t milliseconds = std::min(report.endedatutcmilliseconds(), Latest);
    if (milliseconds <= 0) return std::nullopt;
    return DateTime::UnixEpoch + TimeSpan::FromTicks(milliseconds * TimeSpan::TicksPerMillisecond);
}

}  // namespace

RaceReports::RaceReports(std::shared_ptr<const ConfigDatabase> catalogue, IMatchBackend& backend,
                         IRacesUnderWay& races)
    : _catalogue(std::move(catalogue)), _backend(backend), _races(races) {}

void RaceReports::ChargeFee(const protos::ChargeMatchFeeRequest& request, Done done) {
    const std::optional<UniqueId> tourId = IdIn(request.tourid());
    const auto tour = tourId ? _catalogue->Tours().Get(*tourId) : nullptr;
    if (!tour) return done(false);
    const std::optional<UniqueId> matchId = IdIn(request.matchid());
    if (!matchId) return done(false);
    for (const protos::ChargeMatchProfile& racer : request.players()) {
        const std::optional<UniqueId> playerId = IdIn(racer.publicid());
        if (racer.isbot() || !playerId) continue;
        if (const std::optional<UniqueId> carId = ChargeDueFee(*playerId, *matchId, *tour))
            Tell(*playerId, *matchId, tour->id, {*carId, true}, false);
    }
    _backend.AfterCommit(std::move(done));
}

void RaceReports::MatchEnded(const protos::EndMatchRequest& request, Done done) {
    const std::optional<UniqueId> matchId = IdIn(request.matchid());
    const std::optional<UniqueId> trackId = IdIn(request.trackid());
    if (!matchId || !trackId) return done(false);
    const std::optional<IRacesUnderWay::Race> running = _races.FindRace(*matchId);
    const std::optional<UniqueId> reportedTour = IdIn(request.tourid());
    const UniqueId tourId = running ? running->tourId : reportedTour.value_or(UniqueId::Empty);
    if (!_catalogue->Tours().Get(tourId)) return done(false);
    PayResults(request, *matchId, tourId, *trackId,
               running ? std::span<const UniqueId>(running->players) : std::span<const UniqueId>());
    if (running) _races.RaceReported(*matchId);
    _backend.AfterCommit(std::move(done));
}

void RaceReports::Entered(UniqueId matchId, UniqueId tourId, UniqueId playerId, UniqueId carId) {
    _backend.Change(playerId, [&](IMatchBackend::Player player) {
        // The races of a server that died are never reported.
        while (player.matchCars.size() >= RaceSettlementRules::MostRacesUnderWay)
            player.matchCars.erase(player.matchCars.begin());
        while (player.matchFees.size() >= RaceSettlementRules::MostRacesUnderWay)
            player.matchFees.erase(player.matchFees.begin());
        player.matchCars[matchId.ToString()] = carId;
        player.matchFees[matchId.ToString()] = tourId;
    });
}

auto RaceReports::TakeMatchCar(UniqueId playerId, UniqueId matchId, UniqueId tourId)
    -> std::optional<MatchCar> {
    std::optional<MatchCar> taken;
    _backend.Change(playerId, [&](IMatchBackend::Player player) {
        // The car was remembered when the race was made; a race paid already has none any more.
        const bool due = player.matchFees.erase(matchId.ToString()) > 0;
        const auto car = player.matchCars.find(matchId.ToString());
        if (car == player.matchCars.end()) return;
        taken = MatchCar{car->second, !due};
        player.matchCars.erase(car);
    });
    if (taken) Tell(playerId, matchId, tourId, *taken, true);
    return taken;
}

std::optional<UniqueId> RaceReports::ChargeDueFee(UniqueId playerId, UniqueId matchId, const TourData& tour) {
    std::optional<UniqueId> charged;
    _backend.Change(playerId, [&](IMatchBackend::Player player) {
        const auto due = player.matchFees.find(matchId.ToString());
        // Taken already, or a race of another tour than the one it was made in.
        if (due == player.matchFees.end() || due->second != tour.id) return;
        player.matchFees.erase(due);
        if (const UniqueId* car = FindValue(player.matchCars, matchId.ToString())) {
            RaceSettlementRules::ChargeRaceFee(player.profile, *car, tour,
                                               RaceSettlementRules::JoinedAt(matchId));
            charged = *car;
        }
    });
    return charged;
}

void RaceReports::Tell(UniqueId playerId, UniqueId matchId, UniqueId tourId, MatchCar car, bool over) {
    _backend.PushToPlayer(playerId, std::string(RaceFeePushRoute),
                          ToJsonText(RaceFeeResponse{.matchId = matchId,
                                                     .tourId = tourId,
                                                     .carId = car.carId,
                                                     .feeTaken = car.feeTaken,
                                                     .over = over}));
}

void RaceReports::PayResults(const protos::EndMatchRequest& report, UniqueId matchId, UniqueId tourId,
                             UniqueId trackId, std::span<const UniqueId> entered) {
    const TourData& tour = *_catalogue->Tours()[tourId];
    const std::optional<DateTime> endedAt = EndOf(report);
    for (const protos::MatchEndProfile& racer : report.players()) {
        const std::optional<UniqueId> playerId = IdIn(racer.playerid());
        if (!playerId) continue;
        // A racer who came paid the fee as their car joined, as the game paid it; a race that ended before
        // its grid was full was never charged for it.
        if (!racer.isbot()) ChargeDueFee(*playerId, matchId, tour);
        const std::optional<MatchCar> car = TakeMatchCar(*playerId, matchId, tourId);
        // One who never came is reported as the bot that took the seat.
        if (!car || racer.isbot()) continue;
        const RaceResult result{.matchId = matchId,
                                .tourId = tourId,
                                .trackId = trackId,
                                .carId = car->carId,
                                .position = racer.position(),
                                .lapTimes = DrivenLaps(racer.laptimes()),
                                .maxSpeed = racer.maxspeed(),
                                .endedAt = endedAt};
        // A race called off, a racer who left and one who drove no lap are paid nothing, as in the game.
        if (!RaceSettlementRules::IsPaid(result, *_catalogue)) continue;
        _backend.Change(*playerId, [&](IMatchBackend::Player player) {
            if (!FindOwnedCar(player.profile.record, result.carId)) return;
            RaceSettlementRules::SettleRace(result, player.profile);
            _backend.RecordLap(*playerId, result.trackId, result.carId, std::ranges::min(result.lapTimes));
        });
    }
    for (const UniqueId playerId : entered) TakeMatchCar(playerId, matchId, tourId);
}

std::vector<RaceReports::CalledOff> RaceReports::CallOff(UniqueId matchId, UniqueId tourId,
                                                         std::span<const UniqueId> players) {
    const auto tour = _catalogue->Tours().Get(tourId);
    const std::string match = matchId.ToString();
    std::vector<CalledOff> calledOff;
    for (const UniqueId playerId : players) {
        _backend.Change(playerId, [&](IMatchBackend::Player player) {
            // A fee still due was never taken; one that is not was, once.
            const bool due = player.matchFees.erase(match) > 0;
            const auto car = player.matchCars.find(match);
            if (car == player.matchCars.end()) return;
            const bool feeBack = !due && tour;
            if (feeBack)
                RaceSettlementRules::GiveBackRaceFee(player.profile, car->second, *tour,
                                                     RaceSettlementRules::JoinedAt(matchId));
            player.matchCars.erase(car);
            calledOff.push_back({playerId, feeBack});
        });
    }
    return calledOff;
}

}  // namespace velkor
