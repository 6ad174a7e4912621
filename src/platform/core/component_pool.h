#pragma once
// Storage for components, scene objects and sequences' frames: the
// process's block pool (block_pool.h), so that the scripts one frame hook
// walks lie next to each other in memory instead of between their objects'
// other allocations, and a level's teardown gives its pages back. Every
// build runs it, the sanitized ones included. Larger things take the
// general heap.

#include <cstddef>

#include "platform/core/block_pool.h"

namespace frost::detail {

void* allocateComponent(std::size_t size);
void releaseComponent(void* memory) noexcept;

// What the process's pool holds now.
BlockPool::Use componentStorageUse() noexcept;

}  // namespace frost::detail
