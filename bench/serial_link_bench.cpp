// Serial link figures on a pseudo-terminal: how many bytes per second a writer on the far side
// can push through the worker into RxRing (all arriving, in order, while the ring is drained
// every 15 ms as the window's timer would), and how long a key put into TxRing takes to reach
// the far side.
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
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

// Writes the test stream to the far side at bytesPerSecond, until done or told to stop.
void WriteStream(int master, uint64_t total, double bytesPerSecond, const std::atomic<bool>& stop) {
  const auto start = Steady::now();
  std::vector<uint8_t> block(4096);
  for (uint64_t sent = 0; sent < total && !stop;) {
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

// Feeds the stream in and takes it out of RxRing at every tick, until all of it has arrived in
// order (true) or a byte is missing.
bool Throughput(const char* what, LinkRig& rig, int master, uint64_t total, double bytesPerSecond) {
  std::atomic<bool> stop{false};
  std::thread writer([&] { WriteStream(master, total, bytesPerSecond, stop); });
  const auto start = Steady::now();
  uint64_t received = 0;
  bool inOrder = true;
  size_t peak = 0;
  double longestTick = 0;
  for (auto tick = Steady::now(); inOrder && received < total && SecondsSince(start) < 60;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    longestTick = std::max(longestTick, SecondsSince(tick) * 1000);
    tick = Steady::now();
    peak = std::max(peak, static_cast<size_t>(rig.Rx.Pending()));
    for (uint8_t byte = 0; inOrder && rig.Rx.Pop(byte); ++received) {
      inOrder = byte == StreamByte(received);
    }
  }
  const double seconds = SecondsSince(start);
  stop = true;
  writer.join();
  // What a broken-off run left in the device must not reach the next one.
  for (int quiet = 0; quiet < 10; quiet = rig.Rx.Empty() ? quiet + 1 : 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    rig.Rx.DiscardPending();
  }
  std::printf(
      "%s: %llu bytes in order in %.2f s = %.0f bytes/s%s; peak RxRing use %zu bytes, "
      "longest drain interval %.0f ms\n",
      what, static_cast<unsigned long long>(received), seconds,
      static_cast<double>(received) / seconds, inOrder ? "" : ", THEN A LOSS", peak, longestTick);
  return inOrder && received == total;
}

void KeyToDevice(LinkRig& rig, int master, int samples) {
  std::vector<double> delays;
  for (int i = 0; i < samples; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(1000 + (i * 7919) % 20000));
    const auto queued = Steady::now();
    rig.Rings.TxPut("k");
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
  // 400,000 bytes/s is a 4 Mbaud line (ten bits a byte), the rate that must get through whole;
  // the faster writers show the headroom. A pseudo-terminal delivers in bursts, so at the
  // fastest rate a busy machine may see a burst outgrow the ring between two drains.
  const bool lineRateWhole = Throughput("writer at 400000 bytes/s", *rig, master, 1'600'000, 4e5);
  Throughput("writer at 1000000 bytes/s", *rig, master, 4'000'000, 1e6);
  Throughput("writer at 2000000 bytes/s", *rig, master, 8'000'000, 2e6);
  KeyToDevice(*rig, master, 200);
  rig->Port.ClosePort();
  return lineRateWhole ? 0 : 1;
}

}  // namespace
}  // namespace vekta

int main() {
  return vekta::Run();
}
