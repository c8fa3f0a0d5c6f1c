#pragma once

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

namespace velkor {

/// How often each key (an address, an account) may do something: `burst` times at once, and then `perHour`
/// times an hour, as a bucket that fills again at that rate. It keeps at most `keys` buckets, a bucket that
/// has filled up again being as good as none: each `Take` forgets a few of those least recently used that
/// have, so that its upkeep costs a request little however many it keeps. A key it does not know is never
/// refused: with `keys` held, the bucket least recently used is forgotten for it, which only ever gives its
/// owner more. Times are in seconds on a steady clock.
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
    /// What the key's bucket holds now, taking nothing.
    double Left(const std::string& key, double now) const;
    /// The buckets it keeps.
    size_t Size() const { return _buckets.size(); }

private:
    struct Bucket {
        std::string key;
        double left = 0.0;
        double since = 0.0;  ///< when it held that many
    };
    using Use = std::list<Bucket>;

    double Refilled(const Bucket& bucket, double now) const;
    /// Forgets a few of the least recently used buckets that have filled up again.
    void Upkeep(double now);

    Settings _settings;
    Use _byUse;  ///< the least recently used first
    std::unordered_map<std::string, Use::iterator> _buckets;
};

}  // namespace velkor
