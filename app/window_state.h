// What the main window knows of itself that the window tick, the status line and the commands
// read: whether it has the user's attention, the notice countdown, and the display requests.
#pragma once

#include <cstdint>

namespace vekta {

struct WindowState {
  explicit WindowState(int64_t now) : LastIdleTime(now) {}

  bool Active = false;
  bool ModalDialogOpen = false;
  int64_t LastIdleTime;
  int NoticeTimeLeft = 0;       // milliseconds the notice box stays up
  bool StatusLampTest = false;  // every status label shown
  bool ScreenPaused = false;    // received bytes wait in the ring; opening a port resumes
  bool ScrollToTopRequest = false;
};

// ModalDialogOpen is set while a dialog shows.
class ModalDialogScope {
 public:
  explicit ModalDialogScope(WindowState& window) : flag_(window.ModalDialogOpen) { flag_ = true; }
  ~ModalDialogScope() { flag_ = false; }
  ModalDialogScope(const ModalDialogScope&) = delete;
  ModalDialogScope& operator=(const ModalDialogScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace vekta
