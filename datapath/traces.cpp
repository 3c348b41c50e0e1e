/*
 * Turns received bytes, interpreter results and mouse reports into readable trace text, with
 * control bytes spelled out as tokens. The DiagnosticTrace methods compare the current mode with
 * the one their trace belongs to, then pass their stream to a free function that formats without
 * asking. Byte dumps start with the local time and get a token or a plain character per byte from
 * ByteToken. Nothing carries over from one trace to the next except the mode and the stream.
 */
#include "datapath/traces.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

#include "datapath/mouse_modes.h"

namespace vekta {
namespace {

constexpr std::string_view kNormal = "\x1b[0m";
constexpr std::string_view kRedBackground = "\x1b[41m";
constexpr int kDumpWidth = 72;

// The token for one received byte, empty for a printable one.
std::string ByteToken(uint8_t byte) {
  switch (byte) {
    case 7:
      return "<BEL>";
    case 8:
      return "<BS>";
    case 9:
      return "<TAB>";
    case 10:
      return "<LF>";
    case 13:
      return "<CR>";
    case 27:
      return "<ESC>";
    case 127:
      return "<DEL>";
    default:
      break;
  }
  if (byte >= 32 && byte <= 126) return {};
  // The longest result, such as "<0xFF>", takes six characters and the terminating zero, so it
  // fits.
  char hex[8];
  std::snprintf(hex, sizeof hex, "<0x%.2X>", byte);
  return hex;
}

// A raw CR would send the console's cursor back to the line start before the trace line is
// finished. One CR at most is dropped.
std::string_view WithoutFinalCr(std::string_view text) {
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return text;
}

// The callers print the lead byte as a label instead. The empty check matters because substr(1) on
// an empty view throws.
std::string_view AfterFirst(std::string_view text) {
  return text.empty() ? text : text.substr(1);
}

// Right-aligns to eight columns: "32+5" gets four spaces in front. Longer text passes whole, and
// testing the size first keeps the unsigned subtraction from wrapping.
std::string Field8(const std::string& text) {
  return text.size() >= 8 ? text : std::string(8 - text.size(), ' ') + text;
}

std::string ModeName(const MouseReportTrace& r) {
  std::string name = r.Mode == kMouseX10 ? "X10" : "VT200";
  if (r.Encoding == kEncodingSgr) name += "/SGR";
  if (r.Encoding == kEncodingUrxvt) name += "/URXVT";
  return name;
}

std::string MouseData(const MouseReportTrace& r) {
  const std::string cell = std::to_string(r.Col) + ";" + std::to_string(r.Row);
  const bool x10 = r.Mode == kMouseX10;
  // X10 reports show no modifiers, whatever the trace holds.
  const int m = x10 ? 0 : r.Modifiers;
  if (r.Encoding == kEncodingSgr) {
    return "<ESC>[<" + std::to_string(m) + ";" + cell + (r.Press ? "M" : "m");
  }
  if (r.Encoding == kEncodingUrxvt) {
    // Press and release differ in the number here, not in the final letter as with SGR: with Ctrl
    // (16) a press gives 48 and a release 51.
    return "<ESC>[" + std::to_string(m + (r.Press ? 32 : 35)) + ";" + cell + "M";
  }
  const std::string button = r.Press ? "32+" + std::to_string(m) : "32+3+" + std::to_string(m);
  return "<ESC>[M" + Field8(button) + Field8("32+" + std::to_string(r.Col)) +
         Field8("32+" + std::to_string(r.Row));
}

}  // namespace

TimeOfDay LocalTimeOfDay() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  std::tm local{};
  // The caller's own buffer is filled, since dumps may run on the serial worker and the
  // user-interface thread alike.
  localtime_r(&seconds, &local);
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis)};
}

void DumpRxData(std::ostream& out, std::string_view bytes, TimeOfDay at) {
  char header[64];
  std::snprintf(header, sizeof header, "%.2d:%.2d:%.2d.%.3dms   %d bytes", at.Hours, at.Minutes,
                at.Seconds, at.Millis, static_cast<int>(bytes.size()));
  out << "\x1b[1;33m" << header << kNormal << '\n';
  int column = 0;
  int background = 44;  // blue and cyan in turn, so neighbouring control bytes stand apart
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    const std::string token = ByteToken(byte);
    const int width = token.empty() ? 1 : static_cast<int>(token.size());
    column += width;
    // A token is never split: at column 70, "<LF>" would reach 74, so it opens the next line and
    // the count restarts at 4. A line of exactly 72 stays whole.
    if (column > kDumpWidth) {
      out << kNormal << '\n';
      column = width;
    }
    if (token.empty()) {
      out << kNormal << c;
    } else {
      out << "\x1b[" << background << 'm' << token;
      // Flipping bit 1 turns 44 into 46 and back; printable characters in between leave the turn
      // as it is.
      background ^= 2;
    }
  }
  out << kNormal << "\n\n";
}

void TraceEscapeAccepted(std::ostream& out, std::string_view sequence) {
  out << "PASS: <ESC>" << AfterFirst(sequence) << '\n';
}

void TraceEscapeRejected(std::ostream& out, std::string_view sequence) {
  out << kRedBackground << "FAIL: <ESC>" << AfterFirst(sequence) << kNormal << '\n';
}

void TraceCommandAccepted(std::ostream& out, std::string_view command) {
  out << "PASS: <DLE>" << WithoutFinalCr(AfterFirst(command)) << '\n';
}

void TraceCommandRejected(std::ostream& out, std::string_view command) {
  out << kRedBackground << "FAIL: <DLE>" << WithoutFinalCr(AfterFirst(command)) << kNormal << '\n';
}

void TraceMouseReport(std::ostream& out, const MouseReportTrace& report) {
  out << "mouse " << (report.Press ? "DOWN" : "UP") << ", mode = " << ModeName(report)
      << ", data = " << MouseData(report) << '\n';
}

bool DiagnosticTrace::CodesOn() const {
  return mode_.load() == kDiagnosticsCodes;
}

void DiagnosticTrace::RxData(std::string_view bytes) {
  if (mode_.load() == kDiagnosticsRxData) DumpRxData(*out_, bytes, LocalTimeOfDay());
}

void DiagnosticTrace::EscapeAccepted(std::string_view sequence) {
  if (CodesOn()) TraceEscapeAccepted(*out_, sequence);
}

void DiagnosticTrace::EscapeRejected(std::string_view sequence) {
  if (CodesOn()) TraceEscapeRejected(*out_, sequence);
}

void DiagnosticTrace::CommandAccepted(std::string_view command) {
  if (CodesOn()) TraceCommandAccepted(*out_, command);
}

void DiagnosticTrace::CommandRejected(std::string_view command) {
  if (CodesOn()) TraceCommandRejected(*out_, command);
}

void DiagnosticTrace::MouseReport(const MouseReportTrace& report) {
  if (CodesOn()) TraceMouseReport(*out_, report);
}

// Shares the dump format of RxData but belongs to the codes mode, so line ends in the text appear
// as tokens.
void DiagnosticTrace::ResetReport(std::string_view text) {
  if (CodesOn()) DumpRxData(*out_, text, LocalTimeOfDay());
}

}  // namespace vekta
