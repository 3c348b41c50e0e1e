// The demo board on a pseudo-terminal against the terminal's headless runner: a program typed,
// run, saved, cleared, loaded back and listed, also through the board's transfer faults.
#include <gtest/gtest.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/support/headless_process.h"
#include "tests/support/pseudo_terminal.h"
#include "tools/demo_board/board_session.h"

namespace vekta {
namespace {

using testing::Headless;
using testing::Lines;
using testing::ReadFile;
using testing::SendFile;

// More than two blocks, so that a fault at the second or third block hits a block with data.
const std::string kProgram =
    "10 REM THE DEMO BOARD'S OWN TEST PROGRAM\r\n"
    "20 REM LONG ENOUGH FOR THREE BLOCKS OF XMODEM\r\n"
    "30 PRINT \"HELLO FROM THE BOARD\"\r\n"
    "40 FOR I=1 TO 3\r\n"
    "50 PRINT \"LINE \";I\r\n"
    "60 NEXT I\r\n"
    "70 REM A FEW MORE WORDS TO FILL THE SECOND BLOCK\r\n"
    "80 REM AND SOME TO REACH INTO THE THIRD ONE\r\n"
    "90 PRINT \"DONE\"\r\n"
    "100 END\r\n";

class DemoBoardSession : public ::testing::Test {
 protected:
  DemoBoardSession() { ::setenv("QT_QPA_PLATFORM", "offscreen", 1); }
  ~DemoBoardSession() override {
    stop_ = true;
    if (board_.joinable()) board_.join();
  }

  // Raw from the start, as the demo board's own device is: with the default echo on, the
  // banner would come back to the board as typed input before the runner sets the line up.
  void StartBoard(BoardFaults faults = {}) {
    termios raw{};
    ::cfmakeraw(&raw);
    ::tcsetattr(device_.Master(), TCSANOW, &raw);
    board_ = std::thread([this, faults] { BoardSession(device_.Master(), stop_, faults).Run(); });
  }
  // One run of the runner on the board's device: the lines of its screen.
  std::vector<std::string> RunOnBoard(std::vector<std::string> args, int exitStatus = 0) {
    args.insert(args.begin(), {"--port", device_.Path, "--baud", "115200", "--rows", "30"});
    Headless run(args);
    EXPECT_EQ(run.Wait(), exitStatus) << run.Err() << run.Out();
    return Lines(run.Out());
  }
  std::vector<std::string> Type(const std::string& text) {
    const SendFile typed(text);
    return RunOnBoard({"--paste", typed.Path});
  }
  void Load(const std::string& program, int exitStatus = 0) {
    const SendFile file(program);
    RunOnBoard({"--load", file.Path}, exitStatus);
  }
  std::string Save() {
    const std::string path = testing::TempName("vekta-saved-");
    RunOnBoard({"--save", path});
    const std::string saved = ReadFile(path);
    std::filesystem::remove(path);
    return saved;
  }

 private:
  testing::PseudoTerminal device_;
  std::atomic<bool> stop_{false};
  std::thread board_;
};

bool Shows(const std::vector<std::string>& screen, const std::string& line) {
  return std::find(screen.begin(), screen.end(), line) != screen.end();
}

// Each line of the program, as LIST shows it.
void ExpectListed(const std::vector<std::string>& screen, const std::string& program) {
  for (const std::string& line : Lines(program)) {
    const std::string listed = line.substr(0, line.size() - 1);  // without the CR
    EXPECT_TRUE(Shows(screen, listed)) << listed;
  }
}

TEST_F(DemoBoardSession, TypedProgramRunsSavesAndComesBackAfterNew) {
  StartBoard();
  const std::vector<std::string> ran = Type(kProgram + "RUN\r\n");
  for (const char* line : {"HELLO FROM THE BOARD", "LINE 1", "LINE 2", "LINE 3", "DONE"}) {
    EXPECT_TRUE(Shows(ran, line)) << line;
  }
  const std::string saved = Save();
  EXPECT_EQ(saved, kProgram);

  const std::vector<std::string> cleared = Type("NEW\r\nLIST\r\n");
  EXPECT_FALSE(Shows(cleared, "100 END"));
  Load(saved);
  ExpectListed(Type("LIST\r\n"), kProgram);
  EXPECT_EQ(Save(), kProgram);
}

// The fault really bites: a block refused every time ends the load, and the board keeps nothing.
TEST_F(DemoBoardSession, EveryBlockDroppedFailsTheLoad) {
  StartBoard({.DropEvery = 1});
  Load(kProgram, 1);
  EXPECT_FALSE(Shows(Type("LIST\r\n"), "100 END"));
}

struct FaultCase {
  const char* Name;
  BoardFaults Faults;
};

void PrintTo(const FaultCase& c, std::ostream* out) {
  *out << c.Name;
}

class DemoBoardFaults : public DemoBoardSession, public ::testing::WithParamInterface<FaultCase> {};

// The terminal sends the refused block again, and the board keeps each block once.
TEST_P(DemoBoardFaults, LoadArrivesWhole) {
  StartBoard(GetParam().Faults);
  Load(kProgram);
  ExpectListed(Type("LIST\r\n"), kProgram);
}

INSTANTIATE_TEST_SUITE_P(Faults, DemoBoardFaults,
                         ::testing::Values(FaultCase{"DroppedBlock", {.DropEvery = 2}},
                                           FaultCase{"CorruptBlock", {.CorruptEvery = 3}},
                                           FaultCase{"LateAnswers", {.LateMs = 200}}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
}  // namespace vekta
