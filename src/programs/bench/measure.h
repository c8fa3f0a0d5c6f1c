#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/allocation/allocation_count.h"
#include "engine/core/thread_clock.h"

/// What the benchmarks measure with.
namespace velkor::bench {

/// Prints one "figure value unit" line.
void Report(std::string_view figure, double value, std::string_view unit);

double WallSeconds();

/// The value at that fraction of the sorted values: 0.5 for the median, 1 for the largest; 0 for none.
double Percentile(std::vector<double> values, double fraction);

/// The system's load averages over 1 and 5 minutes, as "load_WHEN_1min" and "load_WHEN_5min": what else the
/// machine ran meanwhile.
void ReportLoad(std::string_view when);

double ProcessCpuSeconds();

double ResidentMegabytes();
/// What the allocator has handed out and not had back: unlike the resident size, no free space it keeps.
double HeapMegabytes();

}  // namespace velkor::bench
