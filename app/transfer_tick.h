// The transfer timer's work: an XMODEM transfer the board's prompt asked for is started and
// stepped until it ends (with the file dialogs and messages it needs from the window); while none
// is pending or running, the paste engine paces its text. Arriving data steps either at once.
#pragma once

#include <optional>
#include <string>

#include "app/terminal.h"
#include "transfer/xmodem_load.h"
#include "transfer/xmodem_save.h"

namespace vekta {

// What a transfer asks of the window (or of a script standing in for the user).
class TransferView {
 public:
  virtual ~TransferView() = default;
  // The file to load into the board, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseLoadFile() = 0;
  // Where to save the board's program, or nothing when the user cancelled.
  virtual std::optional<std::string> ChooseSaveFile() = 0;
  virtual void ShowMessage(const std::string& text) = 0;
};

class TransferTick {
 public:
  // While a transfer runs, its time-outs are checked this often.
  static constexpr int kTransferIntervalMs = 15;

  TransferTick(Terminal& terminal, TransferView& view);

  // One tick of the timer; returns the interval the timer is to run at from now on.
  int Run();
  // Received bytes arrived between ticks.
  void DataArrived();

  // How the last transfer ended (Running while one runs or none has).
  xmodem::End LastEnd() const { return lastEnd_; }

 private:
  void Start();
  void Step();
  void StepLoad();
  void StepSave();
  void Save(const std::string& program);
  xmodem::Context Context();

  Terminal& t_;
  TransferView& view_;
  std::optional<XmodemLoader> load_;
  std::optional<XmodemSaver> save_;
  // A dialog's event loop can bring the timer or arriving data back in; they wait for it.
  bool busy_ = false;
  xmodem::End lastEnd_ = xmodem::End::Running;
};

}  // namespace vekta
