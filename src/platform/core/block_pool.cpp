#include "platform/core/block_pool.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>
#include <thread>

#include "platform/base/address_sanitizer.h"

namespace frost {
namespace {

constexpr std::size_t kUnitBytes = 512;
constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kPageOrder = 3;  // 512 << 3
constexpr std::size_t kLargeSpanBytes = std::size_t{1} << 20;
constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

constexpr std::size_t spanBytes(std::size_t order) { return kUnitBytes << order; }
constexpr std::size_t blockBytes(std::size_t size) { return size <= 8 ? 8 : (size + 7) & ~std::size_t{7}; }
constexpr std::size_t alignUp(std::size_t n, std::size_t to) { return (n + to - 1) / to * to; }

}  // namespace

struct BlockPool::FreeBlock {
    FreeBlock* next;
};

// A span's state lives beside the range, not in its pages, so that blocks
// lie edge to edge and a span given back keeps what describes it.
struct BlockPool::Span {
    FreeBlock* free = nullptr;
    std::uint32_t firstUnit = 0;
    std::uint32_t cut = 0;  // bytes of blocks cut so far
    std::uint32_t end = 0;  // bytes of the whole blocks it holds
    std::uint32_t live = 0;
    std::uint32_t prev = kNone, after = kNone;  // in its size's list with room, or in a list of empty spans
    std::uint16_t block = 0;                    // its blocks' bytes; 0 while empty
    std::uint8_t order = 0;
    bool listed = false;  // in its size's list of spans with room
};

struct BlockPool::Guard {
    explicit Guard(SpinLock& lock) : lock_(lock) { lock_.lock(); }
    ~Guard() { lock_.unlock(); }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    SpinLock& lock_;
};

// Whoever holds the lock keeps it for a few dozen instructions, or for one
// call of the system as spans are given back: spin a little, then let the
// holder run.
void BlockPool::SpinLock::lock() noexcept {
    while (taken_.exchange(true, std::memory_order_acquire)) {
        for (int spins = 0; taken_.load(std::memory_order_relaxed); ++spins) {
            if (spins < 64) {
#if defined(__x86_64__) || defined(__i386__)
                __builtin_ia32_pause();
#endif
            } else {
                std::this_thread::yield();
            }
        }
    }
}

BlockPool::~BlockPool() {
    if (mapping_ == nullptr) return;
    for (const Area area : {Area::small, Area::large}) {
        unpoisonBytes(areaStart(area), frontier_[static_cast<std::size_t>(area)]);  // for what is mapped here next
        setFrontier(area, 0);
    }
    ::munmap(mapping_, mappingBytes_);
}

BlockPool::Span& BlockPool::span(std::uint32_t index) const noexcept { return spans_[index]; }

char* BlockPool::begin(const Span& s) const noexcept {
    return reinterpret_cast<char*>(spansBase_.load(std::memory_order_relaxed)) + std::size_t{s.firstUnit} * kUnitBytes;
}

// The range: the table of each unit's span and the spans' descriptors
// first, then the spans themselves from a 2 MiB line on. All address space
// until touched; a system that will not give it (strict overcommit) leaves
// every block to the general heap.
bool BlockPool::reserve() noexcept {
    if (unavailable_) return false;
    const std::size_t units = rangeBytes_ / kUnitBytes;
    spanLimit_ = static_cast<std::uint32_t>(rangeBytes_ / kPageBytes + 4096);
    const std::size_t tableBytes = alignUp(units * sizeof(std::uint32_t), alignof(Span));
    const std::size_t metaBytes = tableBytes + std::size_t{spanLimit_} * sizeof(Span);
    mappingBytes_ = metaBytes + kLargePageBytes + rangeBytes_;
    void* p =
        ::mmap(nullptr, mappingBytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) {
        unavailable_ = true;
        return false;
    }
    mapping_ = p;
    unitSpans_ = static_cast<std::uint32_t*>(p);
    spans_ = reinterpret_cast<Span*>(static_cast<char*>(p) + tableBytes);
    const std::uintptr_t base = alignUp(reinterpret_cast<std::uintptr_t>(p) + metaBytes, kLargePageBytes);
    smallBytes_ = alignUp(rangeBytes_ / 4, kLargePageBytes);
    // A fault of a large page costs about what 40 small ones do and takes
    // the place of 512; only large spans are there, so a small scene (and
    // a launch) stays on small pages.
    ::madvise(reinterpret_cast<void*>(base + smallBytes_), rangeBytes_ - smallBytes_, MADV_HUGEPAGE);
    spansBase_.store(base, std::memory_order_release);
    reserved_ = true;
    return true;
}

char* BlockPool::areaStart(Area area) const noexcept {
    return reinterpret_cast<char*>(spansBase_.load(std::memory_order_relaxed)) +
           (area == Area::small ? 0 : smallBytes_);
}

// Each part of the range is read by the leak checker up to what has been
// carved of it.
void BlockPool::setFrontier(Area area, std::size_t bytes) noexcept {
    std::size_t& frontier = frontier_[static_cast<std::size_t>(area)];
    if (frontier > 0) removeLeakRoots(areaStart(area), frontier);
    if (bytes > 0) addLeakRoots(areaStart(area), bytes);
    frontier = bytes;
}

// A new span from the range: on a line of its own size (a large one on
// one of 2 MiB), so that a span of a page or more holds whole pages.
std::uint32_t BlockPool::carve(std::size_t order) noexcept {
    const std::size_t bytes = spanBytes(order);
    const Area area = bytes >= kLargeSpanBytes ? Area::large : Area::small;
    const std::size_t areaBytes = area == Area::small ? smallBytes_ : rangeBytes_ - smallBytes_;
    const std::size_t at = alignUp(frontier_[static_cast<std::size_t>(area)], std::min(bytes, kLargePageBytes));
    if (at + bytes > areaBytes || spanCount_ == spanLimit_) return kNone;
    const std::uint32_t index = spanCount_++;
    Span& s = *new (&spans_[index]) Span{};
    s.firstUnit = static_cast<std::uint32_t>(((area == Area::small ? 0 : smallBytes_) + at) / kUnitBytes);
    s.order = static_cast<std::uint8_t>(order);
    std::fill_n(unitSpans_ + s.firstUnit, bytes / kUnitBytes, index);
    setFrontier(area, at + bytes);
    poisonBytes(begin(s), bytes);
    return index;
}

// A span of `order` for a size: an empty one that kept its pages, else one
// given back, else a new one.
std::uint32_t BlockPool::claim(std::size_t order) noexcept {
    EmptySpans& empty = empty_[order];
    std::uint32_t index = empty.withPages;
    if (index != kNone) {
        unlink(empty.withPages, index);
        if (order >= kPageOrder) use_.kept -= spanBytes(order);
        return index;
    }
    index = empty.withoutPages;
    if (index != kNone) {
        unlink(empty.withoutPages, index);
    } else if ((index = carve(order)) == kNone) {
        return kNone;
    }
    use_.held += spanBytes(order);
    use_.peakHeld = std::max(use_.peakHeld, use_.held);
    return index;
}

void BlockPool::push(std::uint32_t& head, std::uint32_t index) noexcept {
    Span& s = span(index);
    s.prev = kNone;
    s.after = head;
    if (head != kNone) span(head).prev = index;
    head = index;
}

void BlockPool::unlink(std::uint32_t& head, std::uint32_t index) noexcept {
    Span& s = span(index);
    if (s.prev != kNone) span(s.prev).after = s.after;
    if (s.after != kNone) span(s.after).prev = s.prev;
    if (head == index) head = s.after;
    s.prev = s.after = kNone;
}

// As large as the size's spans in use together, so that they double; a
// size whose spans all emptied starts small again.
std::size_t BlockPool::nextOrder(std::size_t cls) const noexcept {
    const std::size_t want = std::max(2 * (cls + 1) * 8, classes_[cls].heldBytes);
    std::size_t order = 0;
    while (order + 1 < kOrders && spanBytes(order) < want) ++order;
    return order;
}

// A span whose blocks are all free leaves its size for the empty ones.
void BlockPool::retire(std::uint32_t index) noexcept {
    Span& s = span(index);
    SizeClass& size = classes_[s.block / 8 - 1];
    if (size.current == index) {
        size.current = kNone;
    } else if (s.listed) {
        unlink(size.withRoom, index);
        s.listed = false;
    }
    size.heldBytes -= spanBytes(s.order);
    s.block = 0;
    s.free = nullptr;
    push(empty_[s.order].withPages, index);
    if (s.order < kPageOrder) return;  // it shares its page
    use_.kept += spanBytes(s.order);
    giveBackEmptySpans();
}

// Past the bound, the largest empty spans give their pages back first: a
// small size that empties and fills again (a shot made and destroyed)
// keeps its span.
void BlockPool::giveBackEmptySpans() noexcept {
    for (std::size_t order = kOrders; use_.kept > keptLimit_ && order-- > kPageOrder;) {
        EmptySpans& empty = empty_[order];
        while (use_.kept > keptLimit_ && empty.withPages != kNone) {
            const std::uint32_t index = empty.withPages;
            unlink(empty.withPages, index);
            ::madvise(begin(span(index)), spanBytes(order), MADV_DONTNEED);
            push(empty.withoutPages, index);
            use_.kept -= spanBytes(order);
            use_.held -= spanBytes(order);
            use_.givenBack += spanBytes(order);
        }
    }
}

void* BlockPool::allocate(std::size_t size) noexcept {
    if (size > kLargest) return nullptr;
    const std::size_t bytes = blockBytes(size);
    const std::size_t cls = bytes / 8 - 1;
    const Guard guard(lock_);
    if (!reserved_ && !reserve()) return nullptr;
    SizeClass& sized = classes_[cls];
    for (;;) {
        if (sized.current != kNone) {
            Span& s = span(sized.current);
            if (FreeBlock* block = s.free) {
                unpoisonBytes(block, bytes);
                s.free = block->next;
                ++s.live;
                use_.live += bytes;
                return block;
            }
            if (s.cut < s.end) {
                char* block = begin(s) + s.cut;
                s.cut += static_cast<std::uint32_t>(bytes);
                unpoisonBytes(block, bytes);
                ++s.live;
                use_.live += bytes;
                return block;
            }
            sized.current = kNone;  // full: in no list until one of its blocks is freed
        }
        if (const std::uint32_t index = sized.withRoom; index != kNone) {
            unlink(sized.withRoom, index);
            span(index).listed = false;
            sized.current = index;
            continue;
        }
        const std::size_t order = nextOrder(cls);
        const std::uint32_t index = claim(order);
        if (index == kNone) return nullptr;
        Span& s = span(index);
        s.block = static_cast<std::uint16_t>(bytes);
        s.free = nullptr;
        s.cut = s.live = 0;
        s.end = static_cast<std::uint32_t>(spanBytes(order) / bytes * bytes);
        sized.heldBytes += spanBytes(order);
        sized.current = index;
    }
}

bool BlockPool::release(void* block) noexcept {
    const std::uintptr_t offset = reinterpret_cast<std::uintptr_t>(block) - spansBase_.load(std::memory_order_acquire);
    if (offset >= rangeBytes_) return false;
    const Guard guard(lock_);
    const std::uint32_t index = unitSpans_[offset / kUnitBytes];
    Span& s = span(index);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = s.free;  // a block freed twice is poisoned: the sanitizer stops here
    s.free = freed;
    poisonBytes(freed, s.block);
    --s.live;
    use_.live -= s.block;
    SizeClass& size = classes_[s.block / 8 - 1];
    if (s.live == 0) {
        retire(index);
    } else if (index != size.current && !s.listed) {
        push(size.withRoom, index);
        s.listed = true;
    }
    return true;
}

BlockPool::Use BlockPool::use() const noexcept {
    const Guard guard(lock_);
    return use_;
}

}  // namespace frost
