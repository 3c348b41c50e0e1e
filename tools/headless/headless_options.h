// Command line of vektalink-headless.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vekta {

struct HeadlessOptions {
  int Cols = 80;
  int Rows = 24;
  std::string Input;  // "-" reads standard input
  std::string PngText, PngGraphics, PngComposite;
  std::string FontName = "Monospace";
  int FontPixels = 16;
  int ExtraWidth = 0, ExtraHeight = 0;
  bool Stats = false;
  std::string Replies;
  int Diagnostics = 0;  // DiagnosticsModes
  std::string Trace;    // where the trace goes; empty: standard output, after the screen
  bool Help = false;
  // Instead of --input: a serial device, run with the real worker.
  std::string Port;
  int Baud = 0;
  std::string Framing = "8-N-1";
  int Seconds = 0;  // 0: until the device goes away
  std::string Send;
  // A text file typed into the board as the paste entry would; the run ends once it is echoed.
  std::string Paste;
  // F11 pressed at the board's prompt and this file sent with XMODEM.
  std::string Load;
  // F12 pressed at the board's prompt and the board's program written here; an existing file
  // only with Force.
  std::string Save;
  bool Force = false;
};

// Parses the arguments after the program name; on failure returns nothing and sets error to
// one line that names the offending argument.
std::optional<HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& args,
                                                    std::string& error);

extern const char* const kHeadlessUsage;

// The runner's exit status, as its usage text explains them.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitHungUp = 3;
inline constexpr int kExitDeviceVanished = 4;

}  // namespace vekta
