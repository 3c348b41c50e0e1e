#include "base/large_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <new>

namespace vekta {

void* AllocateLargePages(size_t bytes) {
  constexpr size_t kLargePage = size_t{2} << 20;
  const size_t rounded = (std::max<size_t>(bytes, 1) + kLargePage - 1) / kLargePage * kLargePage;
  void* memory = std::aligned_alloc(kLargePage, rounded);
  if (memory == nullptr) throw std::bad_alloc();
  madvise(memory, rounded, MADV_HUGEPAGE);  // a hint; refused, the pages are small ones
  return memory;
}

}  // namespace vekta
