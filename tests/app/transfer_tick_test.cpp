// The transfer timer's work on a whole terminal: a prompt the board answered starts the transfer
// at the next tick, the dialogs and messages come at their moments with their exact texts, the
// receive ring is the transfer's until it ends, and a dialog's nested event loop cannot bring the
// timer back in.
#include "app/transfer_tick.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tests/support/fakes.h"
#include "transfer/program_file.h"

namespace vekta {
namespace {

namespace fs = std::filesystem;
using testing::TakeSent;
using testing::TestTerminal;

const std::string kAck(1, xmodem::kAck);
const std::string kNak(1, xmodem::kNak);
const std::string kEot(1, xmodem::kEot);

// Answers the dialogs as told and keeps the messages; a hook runs inside each dialog, where the
// window's nested event loop would run the timers.
class ScriptedView final : public TransferView {
 public:
  std::optional<std::string> ChooseLoadFile() override {
    ++LoadDialogs;
    if (InsideDialog) InsideDialog();
    return LoadPath;
  }
  std::optional<std::string> ChooseSaveFile() override {
    ++SaveDialogs;
    if (InsideDialog) InsideDialog();
    return SavePath;
  }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  std::optional<std::string> LoadPath, SavePath;
  std::function<void()> InsideDialog;
  int LoadDialogs = 0, SaveDialogs = 0;
  std::vector<std::string> Messages;
};

class TransferTickTest : public ::testing::Test {
 protected:
  TransferTickTest() {
    folder_ = fs::temp_directory_path() / ("vekta-transfer-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    t.Link.LinkState = kOnline;
  }
  ~TransferTickTest() override { fs::remove_all(folder_); }

  std::string PathOf(const std::string& name) const { return (folder_ / name).string(); }
  // The board answers F11 (F12) with its command line: the next tick starts the transfer.
  void BoardAsksFor(const char* echo) {
    t.Pipeline.Watch().Arm(250);
    t.ReceiveAll(echo);
    ASSERT_TRUE(t.Transfers.XmodemPending);
  }
  void Receive(const std::string& bytes) {
    for (char c : bytes) t.RxRing.Push(static_cast<uint8_t>(c));
    tick.DataArrived();
  }

  TestTerminal term;
  Terminal& t = *term.T;
  ScriptedView view;
  TransferTick tick{t, view};
  fs::path folder_;
};

TEST_F(TransferTickTest, ALoadRunsFromThePromptToTheEndAndGivesTheRingBack) {
  const std::string program = PathOf("p.bas");
  std::ofstream(program) << "10 PRINT 1  \r\n20 END\r\n\r\n";
  view.LoadPath = program;
  BoardAsksFor("XMODEM RECEIVE\r\n");
  EXPECT_EQ(tick.Run(), TransferTick::kTransferIntervalMs);
  EXPECT_FALSE(t.Transfers.XmodemPending);
  EXPECT_TRUE(t.Transfers.OwnsLink());
  EXPECT_EQ(TakeSent(t), "\x18");
  Receive(kAck);
  EXPECT_EQ(view.LoadDialogs, 1);
  EXPECT_EQ(TakeSent(t), "XMODEM RECEIVE\r");
  Receive(kNak);
  std::string data = "10 PRINT 1\r20 END\r";
  data.resize(128, '\0');
  EXPECT_EQ(TakeSent(t), xmodem::Block(1, data));
  Receive(kAck);
  EXPECT_EQ(TakeSent(t), kEot);
  Receive(kAck);
  EXPECT_FALSE(t.Transfers.OwnsLink());
  EXPECT_EQ(tick.LastEnd(), xmodem::End::Completed);
  EXPECT_TRUE(view.Messages.empty());
  EXPECT_EQ(tick.Run(), PasteEngine::kIdleIntervalMs);
}

TEST_F(TransferTickTest, AFileThatCannotBeReadIsReportedAndNothingIsSent) {
  view.LoadPath = PathOf("missing.bas");
  BoardAsksFor("XMODEM RECEIVE\r\n");
  tick.Run();
  TakeSent(t);
  Receive(kAck);
  ASSERT_EQ(view.Messages.size(), 1u);
  EXPECT_EQ(view.Messages[0],
            "\r      Exception reading from file " + PathOf("missing.bas") + "      \r");
  EXPECT_EQ(TakeSent(t), "");
  EXPECT_FALSE(t.Transfers.OwnsLink());
}

TEST_F(TransferTickTest, ASaveWritesTheProgramWhereTheDialogSays) {
  view.SavePath = PathOf("out.bas");
  BoardAsksFor("XMODEM SEND\r\n");
  tick.Run();
  EXPECT_EQ(TakeSent(t), kNak);
  std::string data = "10 END";
  data.resize(128, '\0');
  Receive(xmodem::Block(1, data));
  Receive(kEot);
  EXPECT_EQ(view.SaveDialogs, 1);
  std::string saved;
  ASSERT_TRUE(ReadProgramFile(PathOf("out.bas"), saved));
  EXPECT_EQ(saved, "10 END\r\n");
  EXPECT_FALSE(t.Transfers.OwnsLink());
  EXPECT_EQ(term.Text().find("** timeout error **"), std::string::npos);
}

TEST_F(TransferTickTest, ASaveThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
  const fs::path taken = folder_ / "taken.bas";
  fs::create_directories(taken / "inside");  // a folder of that name is in the way
  view.SavePath = taken.string();
  BoardAsksFor("XMODEM SEND\r\n");
  tick.Run();
  Receive(xmodem::Block(1, std::string(128, 'x')) + kEot);
  ASSERT_EQ(view.Messages.size(), 1u);
  EXPECT_EQ(view.Messages[0], "\r      Exception writing to file " + taken.string() + "      \r");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
  EXPECT_FALSE(t.Transfers.OwnsLink());
}

TEST_F(TransferTickTest, TheReceiveLoopLeavesTheRingAloneUntilTheTransferEnds) {
  view.LoadPath = std::nullopt;  // the dialog will be cancelled
  BoardAsksFor("XMODEM RECEIVE\r\nREADY\r\n");
  EXPECT_EQ(term.Text().find("READY"), std::string::npos) << "the drain stopped at the prompt";
  term.W->Tick.Run();
  EXPECT_EQ(term.Text().find("READY"), std::string::npos) << "pending: the ring is the transfer's";
  tick.Run();
  EXPECT_EQ(TakeSent(t), "\x18") << "the load flushed what the board printed and cancels its start";
  Receive(kAck);
  EXPECT_EQ(view.LoadDialogs, 1);
  EXPECT_EQ(tick.LastEnd(), xmodem::End::NoProgram);
  EXPECT_TRUE(view.Messages.empty());
  t.ReceiveAll("OK");
  EXPECT_NE(term.Text().find("OK"), std::string::npos) << "the receive loop drains again";
}

TEST_F(TransferTickTest, TheTimerAndArrivingDataWaitForADialogToClose) {
  view.LoadPath = PathOf("none.bas");
  int nested = 0;
  view.InsideDialog = [&] {
    ++nested;
    Receive(kNak);  // would start the blocks if the dialog's event loop let it in
    EXPECT_EQ(tick.Run(), TransferTick::kTransferIntervalMs);
  };
  BoardAsksFor("XMODEM RECEIVE\r\n");
  tick.Run();
  TakeSent(t);
  Receive(kAck);
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(view.LoadDialogs, 1);
  EXPECT_EQ(TakeSent(t), "");
}

TEST_F(TransferTickTest, CtrlCTypedBeforeTheTransferStartsDoesNotCancelIt) {
  view.SavePath = PathOf("s.bas");
  t.Transfers.TransferCancel = true;
  BoardAsksFor("XMODEM SEND\r\n");
  tick.Run();
  EXPECT_FALSE(t.Transfers.TransferCancel);
  Receive(xmodem::Block(1, std::string(128, 'a')) + kEot);
  EXPECT_EQ(tick.LastEnd(), xmodem::End::Completed);
}

}  // namespace
}  // namespace vekta
