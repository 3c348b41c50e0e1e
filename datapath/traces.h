// The diagnostic trace on standard output: received chunks (mode 1, written on the serial
// worker) and the escape sequences, graphics commands and mouse reports (mode 2). The trace
// itself uses ANSI colours so that a console highlights what matters.
#pragma once

#include <atomic>
#include <ostream>
#include <string_view>

namespace vekta {

enum DiagnosticsModes : int { kDiagnosticsOff = 0, kDiagnosticsRxData = 1, kDiagnosticsCodes = 2 };

struct TimeOfDay {
  int Hours, Minutes, Seconds, Millis;
};
TimeOfDay LocalTimeOfDay();

struct MouseReportTrace {
  bool Press;     // false: a release
  int Mode;       // MouseReportModes
  int Encoding;   // MouseEncodings
  int Modifiers;  // 4 Shift + 8 Alt + 16 Ctrl
  int Col, Row;
};

// The formatting, writing unconditionally.
void DumpRxData(std::ostream& out, std::string_view bytes, TimeOfDay at);
void TraceEscapeAccepted(std::ostream& out, std::string_view sequence);  // sequence starts with ESC
void TraceEscapeRejected(std::ostream& out, std::string_view sequence);
void TraceCommandAccepted(std::ostream& out, std::string_view command);  // command starts with DLE
void TraceCommandRejected(std::ostream& out, std::string_view command);
void TraceMouseReport(std::ostream& out, const MouseReportTrace& report);

// Writes each trace only while its diagnostics mode asks for it. The mode is set on the
// user-interface thread; RxData may be called from the serial worker, everything else from the
// user-interface thread.
class DiagnosticTrace {
 public:
  explicit DiagnosticTrace(std::ostream& out) : out_(&out) {}

  int Mode() const { return mode_.load(); }
  void SetMode(int mode) { mode_.store(mode); }

  void RedirectTo(std::ostream& out) { out_ = &out; }

  void RxData(std::string_view bytes);
  void EscapeAccepted(std::string_view sequence);
  void EscapeRejected(std::string_view sequence);
  void CommandAccepted(std::string_view command);
  void CommandRejected(std::string_view command);
  void MouseReport(const MouseReportTrace& report);
  // The geometry and cursor lines a terminal reset writes in mode 2.
  void ResetReport(std::string_view text);

 private:
  bool CodesOn() const;

  std::atomic<int> mode_{kDiagnosticsOff};
  std::ostream* out_;
};

}  // namespace vekta
