/*
 * Drives the status line through the window tick on a fake clock and reads the labels, colours,
 * title and caption from a recording view. Each test sets state on the terminal, runs a tick, and
 * checks what reached the view. Tick keeps the idle time and worker heartbeat current; the stall
 * test sets an old heartbeat instead. Nothing changes in the view until a tick runs.
 */
#include "app/status_line.h"

#include <gtest/gtest.h>

#include <string>

#include "app/status_labels.h"
#include "tests/support/fakes.h"

namespace vekta {
namespace {

using testing::TestTerminal;

// The status line as the window tick drives it, on a fake clock.
struct StatusLineTest : ::testing::Test {
  StatusLineTest() {
    term.Link.SetCurrentPort({"/dev/ttyUSB0", 115200, "8-N-1"});
    // The status line asks through this callback, so a test can change the modem lines between
    // ticks or make the request fail by emptying the optional.
    status.ModemLines = [this] { return modemLines; };
  }
  void Tick(int ms = WindowTick::kIntervalMs) {
    term.Window.LastIdleTime = t.Time.Now();
    term.Link.SerialHeartbeat = t.Time.Now();  // a live worker unless a test says otherwise
    t.W->Tick.Run();
    // The clock moves after the run, so the labels show the time at which Tick was called. A test
    // can set an age just before and expect it to the millisecond.
    t.Time.Advance(ms);
  }
  // Leaves the clock alone, so the silence shown is exactly the distance from lastBeat to now.
  void TickWithStalledWorker(int64_t lastBeat) {
    term.Window.LastIdleTime = t.Time.Now();
    term.Link.SerialHeartbeat = lastBeat;
    t.W->Tick.Run();
  }
  std::string Text(StatusLabel label) const { return view.LabelText[IndexOf(label)]; }
  uint32_t Colour(StatusLabel label) const { return view.LabelColour[IndexOf(label)]; }
  bool Shown(StatusLabel label) const { return view.LabelShown[IndexOf(label)]; }
  // Gives one digit per label in the order of kAllStatusLabels, so a single comparison also
  // catches a label that shows when it should not.
  std::string ShownLabels() const {
    std::string shown;
    for (StatusLabel label : kAllStatusLabels) shown += Shown(label) ? '1' : '0';
    return shown;
  }

  TestTerminal t;
  Terminal& term = *t.T;
  StatusLine& status = t.W->Status;
  testing::RecordingView& view = t.View;
  std::optional<int> modemLines = 0x002 | 0x004;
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
  EXPECT_EQ(Text(StatusLabel::ModemLines), "DTR RTS cts dsr");
  // An empty optional stands for a failed request and shows as dashes, which differs from lines
  // that are all off and shown in lower case.
  modemLines.reset();  // the request fails, and is tried again on the next tick
  Tick();
  EXPECT_EQ(Text(StatusLabel::ModemLines), "--- --- --- ---");
  modemLines = 0x120;
  Tick();
  EXPECT_EQ(Text(StatusLabel::ModemLines), "dtr rts CTS DSR");

  term.Link.LinkState = kOffline;
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
  EXPECT_EQ(view.Title, "offline");
  EXPECT_EQ(Text(StatusLabel::ModemLines), "## lamp test ##");
}

TEST_F(StatusLineTest, ATickThatChangesNothingWritesNothing) {
  term.Link.LinkState = kOnline;
  Tick();
  // The first tick moved the clock on, so this one lets the labels catch up. With the clock then
  // standing still, a later write would be one that was not needed.
  Tick(0);
  const int writes = view.StatusWrites;
  Tick(0);
  Tick(0);
  EXPECT_EQ(view.StatusWrites, writes);
  // The caption is written once per change of the link, not per tick.
  term.Link.LinkState = kOffline;
  Tick(0);
  const std::string caption = view.Caption;
  // Emptying the recorded caption makes a second write visible even if it brought the same text.
  view.Caption.clear();
  Tick(0);
  EXPECT_EQ(view.Caption, "");
  EXPECT_NE(caption, "");
}

TEST_F(StatusLineTest, CursorCharacterAndKey) {
  term.Keys.CharTyped('a', kShiftNone);      // offline: echoed, then overwritten below
  testing::PlaceCursor(t.T->Screen, 81, 3);  // the pending-wrap column of an 80-column screen
  // Set after the typing because the echo of the letter also goes through the screen. The label
  // shows this character as 0D, while the key stays 61, the hex code of the letter a.
  t.T->Screen.LastChar = '\r';
  Tick();
  EXPECT_EQ(Text(StatusLabel::CursorAndKey), "0D row=03 col=081 key=61");
}

TEST_F(StatusLineTest, TimesSinceTheLastBytes) {
  term.Link.LinkState = kOnline;
  // Tenths are cut, not rounded: 59,999 ms shows 59.9s and not 60.0s. At 60,000 ms the form
  // changes to minutes and seconds, and at a full hour the label only says that it is longer.
  term.Link.LastRxTime = t.Time.Now() - 59'999;
  term.Link.LastTxTime = t.Time.Now() - 60'000;
  Tick();
  EXPECT_EQ(Text(StatusLabel::SinceRx), "59.9s");
  EXPECT_EQ(Text(StatusLabel::SinceTx), "01:00");
  term.Link.LastRxTime = t.Time.Now() - 3'600'000;
  Tick();
  EXPECT_EQ(Text(StatusLabel::SinceRx), " >1h ");
  EXPECT_EQ(Colour(StatusLabel::SinceRx), kStatusSilver);
}

TEST_F(StatusLineTest, AStalledWorkerShowsItsSilenceAndItsPhase) {
  // The last byte is as recent as can be, so 12.3s can only come from the heartbeat 12,345 ms ago.
  term.Link.LastRxTime = t.Time.Now();
  const int64_t lastBeat = t.Time.Now() - 12'345;
  term.Link.ReadPhase = true;
  TickWithStalledWorker(lastBeat);
  EXPECT_TRUE(t.W->Tick.ThreadStalled());
  EXPECT_EQ(Text(StatusLabel::SinceRx), "12.3s") << "counted from the worker's last sign of life";
  EXPECT_EQ(Colour(StatusLabel::SinceRx), kStatusYellow) << "hanging in its read phase";
  EXPECT_EQ(Colour(StatusLabel::SinceTx), kStatusGreen);
  EXPECT_EQ(ShownLabels(), "11100000") << "shown although offline";
  // An ordinary tick brings a fresh heartbeat, which ends the stall and hides the extra labels
  // again while offline.
  Tick();
  EXPECT_EQ(Colour(StatusLabel::SinceRx), kStatusSilver);
  EXPECT_EQ(ShownLabels(), "10000000");
}

TEST_F(StatusLineTest, UsageColourChangesWithItsText) {
  term.Link.LinkState = kOnline;
  Tick();
  EXPECT_EQ(Text(StatusLabel::RxRingFill), "00%");
  EXPECT_EQ(Colour(StatusLabel::RxRingFill), kStatusGrey);
  // The division rounds down, so one more byte is needed to be sure of reaching 39 percent.
  const std::string bytes(RxRingBuffer::kSize * 39 / 100 + 1, '\x0e');
  t.T->RxRing.PushAll(reinterpret_cast<const uint8_t*>(bytes.data()),
                      static_cast<int32_t>(bytes.size()));
  term.Window.ScreenPaused = true;  // keeps the bytes in the ring
  Tick();
  EXPECT_EQ(Text(StatusLabel::RxRingFill), "39%");
  EXPECT_EQ(Colour(StatusLabel::RxRingFill), kStatusAqua);
}

TEST_F(StatusLineTest, OnlineFlashesWhilePaused) {
  term.Link.LinkState = kOnline;
  term.Window.ScreenPaused = true;
  int changes = 0;
  uint32_t last = Colour(StatusLabel::Link);
  // These 200 ticks of 5 ms cover one second. The colour turns every 250 ms, so at least three
  // changes fall within them, wherever in a phase the loop starts.
  for (int i = 0; i < 1000 / 5; ++i) {
    Tick(5);
    EXPECT_EQ(Colour(StatusLabel::Link),
              t.W->Tick.BlinkPhase() % 2 == 0 ? kStatusYellow : kStatusGreen);
    changes += Colour(StatusLabel::Link) != last;
    last = Colour(StatusLabel::Link);
  }
  EXPECT_GE(changes, 3) << "a change every 250 ms";
  term.Window.ScreenPaused = false;
  Tick(250);
  Tick();
  EXPECT_EQ(Colour(StatusLabel::Link), kStatusGreen);
}

TEST_F(StatusLineTest, LoggingAndPasteIndicators) {
  Tick();
  EXPECT_FALSE(Shown(StatusLabel::Logging)) << "logging is off at start";
  testing::NullLog log;
  term.Screen.StartLogging(log);
  Tick();
  EXPECT_TRUE(Shown(StatusLabel::Logging));
  // The log is local to the test and goes before the fixture's terminal does, so logging has to
  // stop first.
  term.Screen.StopLogging();
  Tick();
  EXPECT_FALSE(Shown(StatusLabel::Logging));

  term.Transfers.Paste.Length = 1500;
  // The position counts from 1 and its own character is still to be sent: 1500 - 200 + 1 = 1301.
  // Position 0 means that no paste is running, which hides the label.
  term.Transfers.Paste.Position = 200;
  term.Vt.RestartEscapeTime(t.Time.Now());
  Tick();
  EXPECT_TRUE(Shown(StatusLabel::PasteLeft));
  EXPECT_EQ(Text(StatusLabel::PasteLeft), "[001301]");
  EXPECT_EQ(Colour(StatusLabel::PasteLeft), kStatusAqua)
      << "the editor has just sent an escape sequence";
  term.Transfers.Paste.Position = 201;
  // Enough time passes for the escape sequence no longer to count as recent, so the colour goes
  // from aqua to green.
  t.Time.Advance(600);
  Tick();
  EXPECT_EQ(Text(StatusLabel::PasteLeft), "[001300]");
  EXPECT_EQ(Colour(StatusLabel::PasteLeft), kStatusGreen);
  term.Transfers.Paste.Position = 0;
  Tick();
  EXPECT_FALSE(Shown(StatusLabel::PasteLeft));
  EXPECT_EQ(Text(StatusLabel::PasteLeft), "000000");
}

TEST_F(StatusLineTest, TheLampTestShowsEveryLabel) {
  Tick();
  // The link is offline, where a normal tick shows one label, so the other seven appear only
  // because of the lamp test.
  term.Window.StatusLampTest = true;
  Tick();
  EXPECT_EQ(ShownLabels(), "11111111");
  EXPECT_EQ(Text(StatusLabel::ModemLines), "## lamp test ##");
  term.Window.StatusLampTest = false;
  Tick();
  EXPECT_EQ(ShownLabels(), "10000000");
}

}  // namespace
}  // namespace vekta
