#include "base/large_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace vekta {
namespace {

// Every byte asked for is there, and the memory starts on a large page: the kernel backs only
// whole, aligned large pages with large pages.
TEST(LargePages, EverySizeStartsOnALargePageAndIsWritableToTheEnd) {
  for (const size_t bytes : {size_t{0}, size_t{1}, kLargePageBytes - 1, kLargePageBytes,
                             kLargePageBytes + 1, size_t{24} << 20}) {
    const LargePageArray<uint8_t> memory = MakeLargePageArray<uint8_t>(bytes);
    ASSERT_NE(memory.get(), nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(memory.get()) % kLargePageBytes, 0u) << bytes;
    std::memset(memory.get(), 0xA5, bytes);
    if (bytes > 0) {
      EXPECT_EQ(memory[bytes - 1], 0xA5) << bytes;
    }
  }
}

}  // namespace
}  // namespace vekta
