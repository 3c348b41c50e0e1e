// The mouse word the board sets with its private modes: which clicks are reported, and how they
// are encoded.
#pragma once

namespace vekta {

enum MouseReportModes : int { kMouseOff = 0, kMouseX10 = 0x01, kMouseVt200 = 0x10 };
enum MouseEncodings : int { kEncodingDefault = 0, kEncodingSgr = 0x01, kEncodingUrxvt = 0x10 };

struct MouseModes {
  int ReportMode = kMouseOff;
  int Encoding = kEncodingDefault;
};

}  // namespace vekta
