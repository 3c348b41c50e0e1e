/*
 * Feeds byte streams to the interpreter and checks the text it hands on, the pixels, the replies
 * and the trace. Most tests use Feed, whose result is the bytes handed on, so an empty string
 * means that the input was collected or swallowed. The rig keeps its state between calls, and an
 * LF is treated according to what came just before it, so the order of the Feed calls matters. The
 * VektaOnScreen tests use Receive instead, which also puts the text on a terminal screen.
 */
#include "graphics/vekta_interpreter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "tests/graphics/layer_pictures.h"
#include "tests/graphics/vekta_rig.h"

namespace vekta {
namespace {

const std::string DLE = "\x10";
const std::string CR = "\r";
const std::string LF = "\n";

std::string Command(const std::string& text) {
  return DLE + text + CR;
}

// The interpreter on a 640 x 384 layer, fed directly.
class VektaInterpreterTest : public ::testing::Test {
 protected:
  VektaInterpreterTest() { graphics_.TakeChanged(); }

  std::string Feed(const std::string& bytes) { return rig_.Feed(bytes); }
  std::string Sent() { return rig_.Rings->TakeSent(); }

  // Has to stay above the references below: members are initialised in declaration order, and
  // those bind to parts of the rig.
  testing::VektaRig rig_;
  testing::RingRig& rings_ = *rig_.Rings;
  GraphicsLayer& graphics_ = rig_.Graphics;
  VektaInterpreter& vekta_ = rig_.Vekta;
};

TEST_F(VektaInterpreterTest, OrdinaryBytesPassOneByOne) {
  EXPECT_EQ(Feed("AB\r\n\x1b\x7f"), "AB\r\n\x1b\x7f");
  EXPECT_FALSE(vekta_.InCommand());
}

TEST_F(VektaInterpreterTest, AcceptedCommandShowsTheLayerAndSwallowsOneLf) {
  EXPECT_EQ(Feed(Command("P 1 2")), "");
  EXPECT_TRUE(graphics_.Visible());
  // No INK was sent, so this is the ink the layer starts with.
  EXPECT_EQ(graphics_.ColourAt(1, 2), 0xFF0000u);
  EXPECT_TRUE(vekta_.SwallowLF());
  EXPECT_TRUE(vekta_.CommandBuffer().empty());
  EXPECT_EQ(Feed(LF + LF + "x"), LF + "x") << "CR LF LF: the second LF is shown";
  EXPECT_EQ(Feed(Command("P 1 2") + "x" + LF), "x" + LF) << "only an LF right after the CR";
}

TEST_F(VektaInterpreterTest, FailedStringIsHandedOnWholeAndItsLfSwallowed) {
  // Only the text before the DLE comes out; "clea" is held back until the string ends and is then
  // returned in one piece.
  EXPECT_EQ(Feed("ab" + DLE + "clea"), "ab");
  EXPECT_TRUE(vekta_.InCommand());
  EXPECT_EQ(Feed("r" + CR), DLE + "clear" + CR);
  EXPECT_FALSE(vekta_.InCommand());
  EXPECT_EQ(Feed(LF + "z"), "z");
  EXPECT_FALSE(graphics_.Visible());
}

TEST_F(VektaInterpreterTest, FailuresAreShownAsText) {
  // The last text has the right number of parameters, but 4e10 does not fit 32 bits.
  for (const std::string text : {"L 1 2 3 4 5", "L 1 2 3", "clear", "p", "? 1", "L 1 2 3 4e10"}) {
    EXPECT_EQ(Feed(Command(text)), Command(text)) << text;
  }
  EXPECT_TRUE(testing::Drawn(graphics_).empty());
}

TEST_F(VektaInterpreterTest, A251stByteFailsTheStringWhateverItIs) {
  for (const char last : {'x', '\r'}) {
    // DLE and 249 spaces make 250 bytes without a CR, so the string is full and the next byte
    // fails it, even a CR.
    const std::string body(249, ' ');
    EXPECT_EQ(Feed(DLE + body), "");
    EXPECT_EQ(Feed(std::string(1, last)), DLE + body + last);
    EXPECT_FALSE(vekta_.InCommand());
    EXPECT_EQ(vekta_.SwallowLF(), last == '\r');
    // The y uses up a pending LF swallow from the CR case, so the LF after it is shown in both
    // rounds.
    EXPECT_EQ(Feed("y" + LF), "y" + LF) << "ordinary text again";
  }
  EXPECT_EQ(Feed(DLE + "P 1 1" + std::string(243, ' ') + CR), "") << "250 bytes still fit";
}

TEST_F(VektaInterpreterTest, ADleInsideAStringIsCollectedWithIt) {
  // The inner DLE does not start a new string; it separates 3 from 4 like other control bytes.
  EXPECT_EQ(Feed(DLE + "P 3" + DLE + "4" + CR), "");
  EXPECT_EQ(graphics_.ColourAt(3, 4), 0xFF0000u);
}

TEST_F(VektaInterpreterTest, SizeReplyOnlyWhileTheBoardListens) {
  rings_.Listening = false;
  EXPECT_EQ(Feed(Command("?") + LF), "");
  EXPECT_EQ(Sent(), "") << "not listening";
  EXPECT_TRUE(graphics_.Visible()) << "the command succeeded all the same";

  rings_.Listening = true;
  Feed(Command("?"));
  // TakeSent empties what it returns, so each check sees just the replies since the previous one.
  EXPECT_EQ(Sent(), "640, 384\r");

  rings_.Listening = false;
  Feed(Command("?"));
  EXPECT_EQ(Sent(), "") << "no longer listening";
}

// Whatever runs while the size reply waits for room may feed the bytes behind the command: they
// must find the command ended, not be taken into it.
TEST_F(VektaInterpreterTest, TheCommandHasEndedBeforeItsSizeReplyWaits) {
  rings_.Rings.TxPut(std::string(100, '.'));  // a backlog, so that the reply has to wait
  std::string fedMeanwhile;
  bool fed = false;
  // The pump may run several times during the wait. The flag is set before the nested Feed, so the
  // text goes in once and a further pump cannot feed it again.
  rings_.OnPump = [&] {
    if (!std::exchange(fed, true)) fedMeanwhile = Feed("HELLO" + CR + LF);
  };
  EXPECT_EQ(Feed(Command("?")), "");
  EXPECT_TRUE(fed);
  EXPECT_EQ(fedMeanwhile, "HELLO" + CR + LF);
  EXPECT_FALSE(vekta_.InCommand());
}

TEST_F(VektaInterpreterTest, CommandsAreTracedInCodesModeOnly) {
  Feed(Command("P 1 2") + Command("bad"));
  EXPECT_EQ(rig_.TraceText.str(), "");
  rig_.Trace.SetMode(kDiagnosticsCodes);
  Feed(Command("P 1 2") + Command("bad"));
  // A failure is set on a red background and reset before the line break. DLE is spelt out, and
  // the closing CR is not shown.
  EXPECT_EQ(rig_.TraceText.str(), "PASS: <DLE>P 1 2\n\x1b[41mFAIL: <DLE>bad\x1b[0m\n");
}

TEST_F(VektaInterpreterTest, CarriesOutEveryCommand) {
  // The scroll moves columns 0 to 3 of rows 0 to 2 down by one: the line of row 0, with its hole
  // at column 1, lands in row 1, and the line of row 2 drops out. The L and three D commands then
  // close a square, each D going on from the last end point, so the fill at (35, 35) is enclosed.
  Feed(Command("INK 0 0 255 1") + Command("L 0 0 3 0") + Command("M 0 2") + Command("D 3 2") +
       Command("PLOT 5 5") + Command("A 10 10 20 20 0 0") + Command("C 1 0 1 0") +
       Command("S 0 0 3 2 0 1") + Command("L 30 30 40 30") + Command("D 40 40") +
       Command("D 30 40") + Command("D 30 30") + Command("F 35 35"));
  EXPECT_EQ(graphics_.Ink(), 0x0000FFu);
  EXPECT_EQ(graphics_.ColourAt(0, 0), 0u) << "scrolled down";
  EXPECT_EQ(graphics_.ColourAt(0, 1), 0x0000FFu);
  EXPECT_EQ(graphics_.ColourAt(1, 1), 0u) << "cleared, then scrolled down";
  EXPECT_EQ(graphics_.ColourAt(3, 2), 0u) << "scrolled away";
  EXPECT_EQ(graphics_.ColourAt(5, 5), 0x0000FFu);
  EXPECT_EQ(graphics_.ColourAt(15, 10), 0x0000FFu);
  EXPECT_EQ(graphics_.ColourAt(35, 35), 0x0000FFu) << "filled";
  // The last D ended at column 30; the fill at 35 has not moved the pen.
  EXPECT_EQ(graphics_.PenPosition().X, 30);
}

// The same stream fed whole, byte by byte and in random pieces gives the same screen, picture
// and replies.
TEST(VektaOnScreen, SplitsChangeNothing) {
  const std::string stream =
      "text " + Command("I 0 255 0 3") + LF + "more" + Command("L 5 5 100 40") + LF + LF +
      Command("clear") + LF + LF + "after" + DLE + std::string(260, 'q') + CR + LF +
      Command("A 50 50 150 150 0 90") + Command("?") + LF + Command("S 0 0 200 100 -3 2") +
      Command("L-5,10;20 30") + Command("F 1 1") + "end" + CR + LF;
  auto run = [&](std::mt19937* random, bool byteByByte) {
    testing::VektaRig rig;
    size_t at = 0;
    while (at < stream.size()) {
      // Random pieces are 1 to 40 bytes long, so cuts can fall inside commands and between a CR
      // and its LF.
      const size_t n = byteByByte ? 1 : random ? 1 + (*random)() % 40 : stream.size();
      rig.Receive(std::string_view(stream).substr(at, n));
      at += n;
    }
    const std::string sent = rig.Rings->TakeSent();
    return rig.Display.Text() + "|" + sent + "|" + testing::Picture(rig.Graphics);
  };
  const std::string whole = run(nullptr, false);
  // Makes sure that the reply and the failed text are really in the result, as equal but empty
  // runs would prove nothing.
  EXPECT_NE(whole.find("640, 384\r"), std::string::npos);
  EXPECT_NE(whole.find("clear"), std::string::npos);
  EXPECT_EQ(run(nullptr, true), whole);
  // The fixed seed repeats the same splits on each test run, while sharing the generator gives the
  // five rounds different ones.
  std::mt19937 random(6);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(run(&random, false), whole);
}

TEST(VektaOnScreen, AFailedStringIsPrintedAndTheCursorReturns) {
  testing::VektaRig rig;
  rig.Receive("ab" + Command("clear") + LF + "X");
  const std::string text = rig.Display.Text();
  // The CR takes the cursor back to the first column and its LF is swallowed, so X replaces the a
  // on the same row.
  EXPECT_EQ(text.substr(0, text.find('\n')), "Xbclear");
  EXPECT_EQ(rig.Display.Screen.CursorCol(), 2);
  EXPECT_EQ(rig.Display.Screen.CursorRow(), 1);
}

}  // namespace
}  // namespace vekta
