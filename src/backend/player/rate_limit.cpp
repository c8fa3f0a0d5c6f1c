#include "backend/player/rate_limit.h"

#include <algorithm>

namespace velkor {
namespace {

constexpr double SecondsPerHour = 3600.0;

}  // namespace

double RateLimit::Refilled(const Bucket& bucket, double now) const {
    return std::min(_settings.burst, bucket.left + (now - bucket.since) * _settings.perHour / SecondsPerHour);
}

bool RateLimit::Take(const std::string& key, double now) {
    if (_settings.burst <= 0.0) return true;
    auto found = _buckets.find(key);
    if (found == _buckets.end()) {
        if (_buckets.size() >= _settings.keys) {
            // A full bucket is as good as none.
            std::erase_if(_buckets,
                          [&](const auto& entry) { return Refilled(entry.second, now) >= _settings.burst; });
            if (_buckets.size() >= _settings.keys) return false;
        }
        found = _buckets.emplace(key, Bucket{_settings.burst, now}).first;
    }
    Bucket& bucket = found->second;
    bucket = {Refilled(bucket, now), now};
    if (bucket.left < 1.0) return false;
    bucket.left -= 1.0;
    return true;
}

}  // namespace velkor
