/*
 * Measures a simulated line between two worlds: `Measure` sends numbered datagrams from one to the
 * other and notes in which frame each arrives. The test compares those arrivals with the
 * conditions asked for, and with a second run from the same seed.
 */
#include "platform/network/simulated_network.h"

#include <gtest/gtest.h>

#include "engine/core/little_endian.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

struct Arrival {
    int sentAt = 0;  ///< frame
    int frames = 0;

    bool operator==(const Arrival&) const = default;
};

/// Sends one datagram in each of a thousand frames of 10 ms.
std::vector<Arrival> Measure(LineConditions line, std::uint64_t seed) {
    World here, there;
    SimulatedNetwork network(here, seed);
    network.Join(here, "here");
    network.Join(there, "there", line);
    const auto sender = CurrentDatagramNetwork().Listen(0);
    const World::Scope scope(there);
    const auto receiver = CurrentDatagramNetwork().Listen(9);

    std::vector<Arrival> arrivals;
    // The last 100 frames send nothing and give datagrams still under way a second to arrive.
    for (int frame = 0; frame < 1100; ++frame) {
        if (frame < 1000) sender->Send(CurrentDatagramNetwork().Resolve("there", 9), ToLittleEndian(frame));
        while (const auto datagram = receiver->Receive()) {
            const int sentAt = FromLittleEndian<int>(datagram->bytes);
            arrivals.push_back({sentAt, frame - sentAt});
        }
        here.Tick(0.01);
    }
    return arrivals;
}

TEST(SimulatedNetwork, DelaysLosesAndReordersAsToldAndRepeatsFromItsSeed) {
    const LineConditions line{.latency = 0.1, .jitter = 0.03, .loss = 0.2f};
    const auto arrivals = Measure(line, 1);
    EXPECT_NEAR(arrivals.size(), 800, 40);
    // The delay lies between 70 and 130 ms, but the receiver looks once in 10 ms, so it rounds up:
    // 71 ms shows as 8 frames and 129 ms as 13.
    EXPECT_EQ(std::ranges::min(arrivals, {}, &Arrival::frames).frames, 8);
    EXPECT_EQ(std::ranges::max(arrivals, {}, &Arrival::frames).frames, 13);
    EXPECT_FALSE(std::ranges::is_sorted(arrivals, {}, &Arrival::sentAt));
    EXPECT_TRUE(arrivals == Measure(line, 1));
    EXPECT_FALSE(arrivals == Measure(line, 2));

    EXPECT_FALSE(std::ranges::is_sorted(Measure({.reordering = 0.1f}, 1), {}, &Arrival::sentAt));
    // Half of the 1000 datagrams arrive twice, which makes about 1500.
    EXPECT_NEAR(Measure({.duplication = 0.5f}, 1).size(), 1500, 60);
}

}  // namespace
}  // namespace velkor
