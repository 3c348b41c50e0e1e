// A descriptor that another thread raises to end the serial worker's wait at once; the worker
// waits on it together with the device.
#pragma once

namespace vekta {

class WakeEvent {
 public:
  WakeEvent();
  ~WakeEvent();
  WakeEvent(const WakeEvent&) = delete;
  WakeEvent& operator=(const WakeEvent&) = delete;

  // Readable while raised. Without one (the system refused it) waits end only at their time-out.
  int Fd() const { return fd_; }
  // Safe from any thread; raising twice before a Clear counts once.
  void Raise();
  void Clear();

 private:
  int fd_;
};

}  // namespace vekta
