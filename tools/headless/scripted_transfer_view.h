// The dialogs of an XMODEM transfer answered from the command line: --load names the file to
// send, --save the file to write (an existing one only with --force). What would have been a
// message box becomes the reason the run failed.
#pragma once

#include <optional>
#include <string>

#include "app/transfer_tick.h"

namespace vekta {

class ScriptedTransferView final : public TransferView {
 public:
  ScriptedTransferView(std::string loadPath, std::string savePath, bool overwrite);

  std::optional<std::string> ChooseLoadFile() override;
  std::optional<std::string> ChooseSaveFile() override;
  void ShowMessage(const std::string& text) override;

  // Why the transfer's files let the run down; empty when they did not.
  const std::string& Failure() const { return failure_; }

 private:
  std::string loadPath_;
  std::string savePath_;
  bool overwrite_;
  std::string failure_;
};

}  // namespace vekta
