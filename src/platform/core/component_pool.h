#pragma once
// Storage for components, scene objects and sequences' frames: the small
// heap's spans of their own (small_heap.h), so the scripts that one frame
// hook walks lie next to each other in memory instead of between their
// objects' other allocations; a frame of thousands of scripts then streams
// through memory instead of missing the cache on every call. Sanitizer
// builds use the plain heap so that use-after-free is still caught.

#include <cstddef>

namespace frost::detail {

void* allocateComponent(std::size_t size);
void releaseComponent(void* memory) noexcept;

}  // namespace frost::detail
