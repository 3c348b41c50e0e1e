#include "base/large_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace vekta {

void* AllocateLargePages(size_t bytes) {
  const size_t rounded =
      (std::max<size_t>(bytes, 1) + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
  void* memory = std::aligned_alloc(kLargePageBytes, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  madvise(memory, rounded, MADV_HUGEPAGE);  // a hint; refused, the pages are small ones
  return memory;
}

}  // namespace vekta
