/*
 * Checks the text, key and countdown functions behind the connect dialog, together with the replug
 * wait, without creating a widget. The function tests compare literal inputs with literal results.
 * The wait tests go through ReplugRun, whose constructor runs one complete wait on a fake clock
 * through scripted hooks. The tests then only read the phases, texts and times it recorded.
 */
#include "serial/connect_dialog_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/core_fakes.h"

namespace vekta {
namespace {

TEST(ConnectDialogText, PathLosesSurroundingBlanksAndControlCharacters) {
  EXPECT_EQ(CleanPortPath("  /dev/ttyUSB0\t\r\n"), "/dev/ttyUSB0");
  // Trimming works on the ends only, so the blank inside "my port" stays. The trailing 0x7f stays
  // as well: it does not count as a control character here, while 0x01 does.
  EXPECT_EQ(CleanPortPath("\x01/dev/my port\x7f"), "/dev/my port\x7f");
  EXPECT_EQ(CleanPortPath(" \t "), "");
}

TEST(ConnectDialogText, RateIsAWholeNumberOr38400) {
  struct Case {
    const char* text;
    int rate;
  };
  // Parsing does not look the number up in the rate table, so 12345 and even -5 come back as they
  // are. The fallback is for text that is no whole number, such as "96OO" with two letters, or one
  // too large for an int.
  const Case cases[] = {{"115200", 115200}, {" 9600 ", 9600}, {"12345", 12345},
                        {"+300", 300},      {"-5", -5},       {"", 38400},
                        {"96OO", 38400},    {"1.5", 38400},   {"99999999999", 38400}};
  for (const Case& c : cases) EXPECT_EQ(RateFromText(c.text), c.rate) << c.text;
}

TEST(ConnectDialogText, FramingMenuReplacesOneField) {
  EXPECT_EQ(WithFramingField("8-N-1", 1, '7'), "7-N-1");
  EXPECT_EQ(WithFramingField("8-N-1", 3, 'E'), "8-E-1");
  EXPECT_EQ(WithFramingField("8-N-1", 5, '2'), "8-N-2");
  // Positions count from 1. Text that is too short is filled from "8-N-1" only as far as the
  // replaced position, so "" with position 5 gives "8-N-2", while "7" with position 3 stops at
  // "7-O".
  EXPECT_EQ(WithFramingField("", 5, '2'), "8-N-2");
  EXPECT_EQ(WithFramingField("7", 3, 'O'), "7-O");
}

TEST(ConnectDialogKeys, ComboBoxesChangeOnlyBySelectionUnlessTypingAPath) {
  struct Case {
    ComboKey key;
    bool typing;
    ComboKeyAction action;
  };
  const Case cases[] = {
      {ComboKey::kEnter, false, ComboKeyAction::kAccept},
      {ComboKey::kEnter, true, ComboKeyAction::kAccept},
      {ComboKey::kTab, false, ComboKeyAction::kPassOn},
      {ComboKey::kUp, false, ComboKeyAction::kPassOn},
      {ComboKey::kDown, false, ComboKeyAction::kPassOn},
      {ComboKey::kOther, false, ComboKeyAction::kSwallow},
      {ComboKey::kOther, true, ComboKeyAction::kPassOn},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ComboBoxKeyAction(c.key, c.typing), c.action)
        << static_cast<int>(c.key) << " typing " << c.typing;
  }
}

TEST(ReplugCountdownText, FourDigitsWithLeadingZerosThenMs) {
  EXPECT_EQ(ReplugCountdownText(9999), "9999ms");
  EXPECT_EQ(ReplugCountdownText(1234), "1234ms");
  EXPECT_EQ(ReplugCountdownText(42), "0042ms");
  EXPECT_EQ(ReplugCountdownText(1), "0001ms");
}

// Drives the wait on a fake clock: every pump is 10 ms; the device is present except between
// the given times.
struct ReplugRun {
  // Both times are in milliseconds from the start of the wait. The device is absent from goneAt
  // inclusive to backAt exclusive.
  ReplugRun(int64_t goneAt, int64_t backAt) {
    const int64_t start = time.Now();
    ReplugWaitHooks hooks;
    hooks.PathExists = [=, this](const std::string& path) {
      EXPECT_EQ(path, "/dev/ttyACM0");
      const int64_t t = time.Now() - start;
      return t < goneAt || t >= backAt;
    };
    hooks.ShowCountdown = [this](ReplugPhase phase, const std::string& text) {
      // Keeps the first text of each phase, while LastText follows every update.
      if (Phases.empty() || Phases.back() != phase) {
        Phases.push_back(phase);
        FirstTexts.push_back(text);
      }
      LastText = text;
    };
    hooks.Pump = [this] { time.Advance(10); };
    hooks.Sleep = [this](int ms) { Slept += ms; };
    ReplugWait("/dev/ttyACM0", time.AsClock(), hooks);
    Elapsed = time.Now() - start;
  }
  testing::FakeClock time;
  std::vector<ReplugPhase> Phases;
  std::vector<std::string> FirstTexts;
  std::string LastText;
  int Slept = 0;
  int64_t Elapsed = 0;
};

TEST(ReplugWait, RedWhileTheDeviceIsThereGreenUntilItReturns) {
  const ReplugRun run(2000, 5000);
  EXPECT_EQ(run.Phases,
            (std::vector<ReplugPhase>{ReplugPhase::kWaitingToGo, ReplugPhase::kWaitingToReturn}));
  // The text shows the time left of 10000 ms less one: 9999 at the start, and 10000 - 2000 - 1 =
  // 7999 when the device goes.
  EXPECT_EQ(run.FirstTexts, (std::vector<std::string>{"9999ms", "7999ms"}));
  EXPECT_EQ(run.Elapsed, 5000);
  // The Sleep hook only adds up its argument and leaves the clock alone, so this pause is not part
  // of Elapsed.
  EXPECT_EQ(run.Slept, 100);
}

TEST(ReplugWait, ADeviceThatNeverGoesSpendsTheWholeTimeRed) {
  // Both times lie far beyond the 10000 ms deadline, so the device is present throughout.
  const ReplugRun run(1'000'000, 1'000'000);
  EXPECT_EQ(run.Phases, std::vector<ReplugPhase>{ReplugPhase::kWaitingToGo});
  // The last update comes at 9990 ms, one pump before the deadline.
  EXPECT_EQ(run.LastText, "0009ms");
  EXPECT_EQ(run.Elapsed, 10000);
}

TEST(ReplugWait, ADeviceThatNeverReturnsEndsTheWaitAtTheDeadline) {
  const ReplugRun run(500, 1'000'000);
  EXPECT_EQ(run.Phases.back(), ReplugPhase::kWaitingToReturn);
  EXPECT_EQ(run.Elapsed, 10000);
}

}  // namespace
}  // namespace vekta
