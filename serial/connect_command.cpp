/*
 * Runs the connect sequence: wait for Enter to be released, stop if the worker is stalled, settle
 * the port, open it and raise DTR. DialogPort carries the settings through these steps. It starts
 * as a copy of what link_ remembers, and the dialog edits it when shown.
 */
#include "serial/connect_command.h"

#include <utility>

namespace vekta {

ConnectCommand::ConnectCommand(SerialLink& link, SerialPort& port, bool& modalDialogOpen,
                               Clock clock)
    : link_(link), port_(port), modalDialogOpen_(modalDialogOpen), clock_(std::move(clock)) {}

void ConnectCommand::Connect(bool fromMenu, ConnectView& view) {
  if (!view.WaitEnterReleased()) return;
  if (WorkerStalled()) return;

  const PortSettings remembered = link_.RememberedPort();
  // A path without a rate counts as nothing remembered, so even a quick reconnect then gets the
  // dialog.
  if (!remembered.Path.empty() && remembered.Rate != 0) {
    DialogPort = remembered;
  } else {
    DialogPort = PortSettings{};
    link_.SetRememberedPort(DialogPort);
  }

  bool open = false;
  if (!fromMenu && !DialogPort.Path.empty()) {
    // The remembered port is blanked before the attempt; DialogPort still holds the copy that is
    // opened below.
    link_.SetRememberedPort(PortSettings{});
    open = true;
  } else {
    modalDialogOpen_ = true;
    open = view.ShowConnectDialog(DialogPort);
    modalDialogOpen_ = false;
  }
  if (!open) return;

  const Framing framing = ParseFramingText(DialogPort.Framing);
  port_.OpenPort(DialogPort.Path, DialogPort.Rate, framing.DataBits, framing.Parity,
                 framing.StopBits);
  port_.ChangeModemLines(kLineDtr, true);
}

// A stalled worker is stuck in a device call (or paused): connecting now could hang the window
// too, so say what it waits on instead.
bool ConnectCommand::WorkerStalled() {
  if (!link_.WorkerStalled(clock_())) return false;
  link_.RecordLinkError(kErrorStalled, "",
                        {link_.BusyFunction.load(), link_.ReadPhase.load() ? 1 : 0,
                         link_.WritePhase.load() ? 1 : 0, 0});
  return true;
}

void ConnectCommand::Disconnect() {
  if (link_.Online()) port_.ClosePort();
}

}  // namespace vekta
