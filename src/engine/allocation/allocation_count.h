#pragma once

#include <cstdint>

namespace velkor {

/// How often this thread has called `operator new`; it stays 0 under a sanitizer, whose allocator is its own.
uint64_t AllocationCount();

/// False under the address sanitizer, which keeps `operator new` for itself.
bool AllocationsCounted();

}  // namespace velkor
