// What each status label says and in which colour, as plain functions of what it shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/status_labels.h"
#include "serial/serial_link.h"
#include "transfer/transfer_state.h"

namespace vekta {

// The last character written, the cursor and the last key, in hexadecimal and decimal.
// A key of 0xFF (alt-Enter) reads as a return symbol.
std::string CursorKeyText(uint8_t lastChar, int row, int col, uint8_t key);

// Time since the last byte received or sent: seconds with one decimal below a minute, then minutes
// and seconds, then " >1h ".
std::string ElapsedText(int64_t ms);
// How often ElapsedText's text changes at ms: 100 ms, 1000 ms, or never (INT64_MAX).
int64_t ElapsedTextStepMs(int64_t ms);
// While the serial worker is stalled, the colour tells whether it hangs in this phase.
uint32_t ElapsedColour(bool threadStalled, bool inPhase);

// The receive ring's fill level in percent.
std::string UsageText(int usage);
uint32_t UsageColour(int usage);

// The link label flashes yellow every 250 ms while the screen is paused.
uint32_t OnlineColour(bool screenPaused, int blinkPhase);

// The bytes of the paste still to send.
std::string PasteCountText(const PasteQueue& paste);
// Aqua while the board's editor is sending escape sequences (the paste then runs slowly).
uint32_t PasteCountColour(int64_t msSinceEscape);

// The modem-control word while online (nothing when the request failed).
std::string ModemLinesText(bool online, std::optional<int> lines);

struct CaptionAndTitle {
  std::string Caption;  // the window's
  std::string Title;    // the application's, as the desktop shows it
};
CaptionAndTitle LinkCaption(int linkState, const std::string& portPath, int rate,
                            const std::string& release);

// What decides whether an indicator is in front of the blank bar.
struct IndicatorFacts {
  bool Online = false;
  bool ThreadStalled = false;
  bool LampTest = false;
  bool Logging = false;
  bool Pasting = false;
};
bool IndicatorWanted(StatusLabel label, const IndicatorFacts& facts);

}  // namespace vekta
