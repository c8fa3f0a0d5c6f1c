#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/thread_clock.h"

/// What the benchmarks measure with.
namespace velkor::bench {

/// Prints one "figure value unit" line.
void Report(std::string_view figure, double value, std::string_view unit);

double WallSeconds();

double ProcessCpuSeconds();

/// How often this thread has called `operator new`.
uint64_t AllocationCount();

double ResidentMegabytes();
/// What the allocator has handed out and not had back: unlike the resident size, no free space it keeps.
double HeapMegabytes();

}  // namespace velkor::bench
