/*
 * Pins down the text form of the settings, a tag line followed by one value per line in a fixed
 * order. FormatSettings is compared with literal text and then fed back through ParseSettings.
 * Reader cases each alter one line of the default file, or cut it short, and state both the result
 * code and the settings left behind. A parse that fails part way keeps what it had read up to
 * then.
 */
#include "app/settings_text.h"

#include <gtest/gtest.h>

#include <functional>

namespace vekta {
namespace {

constexpr const char* kDefaultPaletteLines =
    "0x000000\n0x000080\n0x008000\n0x008080\n0x800000\n0x800080\n0x808000\n0xC0C0C0\n"
    "0x808080\n0x0000FF\n0x00FF00\n0x00FFFF\n0xFF0000\n0xFF00FF\n0xFFFF00\n0xFFFFFF\n";

// The first 19 lines of the default file, with the point size the toolkit derives from 16 pixels
// at 96 dots an inch.
std::string DefaultHead() {
  return "v6B\n\n0\n8-N-1\nMonospace\n12\n-16\n80\n24\n0\n0\n0\n0\n0\n0\n0\n7\n0\n50\n";
}

std::string DefaultFile() {
  return DefaultHead() + kDefaultPaletteLines;
}

// The default file with line n (1-based) replaced.
std::string WithLine(int n, const std::string& line) {
  std::string text = DefaultFile();
  size_t start = 0;
  for (int i = 1; i < n; ++i) start = text.find('\n', start) + 1;
  return text.replace(start, text.find('\n', start) - start, line);
}

// Plain settings leave the points at 0. The 12 is 16 pixels * 72 / 96.
AppSettings Defaults() {
  AppSettings s;
  s.FontPoints = 12;
  return s;
}

TEST(SettingsTextTest, DefaultsAreWrittenAsTheFixedText) {
  EXPECT_EQ(FormatSettings(Defaults()), DefaultFile());
}

TEST(SettingsTextTest, EveryFieldSurvivesTheRoundTrip) {
  // Each field gets a value other than its default, so a line that is dropped or stored in the
  // wrong field shows up.
  AppSettings written;
  written.Port = {"/dev/ttyUSB1", 115200, "7-E-2"};
  written.FontName = "DejaVu Sans Mono";
  written.FontPoints = 14;
  written.FontHeight = -19;
  written.Cols = 132;
  written.Rows = 43;
  written.ExtraWidth = -3;
  written.ExtraHeight = 5;
  written.TextOffsetX = 2;
  written.TextOffsetY = -1;
  written.CentreGlyphX = true;
  written.CentreGlyphY = true;
  written.SlashedZero = true;
  written.FontColour = 8;
  written.DimMode = kDimBright2;
  written.BellVolume = 35;
  for (size_t i = 0; i < written.Palette.size(); ++i) {
    // The entries all differ, and the last is 0x10203 * 16 = 0x102030, still within 24 bits.
    written.Palette[i] = static_cast<PaletteColour>(0x10203 * (i + 1));
  }
  AppSettings read;
  EXPECT_EQ(ParseSettings(FormatSettings(written), read), SettingsRead::Complete);
  EXPECT_EQ(read, written);
}

TEST(SettingsTextTest, ColoursAreWrittenInUpperCaseHexWithSixDigitsAtLeast) {
  AppSettings s = Defaults();
  s.Palette[0] = 0xABCDEF;
  s.Palette[1] = 0xFF;
  s.Palette[2] = 0x1234567;  // beyond 24 bits only through a damaged file
  const std::string text = FormatSettings(s);
  // The line feeds around the values make whole lines match. 0xFF is padded to six digits, while
  // the seven-digit value is written in full and not cut.
  EXPECT_NE(text.find("\n0xABCDEF\n0x0000FF\n0x1234567\n"), std::string::npos);
}

// The result code and the settings are judged separately, because a malformed file still changes
// some of the settings.
struct ReadCase {
  const char* name;
  std::string text;
  SettingsRead result;
  std::function<void(AppSettings&)> expect;  // turns the defaults into what is read
};

void Volume(AppSettings& s, int v) {
  s.BellVolume = v;
}

// Out of range is not malformed: a volume of 150 is brought to 100 and the read is still complete.
// Malformed means that no number could be taken, as with 4294967296, which is 2 to the power of 32
// and would wrap to 0 in 32 bits. Palette lines are stricter than the other numbers: "100 cols"
// passes as a column count, "255 red" fails as a colour.
std::vector<ReadCase> ReadCases() {
  const std::string cutAfter9 = "v6B\n/dev/ttyS0\n9600\n8-N-1\nMono\n10\n-13\n100\n30\n";
  return {
      {"volume 150 is 100", WithLine(19, "150"), SettingsRead::Complete,
       [](AppSettings& s) { Volume(s, 100); }},
      {"volume 100 stays", WithLine(19, "100"), SettingsRead::Complete,
       [](AppSettings& s) { Volume(s, 100); }},
      {"volume -5 is 0", WithLine(19, "-5"), SettingsRead::Complete,
       [](AppSettings& s) { Volume(s, 0); }},
      {"font colour 0 is WHITE", WithLine(17, "0"), SettingsRead::Complete, [](AppSettings&) {}},
      {"font colour 9 is WHITE", WithLine(17, "9"), SettingsRead::Complete, [](AppSettings&) {}},
      {"font colour 8 swaps", WithLine(17, "8"), SettingsRead::Complete,
       [](AppSettings& s) { s.FontColour = 8; }},
      {"dim mode 3 is enabled", WithLine(18, "3"), SettingsRead::Complete, [](AppSettings&) {}},
      {"dim mode 2", WithLine(18, "2"), SettingsRead::Complete,
       [](AppSettings& s) { s.DimMode = kDimBright2; }},
      {"framing is cut to five characters", WithLine(4, "8-N-1xyz"), SettingsRead::Complete,
       [](AppSettings&) {}},
      {"text lines are trimmed", WithLine(2, " \t/dev/ttyS1 \r"), SettingsRead::Complete,
       [](AppSettings& s) { s.Port.Path = "/dev/ttyS1"; }},
      {"numbers skip blanks and ignore what follows", WithLine(8, "  100 cols"),
       SettingsRead::Complete, [](AppSettings& s) { s.Cols = 100; }},
      {"flags keep the lowest bit", WithLine(14, "3") /* odd */, SettingsRead::Complete,
       [](AppSettings& s) { s.CentreGlyphX = true; }},
      {"an even flag is off", WithLine(16, "2"), SettingsRead::Complete, [](AppSettings&) {}},
      {"decimal palette", WithLine(27, "12632256"), SettingsRead::Complete, [](AppSettings&) {}},
      {"hex palette", WithLine(27, " 0xC0C0C0 "), SettingsRead::Complete, [](AppSettings&) {}},
      {"lower-case hex digits", WithLine(20, "0xabcdef"), SettingsRead::Complete,
       [](AppSettings& s) { s.Palette[0] = 0xABCDEF; }},
      {"a trailing blank on the tag", WithLine(1, "v6B "), SettingsRead::Refused,
       [](AppSettings& s) { s.FontPoints = 0; }},
      {"an empty file", "", SettingsRead::Refused, [](AppSettings& s) { s.FontPoints = 0; }},
      {"cut after line 9", cutAfter9, SettingsRead::Malformed,
       [](AppSettings& s) {
         s.Port = {"/dev/ttyS0", 9600, "8-N-1"};
         s.FontName = "Mono";
         s.FontPoints = 10;
         s.FontHeight = -13;
         s.Cols = 100;
         s.Rows = 30;
         s.FontColour = 7;
         Volume(s, 0);
       }},
      {"a malformed number keeps the lines before it", WithLine(9, "rows"), SettingsRead::Malformed,
       [](AppSettings&) {}},
      {"a malformed palette line", WithLine(25, "0xC0C0CG"), SettingsRead::Malformed,
       [](AppSettings&) {}},
      {"a palette line with junk after the number", WithLine(25, "255 red"),
       SettingsRead::Malformed, [](AppSettings&) {}},
      {"an empty number line", WithLine(10, ""), SettingsRead::Malformed, [](AppSettings&) {}},
      {"a number beyond int", WithLine(8, "4294967296"), SettingsRead::Malformed,
       [](AppSettings&) {}},
      {"no final line feed", DefaultFile().substr(0, DefaultFile().size() - 1),
       SettingsRead::Complete, [](AppSettings&) {}},
  };
}

TEST(SettingsTextTest, ReaderEdgeCases) {
  for (const ReadCase& c : ReadCases()) {
    SCOPED_TRACE(c.name);
    // Values the file should replace start somewhere else, so that a line left unread shows.
    AppSettings read;
    read.FontPoints = 0;
    AppSettings expected = Defaults();
    c.expect(expected);
    EXPECT_EQ(ParseSettings(c.text, read), c.result);
    // After a refused or malformed read the palette is left out of the comparison. The next test
    // looks at one that stopped part way.
    if (c.result != SettingsRead::Complete) expected.Palette = read.Palette;
    EXPECT_EQ(read, expected);
  }
}

TEST(SettingsTextTest, MalformedPaletteLeavesEarlierEntriesStored) {
  AppSettings read;
  ASSERT_EQ(ParseSettings(WithLine(22, "x"), read), SettingsRead::Malformed);
  EXPECT_EQ(read.Palette[0], DefaultPalette[0]);
  EXPECT_EQ(read.BellVolume, 50);
}

}  // namespace
}  // namespace vekta
