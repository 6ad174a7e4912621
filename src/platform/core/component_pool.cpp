#include "platform/core/component_pool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace frost::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGrain = 16;
constexpr std::size_t kLargest = 1024;  // bigger components use the plain heap
constexpr std::size_t kSlabBytes = 64 * 1024;

class Pool {
public:
    void* take(std::size_t size) {
        const std::size_t cls = classOf(size);
        std::lock_guard lock(mutex_);
        FreeNode*& head = free_[cls];
        if (head == nullptr) grow(cls);
        FreeNode* node = head;
        head = node->next;
        return node;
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
    static std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

    // Carves a new slab into blocks, linked so that they are handed out in address order.
    void grow(std::size_t cls) {
        const std::size_t block = cls * kGrain;
        const std::size_t count = kSlabBytes / block;
        auto* slab = static_cast<char*>(::operator new(count * block));
        slabs_.push_back(slab);
        for (std::size_t i = count; i-- > 0;) {
            auto* node = reinterpret_cast<FreeNode*>(slab + i * block);
            node->next = free_[cls];
            free_[cls] = node;
        }
    }

    std::mutex mutex_;
    std::array<FreeNode*, kLargest / kGrain + 1> free_{};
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
