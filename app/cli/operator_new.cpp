// The program's operator new over malloc, which is mimalloc's (the
// sanitizer's in a sanitized build, which then checks each block as it
// would). mimalloc's own operator new, built as C, aborts when memory runs
// out; this one throws std::bad_alloc, so that running out is the
// program's own error, said with what it was doing (a store's value, a
// content file), as it is on the C library's heap.

#include <stdlib.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <new>

namespace {

void* take(std::size_t bytes) {
    if (void* block = std::malloc(bytes == 0 ? 1 : bytes)) return block;
    throw std::bad_alloc();
}

// posix_memalign takes any size, where aligned_alloc asks for a multiple of
// the alignment (and so for a rounding, which near the largest size comes
// round to a small block), and an alignment of a pointer's size at least.
void* takeAligned(std::size_t bytes, std::align_val_t alignment) {
    const std::size_t align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
    std::size_t size = bytes == 0 ? 1 : bytes;
    // mimalloc 2.0.9 gives a block whose size is a power of two from the
    // alignment up to 1 KiB as if such blocks lay on their size, which from
    // 256 bytes on they do not; asked for a byte more, it aligns the block.
    if (align >= 256 && size >= align && size <= 1024 && std::has_single_bit(size)) ++size;
    void* block = nullptr;
    if (::posix_memalign(&block, align, size) == 0) return block;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t bytes) { return take(bytes); }
void* operator new[](std::size_t bytes) { return take(bytes); }
void* operator new(std::size_t bytes, const std::nothrow_t&) noexcept { return std::malloc(bytes == 0 ? 1 : bytes); }
void* operator new[](std::size_t bytes, const std::nothrow_t&) noexcept { return std::malloc(bytes == 0 ? 1 : bytes); }
void* operator new(std::size_t bytes, std::align_val_t alignment) { return takeAligned(bytes, alignment); }
void* operator new[](std::size_t bytes, std::align_val_t alignment) { return takeAligned(bytes, alignment); }
void* operator new(std::size_t bytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return takeAligned(bytes, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t bytes, std::align_val_t alignment, const std::nothrow_t& nothrow) noexcept {
    return operator new(bytes, alignment, nothrow);
}

void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { std::free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { std::free(block); }
