/*
 * Feeds argument lists to ParseHeadlessOptions and checks either the options it returns or the
 * exact error text. A list that is accepted gives a filled optional; a refused one gives an empty
 * optional and one line in the caller's error string. Input comes either from a file or from a
 * serial device, and much of the checking concerns which other options fit which source. Values
 * and combinations are judged on what stands at the end of the list, so a later option can repair
 * or spoil an earlier one.
 */
#include "tools/headless/headless_options.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

TEST(HeadlessOptions, ReadsEveryOption) {
  std::string error;
  const auto o = ParseHeadlessOptions({"--input",
                                       "in.bin",
                                       "--cols",
                                       "100",
                                       "--rows",
                                       "30",
                                       "--font",
                                       "DejaVu Sans Mono",
                                       "--font-px",
                                       "13",
                                       "--extra-width",
                                       "-1",
                                       "--extra-height",
                                       "1",
                                       "--png-text",
                                       "t.png",
                                       "--png-graphics",
                                       "g.png",
                                       "--png",
                                       "c.png",
                                       "--replies",
                                       "r.bin",
                                       "--stats",
                                       "--diagnostics",
                                       "1",
                                       "--trace",
                                       "trace.txt"},
                                      error);
  // Ends the test here on a refusal, since reading through an empty optional below would be
  // undefined.
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->Input, "in.bin");
  EXPECT_EQ(o->Cols, 100);
  EXPECT_EQ(o->Rows, 30);
  EXPECT_EQ(o->FontName, "DejaVu Sans Mono");
  EXPECT_EQ(o->FontPixels, 13);
  // The argument after an option is taken as its value even when it begins with a dash, as "-1"
  // does here.
  EXPECT_EQ(o->ExtraWidth, -1);
  EXPECT_EQ(o->ExtraHeight, 1);
  EXPECT_EQ(o->PngText, "t.png");
  EXPECT_EQ(o->PngGraphics, "g.png");
  EXPECT_EQ(o->PngComposite, "c.png");
  EXPECT_EQ(o->Replies, "r.bin");
  EXPECT_TRUE(o->Stats);
  EXPECT_EQ(o->Diagnostics, 1);
  // Accepted only because the list also holds --diagnostics 1; a trace with level 0 or no level is
  // refused.
  EXPECT_EQ(o->Trace, "trace.txt");
}

TEST(HeadlessOptions, RejectsBadArgumentsWithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // 39 and 61 lie one outside their ranges. "8O" ends in a letter, so a number must fill the whole
  // argument and its leading digits are not enough. An empty value counts as a missing one. A
  // trace without --diagnostics gets the same answer as one with level 0.
  const Case cases[] = {
      {{}, "--input FILE is required (try --help)"},
      {{"--input", "x", "--colour"}, "unknown argument '--colour' (try --help)"},
      {{"--input"}, "missing value after --input"},
      {{"--input", "x", "--cols", "39"}, "--cols needs a whole number from 40 to 160, not '39'"},
      {{"--input", "x", "--rows", "61"}, "--rows needs a whole number from 16 to 60, not '61'"},
      {{"--input", "x", "--cols", "8O"}, "--cols needs a whole number from 40 to 160, not '8O'"},
      {{"--input", "x", "--png", ""}, "missing value after --png"},
      {{"--input", "x", "--diagnostics", "3"},
       "--diagnostics needs a whole number from 0 to 2, not '3'"},
      {{"--input", "x", "--trace", "t"}, "--trace F needs --diagnostics 1 or 2"},
      {{"--input", "x", "--diagnostics", "0", "--trace", "t"},
       "--trace F needs --diagnostics 1 or 2"},
  };
  for (const Case& c : cases) {
    // New for each case, so a message left by the case before cannot pass for this one's.
    std::string error;
    EXPECT_FALSE(ParseHeadlessOptions(c.args, error));
    EXPECT_EQ(error, c.error);
    // Guards the table as well: an expected text with a line break in it could pass the comparison
    // above but not this.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(HeadlessOptions, ReadsTheSerialDeviceOptions) {
  std::string error;
  // The parser checks only that the baud rate lies between 1 and 2147483647, so the unusual 12345
  // passes unchanged.
  const auto o = ParseHeadlessOptions({"--port", "/dev/ttyUSB0", "--baud", "12345", "--framing",
                                       "7-E-2", "--seconds", "5", "--send", "prog.bas", "--stats"},
                                      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->Port, "/dev/ttyUSB0");
  EXPECT_EQ(o->Baud, 12345) << "substituted when the port opens, as by the window";
  EXPECT_EQ(o->Framing, "7-E-2");
  EXPECT_EQ(o->Seconds, 5);
  EXPECT_EQ(o->Send, "prog.bas");
  EXPECT_TRUE(o->Input.empty());

  const auto defaults = ParseHeadlessOptions({"--port", "/dev/ttyACM0", "--baud", "9600"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->Framing, "8-N-1");
  // Zero cannot be asked for, as --seconds starts at 1, so it clearly marks a run without a time
  // limit.
  EXPECT_EQ(defaults->Seconds, 0) << "until the device goes away";

  // A paste needs just the port and its rate; it would be refused together with --send or
  // --seconds, because it ends the run by itself.
  const auto paste =
      ParseHeadlessOptions({"--port", "/dev/ttyACM0", "--baud", "9600", "--paste", "p.bas"}, error);
  ASSERT_TRUE(paste) << error;
  EXPECT_EQ(paste->Paste, "p.bas");

  // --force is valid only beside --save, which is why the two are tested together and the load
  // below expects it to be off.
  const auto save = ParseHeadlessOptions(
      {"--port", "/dev/ttyACM0", "--baud", "9600", "--save", "s.bas", "--force"}, error);
  ASSERT_TRUE(save) << error;
  EXPECT_EQ(save->Save, "s.bas");
  EXPECT_TRUE(save->Force);
  const auto load =
      ParseHeadlessOptions({"--port", "/dev/ttyACM0", "--baud", "9600", "--load", "l.bas"}, error);
  ASSERT_TRUE(load) << error;
  EXPECT_EQ(load->Load, "l.bas");
  EXPECT_FALSE(load->Force);
}

TEST(HeadlessOptions, ARepeatedOptionKeepsItsLastValue) {
  std::string error;
  // The 39 would be out of range, but 100 replaces it before the check. In the same way the trace
  // is judged against the last diagnostics level, 1, and not the 2 that stood before it.
  const auto o =
      ParseHeadlessOptions({"--input", "a", "--input", "b", "--cols", "39", "--cols", "100",
                            "--diagnostics", "2", "--trace", "t", "--diagnostics", "1"},
                           error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->Input, "b");
  EXPECT_EQ(o->Cols, 100) << "a bad value given again is no error";
  EXPECT_EQ(o->Diagnostics, 1);

  const auto port = ParseHeadlessOptions(
      {"--port", "/dev/x", "--baud", "9600", "--framing", "9-N-1", "--framing", "7-E-1"}, error);
  ASSERT_TRUE(port) << error;
  EXPECT_EQ(port->Framing, "7-E-1");

  // The reverse order fails: the good 100 is forgotten and the last value, 39, is the one checked
  // and named in the message.
  EXPECT_FALSE(ParseHeadlessOptions({"--input", "x", "--cols", "100", "--cols", "39"}, error));
  EXPECT_EQ(error, "--cols needs a whole number from 40 to 160, not '39'");
}

TEST(HeadlessOptions, RejectsSerialOptionsThatDoNotFit) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The framing cases share this beginning and add the refused value in quotes.
  const std::string framingError =
      "--framing needs data bits 5..8, parity N, O or E and stop bits 1 or 2, like 8-N-1, not ";
  // Each list breaks a single rule, so the expected text does not depend on the order in which the
  // parser checks them. With --input, "8-N-1" is refused although it equals the default: what
  // counts is that the option was given, not that its value differs. A valid framing followed by
  // "8N1" fails, as the last value decides.
  const Case cases[] = {
      {{"--port", "/dev/x"}, "--port needs --baud N"},
      {{"--port", "/dev/x", "--baud", "0"},
       "--baud needs a whole number from 1 to 2147483647, not '0'"},
      {{"--port", "/dev/x", "--input", "f", "--baud", "9600"},
       "--input and --port exclude each other"},
      {{"--port", "/dev/x", "--baud", "9600", "--framing", "9-N-1"}, framingError + "'9-N-1'"},
      {{"--port", "/dev/x", "--baud", "9600", "--framing", "8N1"}, framingError + "'8N1'"},
      {{"--port", "/dev/x", "--baud", "9600", "--seconds", "0"},
       "--seconds needs a whole number from 1 to 86400, not '0'"},
      {{"--port", "/dev/x", "--baud", "9600", "--replies", "r"},
       "--replies needs --input: with --port the answers go to the device"},
      {{"--input", "f", "--send", "s"}, "--baud, --framing, --seconds and --send need --port"},
      {{"--input", "f", "--baud", "9600"}, "--baud, --framing, --seconds and --send need --port"},
      {{"--input", "f", "--seconds", "5"}, "--baud, --framing, --seconds and --send need --port"},
      {{"--input", "f", "--framing", "7-E-1"},
       "--baud, --framing, --seconds and --send need --port"},
      {{"--input", "f", "--framing", "8-N-1"},
       "--baud, --framing, --seconds and --send need --port"},
      {{"--port", "/dev/x", "--baud", "9600", "--framing", "7-E-1", "--framing", "8N1"},
       framingError + "'8N1'"},
      {{"--input", "f", "--paste", "p"}, "--paste needs --port"},
      {{"--port", "/dev/x", "--baud", "9600", "--paste", "p", "--send", "s"},
       "--paste ends the run by itself: leave out --send and --seconds"},
      {{"--port", "/dev/x", "--baud", "9600", "--seconds", "5", "--paste", "p"},
       "--paste ends the run by itself: leave out --send and --seconds"},
      {{"--input", "f", "--load", "l"}, "--load needs --port"},
      {{"--port", "/dev/x", "--baud", "9600", "--save", "s", "--send", "t"},
       "--save ends the run by itself: leave out --send and --seconds"},
      {{"--port", "/dev/x", "--baud", "9600", "--load", "l", "--save", "s"},
       "--paste, --load and --save exclude each other"},
      {{"--port", "/dev/x", "--baud", "9600", "--paste", "p", "--load", "l"},
       "--paste, --load and --save exclude each other"},
      {{"--port", "/dev/x", "--baud", "9600", "--load", "l", "--force"}, "--force needs --save"},
  };
  for (const Case& c : cases) {
    // A fresh string again, so that each message must come from its own call.
    std::string error;
    EXPECT_FALSE(ParseHeadlessOptions(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace vekta
