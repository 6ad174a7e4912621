// The program's operator new and delete: blocks of up to 1 KiB come from
// the small heap (platform/base/small_heap.h), larger ones from the C
// library's. Only the program has them; the tests and benchmarks keep the
// library's own, or count allocations with theirs. The program exports
// these symbols, so that the modules' C++ runtime uses them too: a string
// made on one side of a module's seam is freed on the other.

#include <cstdlib>
#include <new>

#include "platform/base/small_heap.h"

namespace {

void* fromTheCLibrary(std::size_t size) {
    for (;;) {
        if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) throw std::bad_alloc();
        handler();
    }
}

void* allocate(std::size_t size) {
    if (void* block = frost::small_heap::allocate(frost::small_heap::Kind::general, size)) return block;
    return fromTheCLibrary(size);
}

void release(void* block) noexcept {
    if (!frost::small_heap::release(block)) std::free(block);
}

void* allocateOrNull(std::size_t size) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

// The over-aligned forms stay the runtime's: they take from the C library's
// aligned_alloc and give back with free, which release() falls to for any
// block not the small heap's.
void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocateOrNull(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
