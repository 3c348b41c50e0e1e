// Text copied in the terminal outlives the program on X11: when the window closes, the clipboard
// the program owns goes to the desktop's clipboard manager. This test runs a private Xvfb and a
// minimal clipboard manager (it answers the SAVE_TARGETS request that desktop clipboard managers
// serve); the terminal runs as a child process, copies a text and ends through its
// "exit" entry. Skipped (exit 77) where Xvfb cannot start.
#include <QApplication>
#include <QClipboard>
#include <QTimer>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/qt/main_window.h"
#include "tests/support/xvfb.h"

// After Qt: Xlib's macros clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const char* const kCopied = "10 PRINT \"copied in the terminal\"";
constexpr int kWaitMs = 15000;

// The child: the program as main() runs it, with a copy and "exit" scripted.
int RunTerminal(int argc, char** argv) {
  QApplication app(argc, argv);
  vekta::MainWindow window;
  window.show();
  QTimer::singleShot(300, &window, [&window] {
    QGuiApplication::clipboard()->setText(QString::fromUtf8(kCopied));
    window.Exit();
  });
  return QApplication::exec();
}

class ClipboardManager {
 public:
  explicit ClipboardManager(const std::string& display) : x_(XOpenDisplay(display.c_str())) {}
  ~ClipboardManager() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }

  bool Start() {
    if (x_ == nullptr) return false;
    window_ = XCreateSimpleWindow(x_, DefaultRootWindow(x_), 0, 0, 1, 1, 0, 0, 0);
    manager_ = XInternAtom(x_, "CLIPBOARD_MANAGER", False);
    XSetSelectionOwner(x_, manager_, window_, CurrentTime);
    return XGetSelectionOwner(x_, manager_) == window_;
  }

  // Serves until a program hands its clipboard over; the text it handed over.
  std::optional<std::string> AwaitHandOver() {
    const Atom saveTargets = XInternAtom(x_, "SAVE_TARGETS", False);
    const Atom clipboard = XInternAtom(x_, "CLIPBOARD", False);
    const Atom utf8 = XInternAtom(x_, "UTF8_STRING", False);
    const Atom stored = XInternAtom(x_, "STORED_TEXT", False);
    XSelectionRequestEvent request{};
    for (XEvent event; NextEvent(event);) {
      if (event.type == SelectionRequest && event.xselectionrequest.target == saveTargets) {
        request = event.xselectionrequest;
        XConvertSelection(x_, clipboard, utf8, stored, window_, request.time);
      } else if (event.type == SelectionNotify && event.xselection.requestor == window_) {
        const std::optional<std::string> text = TakeProperty(stored);
        Acknowledge(request);
        return text;
      }
    }
    return std::nullopt;
  }

 private:
  bool NextEvent(XEvent& event) {
    XFlush(x_);
    pollfd wait{ConnectionNumber(x_), POLLIN, 0};
    while (XPending(x_) == 0) {
      if (poll(&wait, 1, kWaitMs) != 1) return false;
    }
    XNextEvent(x_, &event);
    return true;
  }

  std::optional<std::string> TakeProperty(Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(x_, window_, property, 0, LONG_MAX / 4, True, AnyPropertyType, &type,
                           &format, &items, &after, &data) != Success ||
        data == nullptr) {
      return std::nullopt;
    }
    std::string text(reinterpret_cast<char*>(data), items);
    XFree(data);
    return text;
  }

  // Tells the program its clipboard is safe, so that it may end.
  void Acknowledge(const XSelectionRequestEvent& request) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = request.property;
    reply.xselection.time = request.time;
    XSendEvent(x_, request.requestor, False, NoEventMask, &reply);
    XFlush(x_);
  }

  ::Display* x_;
  Window window_ = None;
  Atom manager_ = None;
};

pid_t StartTerminal(const char* self) {
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/proc/self/exe", self, "--terminal", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// The child's exit status, or nothing when it has not ended in time.
std::optional<int> AwaitExit(pid_t pid) {
  for (int waited = 0; waited < kWaitMs; waited += 10) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    usleep(10'000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

int Fail(const char* what) {
  std::printf("FAIL: %s\n", what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--terminal") == 0) return RunTerminal(argc, argv);
  vekta::testing::Xvfb server;
  if (!vekta::testing::UseServer(server)) return vekta::testing::kSkipped;
  ClipboardManager manager(server.DisplayName());
  if (!manager.Start()) return Fail("the clipboard manager could not take its selection");
  const pid_t terminal = StartTerminal(argv[0]);
  const std::optional<std::string> handedOver = manager.AwaitHandOver();
  const std::optional<int> exitStatus = AwaitExit(terminal);
  if (!handedOver) return Fail("the terminal handed no clipboard over");
  if (*handedOver != kCopied) return Fail(("handed over: " + *handedOver).c_str());
  if (!exitStatus) return Fail("the terminal did not end");
  if (*exitStatus != 0) return Fail("the terminal ended with an error");
  std::puts("PASS: the copied text reached the clipboard manager and the terminal ended");
  return 0;
}
