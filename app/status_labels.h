// The eight status labels above the terminal as the window is designed: where each sits, what
// it says and in which colour it starts, and the colours the status rules paint with.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vekta {

// Label backgrounds as 0xRRGGBB; the text is always black.
enum StatusColours : uint32_t {
  kStatusSilver = 0xC0C0C0,
  kStatusGrey = 0x808080,
  kStatusGreen = 0x00FF00,
  kStatusYellow = 0xFFFF00,
  kStatusAqua = 0x00FFFF,
  kStatusRed = 0xFF0000,
};

// Left to right as they sit above the terminal.
enum class StatusLabel {
  CursorAndKey,
  SinceRx,
  SinceTx,
  RxRingFill,
  Link,
  Logging,
  PasteLeft,
  ModemLines,
};

inline constexpr std::array kAllStatusLabels = {
    StatusLabel::CursorAndKey, StatusLabel::SinceRx,    StatusLabel::SinceTx,
    StatusLabel::RxRingFill,   StatusLabel::Link,       StatusLabel::Logging,
    StatusLabel::PasteLeft,    StatusLabel::ModemLines,
};

inline constexpr size_t kStatusLabels = kAllStatusLabels.size();

// A label's place in anything kept per label.
inline constexpr size_t IndexOf(StatusLabel label) {
  return static_cast<size_t>(label);
}

struct StatusLabelDesign {
  const char* Caption;
  uint32_t Colour;
  int GapBefore;  // pixels from the previous label (from the window's edge for the first)
  int Width;
  bool Centred;
  const char* Hint;  // tool tip, or nullptr
};

// In the order of StatusLabel.
inline constexpr std::array<StatusLabelDesign, kStatusLabels> kStatusLabelDesign = {{
    {"00 row=01 col=001 key=00", kStatusSilver, 4, 168, false, nullptr},
    {"00000", kStatusSilver, 8, 35, true, " time since last Rx "},
    {"00000", kStatusSilver, 8, 35, true, " time since last Tx "},
    {"NN%", kStatusGrey, 12, 35, true, " Rx buffer usage "},
    {"online", kStatusGreen, 6, 65, true, nullptr},
    {"logging", kStatusYellow, 6, 65, true, nullptr},
    {"[000000]", kStatusAqua, 6, 65, true, " size of paste buffer "},
    {"dtr rts cts dsr", kStatusSilver, 12, 105, true, nullptr},
}};

inline constexpr const StatusLabelDesign& DesignOf(StatusLabel label) {
  return kStatusLabelDesign[IndexOf(label)];
}

}  // namespace vekta
