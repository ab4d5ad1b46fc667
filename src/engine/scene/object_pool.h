// Memory for scene objects and components. A road comes and goes as thousands of small
// objects of a few sizes: a free list per size class hands out and takes back a block in a
// few instructions, blocks made one after another lie side by side, and a freed road's blocks
// serve the next one, so memory stays flat however often the road is rebuilt.
// Main thread only, like the scene.
#pragma once

#include <cstddef>

namespace engine::object_pool {

/// A block of at least `bytes`, aligned for any scalar type. Blocks above 1 KiB come from the
/// general allocator.
void* Allocate(std::size_t bytes);
/// Takes back a block from Allocate; `bytes` is the size it was asked for.
void Free(void* block, std::size_t bytes);

}  // namespace engine::object_pool
