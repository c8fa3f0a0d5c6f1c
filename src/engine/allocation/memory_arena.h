#pragma once

#include <cstddef>

namespace velkor {

/// Memory of its own for what one part of a program keeps, such as one of a server's matches: what this
/// thread allocates under an `ArenaScope` of it lies together, apart from everything else, on pages as large
/// as the system gives. Stepping that part then touches few pages, which other parts' steps in between do not
/// push out of the processor's page tables.
///
/// A block is freed as any other, from any thread, and may outlive the arena: its space, with what still
/// lives in it, goes to the next arena that is made. When every space is taken, or a block is very large, or
/// the allocator is a sanitizer's, the heap serves instead.
class MemoryArena {
public:
    MemoryArena();
    ~MemoryArena();
    MemoryArena(const MemoryArena&) = delete;
    MemoryArena& operator=(const MemoryArena&) = delete;

    /// Whether the block came from this arena's space.
    bool Holds(const void* memory) const;
    /// The bytes of the space's blocks that are still in use, its headers included.
    std::size_t LiveBytes() const;

    /// The heap's hooks, which `operator new` and `operator delete` call: a block of the arena in scope on
    /// this thread, or null when there is none or it cannot give one; and whether a block was an arena's,
    /// which it then frees.
    static void* AllocateInScope(std::size_t bytes);
    static bool FreeIfOwned(void* memory) noexcept;

private:
    friend class ArenaScope;

    int _space = -1;  ///< none when every space was taken
};

/// While it lives, this thread's allocations come from the arena. Scopes nest.
class ArenaScope {
public:
    explicit ArenaScope(const MemoryArena& arena);
    ~ArenaScope();
    ArenaScope(const ArenaScope&) = delete;
    ArenaScope& operator=(const ArenaScope&) = delete;

private:
    int _previous;
};

}  // namespace velkor
