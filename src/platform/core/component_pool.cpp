#include "platform/core/component_pool.h"

#include <new>

#include "platform/base/address_sanitizer.h"
#include "platform/base/small_heap.h"

namespace frost::detail {
namespace {

constexpr bool kPooled = !kAddressSanitizer;

}  // namespace

// A component's size is a multiple of its alignment, and the small heap's
// blocks are exactly of the size, to 8 bytes, aligned to it: a frame over
// a 40-byte script streams 40 bytes for it, not 48. Bigger components use
// the plain heap.
void* allocateComponent(std::size_t size) {
    if constexpr (kPooled)
        if (void* block = small_heap::allocate(small_heap::Kind::components, size)) return block;
    return ::operator new(size);
}

void releaseComponent(void* memory) noexcept {
    if (kPooled && small_heap::release(memory)) return;
    ::operator delete(memory);
}

}  // namespace frost::detail
