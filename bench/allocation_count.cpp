#include "heap_allocations.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Relaxed atomic: costs next to nothing, and stays right if something
// allocates off the main thread.
std::atomic<std::uint64_t> g_allocations{0};
std::atomic<std::uint64_t> g_bytes{0};
}  // namespace

std::uint64_t frost::bench::allocationCount() { return g_allocations.load(std::memory_order_relaxed); }
std::uint64_t frost::bench::allocatedBytes() { return g_bytes.load(std::memory_order_relaxed); }

// The array and no-throw forms of the standard library call these, so they
// are counted too. Over-aligned allocations keep the library's own functions:
// nothing the frame touches asks for them.
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    g_bytes.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
