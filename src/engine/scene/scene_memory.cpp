// Scene memory: a road comes and goes as thousands of small objects of a few sizes. A free
// list per size class hands out and takes back a block in a few instructions, and a freed
// road's blocks serve the next one, so memory stays flat however often the road is rebuilt.
#include <new>

#include "platform/scene.h"

namespace scene_memory {
namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 1024;
constexpr std::size_t kChunkBytes = 16 * 1024;

// The sanitizer build keeps the general allocator, whose checks catch a use after free.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

// Each size has its own chunks: a road's thousands of objects of one class lie side by side.
struct SizeClass {
  FreeBlock* free = nullptr;
  char* fresh = nullptr;  // the part of the newest chunk not handed out yet
  std::size_t freshBytes = 0;
};

// Constant-initialised and without a destructor: objects of the process's last scene may go
// after every other static.
constinit SizeClass g_classes[kLargest / kGrain];

}  // namespace

void* Allocate(std::size_t bytes) {
  if (!kPooled || bytes > kLargest) return ::operator new(bytes);
  if (bytes == 0) bytes = 1;
  SizeClass& c = g_classes[(bytes - 1) / kGrain];
  if (FreeBlock* block = c.free) {
    c.free = block->next;
    return block;
  }
  const std::size_t size = (bytes + kGrain - 1) / kGrain * kGrain;
  if (c.freshBytes < size) {
    c.fresh = static_cast<char*>(::operator new(kChunkBytes));
    c.freshBytes = kChunkBytes;
  }
  void* block = c.fresh;
  c.fresh += size;
  c.freshBytes -= size;
  return block;
}

void Free(void* block, std::size_t bytes) {
  if (!block) return;
  if (!kPooled || bytes > kLargest) {
    ::operator delete(block);
    return;
  }
  if (bytes == 0) bytes = 1;
  SizeClass& c = g_classes[(bytes - 1) / kGrain];
  c.free = new (block) FreeBlock{c.free};
}

}  // namespace scene_memory
