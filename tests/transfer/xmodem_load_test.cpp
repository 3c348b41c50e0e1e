/*
 * Plays the board's side of an XMODEM load and checks the bytes sent, the progress shown and the
 * final state. The peer's rings and fake clock stand between test and loader, and nothing moves
 * until a test calls Step. A load runs in fixed order: CAN and its ACK, the choice of program, the
 * receive command, the board's NAK, the blocks, then EOT. Tests leave that order at different
 * points to see how the load ends.
 */
#include "transfer/xmodem_load.h"

#include <gtest/gtest.h>

#include "tests/transfer/xmodem_peer.h"

namespace vekta {
namespace {

using namespace xmodem;
using namespace testing;

constexpr int kBlockTimeout = 3000;

struct Load : ::testing::Test {
  testing::XmodemPeer peer;
  // Built from the peer's rings and clock, so peer has to be declared before it.
  XmodemLoader load{peer.Context(), kBlockTimeout};

  void Answer(const std::string& bytes) {
    peer.Send(bytes);
    load.Step();
  }
  // Up to the point where the board asks for the first block.
  void StartWith(const std::string& file) {
    // Reading the peer's received bytes also drains them, so after this helper the next read finds
    // just the first block. A failed ASSERT here leaves the helper, not the test that called it.
    load.Start();
    ASSERT_EQ(peer.Received(), kCanByte);
    Answer(kAckByte);
    ASSERT_TRUE(load.WantsProgram());
    load.ProgramChosen(file);
    ASSERT_EQ(peer.Received(), "XMODEM RECEIVE\r");
    Answer("XMODEM RECEIVE\r\n" + kNakByte);  // the echo passes on the way
  }
  void After(int ms) {
    peer.time.Advance(ms);
    load.Step();
  }
};

// Fills a short last block with NUL to the fixed data size.
std::string Padded(std::string data) {
  data.resize(kDataSize, '\0');
  return data;
}

TEST_F(Load, SendsTheNormalisedProgramInBlocksWithACounterAndEndsWithEot) {
  const std::string line(128, 'A');
  StartWith(line + "\r\nB\r\n");  // after normalisation: 128 A, CR, B, CR = 131 bytes
  EXPECT_EQ(peer.Received(), Block(1, line));
  // The count covers whole blocks still to be acknowledged: 131 bytes take two blocks, so it shows
  // 256 and then 128.
  EXPECT_EQ(peer.TakeShown(), "  256 \r");
  Answer(kAckByte);
  EXPECT_EQ(peer.Received(), Block(2, Padded("\rB\r")));
  EXPECT_EQ(peer.TakeShown(), "  128 \r");
  Answer(kAckByte);
  EXPECT_EQ(peer.Received(), kEotByte);
  EXPECT_EQ(peer.TakeShown(), "  wait...\r");
  // Sending EOT is not the end; the load runs on until the EOT is answered.
  EXPECT_EQ(load.End(), End::Running);
  Answer(kAckByte);
  EXPECT_EQ(load.End(), End::Completed);
  EXPECT_EQ(peer.TakeShown(), "");
}

TEST_F(Load, BlockNumbersWrapAfter255) {
  // 300 * 128 - 1 = 38399 characters, and the CR added at the end makes 38400. The number is one
  // byte, so block 256 carries 0 and block 300 carries 44.
  StartWith(std::string(300 * 128 - 1, 'x'));  // with its CR, 300 full blocks
  for (int n = 1; n <= 300; ++n) {
    const std::string block = peer.Received();
    ASSERT_EQ(block.size(), size_t{kBlockSize});
    ASSERT_EQ(static_cast<uint8_t>(block[1]), static_cast<uint8_t>(n)) << n;
    Answer(kAckByte);
  }
  EXPECT_EQ(peer.Received(), kEotByte);
}

TEST_F(Load, ANakSendsTheSameBlockAgainUpToTenTimesThenGivesUp) {
  StartWith("10 PRINT 1\r\n");
  const std::string first = peer.Received();
  // The first sending is not a retry, so the block goes out kMaxRetries + 1 times before the next
  // NAK ends the load.
  for (int retry = 1; retry <= kMaxRetries; ++retry) {
    Answer(kNakByte);
    ASSERT_EQ(peer.Received(), first) << "retry " << retry;
  }
  // Clears the progress so that the check below sees the timeout line alone.
  peer.TakeShown();
  Answer(kNakByte);
  EXPECT_EQ(load.End(), End::TooManyTries);
  EXPECT_EQ(peer.Received(), kCancel);
  EXPECT_EQ(peer.TakeShown(), kTimeoutLine);
}

TEST_F(Load, ANakedBlockThatIsThenAcknowledgedGoesOn) {
  StartWith(std::string(200, 'x'));
  const std::string first = peer.Received();
  Answer(kNakByte);
  EXPECT_EQ(peer.Received(), first);
  Answer(kAckByte);
  EXPECT_EQ(static_cast<uint8_t>(peer.Received()[1]), 2);
}

// Each step the board may leave unanswered, and how long the load waits for it.
TEST_F(Load, EveryUnansweredStepEndsWithTheTimeoutLine) {
  struct Case {
    const char* step;
    int answersGiven;  // 0: no ACK to the CAN; 1: no NAK; 2: no ACK to the block
  };
  // Each step gets its own peer and loader, because a load that has ended cannot serve the next
  // case.
  for (const Case c : {Case{"cancel", 0}, Case{"first NAK", 1}, Case{"block ACK", 2}}) {
    testing::XmodemPeer p;
    XmodemLoader l{p.Context(), kBlockTimeout};
    l.Start();
    if (c.answersGiven >= 1) {
      p.Send(kAck);
      l.Step();
      l.ProgramChosen("10 END\r");
    }
    if (c.answersGiven >= 2) {
      p.Send(kNak);
      l.Step();
    }
    p.TakeShown();
    // Bytes that are no answer do not keep the wait alive.
    for (int t = 0; t < 2990; t += 10) {
      p.Send(0x55);
      p.time.Advance(10);
      l.Step();
    }
    EXPECT_EQ(l.End(), End::Running) << c.step;
    p.time.Advance(20);
    l.Step();
    EXPECT_EQ(l.End(), End::TimedOut) << c.step;
    EXPECT_EQ(p.TakeShown(), kTimeoutLine) << c.step;
  }
}

TEST_F(Load, CancellingTheDialogSendsNothingMoreAndShowsNothing) {
  load.Start();
  peer.Received();
  Answer(kAckByte);
  load.ProgramChosen(std::nullopt);
  EXPECT_EQ(load.End(), End::NoProgram);
  EXPECT_EQ(peer.Received(), "");
  EXPECT_EQ(peer.TakeShown(), "");
}

TEST_F(Load, AFileWithNothingToSendEndsAfterTheDialog) {
  load.Start();
  peer.Received();
  Answer(kAckByte);
  // Normalisation leaves nothing of these blanks, so the load ends as if no program had been
  // chosen, before the receive command is sent.
  load.ProgramChosen("   \r\n\r\n");
  EXPECT_EQ(load.End(), End::NoProgram);
  EXPECT_EQ(peer.Received(), "");
}

TEST_F(Load, CtrlCEndsAfterTheCurrentBlockWithCan) {
  // 300 characters and the CR are 301 bytes, three blocks, hence the 384 shown below. The flag is
  // set while block 1 awaits its answer and takes effect when the ACK arrives, in place of block
  // 2.
  StartWith(std::string(300, 'x'));
  peer.Received();
  peer.cancel = true;
  Answer(kAckByte);
  EXPECT_EQ(peer.Received(), kCancel);
  EXPECT_EQ(peer.TakeShown(), "  384 \r  wait...\r");
  EXPECT_EQ(load.End(), End::Cancelled);
}

TEST_F(Load, TheBoardCancellingEndsTheLoad) {
  StartWith(std::string(300, 'x'));
  Answer(kCanByte + kCanByte);
  EXPECT_EQ(load.End(), End::PeerCancelled);
}

TEST_F(Load, TheLinkGoingOfflineEndsTheLoad) {
  StartWith(std::string(300, 'x'));
  peer.online = false;
  load.Step();
  EXPECT_EQ(load.End(), End::LinkLost);
}

TEST_F(Load, ANakedEotIsSentAgainAndAnUnansweredOneStillCompletes) {
  StartWith("10 END\r");
  peer.Received();
  Answer(kAckByte);
  EXPECT_EQ(peer.Received(), kEotByte);
  Answer(kNakByte);
  EXPECT_EQ(peer.Received(), kEotByte);
  // All data has been acknowledged by now, so silence after EOT counts as success and not as a
  // timeout.
  After(kBlockTimeout + 1);
  EXPECT_EQ(load.End(), End::Completed);
  EXPECT_EQ(peer.TakeShown().find("timeout"), std::string::npos);
}

TEST(XmodemBlock, TimeoutGrowsOnlyBelow3930Baud) {
  // The values fit 3000 + 3930 / baud in integer division: 110 adds 35, 300 adds 13, 3930 adds 1,
  // and 4800 adds 0.
  const std::pair<int, int> cases[] = {{110, 3035},  {300, 3013},    {1200, 3003},   {3930, 3001},
                                       {4800, 3000}, {115200, 3000}, {4000000, 3000}};
  for (const auto& [baud, ms] : cases) EXPECT_EQ(BlockTimeoutMs(baud), ms) << baud;
}

TEST(XmodemBlock, ChecksumIsTheSumOfTheDataAndEqualsTheSumOfTheWholeHead) {
  const std::string data(kDataSize, '\xff');
  const std::string block = Block(7, data);
  ASSERT_EQ(block.size(), size_t{kBlockSize});
  // The block number and its complement sum to 255, and SOH adds 1: 1 + 7 + 248 = 256, which is 0
  // in one byte. That is why summing the head with the data gives the same checksum as the data
  // alone. Here 128 * 255 = 32640 leaves 128.
  EXPECT_EQ(Bytes({kSoh, 7, 248}), block.substr(0, 3));
  EXPECT_EQ(static_cast<uint8_t>(block.back()), static_cast<uint8_t>(128 * 255));
  EXPECT_EQ(Checksum(block.substr(0, kBlockSize - 1)), static_cast<uint8_t>(block.back()));
}

}  // namespace
}  // namespace vekta
