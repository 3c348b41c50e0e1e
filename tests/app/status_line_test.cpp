#include "app/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "app/status_labels.h"
#include "tests/support/fakes.h"

namespace vekta {
namespace {

using testing::TestTerminal;

// The status line as the receive loop's tick drives it, on a fake clock.
struct StatusLineTest : ::testing::Test {
  StatusLineTest() {
    status.Link.CurrentPort = [] { return OpenPortName{"/dev/ttyUSB0", 115200}; };
    status.Link.ModemLines = [this] { return modemLines; };
    status.Link.ReadPhase = [this] { return readPhase; };
  }
  void Tick(int ms = WindowTick::kIntervalMs) {
    term.Window.LastIdleTime = t.Time.Now();
    term.Link.SerialHeartbeat = t.Time.Now();  // a live worker unless a test says otherwise
    t.W->Tick.Run();
    t.Time.Advance(ms);
  }
  void TickWithStalledWorker(int64_t lastBeat) {
    term.Window.LastIdleTime = t.Time.Now();
    term.Link.SerialHeartbeat = lastBeat;
    t.W->Tick.Run();
  }
  std::string Text(int label) const { return view.LabelText[static_cast<size_t>(label)]; }
  uint32_t Colour(int label) const { return view.LabelColour[static_cast<size_t>(label)]; }
  bool Shown(int label) const { return view.LabelShown[static_cast<size_t>(label)]; }
  std::string ShownLabels() const {
    std::string shown;
    for (int label = 1; label <= kStatusLabels; ++label) shown += Shown(label) ? '1' : '0';
    return shown;
  }

  TestTerminal t;
  Terminal& term = *t.T;
  StatusLine& status = t.W->Status;
  testing::RecordingView& view = t.View;
  std::optional<int> modemLines = 0x002 | 0x004;
  bool readPhase = false;
};

TEST_F(StatusLineTest, OfflineAtStartOnlyTheCursorLabelShows) {
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
  EXPECT_EQ(view.Title, "offline");
  EXPECT_TRUE(view.Caption.starts_with("Vazudurad ER Ozuvuzez (LINUX)   r:")) << view.Caption;
}

TEST_F(StatusLineTest, OnlineTheLinkLabelsShowWhatTheLinkReads) {
  term.Link.LinkState = kOnline;
  Tick();
  EXPECT_EQ(ShownLabels(), "11111001");
  EXPECT_TRUE(view.Caption.starts_with("/dev/ttyUSB0:115200   ")) << view.Caption;
  EXPECT_EQ(view.Title, "/dev/ttyUSB0:115200");
  EXPECT_EQ(Text(8), "DTR RTS cts dsr");
  modemLines.reset();  // the request fails, and is tried again on the next tick
  Tick();
  EXPECT_EQ(Text(8), "--- --- --- ---");
  modemLines = 0x120;
  Tick();
  EXPECT_EQ(Text(8), "dtr rts CTS DSR");

  term.Link.LinkState = kOffline;
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
  EXPECT_EQ(view.Title, "offline");
  EXPECT_EQ(Text(8), "## lamp test ##");
}

TEST_F(StatusLineTest, ATickThatChangesNothingWritesNothing) {
  term.Link.LinkState = kOnline;
  Tick();
  Tick(0);
  const int writes = view.StatusWrites;
  Tick(0);
  Tick(0);
  EXPECT_EQ(view.StatusWrites, writes);
  // The caption is written once per change of the link, not per tick.
  term.Link.LinkState = kOffline;
  Tick(0);
  const std::string caption = view.Caption;
  view.Caption.clear();
  Tick(0);
  EXPECT_EQ(view.Caption, "");
  EXPECT_NE(caption, "");
}

TEST_F(StatusLineTest, CursorCharacterAndKey) {
  term.Keys.FormKeyPress('a');  // offline: echoed, then overwritten below
  t.T->Screen.PutChar('\r');
  t.T->Screen.CursorRow = 3;
  t.T->Screen.CursorCol = 81;  // the pending-wrap column of an 80-column screen
  Tick();
  EXPECT_EQ(Text(1), "0D row=03 col=081 key=61");
}

TEST_F(StatusLineTest, TimesSinceTheLastBytes) {
  term.Link.LinkState = kOnline;
  term.Link.LastRxTime = t.Time.Now() - 59'999;
  term.Link.LastTxTime = t.Time.Now() - 60'000;
  Tick();
  EXPECT_EQ(Text(2), "59.9s");
  EXPECT_EQ(Text(3), "01:00");
  term.Link.LastRxTime = t.Time.Now() - 3'600'000;
  Tick();
  EXPECT_EQ(Text(2), " >1h ");
  EXPECT_EQ(Colour(2), kStatusSilver);
}

TEST_F(StatusLineTest, AStalledWorkerShowsItsSilenceAndItsPhase) {
  term.Link.LastRxTime = t.Time.Now();
  const int64_t lastBeat = t.Time.Now() - 12'345;
  readPhase = true;
  TickWithStalledWorker(lastBeat);
  EXPECT_TRUE(t.W->Tick.ThreadStalled());
  EXPECT_EQ(Text(2), "12.3s") << "counted from the worker's last sign of life";
  EXPECT_EQ(Colour(2), kStatusYellow) << "hanging in its read phase";
  EXPECT_EQ(Colour(3), kStatusGreen);
  EXPECT_EQ(ShownLabels(), "11100000") << "shown although offline";
  Tick();
  EXPECT_EQ(Colour(2), kStatusSilver);
  EXPECT_EQ(ShownLabels(), "10000000");
}

TEST_F(StatusLineTest, UsageColourChangesWithItsText) {
  term.Link.LinkState = kOnline;
  Tick();
  EXPECT_EQ(Text(4), "00%");
  EXPECT_EQ(Colour(4), kStatusGrey);
  const std::string bytes(RxRingBuffer::kSize * 39 / 100 + 1, '\x0e');
  t.T->RxRing.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<int32_t>(bytes.size()));
  term.Window.ScreenPaused = true;  // keeps the bytes in the ring
  Tick();
  EXPECT_EQ(Text(4), "39%");
  EXPECT_EQ(Colour(4), kStatusAqua);
}

TEST_F(StatusLineTest, OnlineFlashesWhilePaused) {
  term.Link.LinkState = kOnline;
  term.Window.ScreenPaused = true;
  int changes = 0;
  uint32_t last = Colour(5);
  for (int i = 0; i < 1000 / 5; ++i) {
    Tick(5);
    EXPECT_EQ(Colour(5), t.W->Tick.BlinkPhase() % 2 == 0 ? kStatusYellow : kStatusGreen);
    changes += Colour(5) != last;
    last = Colour(5);
  }
  EXPECT_GE(changes, 3) << "a change every 250 ms";
  term.Window.ScreenPaused = false;
  Tick(250);
  Tick();
  EXPECT_EQ(Colour(5), kStatusGreen);
}

TEST_F(StatusLineTest, LoggingAndPasteIndicators) {
  Tick();
  EXPECT_FALSE(Shown(6)) << "logging is off at start";
  testing::NullLog log;
  term.Screen.StartLogging(log);
  Tick();
  EXPECT_TRUE(Shown(6));
  term.Screen.StopLogging();
  Tick();
  EXPECT_FALSE(Shown(6));

  term.Transfers.Paste.Length = 1500;
  term.Transfers.Paste.Position = 200;
  term.Vt.RestartEscapeTime(t.Time.Now());
  Tick();
  EXPECT_TRUE(Shown(7));
  EXPECT_EQ(Text(7), "[001301]");
  EXPECT_EQ(Colour(7), kStatusAqua) << "the editor has just sent an escape sequence";
  term.Transfers.Paste.Position = 201;
  t.Time.Advance(600);
  Tick();
  EXPECT_EQ(Text(7), "[001300]");
  EXPECT_EQ(Colour(7), kStatusGreen);
  term.Transfers.Paste.Position = 0;
  Tick();
  EXPECT_FALSE(Shown(7));
  EXPECT_EQ(Text(7), "000000");
}

TEST_F(StatusLineTest, TheLampTestShowsEveryLabel) {
  Tick();
  term.Window.StatusLampTest = true;
  Tick();
  EXPECT_EQ(ShownLabels(), "11111111");
  EXPECT_EQ(Text(8), "## lamp test ##");
  term.Window.StatusLampTest = false;
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
}

}  // namespace
}  // namespace vekta
