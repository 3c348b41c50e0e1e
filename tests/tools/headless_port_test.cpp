// vektalink-headless --port against a pseudo-terminal standing for the board.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "tests/support/echoing_board.h"
#include "tests/support/headless_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/temp_name.h"

namespace vekta {
namespace {

using testing::Headless;
using testing::Lines;
using testing::SendFile;

class Board : public ::testing::Test {
 protected:
  Board() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }

  // Having opened the device, the runner empties its queues, then sets the line up: a board
  // that wrote as soon as the device was open could see its words flushed away on a busy
  // machine. Once the line is raw (no echo, no line editing), the flush is behind it.
  bool WaitForTheRunnerToBeReady() {
    auto ready = [this] {
      return board.SlaveOpen() && (board.Attributes().c_lflag & (ICANON | ECHO)) == 0;
    };
    for (int tries = 0; tries < 1000 && !ready(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return ready();
  }
  std::string ReadUntilQuiet() { return board.Read(SIZE_MAX, 500); }
  // Like board.Write, but gives up once the runner has closed the device or taken nothing for
  // five seconds: a board blocked in write would wait for ever on a runner that has gone.
  bool WriteWhileTaken(const std::string& bytes) {
    const int flags = ::fcntl(board.Master(), F_GETFL);
    ::fcntl(board.Master(), F_SETFL, flags | O_NONBLOCK);
    size_t at = 0;
    pollfd ready{board.Master(), POLLOUT, 0};
    while (at < bytes.size() && ::poll(&ready, 1, 5000) == 1 && (ready.revents & POLLHUP) == 0) {
      const ssize_t n =
          ::write(board.Master(), bytes.data() + at, std::min<size_t>(bytes.size() - at, 4096));
      if (n < 0 && errno != EAGAIN) break;
      if (n > 0) at += static_cast<size_t>(n);
    }
    ::fcntl(board.Master(), F_SETFL, flags);
    return at == bytes.size();
  }
  // While the board reads nothing, what the runner sends piles up until the device takes no
  // more; from then on the runner's transmit ring stays backed up.
  void WaitUntilTheDeviceIsFull() {
    int before = -1;
    for (int tries = 0; tries < 100; ++tries) {
      int waiting = 0;
      ::ioctl(board.Master(), FIONREAD, &waiting);
      if (waiting > 0 && waiting == before) return;
      before = waiting;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  }

  testing::PseudoTerminal board;
  const std::string& path = board.Path;
};

TEST_F(Board, ShowsWhatTheBoardPrintsAndSendsAFileUntilTheBoardGoesAway) {
  const SendFile send("10 PRINT \"HI\"\r");
  Headless run({"--port", path, "--baud", "115200", "--cols", "40", "--rows", "16", "--send",
                send.Path, "--stats"});
  ASSERT_TRUE(WaitForTheRunnerToBeReady());
  const std::string typed = ReadUntilQuiet();
  ASSERT_TRUE(board.Write("Hello\r\nBoard\x05"));
  const std::string answer = ReadUntilQuiet();
  board.CloseMaster();
  // Closing a pseudo-terminal's far end takes its path away too: the board was unplugged.
  EXPECT_EQ(run.Wait(), 4) << run.Err();
  EXPECT_NE(run.Err().find("went away"), std::string::npos) << run.Err();

  EXPECT_EQ(typed, "10 PRINT \"HI\"\r");
  EXPECT_EQ(answer, "\x06") << "the ENQ is answered through the device";
  const std::vector<std::string> lines = Lines(run.Out());
  ASSERT_EQ(lines.size(), 18u) << run.Out();
  EXPECT_EQ(lines[0], "Hello");
  EXPECT_EQ(lines[1], "Board");
  EXPECT_EQ(lines[16], "cursor 2 6");
  EXPECT_TRUE(lines[17].starts_with("stats 13 bytes ")) << lines[17];
  EXPECT_TRUE(lines[17].ends_with(" bytes/s")) << lines[17];
}

// The size reply waits for room behind the file being sent; the text that follows the command
// must not be taken into it meanwhile.
TEST_F(Board, TextAfterASizeRequestThatWaitsForRoomIsShown) {
  const SendFile send(std::string(1 << 20, 'x'));
  Headless run({"--port", path, "--baud", "115200", "--cols", "40", "--rows", "16", "--send",
                send.Path, "--seconds", "3"});
  ASSERT_TRUE(WaitForTheRunnerToBeReady());
  WaitUntilTheDeviceIsFull();
  EXPECT_TRUE(board.Write("\x10?\rHELLO\r\nWORLD\r\n"));
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  const std::vector<std::string> lines = Lines(run.Out());
  ASSERT_EQ(lines.size(), 17u) << run.Out();
  EXPECT_EQ(lines[0], "HELLO");
  EXPECT_EQ(lines[1], "WORLD");
  EXPECT_EQ(lines[16], "cursor 3 1");
}

// The board asks for the cursor position, an ACK and the graphics size over and over and reads
// none of the answers. Once the device is full, every reply waits in vain: the requests behind
// one must wait their turn, not pile up on the stack, and the run still ends when its time is up.
TEST_F(Board, ABoardThatNeverReadsItsRepliesCannotBringTheRunnerDown) {
  Headless run(
      {"--port", path, "--baud", "115200", "--cols", "40", "--rows", "16", "--seconds", "2"});
  ASSERT_TRUE(WaitForTheRunnerToBeReady());
  std::string requests;
  for (int i = 0; i < 20000; ++i) requests += "\x1b[6n\x05\x10?\r\n";
  EXPECT_TRUE(WriteWhileTaken(requests + "DONE"));
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  const std::vector<std::string> lines = Lines(run.Out());
  ASSERT_EQ(lines.size(), 17u) << run.Out();
  EXPECT_EQ(lines[0], "DONE") << "what came before the end is shown";
  EXPECT_EQ(lines[16], "cursor 1 5");
}

TEST_F(Board, StopsAfterTheGivenSecondsWhileTheBoardStaysSilent) {
  const auto start = std::chrono::steady_clock::now();
  Headless run({"--port", path, "--baud", "9600", "--framing", "7-E-1", "--seconds", "1"});
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_TRUE(run.Out().ends_with("cursor 1 1\n")) << run.Out();
}

// The runner's last line on standard error; Qt may have a word of its own to say first.
std::string LastLine(const std::string& err) {
  const size_t lastLine = err.rfind('\n', err.size() - 2);
  return err.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
}

TEST_F(Board, APastedProgramArrivesByteForByteAndItsEchoIsShown) {
  const SendFile program("10 PRINT \"HI\"  \r\n20 GOTO 10\n\n");
  testing::EchoingBoard echo(board.Master());
  Headless run({"--port", path, "--baud", "115200", "--cols", "40", "--rows", "16", "--paste",
                program.Path});
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  EXPECT_EQ(echo.Received(), "10 PRINT \"HI\"\r20 GOTO 10\r");
  const std::vector<std::string> lines = Lines(run.Out());
  ASSERT_EQ(lines.size(), 17u) << run.Out();
  EXPECT_EQ(lines[0], "10 PRINT \"HI\"");
  EXPECT_EQ(lines[1], "20 GOTO 10");
  EXPECT_EQ(lines[16], "cursor 3 1");
}

// A board that needs longer for a line than the paste waits for its echo: the next line goes
// out before the echo of the one before, and the last echo comes well after the paste is through.
class SlowLineBoard {
 public:
  SlowLineBoard(int master, int msPerLine) : master_(master), perLine_(msPerLine) {
    thread_ = std::thread([this] { Run(); });
  }
  ~SlowLineBoard() {
    stop_ = true;
    thread_.join();
  }

 private:
  void Run() {
    std::string line;
    while (!stop_) {
      pollfd ready{master_, POLLIN, 0};
      char byte = 0;
      if (::poll(&ready, 1, 5) != 1 || (ready.revents & POLLIN) == 0) continue;
      if (::read(master_, &byte, 1) != 1) continue;
      line += byte;
      if (byte != '\r') continue;
      std::this_thread::sleep_for(std::chrono::milliseconds(perLine_));
      line += '\n';
      if (::write(master_, line.data(), line.size()) < 0) return;
      line.clear();
    }
  }

  const int master_;
  const int perLine_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST_F(Board, EveryLineOfAPasteIsShownThoughTheBoardEchoesSlowerThanThePasteWaits) {
  const SendFile program("10 PRINT 1\n20 PRINT 2\n30 PRINT 3\n");
  SlowLineBoard slow(board.Master(), 450);
  Headless run({"--port", path, "--baud", "115200", "--cols", "40", "--rows", "16", "--paste",
                program.Path});
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  const std::vector<std::string> lines = Lines(run.Out());
  ASSERT_EQ(lines.size(), 17u) << run.Out();
  EXPECT_EQ(lines[0], "10 PRINT 1");
  EXPECT_EQ(lines[1], "20 PRINT 2");
  EXPECT_EQ(lines[2], "30 PRINT 3");
  EXPECT_EQ(lines[16], "cursor 4 1");
}

// While the board redraws at least once a second, one byte goes per 15 ms tick, with 300 ms
// after every line end and after the board's last word.
TEST_F(Board, APasteIntoABoardSendingEscapeSequencesStaysSlow) {
  std::string text, expected;
  for (int line = 1; line <= 5; ++line) {
    const std::string body = std::to_string(line * 10) + " PRINT \"ABCDEFGHIJ\"";
    text += body + "\n";
    expected += body + "\r";
  }
  const SendFile program(text);
  Headless run({"--port", path, "--baud", "115200", "--paste", program.Path});
  // Until then the pseudo-terminal would echo the board's own escape sequences back to it.
  ASSERT_TRUE(WaitForTheRunnerToBeReady());
  testing::EchoingBoard echo(board.Master(), expected.size(), 600);
  EXPECT_EQ(run.Wait(), 0) << run.Err();
  EXPECT_EQ(echo.Received(), expected);
  const double slowest = (expected.size() - 1) * 0.015 + 4 * 0.3;
  EXPECT_GE(echo.Seconds(), slowest * 0.95) << "fast mode would have taken about a second";
}

TEST_F(Board, APasteCutShortByTheBoardGoingAwayFailsWithOneLine) {
  const SendFile program(std::string(300, 'x') + "\n");
  Headless run({"--port", path, "--baud", "115200", "--paste", program.Path});
  ASSERT_TRUE(WaitForTheRunnerToBeReady());
  EXPECT_EQ(board.Read(10), "xxxxxxxxxx");
  board.CloseMaster();
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_EQ(LastLine(run.Err()),
            "vektalink-headless: the device went away before the paste was through\n");
}

// How a board leaves a run that was to last longer: the status tells a script which it was,
// and one line says so.
struct Departure {
  const char* what;
  // Where the device's path leads once the board has left: nowhere, or still to a device.
  enum { Kept, Removed, ToAnotherDevice } link;
  bool closeLine;
  int status;
  std::string says;
};

void PrintTo(const Departure& d, std::ostream* out) {
  *out << d.what;
}

class BoardLeaves : public Board, public ::testing::WithParamInterface<Departure> {};

TEST_P(BoardLeaves, BeforeTheSecondsAreUp) {
  const Departure& d = GetParam();
  const std::string link = testing::TempName("vekta-board-link-");
  ASSERT_EQ(::symlink(path.c_str(), link.c_str()), 0);
  Headless run(
      {"--port", link, "--baud", "115200", "--cols", "40", "--rows", "16", "--seconds", "60"});
  ASSERT_TRUE(WaitForTheRunnerToBeReady());
  if (d.link != Departure::Kept) ::unlink(link.c_str());
  // A pseudo-terminal's path goes with its master; a board that hangs up leaves one in place.
  if (d.link == Departure::ToAnotherDevice) {
    ASSERT_EQ(::symlink("/dev/null", link.c_str()), 0);
  }
  if (d.closeLine) board.CloseMaster();
  const auto left = std::chrono::steady_clock::now();
  EXPECT_EQ(run.Wait(), d.status) << run.Err();
  ::unlink(link.c_str());
  EXPECT_LT(std::chrono::steady_clock::now() - left, std::chrono::seconds(10));
  EXPECT_EQ(LastLine(run.Err()), "vektalink-headless: the device " + link + d.says + "\n");
  EXPECT_EQ(Lines(run.Out()).size(), 17u) << "the screen is still shown";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BoardLeaves,
    ::testing::Values(Departure{"HangsUp", Departure::ToAnotherDevice, true, 3,
                                " hung up (read: Input/output error)"},
                      Departure{"PathVanishes", Departure::Removed, false, 4, " went away"},
                      Departure{"IsUnplugged", Departure::Removed, true, 4, " went away"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(Board, ADeviceThatCannotBeOpenedGivesOneErrorLine) {
  Headless run({"--port", "/dev/vektalink-no-such-device", "--baud", "115200"});
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_EQ(LastLine(run.Err()),
            "vektalink-headless: Failed to open serial port: /dev/vektalink-no-such-device\n");
  EXPECT_EQ(run.Out(), "");
}

}  // namespace
}  // namespace vekta
