// A whole terminal on a real serial device (a pseudo-terminal's slave side) with its serial
// worker, its receive tick and its transfer timer run by a small loop of its own the way the
// window runs them, and the user's side of the transfer dialogs scripted.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/terminal.h"
#include "app/transfer_tick.h"
#include "base/arrival_signal.h"
#include "tests/support/core_fakes.h"

namespace vekta::testing {

// Answers the dialogs with the paths it holds (nothing: the user cancelled) and keeps the
// messages it was shown.
class ScriptedTransferView final : public TransferView {
 public:
  std::optional<std::string> ChooseLoadFile() override { return LoadPath; }
  std::optional<std::string> ChooseSaveFile() override { return SavePath; }
  void ShowMessage(const std::string& text) override { Messages.push_back(text); }

  std::optional<std::string> LoadPath;
  std::optional<std::string> SavePath;
  std::vector<std::string> Messages;
};

class TransferRig {
 public:
  static constexpr int kTickMs = 15;

  TransferRig();
  ~TransferRig();
  TransferRig(const TransferRig&) = delete;
  TransferRig& operator=(const TransferRig&) = delete;

  // Starts the worker and opens the device at 115200 8N1; false when it did not come online.
  bool Open(const std::string& path);
  // F11 (load) and F12 (save) released at the board's prompt.
  void PressLoad();
  void PressSave();
  // Runs the loop until done() holds (true) or timeoutMs has passed (false).
  bool RunUntil(const std::function<bool()>& done, int timeoutMs);
  // Runs the loop until a transfer has started and ended, or timeoutMs has passed; how it ended
  // (Running when none did).
  xmodem::End RunTransfer(int timeoutMs = 30000);
  // The screen text, one line per row with trailing blanks removed.
  std::string ScreenText() const;
  void ClearScreen();

  ScriptedTransferView View;
  BlockRasterizer Glyphs;
  std::unique_ptr<Terminal> T;
  std::unique_ptr<TransferTick> Transfers;

 private:
  void Tick();
  void NoteTransfer();

  ArrivalSignal arrived_;
  bool transferSeen_ = false;
  int64_t nextTick_ = 0;
};

}  // namespace vekta::testing
