// XMODEM load and save against a board sending anything at any pace. The first byte chooses the
// transfer; the rest is read as events: bytes arriving, time passing, ctrl-C, the link dropping.
// Checks: no crash, a save keeps only whole blocks, and once the board falls silent every
// transfer ends within its time-outs, whatever came before.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "tests/support/renew.h"
#include "transfer/xmodem_load.h"
#include "transfer/xmodem_save.h"

namespace vekta {
namespace {

// Allocating the rings took most of each run, so they are kept and renewed for every input.
struct Rings {
  RxRingBuffer Rx;
  TxRingBuffer Tx;
};

Rings& RenewedRings() {
  static const auto kept = std::make_unique<Rings>();
  testing::Renew(*kept);
  return *kept;
}

struct Rig {
  Rings& kept = RenewedRings();
  int64_t now = 0;
  RingIo rings{kept.Rx, kept.Tx, [this] { return now; }, [this] { ++now; }};
  bool online = true;
  bool cancel = false;

  xmodem::Context Context() {
    return {rings, [](std::string_view) {}, [this] { return online; }, [this] { return now; },
            cancel};
  }
  // The board reads whatever was sent.
  void Drop() { kept.Tx.DiscardPending(); }
};

template <typename Transfer>
void Play(Rig& rig, Transfer& transfer, const uint8_t* data, size_t size,
          const std::string& program) {
  size_t at = 0;
  auto next = [&] { return at < size ? data[at++] : uint8_t{0}; };
  while (at < size && transfer.End() == xmodem::End::Running) {
    const uint8_t op = next();
    switch (op % 5) {
      case 0:
        for (int n = next(); n > 0 && at < size; --n) rig.kept.Rx.Push(next());
        break;
      case 1:
        rig.now += next() * 20;
        break;
      case 2:
        rig.cancel = !rig.cancel;
        break;
      case 3:
        if (op == 3) rig.online = false;
        break;
      default:
        break;
    }
    transfer.Step();
    rig.Drop();
    if constexpr (std::is_same_v<Transfer, XmodemLoader>) {
      if (transfer.WantsProgram())
        transfer.ProgramChosen(op & 8 ? std::optional(program) : std::nullopt);
    }
  }
  // Silence from now on: every wait has an end.
  for (int second = 0; second < 30 && transfer.End() == xmodem::End::Running; ++second) {
    rig.now += 1000;
    transfer.Step();
    rig.Drop();
  }
  if (transfer.End() == xmodem::End::Running) std::abort();
}

}  // namespace
}  // namespace vekta

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vekta;
  if (size == 0) return 0;
  Rig rig;
  const int blockTimeout = xmodem::BlockTimeoutMs(300 << (data[0] % 8));
  if (data[0] & 0x80) {
    XmodemSaver save(rig.Context(), blockTimeout);
    save.Start();
    Play(rig, save, data + 1, size - 1, "");
    const size_t length = save.Program().size();
    const bool whole = save.End() == xmodem::End::Completed || length % xmodem::kDataSize == 0;
    if (!whole) std::abort();
  } else {
    XmodemLoader load(rig.Context(), blockTimeout);
    load.Start();
    Play(rig, load, data + 1, size - 1, std::string(size % 700, 'x') + "\n10 END\n");
  }
  return 0;
}
