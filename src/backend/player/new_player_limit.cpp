#include "backend/player/new_player_limit.h"

#include <algorithm>

namespace velkor {
namespace {

constexpr double SecondsPerHour = 3600.0;

}  // namespace

double NewPlayerLimit::Refilled(const Bucket& bucket, double now) const {
    const double full = _settings.perHour;
    return std::min(full, bucket.players + (now - bucket.since) * full / SecondsPerHour);
}

bool NewPlayerLimit::Take(const std::string& address, double now) {
    if (_settings.perHour <= 0) return true;
    auto found = _buckets.find(address);
    if (found == _buckets.end()) {
        if (_buckets.size() >= _settings.addresses) {
            // A full bucket is as good as none.
            std::erase_if(_buckets, [&](const auto& entry) {
                return Refilled(entry.second, now) >= _settings.perHour;
            });
            if (_buckets.size() >= _settings.addresses) return false;
        }
        found = _buckets.emplace(address, Bucket{static_cast<double>(_settings.perHour), now}).first;
    }
    Bucket& bucket = found->second;
    bucket = {Refilled(bucket, now), now};
    if (bucket.players < 1.0) return false;
    bucket.players -= 1.0;
    return true;
}

}  // namespace velkor
