#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace velkor {

/// How many players one address may make: `perHour` at once, and then one every hour / `perHour`, as a bucket
/// that fills again at that rate. It keeps at most `addresses` buckets that are not full; while that many
/// addresses are making players, one it does not know yet makes none. Times are in seconds on a steady clock.
class NewPlayerLimit {
public:
    struct Settings {
        int perHour = 60;  ///< 0 bounds nothing
        size_t addresses = 100'000;
    };

    explicit NewPlayerLimit(Settings settings) : _settings(settings) {}

    /// Takes one player from the address's bucket; false when it has none left.
    bool Take(const std::string& address, double now);

private:
    struct Bucket {
        double players = 0.0;
        double since = 0.0;  ///< when it held that many
    };

    double Refilled(const Bucket& bucket, double now) const;

    Settings _settings;
    std::map<std::string, Bucket> _buckets;
};

}  // namespace velkor
