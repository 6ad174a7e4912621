#pragma once
// Blocks of 1 to 1,024 bytes for things a frame walks in large numbers
// (components, scene objects, sequences' frames), on pages of the pool's
// own: each size, to 8 bytes, is cut from spans of its own in address
// order, so that the scripts one frame hook walks lie next to each other
// and a frame over a million of them streams through memory instead of
// missing the cache on each. The general heap (the C library's or the one
// the program links) serves everything else.
//
// Spans come from one range of address space reserved at the first block;
// a span is 512 bytes to 4 MiB, a size's next one as large as the size's
// spans in use together (a small scene stays on a few pages, a large one
// walks long runs), and those of 1 MiB and more lie on 2 MiB pages where
// the system gives them. A span whose blocks are all freed (a level's
// teardown) leaves its size at once: the pool keeps such empty spans of a
// page or more up to `keptBytes` in all, for the next level's load, and
// gives the pages of the rest back to the system, the largest first; a
// smaller one shares its page with others and is kept for the next span of
// its size (a block size holds at most 4 KiB of these at a time, so there
// are never more than 1.5 MiB of them). So what the pool holds is its
// blocks in use, the free blocks of its spans in use, and at most
// `keptBytes` and 1.5 MiB more.
//
// Under AddressSanitizer the free blocks and the uncut part of each span
// are poisoned, so that a use after free, or a read past a block into a
// free one, is reported in every build that runs the same storage; and the
// spans are a root region of the leak checker, which then sees the blocks
// of the general heap that components hold.
//
// One lock guards a pool: blocks are made and freed by any thread, and a
// block may be freed by another thread than made it.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace frost {

class BlockPool {
public:
    static constexpr std::size_t kLargest = 1024;

    // What the pool holds, in bytes.
    struct Use {
        std::size_t live = 0;       // blocks handed out, each at its size to 8 bytes
        std::size_t held = 0;       // spans with their pages: those in use, and the empty ones kept
        std::size_t peakHeld = 0;   // the most `held` has been
        std::size_t kept = 0;       // of `held`, the empty spans of a page or more kept for later
        std::size_t givenBack = 0;  // empty spans whose pages went back to the system, since the start
    };

    // `rangeBytes` of address space, reserved at the first block (a quarter
    // for spans under 1 MiB, the rest for larger ones); `keptBytes`, the
    // most of empty spans of a page or more that keep their pages.
    constexpr BlockPool(std::size_t rangeBytes, std::size_t keptBytes) noexcept
        : rangeBytes_(rangeBytes), keptLimit_(keptBytes) {}
    // Unmaps the range: every block of the pool is gone.
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of `size` bytes (1 to kLargest), aligned to the largest power
    // of two up to 512 that divides its size to 8 bytes, which is all an
    // object of that size can ask for. Null for a larger size, or once the
    // range is used up or could not be had: the caller takes the block from
    // the general heap then.
    void* allocate(std::size_t size) noexcept;
    // Takes back a block of this pool, from any thread, and returns true;
    // returns false and does nothing for any other pointer (null, or the
    // general heap's).
    bool release(void* block) noexcept;

    Use use() const noexcept;

    // Held around a fork, so that the child does not find the pool locked
    // by a thread it does not have.
    void lockForFork() noexcept { lock_.lock(); }
    void unlockAfterFork() noexcept { lock_.unlock(); }

private:
    static constexpr std::uint32_t kNone = ~std::uint32_t{0};
    static constexpr std::size_t kClasses = kLargest / 8;
    static constexpr std::size_t kOrders = 14;  // spans of 512 bytes << order, up to 4 MiB

    class SpinLock {
    public:
        void lock() noexcept;
        void unlock() noexcept { taken_.store(false, std::memory_order_release); }

    private:
        std::atomic<bool> taken_{false};
    };
    struct Guard;
    struct Span;
    struct FreeBlock;
    // A block size's spans: the one blocks are cut or taken from, and the
    // others that have free blocks (those full are in no list).
    struct SizeClass {
        std::uint32_t current = kNone;
        std::uint32_t withRoom = kNone;
        std::size_t heldBytes = 0;  // its spans in use together
    };
    // Empty spans of one size, linked through their descriptors.
    struct EmptySpans {
        std::uint32_t withPages = kNone;     // kept, their pages still there
        std::uint32_t withoutPages = kNone;  // given back; the pages come again as blocks are cut
    };
    enum class Area : unsigned char { small, large };

    bool reserve() noexcept;
    std::uint32_t claim(std::size_t order) noexcept;
    std::uint32_t carve(std::size_t order) noexcept;
    void retire(std::uint32_t span) noexcept;
    void giveBackEmptySpans() noexcept;
    void unlink(std::uint32_t& head, std::uint32_t span) noexcept;
    void push(std::uint32_t& head, std::uint32_t span) noexcept;
    std::size_t nextOrder(std::size_t cls) const noexcept;
    Span& span(std::uint32_t index) const noexcept;
    char* begin(const Span& s) const noexcept;
    char* areaStart(Area area) const noexcept;
    void setFrontier(Area area, std::size_t bytes) noexcept;

    const std::size_t rangeBytes_;
    const std::size_t keptLimit_;
    mutable SpinLock lock_;
    // The first byte of the spans' range, published once it is mapped; until
    // then an address no pointer of the process can be at (the upper half is
    // the kernel's), so that release() owns nothing.
    std::atomic<std::uintptr_t> spansBase_{std::uintptr_t{1} << 63};
    std::size_t spansBytes_ = 0;
    bool reserved_ = false, unavailable_ = false;
    void* mapping_ = nullptr;
    std::size_t mappingBytes_ = 0;
    std::uint32_t* unitSpans_ = nullptr;  // each 512-byte unit's span
    Span* spans_ = nullptr;               // the spans' descriptors, in the order they were carved
    std::uint32_t spanCount_ = 0, spanLimit_ = 0;
    std::size_t smallBytes_ = 0;        // the first part of the range, for spans under 1 MiB
    std::size_t frontier_[2] = {0, 0};  // each part's bytes carved so far
    SizeClass classes_[kClasses];
    EmptySpans empty_[kOrders];
    Use use_;
};

}  // namespace frost
