/*
 * Plays the board sending a program by XMODEM and checks the saver's answers, the progress shown,
 * the collected text and the final state. The saver opens with NAK, then answers each block with
 * ACK or NAK until EOT completes the text. Time comes from the peer's fake clock and is noticed
 * when Step runs, so the tests can stand exactly on a time limit and then one millisecond past it.
 * Damage, silence, cancelling and a lost link each have their own way to end or repeat.
 */
#include "transfer/xmodem_save.h"

#include <gtest/gtest.h>

#include "tests/transfer/xmodem_peer.h"

namespace vekta {
namespace {

using namespace xmodem;
using namespace testing;

constexpr int kBlockTimeout = 3000;
// The progress counts end in CR without LF, so these spaces overwrite the last one on its own row.
const std::string kSixteenSpaces = "                \r";

std::string DataOf(char fill) {
  return std::string(kDataSize, fill);
}

struct Save : ::testing::Test {
  testing::XmodemPeer peer;
  XmodemSaver save{peer.Context(), kBlockTimeout};

  // Takes the opening NAK out of the ring, so the tests begin with the second one.
  void SetUp() override {
    save.Start();
    ASSERT_EQ(peer.Received(), kNakByte);
  }
  // One step handles all the bytes waiting, so a block and the EOT behind it may go in a single
  // call.
  void Send(const std::string& bytes) {
    peer.Send(bytes);
    save.Step();
  }
  void After(int ms) {
    peer.time.Advance(ms);
    save.Step();
  }
};

TEST_F(Save, CollectsTheBlocksAndEndsTheTextWithoutFillAndWithCrLf) {
  std::string last = "30 END";
  last.resize(kDataSize, '\0');
  Send(Block(1, DataOf('a')));
  EXPECT_EQ(peer.Received(), kAckByte);
  Send(Block(2, DataOf('b')));
  Send(Block(3, last));
  // Two ACKs, because the ring was not read between blocks 2 and 3.
  EXPECT_EQ(peer.Received(), kAckByte + kAckByte);
  EXPECT_EQ(peer.TakeShown(), "  128\r  256\r  384\r");
  Send(kEotByte);
  EXPECT_EQ(peer.Received(), kAckByte);
  EXPECT_EQ(peer.TakeShown(), kSixteenSpaces);
  EXPECT_EQ(save.End(), End::Completed);
  // The 122 NULs after "30 END" are gone and CR LF is added, as the text did not end with one.
  EXPECT_EQ(save.Program(), DataOf('a') + DataOf('b') + "30 END\r\n");
}

TEST_F(Save, ATextAlreadyEndedByCrLfGetsNoSecondOne) {
  std::string data = "10 END\r\n";
  data.resize(kDataSize, '\0');
  Send(Block(1, data) + kEotByte);
  EXPECT_EQ(save.Program(), "10 END\r\n");
}

TEST_F(Save, ABlockArrivingInPiecesAcrossStepsIsTheSameBlock) {
  const std::string block = Block(1, DataOf('q'));
  for (char c : block) {
    peer.time.Advance(5);
    Send(std::string(1, c));
  }
  EXPECT_EQ(peer.Received(), kAckByte);
  // The text can be read before EOT, and has no CR LF yet: that is added when the transfer
  // completes.
  EXPECT_EQ(save.Program(), DataOf('q'));
}

// A damaged block is never stored: the board is asked for it again.
TEST_F(Save, ABadBlockIsRefusedWithNakAndTheRepeatIsStored) {
  struct Case {
    const char* fault;
    std::string bad;
  };
  // Each copy breaks one thing. The complement of 1 is 254, so 0 cannot match. Changing a 'z' to
  // 'y' leaves the data sum one below the checksum sent. Block 5 is sound in itself but comes
  // where block 1 is due.
  std::string badSum = Block(1, DataOf('z'));
  badSum.back() = static_cast<char>(badSum.back() + 1);
  std::string badComplement = Block(1, DataOf('z'));
  badComplement[2] = 0;
  std::string badData = Block(1, DataOf('z'));
  badData[40] = 'y';
  const Case cases[] = {{"checksum", badSum},
                        {"complement", badComplement},
                        {"data", badData},
                        {"number from the future", Block(5, DataOf('z'))}};
  for (const Case& c : cases) {
    testing::XmodemPeer p;
    XmodemSaver s{p.Context(), kBlockTimeout};
    s.Start();
    p.Received();
    p.Send(c.bad);
    s.Step();
    EXPECT_EQ(p.Received(), kNakByte) << c.fault;
    EXPECT_EQ(p.TakeShown(), "") << c.fault;
    p.Send(Block(1, DataOf('z')) + kEotByte);
    s.Step();
    EXPECT_EQ(s.End(), End::Completed) << c.fault;
    EXPECT_EQ(s.Program(), DataOf('z') + "\r\n") << c.fault;
  }
}

TEST_F(Save, ARepeatedBlockIsAcknowledgedAgainButStoredOnce) {
  Send(Block(1, DataOf('a')));
  // Block 1 arrives while block 2 is due. Answering NAK would make the board repeat it for ever,
  // so it gets an ACK and its data is dropped.
  Send(Block(1, DataOf('a')));  // our ACK was lost
  EXPECT_EQ(peer.Received(), kAckByte + kAckByte);
  Send(Block(2, DataOf('b')) + kEotByte);
  EXPECT_EQ(save.Program(), DataOf('a') + DataOf('b') + "\r\n");
}

TEST_F(Save, TenBadTriesOfOneBlockGiveUpWithTheTimeoutLineAndCan) {
  std::string bad = Block(1, DataOf('a'));
  bad.back() = static_cast<char>(bad.back() ^ 1);
  // Stops one short of the limit. Unlike the load, where the first sending is not counted, the bad
  // block number kMaxRetries itself ends the save, with the cancel bytes in place of a NAK.
  for (int i = 1; i < kMaxRetries; ++i) {
    Send(bad);
    ASSERT_EQ(peer.Received(), kNakByte) << i;
  }
  Send(bad);
  EXPECT_EQ(save.End(), End::TooManyTries);
  EXPECT_EQ(peer.Received(), kCancel);
  EXPECT_EQ(peer.TakeShown(), std::string(kTimeoutLine) + "\r\n");
}

TEST_F(Save, AGoodBlockResetsTheBadTries) {
  std::string bad = Block(1, DataOf('a'));
  bad.back() = static_cast<char>(bad.back() ^ 1);
  // One try short of the limit, for block 1 and again for block 2. If the good block did not reset
  // the count, the first bad copy of block 2 would end the save.
  for (int i = 1; i < kMaxRetries; ++i) Send(bad);
  Send(Block(1, DataOf('a')));
  EXPECT_EQ(peer.Received(), std::string(kMaxRetries - 1, kNak) + kAckByte);
  bad = Block(2, DataOf('b'));
  bad.back() = static_cast<char>(bad.back() ^ 1);
  for (int i = 1; i < kMaxRetries; ++i) Send(bad);
  EXPECT_EQ(peer.Received(), std::string(kMaxRetries - 1, kNak));
  EXPECT_EQ(save.End(), End::Running);
}

TEST_F(Save, ABlockThatStopsHalfwayIsAskedForAgain) {
  Send(Block(1, DataOf('a')).substr(0, 60));
  // At exactly the limit the saver still waits; the next millisecond brings the NAK. The 60 bytes
  // received are thrown away, so the board has to send the whole block again.
  After(XmodemSaver::kByteTimeoutMs);
  EXPECT_EQ(peer.Received(), "");
  After(1);
  EXPECT_EQ(peer.Received(), kNakByte);
  Send(Block(1, DataOf('a')) + kEotByte);
  EXPECT_EQ(save.Program(), DataOf('a') + "\r\n");
}

TEST_F(Save, ABlockTrickledTooSlowlyOverallIsAskedForAgain) {
  const std::string block = Block(1, DataOf('a'));
  Send(block.substr(0, 3));
  // 37 bytes at 250 ms take 9250 ms against a block limit of 3000 ms, which is passed at the 13th
  // byte. The bytes that come after the NAK start no block and bring no second NAK.
  for (size_t i = 3; i < 40; ++i) {
    peer.time.Advance(250);  // each byte in time, the whole far too slow
    Send(block.substr(i, 1));
  }
  EXPECT_EQ(peer.Received(), kNakByte);
}

TEST_F(Save, TheFirstNakIsRepeatedAfterEachSecondOfSilenceButNeverOnceABlockStarted) {
  After(XmodemSaver::kNakRepeatMs - 1);
  EXPECT_EQ(peer.Received(), "");
  After(1);
  EXPECT_EQ(peer.Received(), kNakByte);
  // The wait starts anew with each NAK sent.
  After(XmodemSaver::kNakRepeatMs);
  EXPECT_EQ(peer.Received(), kNakByte);
  Send(Block(1, DataOf('a')));
  EXPECT_EQ(peer.Received(), kAckByte);
  After(XmodemSaver::kNakRepeatMs * 2);
  EXPECT_EQ(peer.Received(), "");
  EXPECT_EQ(save.End(), End::Running);
}

TEST_F(Save, TenUnansweredNaksTimeOut) {
  // Starts at 2 because SetUp has taken the first NAK. The silence after the last one ends the
  // save without another.
  for (int nak = 2; nak <= kMaxRetries; ++nak) {
    After(XmodemSaver::kNakRepeatMs);
    ASSERT_EQ(peer.Received(), kNakByte) << nak;
  }
  After(XmodemSaver::kNakRepeatMs);
  EXPECT_EQ(save.End(), End::TimedOut);
  EXPECT_EQ(peer.Received(), "");
  EXPECT_EQ(peer.TakeShown(), std::string(kTimeoutLine) + "\r\n");
}

TEST_F(Save, AFloodThatNeverBringsABlockStillEnds) {
  // Bytes that start no block must not restart the wait. The bound of 20,000 ms keeps the test
  // from hanging if they do.
  for (int t = 0; t < 20'000 && save.End() == End::Running; t += 10) {
    Send(std::string(50, 'G'));
    peer.time.Advance(10);
  }
  EXPECT_EQ(save.End(), End::TimedOut);
}

TEST_F(Save, ABoardThatStopsBetweenBlocksTimesOut) {
  Send(Block(1, DataOf('a')));
  // After a good block the saver stays silent for the whole wait instead of repeating NAK, and
  // ends when it is exceeded.
  After(xmodem::kAnswerTimeoutMs);
  EXPECT_EQ(save.End(), End::Running);
  After(1);
  EXPECT_EQ(save.End(), End::TimedOut);
}

TEST_F(Save, CtrlCIsHonouredAfterTheCurrentBlockWithCanAndNoProgram) {
  Send(Block(1, DataOf('a')));
  peer.Received();
  peer.TakeShown();
  peer.cancel = true;
  Send(Block(2, DataOf('b')));
  // The cancel bytes take the place of block 2's ACK, and the blanks take the place of its
  // progress count.
  EXPECT_EQ(peer.Received(), kCancel);
  EXPECT_EQ(peer.TakeShown(), kSixteenSpaces);
  EXPECT_EQ(save.End(), End::Cancelled);
}

TEST_F(Save, TheBoardCancellingOrTheLinkGoingAwayEndTheSave) {
  Send(Block(1, DataOf('a')) + Bytes({kCan, kCan}));
  EXPECT_EQ(save.End(), End::PeerCancelled);

  // The first save has ended, so the lost link needs a fresh one.
  testing::XmodemPeer p;
  XmodemSaver s{p.Context(), kBlockTimeout};
  s.Start();
  p.online = false;
  s.Step();
  EXPECT_EQ(s.End(), End::LinkLost);
}

}  // namespace
}  // namespace vekta
