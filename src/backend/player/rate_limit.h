#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace velkor {

/// How often each key (an address, an account) may do something: `burst` times at once, and then `perHour`
/// times an hour, as a bucket that fills again at that rate. It keeps at most `keys` buckets that are not
/// full; while that many keys are busy, one it does not know yet is refused. Times are in seconds on a steady
/// clock.
class RateLimit {
public:
    struct Settings {
        double burst = 0.0;  ///< 0 bounds nothing
        double perHour = 0.0;
        size_t keys = 100'000;
    };

    explicit RateLimit(Settings settings) : _settings(settings) {}

    /// Takes one from the key's bucket; false when it has none left.
    bool Take(const std::string& key, double now);

private:
    struct Bucket {
        double left = 0.0;
        double since = 0.0;  ///< when it held that many
    };

    double Refilled(const Bucket& bucket, double now) const;

    Settings _settings;
    std::map<std::string, Bucket> _buckets;
};

}  // namespace velkor
