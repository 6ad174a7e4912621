#include "platform/base/small_heap.h"

#include <pthread.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <type_traits>

namespace frost::small_heap {
namespace {

constexpr std::size_t kGrain = 8;
// Class c holds blocks of (c + 1) * 8 bytes. Class 0 is not used: what is
// left of a span keeps two pointers in its first block, so the smallest
// block is 16 bytes, as the C library's is.
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kKinds = 2;
// A kind's class is a slot, kind * kClasses + class: the index of its
// lists, and the tag its spans' units carry.
constexpr std::size_t kSlots = kKinds * kClasses;
// Spans are cut from the region in units of 512 bytes, a class's first one
// small (a launch makes a few blocks of most sizes: first spans of whole
// pages would leave a page touched for each). A component's next span is
// twice the last, up to 4 MiB, so that a scene of a million scripts streams
// through long runs of them; a general block's stay at 1 KiB (or two
// blocks): nothing walks them in order, and the frontiers of a launch's
// hundred sizes then share pages instead of leaving a page partly touched
// for each.
constexpr std::size_t kUnitBytes = 512;
constexpr std::size_t kLargestSpanBytes = std::size_t{4} << 20;
constexpr std::size_t kLargestGeneralSpanBytes = std::size_t{1} << 10;
// Address space only (pages come as they are touched); past it every block
// comes from the C library's heap. The table of the units' classes comes
// first in the same mapping.
constexpr std::size_t kRegionBytes = std::size_t{16} << 30;
constexpr std::size_t kUnits = kRegionBytes / kUnitBytes;
// A page fault costs a few microseconds, more in a virtual machine: a level's
// load touches some 200 pages of blocks, a launch that loads nothing 40.
// Past the region's first 256 KiB its pages are asked to come 2 MiB at a
// time where the system gives such pages: one fault (and the zeroing of a
// page that size, about what 40 small faults cost) instead of 500 for the
// blocks beyond, so the small launch keeps its few small pages.
constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
constexpr std::size_t kSmallPagesBytes = std::size_t{256} << 10;
constexpr std::size_t kKeptBytes = std::size_t{256} << 10;

constexpr std::size_t slotOf(Kind kind, std::size_t size) {
    return static_cast<std::size_t>(kind) * kClasses + (size <= 2 * kGrain ? 1 : (size - 1) / kGrain);
}
constexpr std::size_t blockBytes(std::size_t slot) { return (slot % kClasses + 1) * kGrain; }
constexpr std::size_t firstSpanBytes(std::size_t slot) {
    return (std::max(kUnitBytes, 2 * blockBytes(slot)) + kUnitBytes - 1) / kUnitBytes * kUnitBytes;
}
constexpr std::size_t largestSpanBytes(std::size_t slot) {
    return slot < kClasses ? std::max(kLargestGeneralSpanBytes, firstSpanBytes(slot)) : kLargestSpanBytes;
}

struct FreeBlock {
    FreeBlock* next;
};

// What is left of a span a leaving thread was cutting, kept in the span's
// first free bytes until another thread takes it up.
struct Leftover {
    char* end;
    Leftover* next;
};

// One slot of one thread: what making and freeing a block touch, 32 bytes.
struct SlotCache {
    FreeBlock* free;
    FreeBlock* last;     // the free list's last block, so the whole list moves to the depot at once
    char* next;          // the span being cut: its next block,
    std::uint32_t left;  // and the bytes left to cut
    // The blocks the free list takes before it goes to the depot: its mark
    // less the blocks it holds.
    std::uint32_t room;
};
static_assert(sizeof(SlotCache) == 32);

// What only the slow ways touch.
struct SlotRest {
    // The free list's mark: 256 KiB of blocks at first, and twice what the
    // thread last drew from the depot, so that a thread freeing and making
    // again near the mark does not send its list back and forth.
    std::uint32_t keep;
    std::uint32_t spanBytes;  // the size of the slot's next span; 0 before its first
};

// 10 KiB, taken from the region as a thread first makes or frees a block
// (a thread-local of that size would be zeroed for every thread started,
// blocks or not), and kept for the next thread when its thread ends. Only
// the slots a thread uses are touched, so one that frees a block and ends
// costs a page.
struct ThreadCache {
    ThreadCache* nextSpare;
    std::uint64_t used[kSlots / 64];  // the slots the thread has made or freed a block of
    SlotCache slots[kSlots];
    SlotRest rest[kSlots];

    void use(std::size_t slot) { used[slot / 64] |= std::uint64_t{1} << (slot % 64); }
};

constinit thread_local ThreadCache* t_cache = nullptr;
constinit thread_local bool t_retired = false;  // the thread is ending: what it frees goes to the depot

struct List {
    FreeBlock* first = nullptr;
    FreeBlock* last = nullptr;
    std::size_t count = 0;
};

struct Depot {
    std::mutex mutex;
    List free[kSlots];
    Leftover* leftovers[kSlots] = {};
    ThreadCache* spareCaches = nullptr;
};

constinit Depot g_depot;
static_assert(std::is_trivially_destructible_v<Depot>, "a thread may free blocks after static destructors");
// Read without the lock: a thread takes the blocks others have freed before
// it cuts a new one, and a leftover span before it claims a new span.
constinit std::atomic<bool> g_depotHasBlocks[kSlots] = {};
constinit std::atomic<bool> g_depotHasLeftovers[kSlots] = {};

// The region's first byte; until it is mapped, an address no pointer of
// the process can be at (the upper half belongs to the kernel), so that
// release() owns nothing.
constinit std::atomic<std::uintptr_t> g_base{std::uintptr_t{1} << 63};
constinit std::atomic<std::size_t> g_claimed{0};

// Each unit's slot, in the table the region's blocks follow; written as its
// span is claimed, before any block of it can reach another thread.
unsigned char* unitSlots(std::uintptr_t base) { return reinterpret_cast<unsigned char*>(base - kUnits); }

void lockDepot() { g_depot.mutex.lock(); }
void unlockDepot() { g_depot.mutex.unlock(); }
// A child forked while another thread held the depot would wait on it
// forever. Registered as the program starts, before any thread can fork.
[[gnu::constructor]] void takeTheDepotAcrossForks() { ::pthread_atfork(lockDepot, unlockDepot, unlockDepot); }

void retire(void* cache) noexcept;

// The region and the key that gives a thread's cache back as it ends
// (below, `retire`): made once, with the depot locked, so that a fork
// finds them made or not begun (a guard of a static made by another thread
// would stay taken in the child).
struct Setup {
    char* blocks = nullptr;  // null when the region could not be had
    pthread_key_t retirement{};
    bool retires = false;  // whether the key was made: without it, threads take no cache
};
constinit Setup g_setup;
constinit std::atomic<bool> g_setUp{false};

const Setup& setUp() {
    if (g_setUp.load(std::memory_order_acquire)) return g_setup;
    std::lock_guard lock(g_depot.mutex);
    if (!g_setUp.load(std::memory_order_relaxed)) {
        void* p = ::mmap(nullptr, kUnits + kRegionBytes + kHugePageBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p != MAP_FAILED) {
            const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(p) + kUnits + kSmallPagesBytes;
            const std::uintptr_t huge = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
            g_setup.blocks = reinterpret_cast<char*>(huge - kSmallPagesBytes);
            ::madvise(reinterpret_cast<void*>(huge), kRegionBytes - kSmallPagesBytes, MADV_HUGEPAGE);
            g_base.store(reinterpret_cast<std::uintptr_t>(g_setup.blocks), std::memory_order_release);
        }
        // A key, not a thread-local with a destructor: registering one of
        // those takes a block of the C library's heap, and with it a heap
        // of its own for every new thread. Its destructor runs after the
        // thread's C++ thread-locals have freed what they held.
        g_setup.retires = ::pthread_key_create(&g_setup.retirement, retire) == 0;
        g_setUp.store(true, std::memory_order_release);
    }
    return g_setup;
}

// `bytes` (a multiple of the unit) of the region, fresh and so all zero;
// null once the region is used up. Its units are marked with `slot`.
char* claim(std::size_t bytes, std::size_t slot) {
    char* const base = setUp().blocks;
    if (base == nullptr) return nullptr;
    const std::size_t at = g_claimed.fetch_add(bytes, std::memory_order_relaxed);
    if (at + bytes > kRegionBytes) return nullptr;
    std::memset(unitSlots(reinterpret_cast<std::uintptr_t>(base)) + at / kUnitBytes, static_cast<int>(slot),
                bytes / kUnitBytes);
    return base + at;
}

// With the depot locked, after each change to the slot's part of it.
void updateFlags(std::size_t slot) {
    g_depotHasBlocks[slot].store(g_depot.free[slot].first != nullptr, std::memory_order_relaxed);
    g_depotHasLeftovers[slot].store(g_depot.leftovers[slot] != nullptr, std::memory_order_relaxed);
}

// The free list of `count` blocks to the depot, with it locked.
void giveList(SlotCache& c, std::size_t count, std::size_t slot) {
    if (c.free == nullptr) return;
    List& shared = g_depot.free[slot];
    c.last->next = shared.first;
    if (shared.first == nullptr) shared.last = c.last;
    shared.first = c.free;
    shared.count += count;
    c.free = c.last = nullptr;
    updateFlags(slot);
}

// As the thread ends: its blocks, the rest of its spans and its cache go to
// the depot.
void retire(void* cache) noexcept {
    auto* const t = static_cast<ThreadCache*>(cache);
    t_retired = true;
    t_cache = nullptr;
    std::lock_guard lock(g_depot.mutex);
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
        if ((t->used[slot / 64] >> (slot % 64) & 1) == 0) continue;
        SlotCache& c = t->slots[slot];
        giveList(c, t->rest[slot].keep - c.room, slot);
        if (c.left != 0) {
            auto* left = reinterpret_cast<Leftover*>(c.next);
            left->end = c.next + c.left;
            left->next = g_depot.leftovers[slot];
            g_depot.leftovers[slot] = left;
            updateFlags(slot);
        }
        c = {};
        t->rest[slot] = {};
    }
    std::fill(std::begin(t->used), std::end(t->used), 0);
    t->nextSpare = g_depot.spareCaches;
    g_depot.spareCaches = t;
}

// The thread's cache, made as it first makes or frees a block; null once
// the thread is ending, or when the region cannot hold one.
ThreadCache* startThread() noexcept {
    if (t_retired) return nullptr;
    const Setup& setup = setUp();
    if (!setup.retires) return nullptr;
    ThreadCache* cache = nullptr;
    {
        std::lock_guard lock(g_depot.mutex);
        cache = g_depot.spareCaches;
        if (cache != nullptr) g_depot.spareCaches = cache->nextSpare;
    }
    constexpr std::size_t bytes = (sizeof(ThreadCache) + kUnitBytes - 1) / kUnitBytes * kUnitBytes;
    if (cache == nullptr) cache = reinterpret_cast<ThreadCache*>(claim(bytes, 0));  // no block is of slot 0
    if (cache == nullptr) return nullptr;
    if (::pthread_setspecific(setup.retirement, cache) != 0) {  // it would never be given back
        std::lock_guard lock(g_depot.mutex);
        cache->nextSpare = g_depot.spareCaches;
        g_depot.spareCaches = cache;
        return nullptr;
    }
    t_cache = cache;
    return cache;
}

// The slot's free blocks from the depot, with it locked: the first of them,
// or null when it holds none.
void* takeBlocks(SlotCache& c, SlotRest& r, std::size_t slot) {
    List& shared = g_depot.free[slot];
    FreeBlock* const block = shared.first;
    if (block == nullptr) return nullptr;
    c.free = block->next;
    c.last = block->next == nullptr ? nullptr : shared.last;
    r.keep = static_cast<std::uint32_t>(std::min<std::size_t>(std::max<std::size_t>(r.keep, 2 * shared.count),
                                                              std::numeric_limits<std::uint32_t>::max()));
    c.room = static_cast<std::uint32_t>(r.keep - (shared.count - 1));
    shared = {};
    updateFlags(slot);
    return block;
}

// A leftover span from the depot to cut, with it locked; false when it
// holds none.
bool takeLeftover(SlotCache& c, std::size_t slot) {
    Leftover* const left = g_depot.leftovers[slot];
    if (left == nullptr) return false;
    g_depot.leftovers[slot] = left->next;
    c.next = reinterpret_cast<char*>(left);
    c.left = static_cast<std::uint32_t>(left->end - c.next);
    updateFlags(slot);
    return true;
}

void* cut(SlotCache& c, std::size_t slot) {
    void* block = c.next;
    c.next += blockBytes(slot);
    c.left -= static_cast<std::uint32_t>(blockBytes(slot));
    return block;
}

// As the thread first makes or frees a block of the slot: its mark.
void firstUse(ThreadCache& t, std::size_t slot) {
    SlotRest& r = t.rest[slot];
    if (r.keep != 0) return;
    t.use(slot);
    r.keep = static_cast<std::uint32_t>(kKeptBytes / blockBytes(slot));
    t.slots[slot].room = r.keep;
}

// The slot's own list is empty, and its span is used up or the depot holds
// freed blocks of the slot; or the thread has no cache yet (a new one has
// no blocks).
[[gnu::noinline]] void* refill(Kind kind, std::size_t size) noexcept {
    ThreadCache* t = t_cache;
    if (t == nullptr && (t = startThread()) == nullptr) return nullptr;
    const std::size_t slot = slotOf(kind, size);
    SlotCache& c = t->slots[slot];
    SlotRest& r = t->rest[slot];
    firstUse(*t, slot);
    if (g_depotHasBlocks[slot].load(std::memory_order_relaxed)) {
        std::lock_guard lock(g_depot.mutex);
        if (void* block = takeBlocks(c, r, slot)) return block;
    }
    if (c.left != 0) return cut(c, slot);
    if (g_depotHasLeftovers[slot].load(std::memory_order_relaxed)) {
        std::lock_guard lock(g_depot.mutex);
        if (takeLeftover(c, slot)) return cut(c, slot);
    }
    if (r.spanBytes == 0) r.spanBytes = static_cast<std::uint32_t>(firstSpanBytes(slot));
    const std::size_t bytes = r.spanBytes;
    char* const span = claim(bytes, slot);
    if (span == nullptr) return nullptr;
    r.spanBytes = static_cast<std::uint32_t>(std::min(2 * bytes, largestSpanBytes(slot)));
    c.next = span;
    c.left = static_cast<std::uint32_t>(bytes / blockBytes(slot) * blockBytes(slot));
    return cut(c, slot);
}

void push(SlotCache& c, FreeBlock* block) {
    block->next = c.free;
    if (c.free == nullptr) c.last = block;
    c.free = block;
    --c.room;
}

// The thread's free list of the slot is at its mark (it goes to the depot,
// and the block starts a new one), or this is the first block of the slot
// the thread frees, or the thread has no cache.
[[gnu::noinline]] void giveBack(FreeBlock* block, std::size_t slot) noexcept {
    ThreadCache* t = t_cache;
    if (t == nullptr && (t = startThread()) == nullptr) {
        // The thread is ending, or can have no cache: the block goes to the
        // depot at once.
        std::lock_guard lock(g_depot.mutex);
        block->next = nullptr;
        SlotCache one{};
        one.free = one.last = block;
        giveList(one, 1, slot);
        return;
    }
    SlotCache& c = t->slots[slot];
    SlotRest& r = t->rest[slot];
    firstUse(*t, slot);
    if (c.room == 0) {
        std::lock_guard lock(g_depot.mutex);
        giveList(c, r.keep, slot);
        c.room = r.keep;
    }
    push(c, block);
}

}  // namespace

void* allocate(Kind kind, std::size_t size) noexcept {
    if (size > kLargest) return nullptr;
    ThreadCache* const t = t_cache;
    if (t != nullptr) [[likely]] {
        const std::size_t slot = slotOf(kind, size);
        SlotCache& c = t->slots[slot];
        if (FreeBlock* block = c.free) {
            c.free = block->next;
            ++c.room;
            return block;
        }
        if (c.left != 0 && !g_depotHasBlocks[slot].load(std::memory_order_relaxed)) return cut(c, slot);
    }
    return refill(kind, size);
}

bool release(void* block) noexcept {
    const std::uintptr_t base = g_base.load(std::memory_order_relaxed);
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block) - base;
    if (offset >= kRegionBytes) return false;
    const std::size_t slot = unitSlots(base)[offset / kUnitBytes];
    auto* freed = static_cast<FreeBlock*>(block);
    ThreadCache* const t = t_cache;
    if (t != nullptr) [[likely]] {
        SlotCache& c = t->slots[slot];
        if (c.room != 0) {
            push(c, freed);
            return true;
        }
    }
    giveBack(freed, slot);
    return true;
}

std::size_t claimedBytes() noexcept { return std::min(g_claimed.load(std::memory_order_relaxed), kRegionBytes); }

}  // namespace frost::small_heap
