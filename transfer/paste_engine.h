// Types a text into the board at a pace it can follow, stepped by the transfer timer. While the
// board answers in plain text (its prompt) whole lines go out, each after the echo of the one
// before; while it answers with escape sequences (its editor redrawing) one byte per tick, with
// a pause after each line end.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/clock.h"
#include "datapath/ring_io.h"
#include "serial/serial_link.h"
#include "transfer/transfer_state.h"

namespace vekta {

// When the escape interpreter last carried out a sequence; a paste restarts it as it begins.
struct EscapeTime {
  std::function<int64_t()> Read;
  std::function<void(int64_t)> Restart;
};

class PasteEngine {
 public:
  static constexpr int kPastingIntervalMs = 15;
  static constexpr int kIdleIntervalMs = 300;
  // Quieter than this since the last escape sequence, the board is at its prompt.
  static constexpr int64_t kEscapeQuietMs = 1000;
  // No data for this long after a line went out: its echo is not coming.
  static constexpr int64_t kEchoGiveUpMs = 180;
  static constexpr int64_t kLineEndPauseMs = 300;
  static constexpr size_t kChunk = 80;
  static constexpr size_t kFastLinkChunk = 40;
  static constexpr int kFastLinkRate = 120000;

  PasteEngine(PasteQueue& queue, SerialLink& link, RingIo& rings, EscapeTime escape, Clock clock);

  // Takes the text as read from the clipboard or a file. Does nothing while a paste runs or
  // when nothing is left to send.
  void Start(std::string text);
  void Cancel();
  // One tick of the transfer timer; returns the interval the timer is to run at next.
  int Tick();
  // Received data came in between ticks: in fast mode, once the echo of the lines sent is back,
  // the next chunk goes out now rather than at the next tick.
  void EchoArrived();

 private:
  void Begin(int64_t now);
  void End();
  // Past its first tick, online and not yet through.
  bool Sending() const;
  bool FastMode(int64_t now) const;
  void SendChunk(int64_t now);
  void SendByte(int64_t now);
  void Put(const std::string& bytes);

  PasteQueue& queue_;
  SerialLink& link_;
  RingIo& rings_;
  EscapeTime escape_;
  Clock clock_;
  bool lastWasCr_ = false;
  int64_t crTime_;
  // Changes with every start and end, so that a put whose wait let the user cancel (or cancel
  // and start again) does not move the new queue.
  uint64_t run_ = 0;
  // Set while a put waits: the events it lets through may tick the timer again.
  bool busy_ = false;
};

}  // namespace vekta
