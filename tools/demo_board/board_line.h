// The board's end of a pseudo-terminal, read the way a board's firmware reads its serial line:
// a byte at a time with a time limit, or until an expected text has come.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vekta {

class BoardLine {
 public:
  // A wait ends early once stop is raised, so that a board's thread can be ended at any time.
  explicit BoardLine(int master, const std::atomic<bool>* stop = nullptr)
      : master_(master), stop_(stop) {}

  // The next byte, or nothing when none came within timeoutMs (or the line is gone).
  std::optional<uint8_t> ReadByte(int timeoutMs);
  // Reads until the text has come (true) or nothing matched within timeoutMs; what came before
  // it is dropped.
  bool ReadUntil(std::string_view text, int timeoutMs);
  // Reads until one of the texts has come; the index of the one that came.
  std::optional<size_t> ReadUntilAny(std::initializer_list<std::string_view> texts, int timeoutMs);
  // Reads and drops whatever arrives for a while.
  void Discard(int ms);
  bool Write(std::string_view bytes);

  // From now on, notes when the other end flushes the line, as a terminal does when it opens
  // the device; TakeFlush tells whether it happened since it was last asked.
  void ReportFlushes();
  bool TakeFlush();

  int Master() const { return master_; }
  // Every byte read so far.
  const std::string& Heard() const { return heard_; }

 private:
  using Steady = std::chrono::steady_clock;

  bool Stopped() const { return stop_ != nullptr && stop_->load(); }
  bool WaitReadable(Steady::time_point until) const;

  int master_;
  const std::atomic<bool>* stop_;
  std::string heard_;
  bool packets_ = false;
  bool flushed_ = false;
};

}  // namespace vekta
