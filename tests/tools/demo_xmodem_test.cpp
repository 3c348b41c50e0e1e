// The demo board's XMODEM against Debian's lrzsz, an independent peer, in both directions.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include "tests/support/lrzsz_process.h"
#include "tools/demo_board/board_xmodem.h"

namespace vekta {
namespace {

using testing::FileBytes;

constexpr int kLrzszLimitMs = 20000;

// Three blocks, the last one partly filled.
std::string Program() {
  std::string program;
  for (int n = 10; program.size() < 300; n += 10) {
    program += std::to_string(n) + " PRINT \"LINE " + std::to_string(n) + "\"\r\n";
  }
  return program;
}

// Two connected ends: the board on one, lrzsz on the other.
struct SocketPair {
  SocketPair() { EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, Ends), 0); }
  ~SocketPair() {
    ::close(Ends[0]);
    ::close(Ends[1]);
  }
  int Ends[2] = {-1, -1};
};

class DemoBoardXmodem : public ::testing::Test {
 protected:
  SocketPair line;
  BoardLine board{line.Ends[0]};
  testing::TempFolder folder;
  const std::string program = Program();
};

// sx fills the last block with ctrl-Z rather than NUL.
TEST_F(DemoBoardXmodem, ReceivesWhatSxSends) {
  testing::WriteFileBytes(folder.Path() / "program.bas", program);
  testing::LrzszProcess sx({"sx", "-q", "-b", "program.bas"}, line.Ends[1], folder.Path());
  const std::optional<std::string> received = ReceiveByXmodem(board, {});
  EXPECT_EQ(sx.Wait(kLrzszLimitMs), 0) << sx.Errors();
  ASSERT_TRUE(received);
  EXPECT_EQ(received->size(), 384u);
  EXPECT_EQ(received->substr(0, program.size()), program);
  EXPECT_EQ(received->substr(program.size()), std::string(384 - program.size(), '\x1a'));
}

TEST_F(DemoBoardXmodem, SendsWhatRxReceives) {
  testing::LrzszProcess rx({"rx", "-q", "-b", "-y", "program.bas"}, line.Ends[1], folder.Path());
  EXPECT_TRUE(SendByXmodem(board, program, {}));
  EXPECT_EQ(rx.Wait(kLrzszLimitMs), 0) << rx.Errors();
  const std::string received = FileBytes(folder.Path() / "program.bas");
  EXPECT_EQ(received.substr(0, program.size()), program);
  EXPECT_EQ(received.substr(program.size()), std::string(384 - program.size(), '\0'));
}

}  // namespace
}  // namespace vekta
