#include <algorithm>
#include <array>

#include "data/config_database.h"
#include "engine/scene/world.h"
#include "programs/bench/benchmarks.h"
#include "programs/bench/measure.h"

namespace velkor::bench {

/// Reading the assets and injecting the built-in configuration, each time into a new world.
void Config() {
    std::array<double, 21> milliseconds{};
    const uint64_t allocationsBefore = AllocationCount();
    for (double& elapsed : milliseconds) {
        World world;
        const World::Scope scope(world);
        const double start = WallSeconds();
        ConfigDatabase::BuiltIn();
        elapsed = (WallSeconds() - start) * 1000.0;
    }
    const auto allocations = static_cast<double>(AllocationCount() - allocationsBefore);

    Report("first_load", milliseconds.front(), "ms");
    std::ranges::sort(milliseconds);
    Report("median_load", milliseconds[milliseconds.size() / 2], "ms");
    Report("allocations_per_load", allocations / milliseconds.size(), "count");
}

}  // namespace velkor::bench
