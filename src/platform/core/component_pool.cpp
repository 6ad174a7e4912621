#include "platform/core/component_pool.h"

#include <pthread.h>

#include <new>

#include "platform/base/address_sanitizer.h"

namespace frost::detail {
namespace {

// 16 GiB of address space; of the empty spans, 8 MiB keep their pages for
// the next level's load (a level of the story holds well under that).
constexpr std::size_t kRangeBytes = std::size_t{16} << 30;
constexpr std::size_t kKeptBytes = std::size_t{8} << 20;

// Never destroyed: a thread may free a component after the statics'
// destructors have run.
union ProcessPool {
    constexpr ProcessPool() : pool(kRangeBytes, kKeptBytes) {}
    ~ProcessPool() {}
    BlockPool pool;
};
constinit ProcessPool g_components;

// A child forked while another thread held the pool would wait on it
// forever. Registered as the program starts, before any thread can fork.
void lockPool() { g_components.pool.lockForFork(); }
void unlockPool() { g_components.pool.unlockAfterFork(); }
[[gnu::constructor]] void takeThePoolAcrossForks() { ::pthread_atfork(lockPool, unlockPool, unlockPool); }

}  // namespace

// A component's size is a multiple of its alignment, and the pool's blocks
// are exactly of the size, to 8 bytes, aligned to it: a frame over a
// 40-byte script streams 40 bytes for it, not 48.
void* allocateComponent(std::size_t size) {
    if (void* block = g_components.pool.allocate(size)) return block;
    return ::operator new(size);
}

void releaseComponent(void* memory) noexcept {
    if (!g_components.pool.release(memory)) ::operator delete(memory);
}

BlockPool::Use componentStorageUse() noexcept { return g_components.pool.use(); }

}  // namespace frost::detail
