// The demo board's core pieces: its command line, its program memory and its BASIC.
#include <gtest/gtest.h>

#include "tools/demo_board/basic_program.h"
#include "tools/demo_board/basic_run.h"
#include "tools/demo_board/board_commands.h"
#include "tools/demo_board/demo_options.h"
#include "tools/demo_board/flood_text.h"
#include "tools/demo_board/line_editor.h"

namespace vekta {
namespace {

// Everything a typed text makes the editor echo, finish and pass on.
struct Typed {
  std::string Echo;
  std::vector<std::string> Lines, Sequences;
};

// One editor takes the whole text byte by byte, so a line or sequence begun by one byte can be
// finished by a later one.
Typed Type(std::string_view text) {
  LineEditor editor;
  Typed typed;
  for (const char byte : text) {
    const LineEditor::Step step = editor.Feed(byte);
    typed.Echo += step.Echo;
    if (step.Line) typed.Lines.push_back(*step.Line);
    if (step.Sequence) typed.Sequences.push_back(*step.Sequence);
  }
  return typed;
}

TEST(DemoBoardLineEditor, EchoesEditsAndPassesSequencesOn) {
  // Deleting on an empty line echoes nothing, a line feed after a carriage return ends no second
  // line, and a sequence in mid-line leaves the text around it whole: AB, F11, C gives ABC. Some
  // literals are split because a hex escape would otherwise swallow the digit or letter after it.
  const struct {
    std::string_view Text;
    std::string_view Echo;
    std::vector<std::string> Lines, Sequences;
  } cases[] = {
      {"LIST\r", "LIST\r\n", {"LIST"}, {}},
      {"LISX\bT\r", "LISX\b \bT\r\n", {"LIST"}, {}},
      {"\x7f\x7f"
       "A\x7f\r",
       "A\b \b\r\n",
       {""},
       {}},
      {"A\r\nB\r", "A\r\nB\r\n", {"A", "B"}, {}},
      {"\x01Q\x07\r", "Q\r\n", {"Q"}, {}},
      {"\x1b[24~", "", {}, {"\x1b[24~"}},
      {"AB\x1b[23~C\r", "ABC\r\n", {"ABC"}, {"\x1b[23~"}},
      {"\x1b[<0;12;3M\x1bOP\x1b"
       "7",
       "",
       {},
       {"\x1b[<0;12;3M", "\x1bOP",
        "\x1b"
        "7"}},
  };
  for (const auto& c : cases) {
    const Typed typed = Type(c.Text);
    EXPECT_EQ(typed.Echo, c.Echo) << testing::PrintToString(c.Text);
    EXPECT_EQ(typed.Lines, c.Lines) << testing::PrintToString(c.Text);
    EXPECT_EQ(typed.Sequences, c.Sequences) << testing::PrintToString(c.Text);
  }
}

TEST(DemoBoardProgram, StoresReplacesAndDeletesNumberedLines) {
  BasicProgram program;
  EXPECT_TRUE(program.Enter("20 PRINT \"B\""));
  EXPECT_TRUE(program.Enter("  10   PRINT \"A\""));
  EXPECT_TRUE(program.Enter("30 END"));
  EXPECT_TRUE(program.Enter("20 PRINT \"C\""));
  // A number alone deletes its line and still counts as taken; only text without a number gives
  // false.
  EXPECT_TRUE(program.Enter("30"));
  EXPECT_FALSE(program.Enter("LIST"));
  EXPECT_FALSE(program.Enter(""));
  // 20 was entered before 10 and then replaced, so this checks the sorting, the newer text and the
  // trimmed blanks at once.
  EXPECT_EQ(program.Listing(), "10 PRINT \"A\"\r\n20 PRINT \"C\"\r\n");
}

TEST(DemoBoardProgram, LoadTakesAnyLineEndAndDropsTheFill) {
  BasicProgram program;
  program.Enter("99 OLD");
  program.Load(std::string("10 A\r20 B\r\n30 C\nNOT A LINE\r40 D\r") + std::string(100, '\0'));
  EXPECT_EQ(program.Listing(), "10 A\r\n20 B\r\n30 C\r\n40 D\r\n");
}

// The lines go in through Enter with its result ignored, so a case whose line lacks a number would
// run without that line.
std::string RunLines(const std::vector<std::string>& lines) {
  BasicProgram program;
  for (const std::string& line : lines) program.Enter(line);
  return RunProgram(program);
}

// In the second case 1+2*3 gives 7, the comma prints one blank, (1+2)*3 gives 9, and the semicolon
// puts -0.5 right behind it. A faulty line ends the run but keeps what was printed before it, and
// a GOTO to a missing line is reported under the number of the GOTO itself.
TEST(DemoBoardBasic, RunsItsSubset) {
  const struct {
    std::vector<std::string> Program;
    std::string Output;
  } cases[] = {
      {{"10 PRINT \"HELLO\""}, "HELLO\r\n"},
      {{"10 print 1+2*3, (1+2)*3; -4/8"}, "7 9-0.5\r\n"},
      {{"10 PRINT \"A\";", "20 PRINT \"B\""}, "AB\r\n"},
      {{"10 FOR I=1 TO 3", "20 PRINT I", "30 NEXT I"}, "1\r\n2\r\n3\r\n"},
      {{"10 FOR I=3 TO 1 STEP -2", "20 PRINT I;", "30 NEXT", "40 PRINT"}, "31\r\n"},
      {{"10 FOR I=1 TO 2", "20 FOR J=1 TO 2", "30 PRINT I*10+J;\",\";", "40 NEXT J", "50 NEXT I",
        "60 PRINT"},
       "11,12,21,22,\r\n"},
      {{"10 GOTO 30", "20 PRINT \"SKIPPED\"", "30 PRINT \"HERE\"", "40 END", "50 PRINT \"NO\""},
       "HERE\r\n"},
      {{"10 REM NOTHING", "20 CLS"}, "\x1b[2J\x1b[H"},
      {{"10 PRINT \"A\"", "20 PRYNT", "30 PRINT \"B\""}, "A\r\n?SYNTAX ERROR IN 20\r\n"},
      {{"10 GOTO 99"}, "?SYNTAX ERROR IN 10\r\n"},
      {{"10 NEXT"}, "?SYNTAX ERROR IN 10\r\n"},
      {{"10 PRINT \"OPEN"}, "?SYNTAX ERROR IN 10\r\n"},
      {{"10 PRINT 1/0"}, "?SYNTAX ERROR IN 10\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunLines(c.Program), c.Output) << testing::PrintToString(c.Program);
  }
}

TEST(DemoBoardBasic, AnEndlessLoopStops) {
  const std::string output = RunLines({"10 GOTO 10"});
  // Built from the limit constant, so the expectation follows when the limit changes.
  EXPECT_EQ(output, "\r\nSTOPPED AFTER " + std::to_string(kRunStepLimit) + " STEPS\r\n");
}

TEST(DemoBoardCommands, AnswerTypedLines) {
  BasicProgram program;
  program.Enter("10 PRINT \"HI\"");
  EXPECT_EQ(TextCommand("list", program), "10 PRINT \"HI\"\r\n");
  EXPECT_EQ(TextCommand(" RUN ", program), "HI\r\n");
  EXPECT_EQ(TextCommand("FLOOD 100", program)->size(), 100u);
  EXPECT_EQ(TextCommand("FLOOD lots", program), "FLOOD needs a number of bytes\r\n");
  // The number is far above the limit of 64 * 1024 * 1024 = 67108864, so the answer is a refusal
  // and not a shortened flood.
  EXPECT_EQ(TextCommand("FLOOD 99999999999999", program), "FLOOD sends at most 67108864 bytes\r\n");
  EXPECT_NE(TextCommand("HELP", program)->find("FLOOD n"), std::string::npos);
  EXPECT_NE(TextCommand("COLOURS", program)->find("\x1b[37;40m"), std::string::npos);
  // Nothing means the text is no command, which differs from the empty answer NEW gives: a command
  // that was carried out and has nothing to print.
  EXPECT_EQ(TextCommand("LIST 10", program), std::nullopt);
  EXPECT_EQ(TextCommand("FROB", program), std::nullopt);
  // Has to stay behind the LIST and RUN checks, because it empties the program they use.
  EXPECT_EQ(TextCommand("NEW", program), "");
  EXPECT_EQ(program.Listing(), "");
}

TEST(DemoBoardCommands, FloodSendsNumberedLinesOfTheAskedLength) {
  const std::string first = "00000001 ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz\r\n";
  // A full line is 8 digits, a blank, 52 letters and CR LF, 63 bytes in all. So 62 cuts between CR
  // and LF, 63 ends exactly on the line, and 64 takes one byte of the next.
  for (const size_t bytes : {0u, 1u, 62u, 63u, 64u, 100000u}) {
    const std::string text = FloodText(bytes);
    EXPECT_EQ(text.size(), bytes);
    // Both substr calls stop at the end of their text, so the same check serves sizes below and
    // above one line.
    EXPECT_EQ(text.substr(0, 63), first.substr(0, bytes));
  }
  EXPECT_EQ(FloodText(200).substr(63, 9), "00000002 ");
  EXPECT_EQ(FloodText(100000).substr(63 * 1000, 9), "00001001 ");
}

TEST(DemoBoardOptions, ParsesFaultsAndRefusesNonsense) {
  std::string error;
  // Each option gets a different number, so a value stored in the wrong field shows up.
  const auto options =
      ParseDemoOptions({"--link", "/tmp/board", "--drop", "3", "--corrupt", "4", "--late", "50",
                        "--silent-after", "7", "--hang-up-after", "9"},
                       error);
  ASSERT_TRUE(options) << error;
  EXPECT_EQ(options->Link, "/tmp/board");
  EXPECT_EQ(options->Faults.DropEvery, 3);
  EXPECT_EQ(options->Faults.CorruptEvery, 4);
  EXPECT_EQ(options->Faults.LateMs, 50);
  EXPECT_EQ(options->Faults.SilentAfter, 7);
  EXPECT_EQ(options->HangUpAfterSeconds, 9);

  // The -5 is read as the value of --late and refused as a number, not taken for another option.
  const struct {
    std::vector<std::string> Args;
    std::string Error;
  } refused[] = {
      {{"--drop"}, "missing value after --drop"},
      {{"--drop", "x"}, "--drop needs a number of 0 or more, not 'x'"},
      {{"--late", "-5"}, "--late needs a number of 0 or more, not '-5'"},
      {{"--fast"}, "unknown argument '--fast' (try --help)"},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(ParseDemoOptions(c.Args, error));
    // The same string serves every case, and since the expected messages all differ, one left from
    // the case before cannot pass.
    EXPECT_EQ(error, c.Error);
  }
}

}  // namespace
}  // namespace vekta
