// Serial link figures on a pseudo-terminal: how many bytes per second a writer on the far side
// can push through the worker into RxRing (all arriving, in order, while the ring is drained
// every 15 ms as the window's timer would), and how long a byte queued in TxRing takes to reach
// the far side.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/link_rig.h"
#include "tests/support/pseudo_terminal.h"

namespace vekta {
namespace {

using testing::LinkRig;

using Steady = std::chrono::steady_clock;

double SecondsSince(Steady::time_point start) {
  return std::chrono::duration<double>(Steady::now() - start).count();
}

// The byte at a position of the test stream: not periodic over short spans, so a lost or
// repeated chunk shows.
uint8_t StreamByte(uint64_t i) {
  return static_cast<uint8_t>((i * 2654435761u) >> 13);
}

// Writes the test stream to the far side at bytesPerSecond.
void WriteStream(int master, uint64_t total, double bytesPerSecond) {
  const auto start = Steady::now();
  std::vector<uint8_t> block(4096);
  for (uint64_t sent = 0; sent < total;) {
    const auto due = std::min(total, static_cast<uint64_t>(SecondsSince(start) * bytesPerSecond));
    if (due <= sent) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    const size_t n = static_cast<size_t>(std::min<uint64_t>(block.size(), due - sent));
    for (size_t i = 0; i < n; ++i) block[i] = StreamByte(sent + i);
    const ssize_t w = ::write(master, block.data(), n);
    if (w <= 0) return;
    sent += static_cast<uint64_t>(w);
  }
}

// Feeds the stream in and takes it out of RxRing at every tick; true when all of it arrived in
// order.
bool Throughput(const char* what, LinkRig& rig, int master, uint64_t total, double bytesPerSecond) {
  rig.Rx.DiscardPending();
  std::thread writer([&] { WriteStream(master, total, bytesPerSecond); });
  const auto start = Steady::now();
  uint64_t received = 0, misplaced = 0;
  size_t peak = 0;
  while (received < total && SecondsSince(start) < 60) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    peak = std::max(peak, static_cast<size_t>(rig.Rx.Pending()));
    uint8_t byte = 0;
    while (rig.Rx.Pop(byte)) misplaced += byte != StreamByte(received++);
  }
  const double seconds = SecondsSince(start);
  writer.join();
  std::printf(
      "%s: %llu of %llu bytes in %.2f s = %.0f bytes/s; wrong bytes: %llu; "
      "peak RxRing use %zu bytes\n",
      what, static_cast<unsigned long long>(received), static_cast<unsigned long long>(total),
      seconds, static_cast<double>(received) / seconds, static_cast<unsigned long long>(misplaced),
      peak);
  return received == total && misplaced == 0;
}

void KeyToDevice(LinkRig& rig, int master, int samples) {
  std::vector<double> delays;
  for (int i = 0; i < samples; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + (i * 7919) % 20000));
    const uint8_t key = 'k';
    const auto queued = Steady::now();
    rig.Tx.PushAll(&key, 1);
    pollfd ready{master, POLLIN, 0};
    if (::poll(&ready, 1, 1000) != 1) continue;
    const double ms = SecondsSince(queued) * 1000;
    uint8_t echo = 0;
    if (::read(master, &echo, 1) == 1) delays.push_back(ms);
  }
  std::sort(delays.begin(), delays.end());
  if (delays.empty()) return;
  std::printf("key to device: %zu samples, median %.1f ms, 95th percentile %.1f ms, max %.1f ms\n",
              delays.size(), delays[delays.size() / 2], delays[delays.size() * 95 / 100],
              delays.back());
}

int Run() {
  testing::PseudoTerminal board;
  if (!board.Ok()) return std::perror("openpty"), 1;
  const int master = board.Master();
  PosixDeviceCalls device;
  auto rig = std::make_unique<LinkRig>(device);
  rig->Worker.Start();
  rig->Port.OpenPort(board.Path, 4000000, 8, 0, 1);
  if (!rig->Online()) return std::fprintf(stderr, "cannot open %s\n", board.Path.c_str()), 1;
  // 400,000 bytes/s is a 4 Mbaud line (ten bits a byte); the faster writers show the headroom.
  bool complete = true;
  for (const double rate : {400'000.0, 1'000'000.0, 2'000'000.0, 4'000'000.0}) {
    char what[64];
    std::snprintf(what, sizeof what, "writer at %.0f bytes/s", rate);
    complete &= Throughput(what, *rig, master, static_cast<uint64_t>(rate * 4), rate);
  }
  KeyToDevice(*rig, master, 200);
  rig->Port.ClosePort();
  return complete ? 0 : 1;
}

}  // namespace
}  // namespace vekta

int main() {
  return vekta::Run();
}
