// Loads and saves through the whole terminal (its serial worker on a pseudo-terminal, the receive
// tick, the transfer timer and the dialogs answered by a script) against lrzsz behind a board's
// prompt, and against a scripted board for the faults lrzsz does not make.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <termios.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/lrzsz_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tests/support/scripted_xmodem_peer.h"
#include "tests/support/transfer_rig.h"
#include "tests/support/xmodem_board.h"
#include "transfer/xmodem_block.h"

namespace vekta::xmodem {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of End.
// Running is not an end, so it gets its own words instead of EndReason's.
void PrintTo(End end, std::ostream* out) {
  *out << static_cast<int>(end) << " (" << (end == End::Running ? "still running" : EndReason(end))
       << ")";
}

}  // namespace vekta::xmodem

namespace vekta::testing {
namespace {

namespace fs = std::filesystem;
using xmodem::End;

// Strings of one byte, so that + joins them into expected recordings such as kAck + kNak; plain
// characters would be added as numbers.
const std::string kAck(1, xmodem::kAck), kNak(1, xmodem::kNak), kCan(1, xmodem::kCan);
const std::string kEot(1, xmodem::kEot);

// Rounds the length up to whole blocks of 128 bytes: for 12 bytes, (12 + 127) / 128 gives 1 block,
// so 116 fill bytes are added. Text that already fills its blocks, or is empty, stays as it is.
std::string Fill(std::string text, char fill) {
  text.resize((text.size() + 127) / 128 * 128, fill);
  return text;
}

// A program of 64 KiB: lines of 16 bytes, each ended by the given line end's last byte.
std::string BigProgram(char lineEnd) {
  // Both numbers keep five digits, so a line is 5 + 5 + 5 + 1 = 16 bytes and 4096 lines make
  // exactly 65536. That is 512 blocks without fill, enough for XMODEM's one-byte block number to
  // wrap round.
  std::string program;
  for (int line = 10000; program.size() < 65536; ++line) {
    program += std::to_string(line) + " REM " + std::to_string(line + 2000) + lineEnd;
  }
  return program;
}

// Three blocks of program lines ended by CR LF, as a board sends its program.
std::string ThreeBlocks() {
  std::string program;
  for (int line = 10; program.size() < 384; line += 10) {
    program += std::to_string(line) + " PRINT \"" + std::string(20, 'A') + "\"\r\n";
  }
  program.resize(382);
  return program + "\r\n";
}

std::vector<std::string> FolderNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // Directory iteration has no set order, so the names are sorted for comparison with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// Joins the terminal, opened on the pseudo-terminal's path, to a board or script that a test puts
// on the master side. The alias names below only group the tests into suites. The rig is declared
// after the pseudo-terminal and is therefore destroyed before it.
class ThroughTheTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty.Ok());
    ASSERT_TRUE(rig.Open(pty.Path));
  }
  std::string File(const std::string& name) const { return files / name; }
  // What the peer saw once it has taken the terminal's last bytes.
  PeerRecord PlayedOut(ScriptedXmodemPeer& peer) {
    // The rig goes on running, since the peer may not have read the last bytes when the transfer
    // ends. After a time-out the record is still fetched, so that the caller's checks can show how
    // far the peer got.
    EXPECT_TRUE(rig.RunUntil([&] { return peer.Finished(); }, 8000));
    return peer.Stop();
  }

  PseudoTerminal pty;
  TransferRig rig;
  TempFolder files;
};

using LoadAgainstLrzsz = ThroughTheTerminal;

TEST_F(LoadAgainstLrzsz, TheBoardGetsTheProgramAsLinesEndedByCrFilledWithNuls) {
  // In the first case trailing blanks and empty lines go and every line end becomes one CR, which
  // leaves 14 + 11 + 7 = 32 bytes and 96 NULs. The big program fills its blocks, so nothing is
  // added to it.
  const struct {
    const char* name;
    std::string file, received;
  } cases[] = {
      {"line ends of every kind, trailing blanks and empty lines",
       "10 PRINT \"HI\"  \r\n20 GOTO 10\n30 END \r\r\n\r\n\r\n",
       Fill("10 PRINT \"HI\"\r20 GOTO 10\r30 END\r", '\0')},
      {"64 KiB", BigProgram('\n'), BigProgram('\r')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XmodemBoard board(pty.Master());
    WriteFileBytes(File("program.bas"), c.file);
    rig.View.LoadPath = File("program.bas");
    // Read before the load begins; the second reading waits until WaitForTransfer has returned, so
    // that the board's lrzsz is done with the line by then.
    const termios before = pty.Attributes();
    rig.PressLoad();
    EXPECT_EQ(rig.RunTransfer(), End::Completed) << rig.ScreenText();
    EXPECT_EQ(board.WaitForTransfer(), 0) << board.Errors();
    EXPECT_EQ(board.Received(), c.received);
    // lrzsz sets the modes of a line it runs on, and the terminal's device would share them.
    const termios after = pty.Attributes();
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_cflag, before.c_cflag);
  }
}

using SaveAgainstLrzsz = ThroughTheTerminal;

// sx fills the last block with ^Z, which is data as far as the transfer goes.
TEST_F(SaveAgainstLrzsz, TheFileHoldsTheBoardsBlocksEndedByCrLf) {
  // CR LF is added unless the data already ends in exactly that pair. The short program's 12 bytes
  // are filled to 128 by the sender and become 130 in the file; a lone CR or LF at the end does
  // not count, so the 64 KiB program grows to 65538 bytes.
  const struct {
    const char* name;
    std::string program, file;
  } cases[] = {
      {"whole blocks ending in CR LF", ThreeBlocks(), ThreeBlocks()},
      {"a short program filled by the sender", "10 PRINT 1\r\n",
       Fill("10 PRINT 1\r\n", '\x1a') + "\r\n"},
      {"NUL fill dropped, CR LF added", Fill("10 END\r", '\0'), "10 END\r\r\n"},
      {"64 KiB", BigProgram('\n'), BigProgram('\n') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    XmodemBoard board(pty.Master());
    board.HoldProgram(c.program);
    rig.View.SavePath = File("saved.bas");
    rig.PressSave();
    EXPECT_EQ(rig.RunTransfer(), End::Completed) << rig.ScreenText();
    EXPECT_EQ(board.WaitForTransfer(), 0) << board.Errors();
    EXPECT_EQ(FileBytes(File("saved.bas")), c.file);
  }
}

// The first NAK goes while the board's sender is not yet listening; a later one starts it.
TEST_F(SaveAgainstLrzsz, ASenderThatStartsLateIsAskedAgain) {
  XmodemBoard board(pty.Master(), {.SenderDelayMs = 1500});
  board.HoldProgram(ThreeBlocks());
  rig.View.SavePath = File("saved.bas");
  rig.PressSave();
  EXPECT_EQ(rig.RunTransfer(), End::Completed) << rig.ScreenText();
  EXPECT_EQ(board.WaitForTransfer(), 0) << board.Errors();
  EXPECT_EQ(FileBytes(File("saved.bas")), ThreeBlocks());
}

using LoadFaults = ThroughTheTerminal;

TEST_F(LoadFaults, TheTerminalRepeatsRefusedBlocksAndStopsWhenTheBoardDoes) {
  std::string program = ThreeBlocks();
  WriteFileBytes(File("program.bas"), program);
  // The terminal sends CR alone as the line end: the 12 LFs go, which leaves 372 bytes, and 12
  // NULs fill the third block again.
  std::erase(program, '\n');
  program = Fill(program, '\0');
  // Block 1 once, then block 2 sent once and repeated ten times before the terminal gives up.
  const std::vector<int> refusedEvery{1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  const struct {
    const char* name;
    FaultPlan plan;
    End end;
    std::vector<int> blocks;
    std::string ending;  // what the terminal sent last
    // True for every failed end here, be it refusals, a cancel by the board or silence: the screen
    // shows the same line for them all.
    bool timeoutLine;
  } cases[] = {
      {"refused once",
       {.What = Fault::NakOnce, .Block = 2},
       End::Completed,
       {1, 2, 2, 3},
       kEot,
       false},
      {"refused every time",
       {.What = Fault::NakAlways, .Block = 2},
       End::TooManyTries,
       refusedEvery,
       kCan + kCan,
       true},
      {"answered late",
       {.What = Fault::AnswerLate, .Block = 2, .LateMs = 1000},
       End::Completed,
       {1, 2, 3},
       kEot,
       false},
      {"receiver started late", {.StartLateMs = 1000}, End::Completed, {1, 2, 3}, kEot, false},
      {"cancelled by the board",
       {.What = Fault::Cancel, .Block = 2},
       End::PeerCancelled,
       {1, 2},
       "",
       true},
      {"no answer", {.What = Fault::Silence, .Block = 2}, End::TimedOut, {1, 2}, "", true},
  };
  rig.View.LoadPath = File("program.bas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Receiving, c.plan);
    rig.PressLoad();
    EXPECT_EQ(rig.RunTransfer(), c.end) << rig.ScreenText();
    const PeerRecord record = PlayedOut(peer);
    EXPECT_EQ(record.Blocks, c.blocks);
    EXPECT_EQ(record.Ending, c.ending);
    if (c.end == End::Completed) {
      EXPECT_EQ(record.Program, program);
    }
    EXPECT_EQ(rig.ScreenText().find("** timeout error **") != std::string::npos, c.timeoutLine);
    // Otherwise the time-out line of one case would still be found in the next, as in "answered
    // late" after "refused every time".
    rig.ClearScreen();
  }
}

using SaveFaults = ThroughTheTerminal;

TEST_F(SaveFaults, TheTerminalAsksAgainForBadBlocksAndKeepsNothingWhenTheBoardStops) {
  const std::string program = ThreeBlocks();
  const struct {
    const char* name;
    FaultPlan plan;
    End end;
    // Three blocks and EOT make four ACKs. A corrupt block 2 adds a NAK before its ACK; a repeated
    // one is acknowledged twice, though the file check shows that it is stored once. A cancel or
    // silence at block 2 leaves only the ACK for block 1.
    std::string answers;  // the terminal's to each block and to EOT
  } cases[] = {
      {"corrupt checksum",
       {.What = Fault::CorruptChecksum, .Block = 2},
       End::Completed,
       kAck + kNak + kAck + kAck + kAck},
      {"block repeated",
       {.What = Fault::Repeat, .Block = 2},
       End::Completed,
       kAck + kAck + kAck + kAck + kAck},
      {"sender started late", {.StartLateMs = 1500}, End::Completed, kAck + kAck + kAck + kAck},
      {"block sent late",
       {.What = Fault::AnswerLate, .Block = 2, .LateMs = 1000},
       End::Completed,
       kAck + kAck + kAck + kAck},
      {"cancelled by the board", {.What = Fault::Cancel, .Block = 2}, End::PeerCancelled, kAck},
      {"board silent", {.What = Fault::Silence, .Block = 2}, End::TimedOut, kAck},
  };
  rig.View.SavePath = File("saved.bas");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A file left by a completed case would make a failed one seem to have saved something;
    // removing a file that does not exist is no error.
    fs::remove(File("saved.bas"));
    ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Sending, c.plan, program);
    rig.PressSave();
    EXPECT_EQ(rig.RunTransfer(), c.end) << rig.ScreenText();
    EXPECT_EQ(PlayedOut(peer).Answers, c.answers);
    EXPECT_EQ(FileBytes(File("saved.bas")), c.end == End::Completed ? program : "");
    EXPECT_EQ(fs::exists(File("saved.bas")), c.end == End::Completed);
  }
}

using Cancelling = ThroughTheTerminal;

TEST_F(Cancelling, CtrlCEndsALoadAfterTheBlockUnderWayWithCanCan) {
  WriteFileBytes(File("program.bas"), ThreeBlocks());
  rig.View.LoadPath = File("program.bas");
  // The answer to block 1 is held back for 300 ms, which gives the test time to set the cancel
  // flag while that block is still under way. CAN CAN then goes out in place of block 2.
  ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Receiving,
                          {.What = Fault::AnswerLate, .Block = 1, .LateMs = 300});
  rig.PressLoad();
  ASSERT_TRUE(rig.RunUntil([&] { return peer.Progress() >= 1; }, 5000));
  rig.T->Transfers.TransferCancel = true;
  EXPECT_EQ(rig.RunTransfer(), End::Cancelled) << rig.ScreenText();
  const PeerRecord record = PlayedOut(peer);
  EXPECT_EQ(record.Blocks, std::vector<int>{1});
  EXPECT_EQ(record.Ending, kCan + kCan);
  EXPECT_NE(rig.ScreenText().find("wait..."), std::string::npos);
}

TEST_F(Cancelling, CtrlCEndsASaveAfterTheBlockUnderWayWithoutAFile) {
  rig.View.SavePath = File("saved.bas");
  ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Sending,
                          {.What = Fault::AnswerLate, .Block = 2, .LateMs = 300}, ThreeBlocks());
  rig.PressSave();
  ASSERT_TRUE(rig.RunUntil([&] { return peer.Progress() >= 1; }, 5000));
  rig.T->Transfers.TransferCancel = true;
  EXPECT_EQ(rig.RunTransfer(), End::Cancelled) << rig.ScreenText();
  // Block 1 is acknowledged; the delayed block 2 is still received, then answered with CAN instead
  // of ACK.
  EXPECT_EQ(PlayedOut(peer).Answers, kAck + kCan);
  EXPECT_FALSE(fs::exists(File("saved.bas")));
}

using Files = ThroughTheTerminal;

// With nothing to send, the board hears F11 and the CAN, and nothing after them.
TEST_F(Files, ALoadWithoutAProgramSendsNothingAfterTheCancel) {
  fs::create_directory(File("folder.bas"));
  const struct {
    const char* name;
    std::optional<std::string> path;
    bool message;
  } cases[] = {
      {"dialog cancelled", std::nullopt, false},
      {"file missing", File("missing.bas"), true},
      {"a folder", File("folder.bas"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.View.LoadPath = c.path;
    rig.View.Messages.clear();
    ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Receiving, {});
    rig.PressLoad();
    EXPECT_EQ(rig.RunTransfer(), End::NoProgram) << rig.ScreenText();
    rig.RunUntil([] { return false; }, 100);  // anything more would have come by now
    // The key's escape sequence and one CAN are all that the board hears: the load command, which
    // would start its receiver, is not sent.
    EXPECT_EQ(peer.Stop().Heard, "\x1b[23~" + kCan);
    const std::vector<std::string> messages = {"\r      Exception reading from file " +
                                               c.path.value_or("") + "      \r"};
    EXPECT_EQ(rig.View.Messages, c.message ? messages : std::vector<std::string>{});
  }
}

TEST_F(Files, ASaveWhoseDialogIsCancelledWritesNothing) {
  ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Sending, {}, ThreeBlocks());
  rig.View.SavePath.reset();
  rig.PressSave();
  // The transfer itself runs to its end; the cancelled dialog only means that no file is written
  // and no message shown.
  EXPECT_EQ(rig.RunTransfer(), End::Completed) << rig.ScreenText();
  EXPECT_TRUE(FolderNames(files.Path()).empty());
  EXPECT_TRUE(rig.View.Messages.empty());
}

// Files larger than the limit cannot be written: the write fails part way.
class FileSizeLimit {
 public:
  // Lowers the soft limit only, as a process without privileges could not raise the hard limit
  // again. The limit covers the whole process, so the object should live no longer than the write
  // under test.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    // By default SIGXFSZ ends the process; ignored, it lets the write fail with EFBIG instead.
    previous_ = ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, old_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit old_{};
  sighandler_t previous_;
};

TEST_F(Files, ASaveThatCannotBeWrittenLeavesTheOldFileAndNoTemporary) {
  WriteFileBytes(File("old.bas"), "10 OLD\r\n");
  fs::create_directory(File("folder.bas"));
  const struct {
    const char* name;
    std::string target;
    // 100 bytes is less than the program's 384, so the write starts and then fails.
    rlim_t sizeLimit;
  } cases[] = {
      {"write fails part way", File("old.bas"), 100},
      {"target is a folder", File("folder.bas"), RLIM_INFINITY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    rig.View.SavePath = c.target;
    rig.View.Messages.clear();
    ScriptedXmodemPeer peer(pty.Master(), ScriptedXmodemPeer::Role::Sending, {}, ThreeBlocks());
    rig.PressSave();
    {
      const FileSizeLimit limit(c.sizeLimit);
      // A failed write does not change the transfer's end; it shows only in the message.
      EXPECT_EQ(rig.RunTransfer(), End::Completed) << rig.ScreenText();
    }
    EXPECT_EQ(FileBytes(File("old.bas")), "10 OLD\r\n");
    // The full listing would reveal a temporary file left beside the two entries.
    EXPECT_EQ(FolderNames(files.Path()), (std::vector<std::string>{"folder.bas", "old.bas"}));
    EXPECT_TRUE(fs::is_empty(File("folder.bas")));
    EXPECT_EQ(rig.View.Messages, std::vector<std::string>{"\r      Exception writing to file " +
                                                          c.target + "      \r"});
  }
}

TEST(LinkLoss, ATransferEndsWhenTheDeviceGoesAway) {
  TempFolder files;
  WriteFileBytes(files.Path() / "program.bas", ThreeBlocks());
  for (const auto role : {ScriptedXmodemPeer::Role::Receiving, ScriptedXmodemPeer::Role::Sending}) {
    const bool load = role == ScriptedXmodemPeer::Role::Receiving;
    SCOPED_TRACE(load ? "load" : "save");
    // Each role gets a fresh pseudo-terminal and rig, because the master is closed during the
    // case.
    PseudoTerminal board;
    TransferRig rig;
    rig.View.LoadPath = files / "program.bas";
    rig.View.SavePath = files / "saved.bas";
    ASSERT_TRUE(rig.Open(board.Path));
    ScriptedXmodemPeer peer(board.Master(), role, {.What = Fault::Silence, .Block = 2},
                            ThreeBlocks());
    load ? rig.PressLoad() : rig.PressSave();
    // The script falls silent at block 2 and is finished then, while the terminal still waits.
    // Only after that is the master closed, so that it is not taken from under the script.
    ASSERT_TRUE(rig.RunUntil([&] { return peer.Finished(); }, 5000));
    board.CloseMaster();
    // Well within the time-outs of a board that stops answering.
    EXPECT_EQ(rig.RunTransfer(2000), End::LinkLost) << rig.ScreenText();
    EXPECT_FALSE(fs::exists(files / "saved.bas"));
  }
}

}  // namespace
}  // namespace vekta::testing
