#pragma once

namespace velkor {

class Random;

/// A model of a bad network: what a line does to each datagram, in either direction. The simulated network
/// carries datagrams by it, and the throttles in front of real links and requests imitate it as far as what
/// lies beneath them lets them.
struct LineConditions {
    double latency = 0.0;      ///< s, one way
    double jitter = 0.0;       ///< s: up to this much more or less than the latency
    float loss = 0.0f;         ///< share that is dropped
    float reordering = 0.0f;   ///< share that is held back, so that later ones overtake
    float duplication = 0.0f;  ///< share that arrives twice
    bool cut = false;          ///< nothing passes

    /// Each draws from `random` what the line does to one datagram.
    bool Drops(Random& random) const;
    bool Duplicates(Random& random) const;
    /// s that it takes, never below 0.
    double Delay(Random& random) const;
};

}  // namespace velkor
