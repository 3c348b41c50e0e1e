/*
 * Exercises the receive and transmit rings from both ends: through RingIo, as the window uses
 * them, and directly, as the serial thread does. The fixture replaces time and waiting: each time
 * RingIo has to wait it calls the pump, which counts the call and runs onPump, and the default
 * hook moves the fake clock on by one millisecond. A test that needs bytes to be sent during a
 * wait puts its own hook there. The last two tests leave RingIo out and run each ring between two
 * real threads.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <thread>
#include <vector>

#include "datapath/byte_ring.h"
#include "datapath/ring_io.h"
#include "tests/support/core_fakes.h"

namespace vekta {
namespace {

using testing::FakeClock;

// Both rings with the user-interface side on a fake clock; the pump runs a hook so a test can
// play the serial thread while the window waits.
struct Rings : ::testing::Test {
  std::unique_ptr<RxRingBuffer> rx = std::make_unique<RxRingBuffer>();
  std::unique_ptr<TxRingBuffer> tx = std::make_unique<TxRingBuffer>();
  FakeClock time;
  int pumps = 0;
  std::function<void()> onPump = [this] { time.Advance(1); };
  // RingIo is built from the rings and the clock, so it has to be declared after them. The pump
  // looks up onPump at each call, which lets a test exchange the hook after construction.
  RingIo io{*rx, *tx, time.AsClock(), [this] {
              ++pumps;
              onPump();
            }};

  void Receive(const std::string& bytes) {
    for (char c : bytes) ASSERT_TRUE(rx->Push(static_cast<uint8_t>(c)));
  }
  std::string Sent() {
    // The string is sized to what is pending before Peek copies into it; Consume then frees those
    // bytes in the ring, as the serial thread does after a write.
    std::string out(static_cast<size_t>(tx->Pending()), '\0');
    const int32_t n =
        tx->Peek(reinterpret_cast<uint8_t*>(out.data()), static_cast<int32_t>(out.size()));
    tx->Consume(n);
    return out;
  }
};

TEST_F(Rings, EmptyRingGivesNothingAtOnce) {
  // The 99 shows that a failed read sets the byte to 0 instead of leaving it alone.
  uint8_t out = 99;
  EXPECT_FALSE(io.RxGet(out));
  EXPECT_EQ(out, 0);
  EXPECT_EQ(pumps, 0);
}

TEST_F(Rings, FullReceiveRingDropsAndReadsNinetyNine) {
  for (int i = 0; i < RxRingBuffer::kSize - 1; ++i) ASSERT_TRUE(rx->Push(static_cast<uint8_t>(i)));
  EXPECT_FALSE(rx->Push(1)) << "one slot always stays empty";
  EXPECT_EQ(io.RxUsage(), 99);
  uint8_t out = 0;
  ASSERT_TRUE(io.RxGet(out));
  EXPECT_EQ(out, 0);
  EXPECT_TRUE(rx->Push(1));
}

// A reader reads bytes in batches and takes them once it has used them: until then they are
// pending for everyone, and a flush drops them with the rest.
TEST_F(Rings, PeekedBytesStayPendingUntilTakenAndFlushAway) {
  // kMaxTake + 8 bytes go in, so the first batch is full and eight remain: six a, then b and c.
  // Taking seven of those leaves c for RxGet.
  Receive(std::string(RingIo::kMaxTake + 6, 'a') + "bc");
  std::array<uint8_t, RingIo::kMaxTake> peeked{};
  ASSERT_EQ(io.RxPeek(peeked.data()), RingIo::kMaxTake);
  EXPECT_EQ(rx->Pending(), RingIo::kMaxTake + 8);
  io.RxTaken(RingIo::kMaxTake);
  ASSERT_EQ(io.RxPeek(peeked.data()), 8);
  EXPECT_EQ(std::string(peeked.begin(), peeked.begin() + 8), "aaaaaabc");
  io.RxTaken(7);
  uint8_t out = 0;
  ASSERT_TRUE(io.RxGet(out));
  EXPECT_EQ(out, 'c');

  Receive("klm");
  ASSERT_EQ(io.RxPeek(peeked.data()), 3);
  // Each flush raises this count by one, so a reader that holds peeked bytes can tell that they
  // were dropped.
  const uint32_t flushes = io.RxFlushes();
  io.RxFlush();
  EXPECT_EQ(io.RxFlushes(), flushes + 1);
  EXPECT_TRUE(io.RxEmpty());
  EXPECT_FALSE(io.RxGet(out));
}

TEST_F(Rings, UsageTruncates) {
  // The pairs sit on both sides of a step: 2621 bytes are still just under one percent and read 0,
  // 2622 are the first to read 1.
  const std::pair<int, int> cases[] = {{0, 0}, {2621, 0}, {2622, 1}, {259522, 98}, {259523, 99}};
  for (const auto& [pending, percent] : cases) {
    io.RxFlush();
    for (int i = 0; i < pending; ++i) rx->Push(0);
    EXPECT_EQ(io.RxUsage(), percent) << pending;
  }
}

TEST_F(Rings, TxPutWaitsForTheBacklogToShrink) {
  ASSERT_TRUE(io.TxPut(std::string(25, 'a')));
  EXPECT_TRUE(io.TxPut(std::string(10, 'b'))) << "25 pending < 10 + 16";
  EXPECT_EQ(pumps, 0);
  // 35 pending now: a put of 10 waits until the thread has sent enough.
  onPump = [this] {
    time.Advance(1);
    // On the fifth pass 35 - 20 = 15 bytes stay pending, which is below 10 + 16, so the put goes
    // through.
    if (pumps == 5) tx->Consume(20);
  };
  EXPECT_TRUE(io.TxPut("0123456789"));
  EXPECT_EQ(pumps, 5);
  EXPECT_EQ(Sent(), std::string(5, 'a') + std::string(10, 'b') + "0123456789");
}

TEST_F(Rings, TxPutGivesUpAfterTwoHundredMillisecondsQueueingNothing) {
  // 26 pending is the first backlog that is not below 10 + 16, so the put of ten has to wait.
  ASSERT_TRUE(io.TxPut(std::string(26, 'a')));
  const int64_t start = time.Now();
  EXPECT_FALSE(io.TxPut("0123456789"));
  // The clock moves one millisecond per pass, so the first reading past 200 is 201.
  EXPECT_EQ(time.Now() - start, 201);
  EXPECT_EQ(tx->Pending(), 26);
  EXPECT_FALSE(io.TxPut(std::string(256, 'x'))) << "more than one put's worth is refused";
  EXPECT_EQ(tx->Pending(), 26);
}

TEST_F(Rings, TxQueuedIsToldAfterEveryPutThatQueuedBytes) {
  std::vector<int32_t> pendingWhenTold;
  io.TxQueued = [&] { pendingWhenTold.push_back(tx->Pending()); };
  ASSERT_TRUE(io.TxPut("a"));
  EXPECT_FALSE(io.TxPut(std::string(256, 'x')));
  ASSERT_TRUE(io.TxPut(std::string(30, 'b')));
  EXPECT_FALSE(io.TxPut("c")) << "31 pending, and nobody sends";
  EXPECT_EQ(pendingWhenTold, (std::vector<int32_t>{1, 31}));
}

TEST_F(Rings, TxPutWrapsAroundTheEnd) {
  // Moves both ends of the ring to three slots before its end, emptying it after each put; the
  // seven bytes of the next put then have to continue at the start.
  for (int i = 0; i < TxRingBuffer::kSize - 3; i += 200) {
    ASSERT_TRUE(io.TxPut(std::string(std::min(200, TxRingBuffer::kSize - 3 - i), '.')));
    Sent();
  }
  ASSERT_TRUE(io.TxPut("wrapped"));
  EXPECT_EQ(Sent(), "wrapped");
}

TEST_F(Rings, FlushesDiscardWhatIsPending) {
  Receive("abc");
  ASSERT_TRUE(io.TxPut("def"));
  io.RxFlush();
  io.TxFlush();
  EXPECT_TRUE(rx->Empty());
  EXPECT_TRUE(tx->Empty());
}

// One producer thread and one consumer thread move millions of bytes through each ring; every
// byte must arrive once, in order. Run under TSan in the sanitizer build.
TEST(RingThreads, EveryByteArrivesInOrder) {
  constexpr int kBytes = 3'000'000;
  auto rx = std::make_unique<RxRingBuffer>();
  std::thread producer([&] {
    for (int i = 0; i < kBytes;) {
      // i moves on only when the push succeeds, so a full ring means trying the same byte again.
      // The term i >> 8 shifts the pattern by one every 256 bytes (i = 0 gives 0, i = 256 gives
      // 1), so losing exactly 256 bytes would show as well.
      if (rx->Push(static_cast<uint8_t>(i * 31 + (i >> 8)))) ++i;
    }
  });
  int received = 0;
  bool inOrder = true;
  while (received < kBytes) {
    uint8_t b = 0;
    if (!rx->Pop(b)) continue;
    // The result is kept in a flag and checked after the join: leaving the test early would
    // destroy a running std::thread, which ends the program.
    inOrder = inOrder && b == static_cast<uint8_t>(received * 31 + (received >> 8));
    ++received;
  }
  producer.join();
  EXPECT_TRUE(inOrder);
  EXPECT_TRUE(rx->Empty());
}

TEST(RingThreads, ChunkedSendingKeepsOrder) {
  constexpr int kBytes = 2'000'000;
  auto tx = std::make_unique<TxRingBuffer>();
  std::thread sender([&] {
    int sent = 0;
    uint8_t chunk[250];
    bool inOrder = true;
    while (sent < kBytes) {
      const int32_t n = tx->Peek(chunk, sizeof chunk);
      for (int32_t i = 0; i < n; ++i)
        inOrder = inOrder && chunk[i] == static_cast<uint8_t>(sent + i);
      // Of 250 peeked bytes 167 are consumed; the other 83 must come first in the next Peek, which
      // the comparison with sent + i checks.
      const int32_t accepted = n > 1 ? n - n / 3 : n;  // like a port taking part of a write
      tx->Consume(accepted);
      sent += accepted;
    }
    EXPECT_TRUE(inOrder);
  });
  uint8_t block[200];
  for (int i = 0; i < kBytes;) {
    const int n = std::min<int>(sizeof block, kBytes - i);
    // Only this thread adds bytes, so the room found here can only grow before PushAll uses it.
    if (TxRingBuffer::kSize - 1 - tx->Pending() < n) continue;
    for (int k = 0; k < n; ++k) block[k] = static_cast<uint8_t>(i + k);
    tx->PushAll(block, n);
    i += n;
  }
  sender.join();
}

}  // namespace
}  // namespace vekta
