#include "tools/demo_board/board_line.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace vekta {
namespace {

using Steady = std::chrono::steady_clock;

int MsLeft(Steady::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Steady::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

}  // namespace

// Polls in short slices, so that a raised stop is seen soon. While no one has the device open
// the master reports a hang-up at once; that is waited out like silence.
bool BoardLine::WaitReadable(Steady::time_point until) const {
  constexpr int kSliceMs = 20;
  for (;;) {
    if (Stopped()) return false;
    const int left = MsLeft(until);
    pollfd ready{master_, POLLIN, 0};
    const int n = ::poll(&ready, 1, std::min(kSliceMs, left));
    if (n == 1 && (ready.revents & POLLIN) != 0) return true;
    if (left == 0) return false;
    if (n != 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(kSliceMs, left)));
  }
}

std::optional<uint8_t> BoardLine::ReadByte(int timeoutMs) {
  const auto until = Steady::now() + std::chrono::milliseconds(timeoutMs);
  while (WaitReadable(until)) {
    // In packet mode every read starts with a status byte: 0 before data, flush bits when the
    // other end flushed the line.
    uint8_t packet[2] = {};
    const size_t want = packets_ ? 2 : 1;
    const ssize_t n = ::read(master_, packet, want);
    if (n <= 0) return std::nullopt;
    if (!packets_ || (packet[0] == TIOCPKT_DATA && n == 2)) {
      const uint8_t byte = packet[want - 1];
      heard_ += static_cast<char>(byte);
      return byte;
    }
    if ((packet[0] & (TIOCPKT_FLUSHREAD | TIOCPKT_FLUSHWRITE)) != 0) flushed_ = true;
  }
  return std::nullopt;
}

void BoardLine::ReportFlushes() {
  int on = 1;
  packets_ = ::ioctl(master_, TIOCPKT, &on) == 0;
}

bool BoardLine::TakeFlush() {
  return std::exchange(flushed_, false);
}

bool BoardLine::ReadUntil(std::string_view text, int timeoutMs) {
  return ReadUntilAny({text}, timeoutMs).has_value();
}

std::optional<size_t> BoardLine::ReadUntilAny(std::initializer_list<std::string_view> texts,
                                              int timeoutMs) {
  const auto until = Steady::now() + std::chrono::milliseconds(timeoutMs);
  std::string seen;
  while (const std::optional<uint8_t> byte = ReadByte(MsLeft(until))) {
    seen += static_cast<char>(*byte);
    size_t index = 0;
    for (const std::string_view text : texts) {
      if (seen.ends_with(text)) return index;
      ++index;
    }
  }
  return std::nullopt;
}

void BoardLine::Discard(int ms) {
  const auto until = Steady::now() + std::chrono::milliseconds(ms);
  while (MsLeft(until) > 0 && !Stopped()) {
    if (!ReadByte(MsLeft(until))) return;
  }
}

bool BoardLine::Write(std::string_view bytes) {
  return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

}  // namespace vekta
