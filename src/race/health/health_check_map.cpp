/*
 * Runs both checks on the body that ToReset picks and, if either fails, moves that body to the
 * current point of its own centre line. Checkers are kept per client id and must be added before
 * the first SolveHealth for a body.
 */
#include "race/health/health_check_map.h"

#include <algorithm>

#include "car/car.h"
#include "engine/core/log.h"
#include "track/race_line_tracker.h"

namespace velkor {

void LoggerHealthReporter::Report(std::string_view logId, ClientId clientId, UniqueId matchId,
                                  UniqueId tourId) {
    Log::Info("[HealthCheck] {} put car {} back (match {}, tour {})", logId, clientId, matchId.ToString(),
              tourId.ToString());
}

void HealthCheckMap::SolveHealth(ClientId clientId, UniqueId matchId, UniqueId tourId, ICar& car) {
    ICar* target = ToReset(car);
    if (!target) return;

    Checkers* checkers = FindCheckers(clientId);
    if (!checkers) throw std::out_of_range(fmt::format("Car {} has no health checks", clientId));
    // Each checker by its own type, so that it is called directly.
    bool healthy = true;
    // A failed checker is reset at once, as it would otherwise fail in every later step. Both run
    // each time, so one step can report twice but moves the car once.
    const auto check = [&](auto& checker) {
        if (checker.Healthy(*target)) return;
        healthy = false;
        checker.Reset();
        _reporter->Report(checker.LogId(), clientId, matchId, tourId);
    };
    check(checkers->floor);
    check(checkers->falling);
    if (healthy) return;

    const TrackPoint onLine = target->CenterTrack().CurrentPoint();
    const Quaternion rotation = Quaternion::LookRotation(onLine.direction);
    target->Reset(onLine.point, rotation);
    // The follower is moved too, so that it does not stay behind at the old place.
    if (ICar* follower = target->Follower()) follower->Reset(onLine.point, rotation);
}

void HealthCheckMap::AddCar(ClientId clientId) {
    if (Checkers* checkers = FindCheckers(clientId)) {
        *checkers = {.clientId = clientId};
    } else {
        _checkers.push_back({.clientId = clientId});
    }
}

// The pointer is valid only until AddCar next grows the vector.
HealthCheckMap::Checkers* HealthCheckMap::FindCheckers(ClientId clientId) {
    const auto found = std::ranges::find(_checkers, clientId, &Checkers::clientId);
    return found == _checkers.end() ? nullptr : &*found;
}

// A car without a follower gives null, which skips its checks.
ICar* FollowerHealthCheckMap::ToReset(ICar& car) const {
    return car.Follower();
}

}  // namespace velkor
