#include "serial/serial_link.h"

namespace vekta {

PortSettings SerialLink::CurrentPort() const {
  std::lock_guard lock(mutex_);
  return currentPort_;
}

void SerialLink::SetCurrentPort(const PortSettings& port) {
  std::lock_guard lock(mutex_);
  currentPort_ = port;
}

void SerialLink::ForgetCurrentPort() {
  std::lock_guard lock(mutex_);
  ForgetCurrentPortLocked();
}

void SerialLink::ForgetCurrentPortLocked() {
  currentPort_.Path.clear();
  currentPort_.Rate = 0;
}

PortSettings SerialLink::RememberedPort() const {
  std::lock_guard lock(mutex_);
  return rememberedPort_;
}

void SerialLink::SetRememberedPort(const PortSettings& port) {
  std::lock_guard lock(mutex_);
  rememberedPort_ = port;
}

void SerialLink::RecordLinkError(int code, const std::string& port, std::array<int32_t, 4> data) {
  std::lock_guard lock(mutex_);
  linkError_ = {code, port, data};
}

LinkErrorRecord SerialLink::TakeLinkError() {
  std::lock_guard lock(mutex_);
  LinkErrorRecord taken = std::move(linkError_);
  linkError_ = {};
  return taken;
}

// Holding the lock while going offline keeps an open that sees the link offline from storing
// its new port before this one is forgotten.
void SerialLink::RecordWorkerFailure(int code, int systemError) {
  std::lock_guard lock(mutex_);
  LinkState.store(kOffline, std::memory_order_release);
  linkError_ = {code, currentPort_.Path, {systemError, 0, 0, 0}};
  ForgetCurrentPortLocked();
}

}  // namespace vekta
