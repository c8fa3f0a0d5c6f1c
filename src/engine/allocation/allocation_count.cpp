/*
 * Replaces the global operator new and delete to count allocations per thread and to serve them
 * from the arena in scope, with malloc as the fallback.
 */
#include "engine/allocation/allocation_count.h"

#include <cstdlib>
#include <new>

#include "engine/allocation/memory_arena.h"

namespace {

thread_local uint64_t allocations = 0;

}  // namespace

// The sanitizers bring their own allocator, and nothing counted under them means much.
#define VELKOR_COUNTS_ALLOCATIONS !(__has_feature(address_sanitizer) || __has_feature(thread_sanitizer))
#if VELKOR_COUNTS_ALLOCATIONS
void* operator new(size_t size) {
    // Counts calls, not live blocks: delete never lowers it.
    ++allocations;
    if (void* memory = velkor::MemoryArena::AllocateInScope(size)) return memory;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    // Ownership is told by address, so no scope is needed here. Null is outside the arena's range
    // and goes to std::free, which ignores it.
    if (!velkor::MemoryArena::FreeIfOwned(memory)) std::free(memory);
}
void operator delete(void* memory, size_t) noexcept {
    if (!velkor::MemoryArena::FreeIfOwned(memory)) std::free(memory);
}
#endif

namespace velkor {

uint64_t AllocationCount() {
    return allocations;
}

bool AllocationsCounted() {
    return VELKOR_COUNTS_ALLOCATIONS;
}

}  // namespace velkor
