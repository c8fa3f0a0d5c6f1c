/*
 * Keeps a list of buckets in order of use and a map from each key to its place in that list; both
 * change together. Buckets refill by arithmetic when looked at, so no timer runs.
 */
#include "backend/player/rate_limit.h"

#include <algorithm>
#include <limits>

namespace velkor {
namespace {

constexpr double SecondsPerHour = 3600.0;
/// Buckets looked at for upkeep in each `Take`: more than the one it may add, so that the table shrinks
/// back while keys come and go.
constexpr int UpkeepPerTake = 2;

}  // namespace

double RateLimit::Refilled(const Bucket& bucket, double now) const {
    // At 60 an hour, a bucket left at 2 holds 3 after 60 seconds; the burst caps it.
    return std::min(_settings.burst, bucket.left + (now - bucket.since) * _settings.perHour / SecondsPerHour);
}

void RateLimit::Upkeep(double now) {
    for (int looked = 0; looked < UpkeepPerTake && !_byUse.empty(); ++looked) {
        // The front has waited longest, so a front still filling ends the pass, even if one behind
        // it is full.
        if (Refilled(_byUse.front(), now) < _settings.burst) return;
        _buckets.erase(_byUse.front().key);
        _byUse.pop_front();
    }
}

double RateLimit::Left(const std::string& key, double now) const {
    if (_settings.burst <= 0.0) return std::numeric_limits<double>::infinity();
    const auto found = _buckets.find(key);
    return found == _buckets.end() ? _settings.burst : Refilled(*found->second, now);
}

bool RateLimit::Take(const std::string& key, double now) {
    if (_settings.burst <= 0.0) return true;
    Upkeep(now);
    auto found = _buckets.find(key);
    if (found == _buckets.end()) {
        if (_buckets.size() >= std::max<size_t>(_settings.keys, 1)) {
            // The map entry goes first, while the front still holds its key.
            _buckets.erase(_byUse.front().key);
            _byUse.pop_front();
        }
        _byUse.push_back({key, _settings.burst, now});
        found = _buckets.emplace(key, std::prev(_byUse.end())).first;
    } else {
        // Splicing moves the node without copying it, so the iterator in the map stays valid.
        _byUse.splice(_byUse.end(), _byUse, found->second);
    }
    Bucket& bucket = *found->second;
    // The refill reads the old `since`, so it must come before `since` is moved on.
    bucket.left = Refilled(bucket, now);
    bucket.since = now;
    // A refused take still keeps the fraction refilled so far, so asking often does not delay the
    // next one.
    if (bucket.left < 1.0) return false;
    bucket.left -= 1.0;
    return true;
}

}  // namespace velkor
