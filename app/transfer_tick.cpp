/*
 * Drives one transfer at a time from two entrances, the timer and arriving data, and leaves the
 * link to the paste engine otherwise. A pending request is started only by the timer; after that
 * either entrance steps it. The loader or saver exists exactly as long as its transfer, and its
 * end is recorded before it is destroyed.
 */
#include "app/transfer_tick.h"

#include "transfer/program_file.h"

namespace vekta {
namespace {

std::string FileMessage(const char* what, const std::string& path) {
  return "\r      " + std::string(what) + path + "      \r";
}

}  // namespace

TransferTick::TransferTick(Terminal& terminal, TransferView& view) : t_(terminal), view_(view) {}

xmodem::Context TransferTick::Context() {
  return {t_.Rings, [this](std::string_view text) { t_.Screen.PutString(text); },
          [this] { return t_.Link.Online(); }, t_.Now, t_.Transfers.TransferCancel};
}

int TransferTick::Run() {
  // A nested call from a dialog must not step or destroy the transfer whose step is still on the
  // stack.
  if (busy_) return kTransferIntervalMs;
  busy_ = true;
  if (t_.Transfers.XmodemPending) Start();
  Step();
  busy_ = false;
  if (t_.Transfers.OwnsLink()) return kTransferIntervalMs;
  return t_.Paste.Tick();
}

void TransferTick::DataArrived() {
  if (busy_) return;
  if (!t_.Transfers.OwnsLink()) return t_.Paste.EchoArrived();
  busy_ = true;
  Step();
  busy_ = false;
}

void TransferTick::Start() {
  TransferState& s = t_.Transfers;
  s.XmodemPending = false;
  // Cleared so that an earlier cancel does not end the new transfer.
  s.TransferCancel = false;
  lastEnd_ = xmodem::End::Running;
  const int blockTimeout = xmodem::BlockTimeoutMs(t_.Link.CurrentPort().Rate);
  // A load wins if both requests are set.
  if (s.XmodemLoad) {
    load_.emplace(Context(), blockTimeout);
    load_->Start();
  } else if (s.XmodemSave) {
    save_.emplace(Context(), blockTimeout);
    save_->Start();
  }
}

void TransferTick::Step() {
  if (load_) StepLoad();
  if (save_) StepSave();
}

void TransferTick::StepLoad() {
  load_->Step();
  if (load_->WantsProgram()) {
    // Stays empty when the user cancels, which the loader can tell from a chosen file of zero
    // bytes.
    std::optional<std::string> program;
    if (const std::optional<std::string> path = view_.ChooseLoadFile()) {
      std::string bytes;
      if (!ReadProgramFile(*path, bytes)) {
        view_.ShowMessage(FileMessage("Exception reading from file ", *path));
      }
      program = bytes;
    }
    load_->ProgramChosen(program);
  }
  if (load_->End() == xmodem::End::Running) return;
  lastEnd_ = load_->End();
  load_.reset();
  t_.Transfers.XmodemLoad = false;
}

void TransferTick::StepSave() {
  save_->Step();
  if (save_->End() == xmodem::End::Running) return;
  lastEnd_ = save_->End();
  // Must come before the reset, which destroys the saver holding the program. Cancelling the
  // dialog therefore discards what was received.
  if (lastEnd_ == xmodem::End::Completed) Save(save_->Program());
  save_.reset();
  t_.Transfers.XmodemSave = false;
}

void TransferTick::Save(const std::string& program) {
  const std::optional<std::string> path = view_.ChooseSaveFile();
  if (!path) return;
  if (!WriteProgramFile(*path, program)) {
    view_.ShowMessage(FileMessage("Exception writing to file ", *path));
  }
}

}  // namespace vekta
