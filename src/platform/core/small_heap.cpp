#include "platform/core/small_heap.h"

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
// Spans are cut from the region in units of 512 bytes, a class's first one
// small (a launch makes a few blocks of most sizes: first spans of whole
// pages would leave a page touched for each), each next one twice the last,
// up to 64 KiB.
constexpr std::size_t kUnitBytes = 512;
constexpr std::size_t kLargestSpanBytes = std::size_t{4} << 20;
// Address space only (pages come as they are touched); past it every block
// comes from the C library's heap. The table of the units' classes comes
// first in the same mapping.
constexpr std::size_t kRegionBytes = std::size_t{16} << 30;
constexpr std::size_t kUnits = kRegionBytes / kUnitBytes;
constexpr std::size_t kKeptBytes = std::size_t{256} << 10;

constexpr std::size_t classOf(std::size_t size) { return size <= 2 * kGrain ? 1 : (size - 1) / kGrain; }
constexpr std::size_t blockBytes(std::size_t cls) { return (cls + 1) * kGrain; }
constexpr std::size_t firstSpanBytes(std::size_t cls) {
    return (std::max(kUnitBytes, 2 * blockBytes(cls)) + kUnitBytes - 1) / kUnitBytes * kUnitBytes;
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

// One class of one thread.
struct ClassCache {
    FreeBlock* free;
    FreeBlock* last;  // the free list's last block, so the whole list moves to the depot at once
    std::uint32_t count;
    // The count past which the free list goes to the depot: 256 KiB of
    // blocks at first, and twice what the thread last drew from the depot,
    // so that a thread freeing and making again near the mark does not
    // send its list back and forth.
    std::uint32_t keep;
    std::uint32_t spanBytes;  // the size of the class's next span; 0 before its first
    char* next;               // the span being cut: its next block and its end
    char* end;
};

// 12 KiB, taken from the region as a thread first makes or frees a block
// (a thread-local of that size would be zeroed for every thread started,
// blocks or not), and kept for the next thread when its thread ends.
struct ThreadCache {
    ClassCache classes[kKinds][kClasses];
    ThreadCache* nextSpare;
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
    List free[kKinds][kClasses];
    Leftover* leftovers[kKinds][kClasses] = {};
    ThreadCache* spareCaches = nullptr;
};

constinit Depot g_depot;
static_assert(std::is_trivially_destructible_v<Depot>, "a thread may free blocks after static destructors");
// Read without the lock: a thread takes the blocks others have freed before
// it cuts a new one, and a leftover span before it claims a new span.
constinit std::atomic<bool> g_depotHasBlocks[kKinds][kClasses] = {};
constinit std::atomic<bool> g_depotHasLeftovers[kKinds][kClasses] = {};

// The region's first byte; until it is mapped, an address no pointer of
// the process can be at (the upper half belongs to the kernel), so that
// release() owns nothing.
constinit std::atomic<std::uintptr_t> g_base{std::uintptr_t{1} << 63};
constinit std::atomic<std::size_t> g_claimed{0};
// Each unit's kind and class (kind << 7 | class), written as its span is
// claimed, before any block of it can reach another thread.
constinit unsigned char* g_unitClass = nullptr;

void lockDepot() { g_depot.mutex.lock(); }
void unlockDepot() { g_depot.mutex.unlock(); }

char* region() {
    static char* const base = []() -> char* {
        void* p = ::mmap(nullptr, kUnits + kRegionBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        // A child forked while another thread held the depot would wait on
        // it forever.
        ::pthread_atfork(lockDepot, unlockDepot, unlockDepot);
        g_unitClass = static_cast<unsigned char*>(p);
        char* const blocks = static_cast<char*>(p) + kUnits;
        g_base.store(reinterpret_cast<std::uintptr_t>(blocks), std::memory_order_release);
        return blocks;
    }();
    return base;
}

// `bytes` (a multiple of the unit) of the region, fresh and so all zero;
// null once the region is used up. Its units are marked with `tag`.
char* claim(std::size_t bytes, unsigned char tag) {
    char* const base = region();
    if (base == nullptr) return nullptr;
    const std::size_t at = g_claimed.fetch_add(bytes, std::memory_order_relaxed);
    if (at + bytes > kRegionBytes) return nullptr;
    std::memset(g_unitClass + at / kUnitBytes, tag, bytes / kUnitBytes);
    return base + at;
}

// With the depot locked, after each change to the class's part of it.
void updateFlags(std::size_t kind, std::size_t cls) {
    g_depotHasBlocks[kind][cls].store(g_depot.free[kind][cls].first != nullptr, std::memory_order_relaxed);
    g_depotHasLeftovers[kind][cls].store(g_depot.leftovers[kind][cls] != nullptr, std::memory_order_relaxed);
}

// With the depot locked.
void giveList(ClassCache& c, std::size_t kind, std::size_t cls) {
    if (c.free == nullptr) return;
    List& shared = g_depot.free[kind][cls];
    c.last->next = shared.first;
    if (shared.first == nullptr) shared.last = c.last;
    shared.first = c.free;
    shared.count += c.count;
    c.free = c.last = nullptr;
    c.count = 0;
    updateFlags(kind, cls);
}

// As the thread ends: its blocks, the rest of its spans and its cache go to
// the depot.
void retire() noexcept {
    ThreadCache* const t = t_cache;
    t_retired = true;
    t_cache = nullptr;
    if (t == nullptr) return;
    std::lock_guard lock(g_depot.mutex);
    for (std::size_t kind = 0; kind < kKinds; ++kind)
        for (std::size_t cls = 1; cls < kClasses; ++cls) {
            ClassCache& c = t->classes[kind][cls];
            giveList(c, kind, cls);
            if (c.next != c.end) {
                auto* left = reinterpret_cast<Leftover*>(c.next);
                left->end = c.end;
                left->next = g_depot.leftovers[kind][cls];
                g_depot.leftovers[kind][cls] = left;
                updateFlags(kind, cls);
            }
            c = {};
        }
    t->nextSpare = g_depot.spareCaches;
    g_depot.spareCaches = t;
}

struct Retirement {
    ~Retirement() { retire(); }
};
thread_local Retirement t_retirement;

// The thread's cache, made as it first makes or frees a block; null once
// the thread is ending, or when the region cannot hold one.
[[gnu::noinline]] ThreadCache* startThread() noexcept {
    if (t_retired) return nullptr;
    ThreadCache* cache = nullptr;
    {
        std::lock_guard lock(g_depot.mutex);
        cache = g_depot.spareCaches;
        if (cache != nullptr) g_depot.spareCaches = cache->nextSpare;
    }
    constexpr std::size_t bytes = (sizeof(ThreadCache) + kUnitBytes - 1) / kUnitBytes * kUnitBytes;
    if (cache == nullptr) cache = reinterpret_cast<ThreadCache*>(claim(bytes, 0));  // no block has class 0
    if (cache == nullptr) return nullptr;
    (void)&t_retirement;  // its destructor now runs as the thread ends
    t_cache = cache;
    return cache;
}

// The class's free blocks from the depot, with it locked: the first of
// them, or null when it holds none.
void* takeBlocks(ClassCache& c, std::size_t kind, std::size_t cls) {
    List& shared = g_depot.free[kind][cls];
    FreeBlock* const block = shared.first;
    if (block == nullptr) return nullptr;
    c.free = block->next;
    c.last = block->next == nullptr ? nullptr : shared.last;
    c.count = static_cast<std::uint32_t>(shared.count - 1);
    c.keep = static_cast<std::uint32_t>(std::min<std::size_t>(std::max<std::size_t>(c.keep, 2 * shared.count),
                                                              std::numeric_limits<std::uint32_t>::max()));
    shared = {};
    updateFlags(kind, cls);
    return block;
}

// A leftover span from the depot to cut, with it locked; false when it
// holds none.
bool takeLeftover(ClassCache& c, std::size_t kind, std::size_t cls) {
    Leftover* const left = g_depot.leftovers[kind][cls];
    if (left == nullptr) return false;
    g_depot.leftovers[kind][cls] = left->next;
    c.end = left->end;
    c.next = reinterpret_cast<char*>(left);
    updateFlags(kind, cls);
    return true;
}

void* cut(ClassCache& c, std::size_t cls) {
    void* block = c.next;
    c.next += blockBytes(cls);
    return block;
}

// The class's own list is empty, and its span is used up or the depot
// holds freed blocks of the class.
[[gnu::noinline]] void* refill(ClassCache& c, std::size_t kind, std::size_t cls) {
    if (c.keep == 0) c.keep = static_cast<std::uint32_t>(kKeptBytes / blockBytes(cls));
    if (g_depotHasBlocks[kind][cls].load(std::memory_order_relaxed)) {
        std::lock_guard lock(g_depot.mutex);
        if (void* block = takeBlocks(c, kind, cls)) return block;
    }
    if (c.next != c.end) return cut(c, cls);
    if (g_depotHasLeftovers[kind][cls].load(std::memory_order_relaxed)) {
        std::lock_guard lock(g_depot.mutex);
        if (takeLeftover(c, kind, cls)) return cut(c, cls);
    }
    if (c.spanBytes == 0) c.spanBytes = static_cast<std::uint32_t>(firstSpanBytes(cls));
    const std::size_t bytes = c.spanBytes;
    char* const span = claim(bytes, static_cast<unsigned char>(kind << 7 | cls));
    if (span == nullptr) return nullptr;
    c.spanBytes = static_cast<std::uint32_t>(std::min(2 * bytes, kLargestSpanBytes));
    c.next = span;
    c.end = span + bytes / blockBytes(cls) * blockBytes(cls);
    return cut(c, cls);
}

// The thread's free list of the class has passed its mark, or this is the
// first block of the class the thread frees.
[[gnu::noinline]] void giveBack(ClassCache& c, std::size_t kind, std::size_t cls) noexcept {
    if (c.keep == 0) {
        c.keep = static_cast<std::uint32_t>(kKeptBytes / blockBytes(cls));
        return;
    }
    std::lock_guard lock(g_depot.mutex);
    giveList(c, kind, cls);
}

// A block freed by a thread with no cache: one that is ending gives it to
// the depot at once.
[[gnu::noinline]] void releaseWithoutCache(FreeBlock* block, std::size_t kind, std::size_t cls) noexcept {
    if (ThreadCache* t = startThread()) {
        ClassCache& c = t->classes[kind][cls];
        block->next = nullptr;
        c.free = c.last = block;
        c.count = 1;
        c.keep = static_cast<std::uint32_t>(kKeptBytes / blockBytes(cls));
        return;
    }
    std::lock_guard lock(g_depot.mutex);
    ClassCache one{};
    block->next = nullptr;
    one.free = one.last = block;
    one.count = 1;
    giveList(one, kind, cls);
}

}  // namespace

void* allocate(Kind kind, std::size_t size) noexcept {
    if (size > kLargest) return nullptr;
    ThreadCache* t = t_cache;
    if (t == nullptr) [[unlikely]] {
        t = startThread();
        if (t == nullptr) return nullptr;
    }
    const std::size_t k = static_cast<std::size_t>(kind);
    const std::size_t cls = classOf(size);
    ClassCache& c = t->classes[k][cls];
    if (FreeBlock* block = c.free) {
        c.free = block->next;
        --c.count;
        return block;
    }
    if (c.next != c.end && !g_depotHasBlocks[k][cls].load(std::memory_order_relaxed)) return cut(c, cls);
    return refill(c, k, cls);
}

bool release(void* block) noexcept {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block) - g_base.load(std::memory_order_relaxed);
    if (offset >= kRegionBytes) return false;
    const unsigned tag = g_unitClass[offset / kUnitBytes];
    const std::size_t kind = tag >> 7, cls = tag & 127u;
    auto* freed = static_cast<FreeBlock*>(block);
    ThreadCache* const t = t_cache;
    if (t == nullptr) [[unlikely]] {
        releaseWithoutCache(freed, kind, cls);
        return true;
    }
    ClassCache& c = t->classes[kind][cls];
    freed->next = c.free;
    if (c.free == nullptr) c.last = freed;
    c.free = freed;
    if (++c.count > c.keep) giveBack(c, kind, cls);
    return true;
}

std::size_t claimedBytes() noexcept { return std::min(g_claimed.load(std::memory_order_relaxed), kRegionBytes); }

}  // namespace frost::small_heap
