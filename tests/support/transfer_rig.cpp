#include "tests/support/transfer_rig.h"

#include <algorithm>

#include "input/virtual_keys.h"
#include "serial/serial_worker.h"

namespace vekta::testing {

TransferRig::TransferRig()
    : T(std::make_unique<Terminal>(
          SteadyClockMs, [] { SleepMs(1); }, Glyphs)),
      Transfers(std::make_unique<TransferTick>(*T, View)) {
  T->ApplyGeometry({80, 24, 8, 16});
  T->Worker.Received = [this] { arrived_.Raise(); };
}

TransferRig::~TransferRig() {
  T->Port.ClosePort();
}

bool TransferRig::Open(const std::string& path) {
  T->Worker.Start();
  T->Port.OpenPort(path, 115200, 8, 'N', 1);
  return T->Link.Online();
}

void TransferRig::PressLoad() {
  T->Keys.KeyUp(kVkF1 + 10, kShiftNone);
}
void TransferRig::PressSave() {
  T->Keys.KeyUp(kVkF1 + 11, kShiftNone);
}

// What the window does: every tick the receive tick (the prompt watch counted down, the
// pipeline drained unless a transfer owns the link) and the transfer timer; between ticks, each
// arrival of data steps the transfer at once.
void TransferRig::Tick() {
  const int64_t now = T->Now();
  if (now >= nextTick_) {
    nextTick_ = now + kTickMs;
    T->Pipeline.Watch().CountDown(kTickMs);
    if (!T->Transfers.OwnsLink()) T->Pipeline.Drain(now);
    NoteTransfer();
    Transfers->Run();
  }
  if (arrived_.WaitFor(static_cast<int>(std::max<int64_t>(nextTick_ - T->Now(), 0)))) {
    NoteTransfer();
    Transfers->DataArrived();
  }
}

// Before each step that may end it: a transfer can start and end within one tick when the
// board answers at once, and the step that sees the link gone can come between ticks.
void TransferRig::NoteTransfer() {
  transferSeen_ = transferSeen_ || T->Transfers.OwnsLink();
}

bool TransferRig::RunUntil(const std::function<bool()>& done, int timeoutMs) {
  const int64_t giveUp = T->Now() + timeoutMs;
  while (!done()) {
    if (T->Now() > giveUp) return false;
    Tick();
  }
  return true;
}

xmodem::End TransferRig::RunTransfer(int timeoutMs) {
  transferSeen_ = false;
  const bool ended =
      RunUntil([this] { return transferSeen_ && !T->Transfers.OwnsLink(); }, timeoutMs);
  return ended ? Transfers->LastEnd() : xmodem::End::Running;
}

std::string TransferRig::ScreenText() const {
  std::string text;
  for (int r = 1; r <= T->Screen.Rows(); ++r) text += T->Screen.MirrorRowText(r) + "\n";
  return text;
}

void TransferRig::ClearScreen() {
  T->Screen.ClearArea(1, 1, T->Screen.Cols(), T->Screen.Rows());
  T->Screen.GotoCursor(1, 1);
}

}  // namespace vekta::testing
