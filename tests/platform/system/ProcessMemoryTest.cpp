#include "platform/system/ProcessMemory.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Under the address sanitizer its own allocator takes the C library's place:
// the heap's settings and figures are not those of the program's heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif

// Bytes the main heap has taken from the system.
std::size_t HeapBytes() { return mallinfo2().arena; }

}  // namespace

// A layout's graphics are many small records at the top of the heap: freed
// together, they stay for the next load, and go back to the system only at
// the idle pass after a take-down was noted.
TEST(ProcessMemoryTest, FreedMemoryStaysUntilTheIdlePassAfterATakeDown) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator replaces the heap";
  KeepFreedHeapMemory();
  (void)ReturnFreedHeapMemory();  // whatever the start of the run noted
  constexpr std::size_t kBlock = 4096;
  constexpr std::size_t kBlocks = 16384;  // 64 MB
  const std::size_t before = HeapBytes();
  std::vector<void*> blocks;
  blocks.reserve(kBlocks);
  for (std::size_t i = 0; i < kBlocks; ++i) {
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    blocks.push_back(block);
  }
  const std::size_t grown = HeapBytes();
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) std::free(*it);
  ASSERT_GE(grown, before + kBlock * kBlocks / 2);

  // Freed, and kept.
  EXPECT_GE(HeapBytes(), grown - kBlock * kBlocks / 8);
  // An idle pass with no take-down noted gives nothing back.
  EXPECT_FALSE(ReturnFreedHeapMemory());
  EXPECT_GE(HeapBytes(), grown - kBlock * kBlocks / 8);

  NoteFreedHeapMemory();
  EXPECT_TRUE(ReturnFreedHeapMemory());
  EXPECT_LT(HeapBytes(), grown - kBlock * kBlocks / 2);
  // Once only.
  EXPECT_FALSE(ReturnFreedHeapMemory());
}
