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
  void Tick(int ms = ReceiveLoop::kIntervalMs) {
    shared.LastIdleTime = t.Time.Now();
    shared.SerialHeartbeat = t.Time.Now();  // a live worker unless a test says otherwise
    t.T->Loop.Tick();
    t.Time.Advance(ms);
  }
  void TickWithStalledWorker(int64_t lastBeat) {
    shared.LastIdleTime = t.Time.Now();
    shared.SerialHeartbeat = lastBeat;
    t.T->Loop.Tick();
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
  SharedState& shared = t.T->Shared;
  StatusLine& status = t.T->Status;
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
  shared.LinkState = kOnline;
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

  shared.LinkState = kOffline;
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
  EXPECT_EQ(view.Title, "offline");
  EXPECT_EQ(Text(8), "## lamp test ##");
}

TEST_F(StatusLineTest, ATickThatChangesNothingWritesNothing) {
  shared.LinkState = kOnline;
  Tick();
  Tick(0);
  const int writes = view.StatusWrites;
  Tick(0);
  Tick(0);
  EXPECT_EQ(view.StatusWrites, writes);
  // The caption is written once per change of the link, not per tick.
  shared.LinkState = kOffline;
  Tick(0);
  const std::string caption = view.Caption;
  view.Caption.clear();
  Tick(0);
  EXPECT_EQ(view.Caption, "");
  EXPECT_NE(caption, "");
}

TEST_F(StatusLineTest, CursorCharacterAndKey) {
  testing::PlaceCursor(t.T->Screen, 81, 3);  // the pending-wrap column of an 80-column screen
  t.T->Screen.LastChar = '\r';
  shared.LastKey = 0x61;
  Tick();
  EXPECT_EQ(Text(1), "0D row=03 col=081 key=61");
}

TEST_F(StatusLineTest, TimesSinceTheLastBytes) {
  shared.LinkState = kOnline;
  shared.LastRxTime = t.Time.Now() - 59'999;
  shared.LastTxTime = t.Time.Now() - 60'000;
  Tick();
  EXPECT_EQ(Text(2), "59.9s");
  EXPECT_EQ(Text(3), "01:00");
  shared.LastRxTime = t.Time.Now() - 3'600'000;
  Tick();
  EXPECT_EQ(Text(2), " >1h ");
  EXPECT_EQ(Colour(2), kStatusSilver);
}

TEST_F(StatusLineTest, AStalledWorkerShowsItsSilenceAndItsPhase) {
  shared.LastRxTime = t.Time.Now();
  const int64_t lastBeat = t.Time.Now() - 12'345;
  readPhase = true;
  TickWithStalledWorker(lastBeat);
  EXPECT_TRUE(t.T->Loop.ThreadStalled());
  EXPECT_EQ(Text(2), "12.3s") << "counted from the worker's last sign of life";
  EXPECT_EQ(Colour(2), kStatusYellow) << "hanging in its read phase";
  EXPECT_EQ(Colour(3), kStatusGreen);
  EXPECT_EQ(ShownLabels(), "11100000") << "shown although offline";
  Tick();
  EXPECT_EQ(Colour(2), kStatusSilver);
  EXPECT_EQ(ShownLabels(), "10000000");
}

TEST_F(StatusLineTest, UsageColourChangesWithItsText) {
  shared.LinkState = kOnline;
  Tick();
  EXPECT_EQ(Text(4), "00%");
  EXPECT_EQ(Colour(4), kStatusGrey);
  const std::string bytes(RxRingBuffer::kSize * 39 / 100 + 1, '\x0e');
  t.T->RxRing.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<int32_t>(bytes.size()));
  shared.ScreenPaused = true;  // keeps the bytes in the ring
  Tick();
  EXPECT_EQ(Text(4), "39%");
  EXPECT_EQ(Colour(4), kStatusAqua);
}

TEST_F(StatusLineTest, OnlineFlashesWhilePaused) {
  shared.LinkState = kOnline;
  shared.ScreenPaused = true;
  int changes = 0;
  uint32_t last = Colour(5);
  for (int i = 0; i < 1000 / 5; ++i) {
    Tick(5);
    EXPECT_EQ(Colour(5), t.T->Loop.BlinkPhase() % 2 == 0 ? kStatusYellow : kStatusGreen);
    changes += Colour(5) != last;
    last = Colour(5);
  }
  EXPECT_GE(changes, 3) << "a change every 250 ms";
  shared.ScreenPaused = false;
  Tick(250);
  Tick();
  EXPECT_EQ(Colour(5), kStatusGreen);
}

TEST_F(StatusLineTest, LoggingAndPasteIndicators) {
  Tick();
  EXPECT_FALSE(Shown(6)) << "logging is off at start";
  shared.LoggingActive = true;
  Tick();
  EXPECT_TRUE(Shown(6));
  shared.LoggingActive = false;
  Tick();
  EXPECT_FALSE(Shown(6));

  shared.Paste.Length = 1500;
  shared.Paste.Position = 200;
  shared.LastEscapeTime = t.Time.Now();
  Tick();
  EXPECT_TRUE(Shown(7));
  EXPECT_EQ(Text(7), "[001301]");
  EXPECT_EQ(Colour(7), kStatusAqua) << "the editor has just sent an escape sequence";
  shared.Paste.Position = 201;
  t.Time.Advance(600);
  Tick();
  EXPECT_EQ(Text(7), "[001300]");
  EXPECT_EQ(Colour(7), kStatusGreen);
  shared.Paste.Position = 0;
  Tick();
  EXPECT_FALSE(Shown(7));
  EXPECT_EQ(Text(7), "000000");
}

TEST_F(StatusLineTest, TheLampTestShowsEveryLabel) {
  Tick();
  shared.StatusLampTest = true;
  Tick();
  EXPECT_EQ(ShownLabels(), "11111111");
  EXPECT_EQ(Text(8), "## lamp test ##");
  shared.StatusLampTest = false;
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
}

}  // namespace
}  // namespace vekta
