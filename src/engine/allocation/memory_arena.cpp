#include "engine/allocation/memory_arena.h"

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <utility>

#include <sys/mman.h>

namespace velkor {
namespace {

constexpr int Spaces = 64;
/// The address range that every space takes its memory from, and that tells an arena's block from the heap's.
constexpr std::size_t RangeBytes = std::size_t{16} << 30;
/// What the range is made readable by: a large page, which holds the memory of several arenas.
constexpr std::size_t Page = std::size_t{2} << 20;
/// What a space grows by, from the range's next free part. A match keeps a few of them.
constexpr std::size_t Chunk = std::size_t{64} << 10;
/// Before each block, which keeps its class and its space, and keeps the caller's part aligned as the heap's
/// would be.
constexpr std::size_t Header = alignof(std::max_align_t);
/// Larger blocks come from the heap: they are seldom kept.
constexpr std::size_t LargestBlock = std::size_t{1} << 20;

/// Blocks come in sizes of 16 bytes up to 128, and of four steps to each power of two above.
constexpr int ClassOf(std::size_t bytes) {
    if (bytes <= 128) return static_cast<int>((bytes + 15) / 16) - 1;
    const int exponent = std::bit_width(bytes - 1) - 1;
    const std::size_t step = std::size_t{1} << (exponent - 2);
    const std::size_t steps = (bytes - (std::size_t{1} << exponent) + step - 1) / step;
    return 8 + (exponent - 7) * 4 + static_cast<int>(steps) - 1;
}

constexpr std::size_t SizeOfClass(int sizeClass) {
    if (sizeClass < 8) return 16 * static_cast<std::size_t>(sizeClass + 1);
    const int exponent = 7 + (sizeClass - 8) / 4;
    return (std::size_t{1} << exponent) +
           static_cast<std::size_t>((sizeClass - 8) % 4 + 1) * (std::size_t{1} << (exponent - 2));
}

constexpr int Classes = ClassOf(LargestBlock) + 1;
static_assert(SizeOfClass(ClassOf(LargestBlock)) == LargestBlock && SizeOfClass(ClassOf(129)) == 160 &&
              SizeOfClass(ClassOf(257)) == 320);

struct FreeBlock {
    FreeBlock* next;
};

struct BlockHeader {
    int sizeClass;
    int space;
};
static_assert(sizeof(BlockHeader) <= Header);

/// What an arena allocates from. It lives as long as the program, since blocks may outlive the arena.
struct Space {
    std::mutex lock;
    char* top = nullptr;  ///< the first byte of its last chunk that no block has had
    char* end = nullptr;  ///< of that chunk
    std::array<FreeBlock*, Classes> free{};
    std::size_t live = 0;
    bool taken = false;  ///< under `takenLock`
};

// Constant-initialised, so that `operator new` may come here before any constructor runs.
std::array<Space, Spaces> spaces;
std::mutex rangeLock;
std::mutex takenLock;  ///< over which spaces are taken
std::atomic<char*> range{nullptr};
char* rangeTop = nullptr;        ///< the first byte that no space has had
char* rangeCommitted = nullptr;  ///< the end of what may be written
thread_local int inScope = -1;

/// The range, made once, readable only where spaces have grown into it.
char* Reserve() {
    if (char* base = range.load(std::memory_order_acquire)) return base;
    void* reserved =
        mmap(nullptr, RangeBytes + Page, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reserved == MAP_FAILED) return nullptr;
    // Aligned to a large page, as each of its pages can then be one.
    const auto address = reinterpret_cast<std::uintptr_t>(reserved);
    char* base = reinterpret_cast<char*>((address + Page - 1) & ~(Page - 1));
    rangeTop = rangeCommitted = base;
    range.store(base, std::memory_order_release);
    return base;
}

bool InRange(const void* memory) {
    const char* base = range.load(std::memory_order_acquire);
    const auto* address = static_cast<const char*>(memory);
    return base && address >= base && address < base + RangeBytes;
}

/// Gives the space a new chunk that holds at least `bytes`. False when the range is spent or the system
/// refuses.
bool Grow(Space& space, std::size_t bytes) {
    const std::size_t size = (bytes + Chunk - 1) & ~(Chunk - 1);
    const std::scoped_lock lock(rangeLock);
    if (rangeTop + size > rangeCommitted) {
        const std::size_t wanted = static_cast<std::size_t>(rangeTop + size - rangeCommitted);
        const std::size_t grown = (wanted + Page - 1) & ~(Page - 1);
        if (rangeCommitted + grown > range.load(std::memory_order_relaxed) + RangeBytes) return false;
        if (mprotect(rangeCommitted, grown, PROT_READ | PROT_WRITE) != 0) return false;
        // Only a wish: without it the range works as well, on small pages.
        madvise(rangeCommitted, grown, MADV_HUGEPAGE);
        rangeCommitted += grown;
    }
    // What is left of the last chunk is too small for this block, and stays unused.
    space.top = rangeTop;
    space.end = rangeTop + size;
    rangeTop += size;
    return true;
}

}  // namespace

MemoryArena::MemoryArena() {
    {
        const std::scoped_lock lock(rangeLock);
        if (!Reserve()) return;
    }
    const std::scoped_lock lock(takenLock);
    // The lowest free space, whose free blocks are the likeliest to be warm.
    for (int index = 0; index < Spaces; ++index) {
        Space& space = spaces[static_cast<size_t>(index)];
        if (space.taken) continue;
        space.taken = true;
        _space = index;
        return;
    }
}

MemoryArena::~MemoryArena() {
    if (_space < 0) return;
    const std::scoped_lock lock(takenLock);
    spaces[static_cast<size_t>(_space)].taken = false;
}

bool MemoryArena::Holds(const void* memory) const {
    return _space >= 0 && InRange(memory) &&
           reinterpret_cast<const BlockHeader*>(static_cast<const char*>(memory) - Header)->space == _space;
}

std::size_t MemoryArena::LiveBytes() const {
    if (_space < 0) return 0;
    Space& space = spaces[static_cast<size_t>(_space)];
    const std::scoped_lock lock(space.lock);
    return space.live;
}

void* MemoryArena::AllocateInScope(std::size_t bytes) {
    const int index = inScope;
    if (index < 0 || bytes > LargestBlock - Header) return nullptr;
    const int sizeClass = ClassOf(std::max<std::size_t>(bytes, 1) + Header);
    const std::size_t size = SizeOfClass(sizeClass);
    Space& space = spaces[static_cast<size_t>(index)];

    const std::scoped_lock lock(space.lock);
    char* block = nullptr;
    if (FreeBlock* freed = space.free[static_cast<size_t>(sizeClass)]) {
        space.free[static_cast<size_t>(sizeClass)] = freed->next;
        block = reinterpret_cast<char*>(freed);
    } else {
        if (space.top + size > space.end && !Grow(space, size)) return nullptr;
        block = space.top;
        space.top += size;
    }
    *reinterpret_cast<BlockHeader*>(block) = {sizeClass, index};
    space.live += size;
    return block + Header;
}

bool MemoryArena::FreeIfOwned(void* memory) noexcept {
    if (!InRange(memory)) return false;
    char* block = static_cast<char*>(memory) - Header;
    const BlockHeader header = *reinterpret_cast<const BlockHeader*>(block);
    Space& space = spaces[static_cast<size_t>(header.space)];

    const std::scoped_lock lock(space.lock);
    auto* freed = reinterpret_cast<FreeBlock*>(block);
    freed->next = space.free[static_cast<size_t>(header.sizeClass)];
    space.free[static_cast<size_t>(header.sizeClass)] = freed;
    space.live -= SizeOfClass(header.sizeClass);
    return true;
}

ArenaScope::ArenaScope(const MemoryArena& arena) : _previous(std::exchange(inScope, arena._space)) {}

ArenaScope::~ArenaScope() {
    inScope = _previous;
}

}  // namespace velkor
