#include "race/health/health_check_map.h"

#include "car/car.h"
#include "engine/core/find_by_walk.h"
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

    Checkers* checkers = FindValueByWalk(_checkersMap, clientId);
    if (!checkers) throw std::out_of_range(fmt::format("Car {} has no health checks", clientId));
    bool healthy = true;
    for (auto* checker : std::array<ICarHealthChecker*, 2>{&checkers->floor, &checkers->falling}) {
        if (checker->Healthy(*target)) continue;
        healthy = false;
        checker->Reset();
        _reporter->Report(checker->LogId(), clientId, matchId, tourId);
    }
    if (healthy) return;

    const TrackPoint onLine = target->CenterTrack().CurrentPoint();
    const Quaternion rotation = Quaternion::LookRotation(onLine.direction);
    target->Reset(onLine.point, rotation);
    if (ICar* follower = target->Follower()) follower->Reset(onLine.point, rotation);
}

ICar* FollowerHealthCheckMap::ToReset(ICar& car) const {
    return car.Follower();
}

}  // namespace velkor
