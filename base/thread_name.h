// Names the calling thread, as `top -H`, a debugger and the idle benchmark show it. The kernel
// keeps 15 characters of it.
#pragma once

#include <pthread.h>

namespace vekta {

inline void NameThisThread(const char* name) {
  pthread_setname_np(pthread_self(), name);
}

}  // namespace vekta
