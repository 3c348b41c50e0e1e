/*
 * Compares the texts shown for link errors and for a missing device character by character, blanks
 * and carriage returns included. Message() packs a code, a port, four data words and a log name
 * into one call of LinkErrorMessage, so each test states only the values its code uses. Expected
 * texts are put together from the literal parts and the padding constants below.
 */
#include "serial/link_messages.h"

#include <gtest/gtest.h>

namespace vekta {
namespace {

// Text lines are padded with six blanks on both sides and end in a carriage return without a line
// feed; two in a row give an empty line.
const std::string S6 = "      ";
const std::string CR = "\r";

// The defaults are an empty port, four zero words and no log name.
std::string Message(int code, std::string port = "", std::array<int32_t, 4> data = {},
                    std::string_view logName = "") {
  return LinkErrorMessage({code, std::move(port), data}, logName);
}

TEST(LinkErrorMessage, PortFailuresNameThePortOnItsOwnLine) {
  const std::string head = "\r      Communications Error      \r\r      ";
  // Only codes 24 and 25 add this line: they arise while reading or writing on an open connection.
  // Codes 21 to 23 arise while opening, when there is no connection to lose.
  const std::string closed = CR + S6 + "Connection has been Closed" + S6 + CR;
  struct Case {
    int code;
    std::string expected;
  };
  const Case cases[] = {
      {21, head + "Failed to open serial port:      \r      /dev/ttyUSB0" + S6 + CR},
      {22, head + "Failed to flush serial port:      \r      /dev/ttyUSB0" + S6 + CR},
      {23, head + "Failed to configure serial port:      \r      /dev/ttyUSB0" + S6 + CR},
      {24,
       head + "Error reading data from serial port:      \r      /dev/ttyUSB0" + S6 + CR + closed},
      {25,
       head + "Error writing data to serial port:      \r      /dev/ttyUSB0" + S6 + CR + closed},
  };
  for (const Case& c : cases) {
    // The system error number the worker stores is not part of the message.
    EXPECT_EQ(Message(c.code, "/dev/ttyUSB0", {5, 0, 0, 0}), c.expected) << c.code;
  }
}

TEST(LinkErrorMessage, BusyMessageNamesThePhaseAndTheFunction) {
  const std::string tail = S6 + CR + S6 + "Please wait 30 seconds, then try again" + S6 + CR;
  // A phase brings its own trailing blank, so an empty one leaves "System is Busy" with a single
  // blank between the words.
  auto busy = [&](const std::string& phase, const std::string& function) {
    return "\r      Communications System " + phase + "is Busy" + S6 + CR + CR + S6 +
           "Waiting on function:  " + function + tail;
  };
  struct Case {
    std::array<int32_t, 4> data;
    std::string expected;
  };
  // The first word selects the function name, the second marks the receive phase and the third the
  // transmit phase. With both marks set, as in {6, 1, 1, 0}, receive wins. Numbers outside 1 to 7,
  // here 0 and 8, are named "other".
  const Case cases[] = {
      {{1, 0, 0, 0}, busy("", "Close Device")},
      {{6, 1, 0, 0}, busy("(Serial Receive) ", "Read Data")},
      {{7, 0, 1, 0}, busy("(Serial Transmit) ", "Write Data")},
      {{6, 1, 1, 0}, busy("(Serial Receive) ", "Read Data")},
      {{2, 0, 0, 0}, busy("", "Open Device")},
      {{3, 0, 0, 0}, busy("", "IO Control")},
      {{4, 0, 0, 0}, busy("", "Flush Tx Data")},
      {{5, 0, 0, 0}, busy("", "Set Attributes")},
      {{0, 0, 0, 0}, busy("", "other")},
      {{8, 0, 0, 0}, busy("", "other")},
  };
  for (const Case& c : cases) EXPECT_EQ(Message(11, "", c.data), c.expected) << c.data[0];
}

TEST(LinkErrorMessage, LogFileMessagesNameTheChosenFileOrSayThereIsNone) {
  EXPECT_EQ(
      Message(12, "", {}, "/home/u/board.log"),
      "\r      Failed to Append to existing Log File:      \r      /home/u/board.log" + S6 + CR);
  // An empty log name is replaced by a note in brackets, so the line for the name is never blank.
  EXPECT_EQ(
      Message(13, "", {}, ""),
      "\r      Could not create new Log File:      \r      (filename not specified)" + S6 + CR);
}

TEST(LinkErrorMessage, MissingDigitTextIsFixed) {
  EXPECT_EQ(Message(16),
            "\r      Missing Decimal Digit(s) following  \"/\"  Character      \r\r"
            "      Enter  //  if a single  /  character is required,      \r"
            "      otherwise there must be at least ONE decimal      \r"
            "      digit after each  /  character.  Any digits beyond      \r"
            "      the 3rd are treated as plain text.      \r");
}

TEST(LinkErrorMessage, UnknownCodeShowsItselfAndTheFourDataWords) {
  // The words have no known meaning for such a code, so all four are printed as plain decimal
  // numbers.
  EXPECT_EQ(Message(99, "", {1, 2, 3, 4}), "\r      An unknown error (99) has occured" + S6 + CR +
                                               S6 + "data : 1, 2, 3, 4" + S6 + CR);
}

TEST(MissingDeviceMessage, NamesThePathAndGivesTheUsbHint) {
  // The path stands on a line of its own, and the doubled carriage return after it sets the hint
  // apart.
  EXPECT_EQ(MissingDeviceMessage("/dev/ttyACM0"),
            "\r      Serial device symlink missing:      \r      /dev/ttyACM0" + S6 + CR + CR + S6 +
                "If you are using a USB to serial bridge," + S6 + CR + S6 +
                "please check that the USB cable has not" + S6 + CR + S6 + "been unplugged." + S6 +
                CR);
}

}  // namespace
}  // namespace vekta
