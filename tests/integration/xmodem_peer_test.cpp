// The board stand-ins for the transfer tests, each against lrzsz on the terminal's side of the
// pseudo-terminal: when a transfer test through the terminal fails, the fault is the terminal's.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <memory>

#include "tools/demo_board/board_prompt.h"
#include "tests/support/lrzsz_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scripted_xmodem_peer.h"
#include "tests/support/xmodem_board.h"
#include "transfer/xmodem_block.h"

namespace vekta::testing {
namespace {

using xmodem::kAck;
using xmodem::kNak;

constexpr int kLrzszWaitMs = 20000;

// 384 bytes: three blocks of program lines ended by CR LF.
std::string ThreeBlocks() {
  std::string program;
  for (int line = 10; program.size() < 384; line += 10) {
    program += std::to_string(line) + " PRINT \"" +
               std::string(20, static_cast<char>('A' + line % 26)) + "\"\r\n";
  }
  program.resize(382);
  return program + "\r\n";
}

// The terminal's end of the line, raw as the terminal sets it.
class TerminalSide : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Ok());
    fd = ::open(pty.Path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    termios raw{};
    ::tcgetattr(fd, &raw);
    ::cfmakeraw(&raw);
    ::cfsetspeed(&raw, B115200);
    ::tcsetattr(fd, TCSANOW, &raw);
    line = BoardLine(fd);
  }
  void TearDown() override { ::close(fd); }

  // F11 at the prompt, answered up to the board's receiver, with sx sending the program.
  std::unique_ptr<LrzszProcess> StartLoad() {
    line.Write(kLoadKey);
    EXPECT_TRUE(line.ReadUntil(kLoadEcho, 2000));
    line.Write("\x18");
    EXPECT_EQ(line.ReadByte(2000), kAck);
    line.Write(kLoadCommand);
    return std::make_unique<LrzszProcess>(std::vector<std::string>{"sx", "-q", "-b", "program.bas"},
                                          fd, here.Path());
  }
  void StartSave() {
    line.Write(kSaveKey);
    ASSERT_TRUE(line.ReadUntil(kSaveEcho, 2000));
  }

  PseudoTerminal pty;
  int fd = -1;
  BoardLine line{-1};
  TempFolder here;
};

TEST_F(TerminalSide, TheBoardReceivesWhatSxSends) {
  XmodemBoard board(pty.Master());
  const std::string program = ThreeBlocks();
  WriteFileBytes(here.Path() / "program.bas", program);
  const auto sx = StartLoad();
  EXPECT_EQ(sx->Wait(kLrzszWaitMs), 0) << sx->Errors();
  EXPECT_EQ(board.WaitForTransfer(), 0) << board.Errors();
  EXPECT_EQ(board.Received(), program);
}

TEST_F(TerminalSide, TheBoardSendsToRxWhatItHolds) {
  XmodemBoard board(pty.Master());
  const std::string program = ThreeBlocks();
  board.HoldProgram(program);
  StartSave();
  LrzszProcess rx({"rx", "-q", "-b", "-y", "saved.bas"}, fd, here.Path());
  EXPECT_EQ(rx.Wait(kLrzszWaitMs), 0) << rx.Errors();
  EXPECT_EQ(board.WaitForTransfer(), 0) << board.Errors();
  EXPECT_EQ(FileBytes(here.Path() / "saved.bas"), program);
}

// The receiving script answers sx as planned, and sx takes its answers as a real receiver's.
TEST_F(TerminalSide, TheScriptedReceiverTakesSxsBlocksAsPlanned) {
  const struct {
    FaultPlan plan;
    std::vector<int> blocks;
  } cases[] = {
      {{}, {1, 2, 3}},
      {{.What = Fault::NakOnce, .Block = 2}, {1, 2, 2, 3}},
      {{.What = Fault::AnswerLate, .Block = 2, .LateMs = 500}, {1, 2, 3}},
      {{.StartLateMs = 500}, {1, 2, 3}},
  };
  const std::string program = ThreeBlocks();
  WriteFileBytes(here.Path() / "program.bas", program);
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.blocks));
    ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Receiving, c.plan);
    const auto sx = StartLoad();
    EXPECT_EQ(sx->Wait(kLrzszWaitMs), 0) << sx->Errors();
    const PeerRecord record = peer.Wait();
    EXPECT_EQ(record.Blocks, c.blocks);
    EXPECT_EQ(record.Program, program);
    EXPECT_EQ(record.Ending, "\x04");
  }
}

// The sending script's faults are faults to rx too, and rx recovers from each.
TEST_F(TerminalSide, TheScriptedSenderFeedsRxAsPlanned) {
  const std::string ack(1, kAck), nak(1, kNak);
  const struct {
    FaultPlan plan;
    std::string answers;  // to each block sent and to EOT
  } cases[] = {
      {{}, ack + ack + ack + ack},
      {{.What = Fault::CorruptChecksum, .Block = 2}, ack + nak + ack + ack + ack},
      {{.What = Fault::Repeat, .Block = 2}, ack + ack + ack + ack + ack},
      {{.What = Fault::AnswerLate, .Block = 2, .LateMs = 500}, ack + ack + ack + ack},
  };
  const std::string program = ThreeBlocks();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.answers));
    ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Sending, c.plan, program);
    StartSave();
    LrzszProcess rx({"rx", "-q", "-b", "-y", "saved.bas"}, fd, here.Path());
    EXPECT_EQ(rx.Wait(kLrzszWaitMs), 0) << rx.Errors();
    EXPECT_EQ(peer.Wait().Answers, c.answers) << rx.Errors();
    EXPECT_EQ(FileBytes(here.Path() / "saved.bas"), program);
  }
}

}  // namespace
}  // namespace vekta::testing
