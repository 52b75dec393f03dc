#include "platform/core/ProcessMemory.h"

#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <gtest/gtest.h>

namespace platform::core {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;  // the sanitizer replaces the C library's allocator
#else
constexpr bool kOwnAllocator = false;
#endif

TEST(ProcessMemory, FreedMemoryStaysForTheNextLargeResult) {
#if defined(__GLIBC__)
    if (kOwnAllocator) GTEST_SKIP() << "the C library's allocator is not in use";
    keepFreedMemoryForReuse();
    // A result's worth of small blocks (rows), freed as the result is closed.
    constexpr std::size_t kBlocks = 100000;
    constexpr std::size_t kBlockBytes = 144;
    const std::size_t before = mallinfo2().arena;
    std::vector<void*> blocks(kBlocks);
    for (void*& block : blocks) block = std::malloc(kBlockBytes);
    const std::size_t grown = mallinfo2().arena;
    ASSERT_GE(grown - before, kBlocks * kBlockBytes);
    for (void* block : blocks) std::free(block);
    // Still held by the process: the next open reuses the pages instead of faulting them in.
    EXPECT_GE(mallinfo2().arena, grown - kBlocks * kBlockBytes / 10);
#else
    GTEST_SKIP() << "only the GNU C library's allocator is tuned";
#endif
}

}  // namespace
}  // namespace platform::core
