/*
 * Pins the exact strings and colours that the status line functions return, mostly through tables
 * of inputs and expected results walked by one loop. The functions are called directly, with no
 * terminal or window behind them; the paste count gets a bare PasteQueue with two fields set.
 * Neighbouring rows often sit on either side of a limit, so a moved threshold fails on a
 * particular row.
 */
#include "app/status_texts.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "app/status_labels.h"

namespace vekta {
namespace {

// Row and column are zero-padded decimals and the bytes two upper-case hex digits, so the text
// keeps its width as values change: 0xab gives AB and column 7 gives 007. The return symbol is
// also two characters wide.
TEST(StatusTextsTest, CursorAndKey) {
  struct Case {
    uint8_t lastChar;
    int row, col;
    uint8_t key;
    std::string text;
  };
  const Case cases[] = {
      {0x0D, 3, 81, 0x61, "0D row=03 col=081 key=61"},
      {0x00, 1, 1, 0x00, "00 row=01 col=001 key=00"},
      {0xab, 60, 160, 0x1b, "AB row=60 col=160 key=1B"},
      // alt-Enter reads as a return symbol; a last character of FF does not.
      {0x41, 2, 7, 0xFF, "41 row=02 col=007 key=<\u2518"},
      {0xFF, 2, 7, 0x41, "FF row=02 col=007 key=41"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CursorKeyText(c.lastChar, c.row, c.col, c.key), c.text);
  }
}

TEST(StatusTextsTest, TimeSinceTheLastByte) {
  struct Case {
    int64_t ms;
    std::string text;
  };
  // Tenths are cut, not rounded: 12'345 ms gives 12.3s, and 59'999 gives 59.9s instead of 60.0s.
  // From 60'000 the form is minutes and seconds, so 307'500 gives 05:07, and from 3'600'000 the
  // text is fixed.
  const Case cases[] = {
      {0, "00.0s"},          {500, "00.5s"},     {12'345, "12.3s"},    {59'999, "59.9s"},
      {60'000, "01:00"},     {307'500, "05:07"}, {3'599'999, "59:59"}, {3'600'000, " >1h "},
      {99'000'000, " >1h "}, {-3, "00.0s"},  // a byte stamped after the clock was read
  };
  for (const Case& c : cases) EXPECT_EQ(ElapsedText(c.ms), c.text) << c.ms;
}

// A settled window beats as often as the text changes, so the step given must be exactly that.
TEST(StatusTextsTest, TimeSinceTheLastByteChangesInTheStepSaid) {
  // Each value lies at the very start of a step, or the check one millisecond before the next
  // change would fail. From 12'300 the text holds up to 12'399 and turns at 12'400. 59'900 and
  // 3'599'000 step across into the next form of the text.
  for (const int64_t ms : {0, 12'300, 59'900, 60'000, 307'000, 3'599'000}) {
    const int64_t step = ElapsedTextStepMs(ms);
    EXPECT_EQ(ElapsedText(ms + step - 1), ElapsedText(ms)) << ms;
    EXPECT_NE(ElapsedText(ms + step), ElapsedText(ms)) << ms;
  }
  // From an hour on the text stays the same, so there is no next change. Adding this result to a
  // positive time would overflow.
  EXPECT_EQ(ElapsedTextStepMs(3'600'000), INT64_MAX);
}

TEST(StatusTextsTest, ReceiveRingUsage) {
  struct Case {
    int usage;
    std::string text;
    uint32_t colour;
  };
  // The colour changes at 10, 40 and 70, and the limit itself belongs to the higher band: 39 is
  // aqua, 40 is yellow.
  const Case cases[] = {
      {0, "00%", kStatusGrey},    {7, "07%", kStatusGrey},  {9, "09%", kStatusGrey},
      {10, "10%", kStatusAqua},   {39, "39%", kStatusAqua}, {40, "40%", kStatusYellow},
      {69, "69%", kStatusYellow}, {70, "70%", kStatusRed},  {99, "99%", kStatusRed},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsageText(c.usage), c.text);
    EXPECT_EQ(UsageColour(c.usage), c.colour) << c.usage;
  }
}

TEST(StatusTextsTest, BytesLeftToPaste) {
  struct Case {
    int length, position;
    std::string text;
  };
  // The byte at Position still counts as left, hence the + 1 and a final count of 1, not 0. The
  // cap at 999999 keeps the number to six digits.
  const Case cases[] = {
      {0, 0, "000000"},            // no paste: no brackets
      {1500, 200, "[001301]"},     // 1,500 - 200 + 1
      {1500, 1500, "[000001]"},    // the last byte
      {5'000'000, 1, "[999999]"},  // more than the label holds
  };
  for (const Case& c : cases) {
    PasteQueue paste;
    paste.Length = c.length;
    paste.Position = c.position;
    EXPECT_EQ(PasteCountText(paste), c.text);
  }
  EXPECT_EQ(PasteCountColour(500), kStatusAqua) << "the editor is still sending escapes";
  EXPECT_EQ(PasteCountColour(501), kStatusGreen);
}

TEST(StatusTextsTest, ModemLines) {
  struct Case {
    bool online;
    std::optional<int> lines;
    std::string text;
  };
  // Upper case means the line is set, lower case that it is clear. 0x126 is all four bits
  // together, so the first row shows that being offline wins over the lines' state. Online without
  // a reading gives dashes, which differs from a reading of 0.
  const Case cases[] = {
      {false, 0x126, "## lamp test ##"},
      {true, std::nullopt, "--- --- --- ---"},
      {true, 0, "dtr rts cts dsr"},
      {true, 0x002 | 0x004 | 0x020 | 0x100, "DTR RTS CTS DSR"},
      {true, 0x002 | 0x100 | 0x040, "DTR rts cts DSR"},  // other bits do not matter
  };
  for (const Case& c : cases) EXPECT_EQ(ModemLinesText(c.online, c.lines), c.text);
}

TEST(StatusTextsTest, CaptionAndTitleFollowTheLink) {
  const CaptionAndTitle offline = LinkCaption(kOffline, "", 0, "2026.01");
  EXPECT_EQ(offline.Caption, "Vazudurad ER Ozuvuzez (LINUX)   r:2026.01");
  EXPECT_EQ(offline.Title, "offline");
  const CaptionAndTitle online = LinkCaption(kOnline, "/dev/ttyUSB0", 115200, "2026.01");
  EXPECT_EQ(online.Caption, "/dev/ttyUSB0:115200   Vazudurad ER Ozuvuzez (LINUX)   r:2026.01");
  EXPECT_EQ(online.Title, "/dev/ttyUSB0:115200");
}

TEST(StatusTextsTest, ColoursOfTheTimesAndTheOnlineLabel) {
  // The first flag wins: while it is false the colour is silver, even with the second one set.
  EXPECT_EQ(ElapsedColour(false, true), kStatusSilver);
  EXPECT_EQ(ElapsedColour(true, true), kStatusYellow) << "stalled in this phase";
  EXPECT_EQ(ElapsedColour(true, false), kStatusGreen);
  for (int phase = 0; phase < 4; ++phase) {
    EXPECT_EQ(OnlineColour(false, phase), kStatusGreen);
    // With the flag set the colour alternates, yellow in phases 0 and 2 and green in 1 and 3;
    // otherwise it is a steady green.
    EXPECT_EQ(OnlineColour(true, phase), phase % 2 == 0 ? kStatusYellow : kStatusGreen);
  }
}

TEST(StatusTextsTest, WhichIndicatorsAreShown) {
  struct Case {
    IndicatorFacts facts;
    std::array<bool, kStatusLabels> shown;  // by IndexOf(label)
  };
  auto facts = [](bool online, bool stalled, bool lamp, bool logging, bool pasting) {
    IndicatorFacts f;
    f.Online = online;
    f.ThreadStalled = stalled;
    f.LampTest = lamp;
    f.Logging = logging;
    f.Pasting = pasting;
    return f;
  };
  // After the first row each case sets a single fact, so what it shows beyond label 0 is due to
  // that fact: online adds 1 to 4 and 7, a stall 1 and 2, logging 5, pasting 6, and the lamp test
  // lights all. The columns follow IndexOf, so reordering the labels means reordering these rows.
  const Case cases[] = {
      {facts(false, false, false, false, false), {1, 0, 0, 0, 0, 0, 0, 0}},
      {facts(true, false, false, false, false), {1, 1, 1, 1, 1, 0, 0, 1}},
      {facts(false, true, false, false, false), {1, 1, 1, 0, 0, 0, 0, 0}},
      {facts(false, false, true, false, false), {1, 1, 1, 1, 1, 1, 1, 1}},
      {facts(false, false, false, true, false), {1, 0, 0, 0, 0, 1, 0, 0}},
      {facts(false, false, false, false, true), {1, 0, 0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    for (StatusLabel label : kAllStatusLabels) {
      EXPECT_EQ(IndicatorWanted(label, c.facts), c.shown[IndexOf(label)])
          << "status label " << IndexOf(label);
    }
  }
}

}  // namespace
}  // namespace vekta
