// Typing as fast as an auto-typer, into the window online against a pseudo-terminal whose far end
// reads slowly, so that the transmit ring backs up and each key's put waits for room; once more
// while the board floods the screen. The keys are real X events from a private Xvfb, queued all
// at once, with Shift in each event's own state and never held on the keyboard: every byte must
// reach the board, in the order typed and in the case typed. Skipped (exit 77) where Xvfb cannot
// start.
#include <fcntl.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QtTest>
#include <atomic>
#include <string>
#include <thread>

#include "app/qt/main_window.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/xvfb.h"

// After Qt: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace vekta {
namespace {

constexpr char kFiller = '\x01';  // what fills the device before the typing starts
constexpr int kReadChunk = 64;    // the far end's slow reading: this much every 2 ms
constexpr int kWaitMs = 20000;
constexpr int kQuietMs = 5000;

std::string TypedText() {
  const std::string line = "The Quick brown FOX jumps over the lazy Dog 1234567890 ";
  std::string text;
  while (text.size() < 194) text += line;
  return text.substr(0, 194);
}

// Fills the device's buffer towards the board until it takes no more; how much it took.
size_t FillDevice(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY);
  const std::string chunk(256, kFiller);
  size_t filled = 0;
  for (ssize_t n = 0; (n = ::write(fd, chunk.data(), chunk.size())) > 0;) filled += size_t(n);
  ::close(fd);
  return filled;
}

// Takes what waits in the device's buffer towards the terminal, as the terminal would.
void DrainDevice(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY);
  char chunk[4096];
  while (::read(fd, chunk, sizeof chunk) > 0) {
  }
  ::close(fd);
}

// Key events sent straight to the window, as a program typing for the user would.
class X11Typist {
 public:
  X11Typist(const std::string& display, unsigned long window)
      : x_(XOpenDisplay(display.c_str())), window_(window) {}
  ~X11Typist() {
    if (x_ != nullptr) XCloseDisplay(x_);
  }

  bool Ok() const { return x_ != nullptr; }

  void Type(const std::string& text) {
    for (char c : text) {
      const bool shift = c >= 'A' && c <= 'Z';
      const char name[2] = {shift ? char(c - 'A' + 'a') : c, 0};
      const KeySym symbol = c == ' ' ? XK_space : XStringToKeysym(name);
      Send(KeyPress, symbol, shift);
      Send(KeyRelease, symbol, shift);
    }
    XFlush(x_);
  }

 private:
  void Send(int type, KeySym symbol, bool shift) {
    XEvent event{};
    XKeyEvent& key = event.xkey;
    key.type = type;
    key.display = x_;
    key.window = window_;
    key.root = DefaultRootWindow(x_);
    key.subwindow = 0;
    key.time = CurrentTime;
    key.same_screen = True;
    key.state = shift ? ShiftMask : 0;
    key.keycode = XKeysymToKeycode(x_, symbol);
    XSendEvent(x_, window_, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
  }

  Display* x_;
  unsigned long window_;
};

}  // namespace

class X11TypingTest : public QObject {
  Q_OBJECT

 public:
  explicit X11TypingTest(std::string display) : display_(std::move(display)) {}

 private:
  std::string display_;

 private slots:
  void everyTypedByteArrivesInOrderAndInItsCase_data() {
    QTest::addColumn<bool>("flood");
    QTest::newRow("ring backed up") << false;
    QTest::newRow("ring backed up, board flooding") << true;
  }

  void everyTypedByteArrivesInOrderAndInItsCase() {
    QFETCH(bool, flood);
    testing::PseudoTerminal board;
    QVERIFY(board.Ok());
    MainWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.State().Port.OpenPort(board.Path, 115200, 8, 0, 1);
    QCOMPARE(w.State().Link.LinkState.load(), int(kOnline));
    const size_t filler = FillDevice(board.Path);
    QVERIFY(filler > 0);

    const std::string text = TypedText();
    std::atomic<bool> done{false};
    std::string received;
    QElapsedTimer elapsed;
    std::atomic<qint64> lastArrivalMs{0};
    std::atomic<size_t> receivedSize{0};
    std::thread reader([&] {
      while (!done && received.size() < filler + text.size()) {
        std::string chunk = board.Read(kReadChunk, 5);
        if (chunk.find_first_not_of(kFiller) != std::string::npos) {
          lastArrivalMs = elapsed.elapsed();
        }
        received += chunk;
        receivedSize = received.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
      }
    });
    std::atomic<bool> floodOver{false};
    std::thread flooder([&] {
      const std::string lines = std::string(30, '*') + "\r\n" + std::string(60, '#') + "\r\n";
      while (flood && !done) {
        board.Write(lines);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
      floodOver = true;
    });

    X11Typist typist(display_, w.winId());
    QVERIFY(typist.Ok());
    elapsed.start();
    typist.Type(text);
    // Done when every byte is in, or when nothing more came for long enough that a lost byte
    // shows, not a busy machine pausing the typing.
    const bool settled = QTest::qWaitFor(
        [&] {
          return receivedSize >= filler + text.size() ||
                 (lastArrivalMs > 0 && elapsed.elapsed() - lastArrivalMs > kQuietMs);
        },
        kWaitMs);
    done = true;
    reader.join();
    // The board's write waits while the window's ring is full; only the window, reading on,
    // lets it end.
    const bool floodEnded = QTest::qWaitFor([&] { return floodOver.load(); }, kWaitMs);
    // A window that stopped reading would leave that write waiting for good: the test makes the
    // room itself, so that the fault fails the test instead of hanging it.
    while (!floodOver) DrainDevice(board.Path);
    flooder.join();
    QVERIFY2(floodEnded, "the window read on after the typing");
    QVERIFY2(settled, "the typing reached the board");

    std::string typed = received;
    typed.erase(0, typed.find_first_not_of(kFiller));
    QCOMPARE(QString::fromStdString(typed), QString::fromStdString(text));
    // Measured from the first key sent, so the bytes that were queued for the board before the
    // typing started (the far end reads them first) count against the rate.
    qInfo(
        "%zu characters delivered intact %lld ms after the first key, behind %zu bytes "
        "queued before: %.0f per second",
        typed.size(), static_cast<long long>(lastArrivalMs.load()), filler,
        static_cast<double>(typed.size()) * 1000.0 / static_cast<double>(lastArrivalMs.load()));
  }
};

}  // namespace vekta

int main(int argc, char** argv) {
  vekta::testing::Xvfb server;
  if (!vekta::testing::UseServer(server)) return vekta::testing::kSkipped;
  QApplication app(argc, argv);
  vekta::X11TypingTest test(server.DisplayName());
  return QTest::qExec(&test, argc, argv);
}

#include "x11_typing_test.moc"
