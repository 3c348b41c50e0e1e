#include "app/status_line.h"

#include <utility>

#include "app/status_texts.h"

namespace vekta {

StatusLine::StatusLine(const SharedState& shared, const TextScreen& screen, Clock clock,
                       StatusLineView& view, std::string release)
    : shared_(shared),
      screen_(screen),
      clock_(std::move(clock)),
      view_(view),
      release_(std::move(release)) {
  for (int label = 1; label <= kStatusLabels; ++label) {
    Label(label) = {DesignOf(label).Caption, DesignOf(label).Colour, true};
  }
}

void StatusLine::OnlineColour(int blinkPhase) {
  WriteColour(5, vekta::OnlineColour(shared_.ScreenPaused, blinkPhase));
}

void StatusLine::CaptionAndTitle() {
  const int linkState = shared_.LinkState.load(std::memory_order_acquire);
  if (linkState == lastShownLinkState_) return;
  const OpenPortName port = linkState == kOffline ? OpenPortName() : Link.CurrentPort();
  const vekta::CaptionAndTitle texts = LinkCaption(linkState, port.Path, port.Rate, release_);
  view_.SetCaptionAndTitle(texts.Caption, texts.Title);
  lastShownLinkState_ = linkState;
}

void StatusLine::CursorAndTimes(bool threadStalled) {
  WriteText(1, CursorKeyText(screen_.LastChar, screen_.CursorRow(), screen_.CursorCol(),
                             shared_.LastKey));
  Elapsed(2, shared_.LastRxTime.load(), threadStalled, threadStalled && Link.ReadPhase());
  Elapsed(3, shared_.LastTxTime.load(), threadStalled, threadStalled && Link.WritePhase());
}

// While the worker is stalled, the time counts from its last sign of life.
void StatusLine::Elapsed(int label, int64_t since, bool threadStalled, bool inPhase) {
  if (threadStalled) since = shared_.SerialHeartbeat.load();
  WriteText(label, ElapsedText(clock_() - since));
  WriteColour(label, ElapsedColour(threadStalled, inPhase));
}

void StatusLine::UsageAndIndicators(int usage, bool threadStalled) {
  if (WriteText(4, UsageText(usage))) WriteColour(4, UsageColour(usage));
  if (WriteText(7, PasteCountText(shared_.Paste))) {
    WriteColour(7, PasteCountColour(clock_() - shared_.LastEscapeTime));
  }
  const bool online = shared_.LinkState.load(std::memory_order_acquire) == kOnline;
  WriteText(8, ModemLinesText(online, online ? Link.ModemLines() : std::nullopt));
  Indicators(threadStalled);
}

void StatusLine::Indicators(bool threadStalled) {
  IndicatorFacts facts;
  facts.Online = shared_.LinkState.load(std::memory_order_acquire) != kOffline;
  facts.ThreadStalled = threadStalled;
  facts.LampTest = shared_.StatusLampTest;
  facts.Logging = shared_.LoggingActive;
  facts.Pasting = shared_.Paste.Running();
  for (int label = 2; label <= kStatusLabels; ++label) {
    WriteShown(label, IndicatorWanted(label, facts));
  }
}

bool StatusLine::WriteText(int label, const std::string& text) {
  if (Label(label).Text == text) return false;
  Label(label).Text = text;
  view_.SetLabelText(label, text);
  return true;
}

void StatusLine::WriteColour(int label, uint32_t rgb) {
  if (Label(label).Colour == rgb) return;
  Label(label).Colour = rgb;
  view_.SetLabelColour(label, rgb);
}

void StatusLine::WriteShown(int label, bool inFront) {
  if (Label(label).InFront == inFront) return;
  Label(label).InFront = inFront;
  view_.SetLabelShown(label, inFront);
}

}  // namespace vekta
