#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/scene.h"

namespace {

struct Block {
  unsigned char* data;
  size_t bytes;
};

// Blocks of every size up to past the pooled range, each filled with its own byte.
std::vector<Block> FillBlocks(size_t count) {
  std::vector<Block> blocks;
  for (size_t i = 0; i < count; ++i) {
    const size_t bytes = i % 1100;
    auto* data = static_cast<unsigned char*>(scene_memory::Allocate(bytes));
    std::memset(data, static_cast<int>(i & 0xff), bytes);
    blocks.push_back({data, bytes});
  }
  return blocks;
}

TEST(SceneMemory, LiveBlocksAreAlignedAndNeverShareBytes) {
  for (int round = 0; round < 2; ++round) {  // the second round runs on reused blocks
    std::vector<Block> blocks = FillBlocks(3000);
    for (size_t i = 0; i < blocks.size(); ++i) {
      const Block& b = blocks[i];
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(b.data) % alignof(std::max_align_t), 0u);
      for (size_t k = 0; k < b.bytes; ++k)
        ASSERT_EQ(b.data[k], i & 0xff) << "block " << i << " of " << b.bytes << " bytes";
    }
    for (const Block& b : blocks) scene_memory::Free(b.data, b.bytes);
  }
}

}  // namespace
