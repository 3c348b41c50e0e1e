/*
 * Turns left clicks into mouse reports and wheel turns into key sequences, both put into the
 * transmit ring. Presses and releases share Report, which checks that a report is wanted, gets the
 * cell from CellUnderPointer, then builds, traces and sends the text. The link, transfer and mode
 * states are only read here, afresh for each event.
 */
#include "input/mouse_input.h"

#include <algorithm>

#include "input/mouse_report.h"

namespace vekta {
namespace {

// Rounds toward minus infinity, so that a release dragged left of or above the panel falls
// outside the grid instead of into its first column or row.
int FloorDiv(int a, int b) {
  // Division truncates toward zero, so -1 / 16 is 0; subtracting one gives -1, which becomes
  // column 0 and is rejected. b must be positive.
  return a / b - (a % b != 0 && a < 0);
}

}  // namespace

MouseInput::MouseInput(const SerialLink& link, const TransferState& transfers,
                       const MouseModes& modes, TextScreen& screen, RingIo& rings,
                       DiagnosticTrace& trace)
    : link_(link),
      transfers_(transfers),
      modes_(modes),
      screen_(screen),
      rings_(rings),
      trace_(trace) {}

void MouseInput::ButtonPressed(MouseSource source, MouseButton button, ShiftState shift, int x,
                               int y) {
  Report(true, source, button, shift, x, y);
}

void MouseInput::ButtonReleased(MouseSource source, MouseButton button, ShiftState shift, int x,
                                int y) {
  Report(false, source, button, shift, x, y);
}

std::optional<MouseCell> MouseInput::CellUnderPointer(MouseSource source, int x, int y) const {
  // Cells count from 1: at a cell width of 8, x = 7 is column 1 and x = 8 is column 2. For the
  // cursor block x and y are ignored, and a cursor column beyond the last is clamped to it, which
  // keeps the click inside the grid.
  const MouseCell cell =
      source == MouseSource::CursorBlock
          ? MouseCell{std::min(screen_.CursorCol(), screen_.Cols()), screen_.CursorRow()}
          : MouseCell{FloorDiv(x, screen_.CellWidth()) + 1, FloorDiv(y, screen_.CellHeight()) + 1};
  const bool inside =
      cell.Col >= 1 && cell.Col <= screen_.Cols() && cell.Row >= 1 && cell.Row <= screen_.Rows();
  if (!inside) return std::nullopt;
  return cell;
}

void MouseInput::Report(bool press, MouseSource source, MouseButton button, ShiftState shift, int x,
                        int y) {
  const bool wanted = link_.Online() && modes_.ReportMode != kMouseOff &&
                      button == MouseButton::Left && !transfers_.Paste.Running();
  if (!wanted) return;
  const auto cell = CellUnderPointer(source, x, y);
  if (!cell) return;
  const MouseReportTrace click{press,     modes_.ReportMode, modes_.Encoding, MouseModifiers(shift),
                               cell->Col, cell->Row};
  const std::string report = BuildMouseReport(click);
  if (report.empty()) return;
  trace_.MouseReport(click);
  // While a transfer owns the link, the click is traced but not sent.
  if (!transfers_.OwnsLink()) rings_.TxPut(report);
}

bool MouseInput::WheelTurned(ShiftState shift, int delta) {
  if (transfers_.SnapshotVisible) return false;  // the snapshot view scrolls itself
  const std::string_view keys = WheelSequence(delta, Holds(shift, kShift));
  const bool sendable = link_.Online() && !transfers_.Paste.Running() && !transfers_.OwnsLink();
  if (!keys.empty() && sendable) rings_.TxPut(keys);
  // Handled even when nothing was sent, so an offline wheel turn does not scroll something else.
  return true;
}

}  // namespace vekta
