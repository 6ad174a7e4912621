#include "platform/core/component_pool.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>
#include <vector>

#include "platform/core/address_sanitizer.h"

namespace frost::detail {
namespace {

constexpr bool kPooled = !kAddressSanitizer;

// A component's size is a multiple of its alignment, and a slab comes from
// operator new (aligned for any type of 16 or less): blocks exactly of the
// size, to 8 bytes, keep every component aligned, and a frame over a
// 72-byte script streams 72 bytes for it, not 80.
constexpr std::size_t kGrain = 8;
constexpr std::size_t kLargest = 1024;  // bigger components use the plain heap
// A size's first slab is a page, so a scene of few components of a size
// takes little (a launch makes scores of sizes, and each slab's first and
// last pages are touched at once); each next one is twice the last, so a
// scene of very many walks long runs of them side by side.
constexpr std::size_t kFirstSlabBytes = 4 * 1024;
constexpr std::size_t kLargestSlabBytes = 4 * 1024 * 1024;

class Pool {
public:
    void* take(std::size_t size) {
        const std::size_t cls = classOf(size);
        std::lock_guard lock(mutex_);
        if (FreeNode* node = free_[cls]) {
            free_[cls] = node->next;
            return node;
        }
        Carving& c = carving_[cls];
        if (c.next == c.end) grow(cls);
        void* block = c.next;
        c.next += cls * kGrain;
        return block;
    }

    void give(void* memory, std::size_t size) noexcept {
        const std::size_t cls = classOf(size);
        std::lock_guard lock(mutex_);
        auto* node = static_cast<FreeNode*>(memory);
        node->next = free_[cls];
        free_[cls] = node;
    }

private:
    struct FreeNode {
        FreeNode* next;
    };
    // The part of a size's newest slab not handed out yet: blocks are cut
    // from it in address order as they are asked for, so a slab's memory is
    // touched (and its pages faulted in) only as far as it is used.
    struct Carving {
        char* next = nullptr;
        char* end = nullptr;
    };
    static std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

    void grow(std::size_t cls) {
        const std::size_t block = cls * kGrain;
        const std::size_t count = slabBytes_[cls] / block;
        slabBytes_[cls] = std::min(slabBytes_[cls] * 2, kLargestSlabBytes);
        auto* slab = static_cast<char*>(::operator new(count * block));
        slabs_.push_back(slab);
        carving_[cls] = {slab, slab + count * block};
    }

    std::mutex mutex_;
    std::array<FreeNode*, kLargest / kGrain + 1> free_{};
    std::array<Carving, kLargest / kGrain + 1> carving_{};
    std::array<std::size_t, kLargest / kGrain + 1> slabBytes_ = [] {
        std::array<std::size_t, kLargest / kGrain + 1> first{};
        first.fill(kFirstSlabBytes);
        return first;
    }();
    std::vector<char*> slabs_;
};

// Never destroyed: a world may outlive static destructors.
Pool& pool() {
    static Pool* p = new Pool;
    return *p;
}

}  // namespace

void* allocateComponent(std::size_t size) {
    if (!kPooled || size > kLargest) return ::operator new(size);
    return pool().take(size);
}

void releaseComponent(void* memory, std::size_t size) noexcept {
    if (!kPooled || size > kLargest) {
        ::operator delete(memory);
        return;
    }
    pool().give(memory, size);
}

}  // namespace frost::detail
