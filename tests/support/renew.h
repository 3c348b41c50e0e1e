// Puts an object back into the state it was built in, where it stands: references to it stay
// good, and no field can be forgotten the way a hand-written reset may forget one.
#pragma once

#include <memory>
#include <utility>

namespace vekta::testing {

template <class T, class... Args>
void Renew(T& object, Args&&... args) {
  std::destroy_at(&object);
  std::construct_at(&object, std::forward<Args>(args)...);
}

}  // namespace vekta::testing
