/*
 * Turns readings of the link, screen, keys and transfers into label texts and colours through the
 * plain functions of the status texts. The results go through the Write helpers, which compare
 * them with labels_ before calling the view. The window caption is instead rebuilt only when the
 * link state differs from the one last shown.
 */
#include "app/status_line.h"

#include <utility>

#include "app/status_texts.h"

namespace vekta {

StatusLine::StatusLine(StatusSources sources, Clock clock, StatusLineView& view,
                       std::string release)
    : s_(sources), clock_(std::move(clock)), view_(view), release_(std::move(release)) {
  // Seeds the cache without calling the view, so the window must already show these design values:
  // a first reading equal to one of them is never sent.
  for (StatusLabel label : kAllStatusLabels) {
    Label(label) = {DesignOf(label).Caption, DesignOf(label).Colour, true};
  }
}

void StatusLine::OnlineColour(int blinkPhase) {
  WriteColour(StatusLabel::Link, vekta::OnlineColour(s_.Window.ScreenPaused, blinkPhase));
}

void StatusLine::CaptionAndTitle() {
  // The acquire load comes before CurrentPort, so the settings are read no earlier than the state
  // they are shown for.
  const int linkState = s_.Serial.LinkState.load(std::memory_order_acquire);
  if (linkState == lastShownLinkState_) return;
  const PortSettings port = linkState == kOffline ? PortSettings() : s_.Serial.CurrentPort();
  const vekta::CaptionAndTitle texts = LinkCaption(linkState, port.Path, port.Rate, release_);
  view_.SetCaptionAndTitle(texts.Caption, texts.Title);
  lastShownLinkState_ = linkState;
}

void StatusLine::CursorAndTimes(bool threadStalled) {
  WriteText(StatusLabel::CursorAndKey, CursorKeyText(s_.Screen.LastChar, s_.Screen.CursorRow(),
                                                     s_.Screen.CursorCol(), s_.Keys.LastKey()));
  Elapsed(StatusLabel::SinceRx, s_.Serial.LastRxTime.load(), threadStalled,
          threadStalled && s_.Serial.ReadPhase.load());
  Elapsed(StatusLabel::SinceTx, s_.Serial.LastTxTime.load(), threadStalled,
          threadStalled && s_.Serial.WritePhase.load());
}

// While the worker is stalled, the time counts from its last sign of life.
void StatusLine::Elapsed(StatusLabel label, int64_t since, bool threadStalled, bool inPhase) {
  // Both time labels then show the same age; only their colours tell which phase hangs.
  if (threadStalled) since = s_.Serial.SerialHeartbeat.load();
  WriteText(label, ElapsedText(clock_() - since));
  WriteColour(label, ElapsedColour(threadStalled, inPhase));
}

void StatusLine::UsageAndIndicators(int usage, bool threadStalled) {
  // The colour depends on usage alone, so an unchanged text means an unchanged colour. The
  // designed "NN%" matches no reading, which makes the first tick set both.
  if (WriteText(StatusLabel::RxRingFill, UsageText(usage))) {
    WriteColour(StatusLabel::RxRingFill, UsageColour(usage));
  }
  // This colour depends on time, yet it is judged only when the count changes; while the count
  // stands still, the label keeps its last colour.
  if (WriteText(StatusLabel::PasteLeft, PasteCountText(s_.Transfers.Paste))) {
    WriteColour(StatusLabel::PasteLeft, PasteCountColour(clock_() - s_.Vt.LastEscapeTime()));
  }
  const bool online = s_.Serial.Online();
  // The device is asked only while online.
  WriteText(StatusLabel::ModemLines, ModemLinesText(online, online ? ModemLines() : std::nullopt));
  Indicators(threadStalled);
}

void StatusLine::Indicators(bool threadStalled) {
  IndicatorFacts facts;
  facts.Online = s_.Serial.LinkState.load(std::memory_order_acquire) != kOffline;
  facts.ThreadStalled = threadStalled;
  facts.LampTest = s_.Window.StatusLampTest;
  facts.Logging = s_.Screen.Logging();
  facts.Pasting = s_.Transfers.Paste.Running();
  for (StatusLabel label : kAllStatusLabels) WriteShown(label, IndicatorWanted(label, facts));
}

bool StatusLine::WriteText(StatusLabel label, const std::string& text) {
  if (Label(label).Text == text) return false;
  Label(label).Text = text;
  view_.SetLabelText(label, text);
  return true;
}

void StatusLine::WriteColour(StatusLabel label, uint32_t rgb) {
  if (Label(label).Colour == rgb) return;
  Label(label).Colour = rgb;
  view_.SetLabelColour(label, rgb);
}

void StatusLine::WriteShown(StatusLabel label, bool inFront) {
  if (Label(label).InFront == inFront) return;
  Label(label).InFront = inFront;
  view_.SetLabelShown(label, inFront);
}

}  // namespace vekta
