/*
 * Puts a per-minute setting onto an hourly `RateLimit`, and reports refusals whether a take failed
 * or a check found the share spent.
 */
#include "backend/player/route_limit.h"

namespace velkor {
namespace {

constexpr double MinutesPerHour = 60.0;

}  // namespace

RouteLimit::RouteLimit(Settings settings, std::string warning)
    : _keys({.burst = settings.perMinute > 0.0 ? settings.burst : 0.0,
             .perHour = settings.perMinute * MinutesPerHour}),
      _refusing(std::move(warning)) {}

bool RouteLimit::Take(const std::string& key, double now) {
    if (_keys.Take(key, now)) return true;
    _refusing.Refused(now);
    return false;
}

bool RouteLimit::Spent(const std::string& key, double now) {
    if (_keys.Left(key, now) >= 1.0) return false;
    _refusing.Refused(now);
    return true;
}

}  // namespace velkor
