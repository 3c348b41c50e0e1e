// Memory for large buffers that fill up a piece at a time, such as the text layer's ready cells.
// It asks the kernel for 2 MB pages: the first writes then fault once per 2 MB instead of once
// per 4 KB, and on a virtual machine each fault costs microseconds. Where the kernel has no large
// pages to give, it is ordinary memory.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <type_traits>

namespace vekta {

struct FreeLargePages {
  void operator()(void* memory) const { std::free(memory); }
};

template <typename T>
using LargePageArray = std::unique_ptr<T[], FreeLargePages>;

inline constexpr size_t kLargePageBytes = size_t{2} << 20;

// At least `bytes`, aligned to a large page, not zeroed; throws std::bad_alloc.
void* AllocateLargePages(size_t bytes);

template <typename T>
LargePageArray<T> MakeLargePageArray(size_t count) {
  static_assert(std::is_trivial_v<T>, "the values are not constructed");
  return LargePageArray<T>(static_cast<T*>(AllocateLargePages(count * sizeof(T))));
}

}  // namespace vekta
