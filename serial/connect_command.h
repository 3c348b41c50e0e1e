// The CONNECT and DISCONNECT commands: the stall check, the quick reconnect to the remembered
// port, the connect dialog, opening, and DTR raised on a new link.
#pragma once

#include "base/clock.h"
#include "serial/port_settings.h"
#include "serial/serial_link.h"
#include "serial/serial_port.h"

namespace vekta {

// What the command asks of the window.
class ConnectView {
 public:
  virtual ~ConnectView() = default;
  // Processes events until the Enter key that chose the command is up; false when the program
  // is ending meanwhile, and the command stops.
  virtual bool WaitEnterReleased() = 0;
  // Shows the connect dialog on dialogPort, modally; true when it closed with OK.
  virtual bool ShowConnectDialog(PortSettings& dialogPort) = 0;
};

class ConnectCommand {
 public:
  // modalDialogOpen: the window's flag, raised while the dialog shows.
  ConnectCommand(SerialLink& link, SerialPort& port, bool& modalDialogOpen, Clock clock);

  // From the menu it shows the dialog; without a sender (ctrl-space) it reopens
  // the remembered port directly when there is one, forgetting it unless the open succeeds.
  void Connect(bool fromMenu, ConnectView& view);

  void Disconnect();

  // The working copy the connect dialog edits.
  PortSettings DialogPort{"", 0, ""};

 private:
  bool WorkerStalled();

  SerialLink& link_;
  SerialPort& port_;
  bool& modalDialogOpen_;
  Clock clock_;
};

}  // namespace vekta
