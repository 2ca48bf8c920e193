/*
 * Follows datagrams through the transport in both directions. On the way out a six-digit check is
 * put before the message, and target and mesh mode decide who gets it; SendToPeers queues for the
 * next frame, SendToPeersNow does not wait. On the way in the receive thread sorts by sender into
 * serviceInbox or peerArrivals, and a frame in peer mode empties them and hands peer messages on
 * with a table index. The thread runs beside the test, so tests wait for entries to arrive and
 * hold netLock while touching the queues.
 */
#include <gtest/gtest.h>
#include <xxhash.h>

#include <string>

#include "NetFixture.h"
#include "vandrel/BuildSettings.h"

namespace vandrel::test {
namespace {

// The same layout serves as input for the receive tests and as the expected bytes for the send
// tests.
std::string Datagram(const std::string& message, const std::string& salt) {
  return ZelkP2PNet::ComputePeerChecksum(message, salt) + message;
}

TEST(PeerCheck, KeepsTheLastSixDigitsWithTheirZeros) {
  EXPECT_EQ(ZelkP2PNet::FormatCheck(42), "000042");
  // The value is taken modulo 1,000,000 and padded to six digits: 4000000042 leaves 42, shown as
  // "000042", and 0xFFFFFFFF is 4294967295, which leaves 967295.
  EXPECT_EQ(ZelkP2PNet::FormatCheck(4000000042u), "000042");
  EXPECT_EQ(ZelkP2PNet::FormatCheck(1234567890u), "567890");
  EXPECT_EQ(ZelkP2PNet::FormatCheck(0xFFFFFFFFu), "967295");
}

TEST(PeerCheck, IsTheSeededHashOfMessageAndSecret) {
  // The hash covers the message with the secret directly behind it, with nothing in between.
  const std::string text = "011127.0.0.1,5|" + std::string("abcdefghijk");
  const auto expected = XXH32(text.data(), text.size(), BuildSettings::peerHashSeed);
  EXPECT_EQ(ZelkP2PNet::ComputePeerChecksum("011127.0.0.1,5|", "abcdefghijk"), ZelkP2PNet::FormatCheck(expected));
  EXPECT_NE(ZelkP2PNet::ComputePeerChecksum("011127.0.0.1,5|", "abcdefghijk"),
            ZelkP2PNet::ComputePeerChecksum("011127.0.0.1,5|", "abcdefghijz"));
}

TEST(PeerCheck, DatagramsPassOnlyWithTheirOwnCheck) {
  const std::string salt = "k4t0000salt";
  struct Case {
    std::string bytes;
    bool passes;
  } cases[] = {
      {Datagram("000", salt), true},                                    // exactly 9 bytes: a bare code
      {Datagram("00", salt), false},                                    // 8 bytes
      {ZelkP2PNet::ComputePeerChecksum("001", salt) + "000", false},    // the check of another message
      {Datagram("100\xff\xfe", salt), false},                           // not UTF-8
      {"abcdef" + std::string("000"), false},                           // no digits at all
      {Datagram("010" "1,Zoë", salt), true},
  };
  for (const Case& c : cases) {
    const auto message = ZelkP2PNet::CheckPeerDatagram(c.bytes, salt);
    EXPECT_EQ(message.has_value(), c.passes) << c.bytes;
    // A message that passes comes back without its six check digits.
    if (message) {
      EXPECT_EQ(*message, c.bytes.substr(6));
    }
  }
}

class TransportTest : public NetFixture {};

TEST_F(TransportTest, ReceiveThreadSortsServiceRepliesFromPeerDatagrams) {
  LoopbackPeer service;
  LoopbackPeer stranger;
  Open(service);
  const std::string salt = net().sharedSalt;
  service.SendTo(netEndpoint(), "ab");           // too short for a reply
  service.SendTo(netEndpoint(), "abc");          // a reply, however it begins
  service.SendTo(netEndpoint(), std::string(2000, 'x'));  // cut at the buffer's end
  stranger.SendTo(netEndpoint(), Datagram("00", salt));     // too short
  stranger.SendTo(netEndpoint(), "123456" "000");           // wrong check
  stranger.SendTo(netEndpoint(), Datagram("100" "7", salt));
  // Three datagrams came from each socket, but "ab" and the two bad peer ones are dropped. Each
  // sender's last one is good, so once it is counted the ones before it have been judged too.
  ASSERT_TRUE(WaitForInbox(2));
  ASSERT_TRUE(WaitForArrivals(1));
  net::Lock::Guard guard(net().netLock);
  const auto replies = net().serviceInbox.TakeAll();
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0], "abc");
  EXPECT_EQ(replies[1], std::string(ZelkP2PNet::kReceiveBufferSize, 'x'));
  const auto arrivals = net().peerArrivals.TakeAll();
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].first, stranger.endpoint());
  EXPECT_EQ(arrivals[0].second, "1007");
}

TEST_F(TransportTest, ReceiveThreadOutlivesARefusedSendAndEndsWhenTheSocketCloses) {
  LoopbackPeer service;
  Open(service);
  net::Endpoint closed;
  {
    LoopbackPeer gone;  // a port that was open a moment ago and now refuses
    closed = gone.endpoint();
  }
  // A UDP send to a closed port can surface as an error on a later receive of the same socket. The
  // receive loop must go on after it, which the reply sent next proves.
  net().SendToPeersNow("000", -2, "127.0.0.1," + std::to_string(closed.port));
  net().SendToPeersNow("000", -2, "127.0.0.1," + std::to_string(closed.port));
  service.SendTo(netEndpoint(), "002");
  ASSERT_TRUE(WaitForInbox(1));
  EXPECT_TRUE(net().receiveThread && net().receiveThread->IsJoinable());

  LogCapture log;
  net().Disconnect();
  EXPECT_EQ(net().receiveThread, nullptr);
  EXPECT_EQ(net().socket, nullptr);
  EXPECT_FALSE(net().serviceConnected);
  // With socket and thread already gone a second call must still work, and it writes its log line
  // again, hence two lines below.
  net().Disconnect();
  int lines = 0;
  for (const auto& l : log.lines()) lines += l.find("zelk p2p disconnect") != std::string::npos;
  EXPECT_EQ(lines, 2);
  // What was queued stays queued.
  net::Lock::Guard guard(net().netLock);
  EXPECT_EQ(net().serviceInbox.size(), 1u);
}

TEST_F(TransportTest, AFloodKeepsOnlyTheNewestEntries) {
  LoopbackPeer service;
  Open(service);
  // 44 more than the queue holds, so the oldest entries must be pushed out.
  const int total = static_cast<int>(ZelkP2PNet::kQueueCapacity) + 44;
  for (int i = 0; i < total; ++i) {
    service.SendTo(netEndpoint(), "r" + std::to_string(1000 + i));
    // Pausing after every 32 sends keeps the system's socket buffer from overflowing, which would
    // lose datagrams before the queue sees them. The awaited size is capped because the queue
    // never grows past its capacity.
    if (i % 32 == 31) {
      ASSERT_TRUE(WaitForInbox(std::min<std::size_t>(static_cast<std::size_t>(i + 1), ZelkP2PNet::kQueueCapacity)));
    }
  }
  service.SendTo(netEndpoint(), "end");
  ASSERT_TRUE(WaitForLastReply("end"));
  net::Lock::Guard guard(net().netLock);
  const auto replies = net().serviceInbox.TakeAll();
  ASSERT_EQ(replies.size(), ZelkP2PNet::kQueueCapacity);
  EXPECT_EQ(replies.back(), "end");
  // "end" is one more entry, so 45 are pushed out, r1000 to r1044, and r1045 is now the oldest.
  EXPECT_EQ(replies.front(), "r" + std::to_string(1000 + total - static_cast<int>(ZelkP2PNet::kQueueCapacity) + 1));
}

TEST_F(TransportTest, BindFailureShowsThePortAndSendsNothing) {
  LoopbackPeer taken;
  // The saved port is one that a live socket holds, so the bind has to fail.
  savedPort = static_cast<int>(taken.endpoint().port);
  net().OpenSocketAndStartReceiver();
  Step();
  EXPECT_EQ(net().socket, nullptr);
  EXPECT_EQ(net().receiveThread, nullptr);
  ASSERT_EQ(popup->shown.size(), 1u);
  EXPECT_EQ(popup->shown[0].title, "ERROR");
  EXPECT_EQ(popup->shown[0].message,
            "Can't build service.Please try to reset your port: " + std::to_string(taken.endpoint().port));
  net().SendToPeersNow("000", -2, taken.addressText());  // no socket: nothing, no crash
}

// Table of sends: which of three listening peers hear a message.
TEST_F(TransportTest, SendsGoWhereMeshModeAndTheTargetSay) {
  LoopbackPeer service, a, b, c;
  Open(service);
  for (LoopbackPeer* p : {&a, &b, &c}) net().AddPeer(p->addressText());
  net().peers[2].status = P2PPeerStatus::Left;
  net().peers[1].status = P2PPeerStatus::Out;
  net().selfIndex = 0;
  net().hostIndex = 1;
  // Target -1 means everyone, -2 the address given, and zero or more a table index. Without mesh
  // mode any index or broadcast goes to the host at 1, while an explicit address is still
  // honoured. A peer that left is skipped by a broadcast but hears a message aimed at its index.
  struct Case {
    bool mesh;
    int target;
    std::string address;
    std::vector<int> heard;  // indices of a, b, c
  } cases[] = {
      {true, -1, "", {1}},          // skips self (0) and the left one (2), still sends to the out one
      {true, 2, "", {2}},
      {true, 3, "", {}},            // outside the table
      {true, -3, "", {}},
      {false, -1, "", {1}},         // without mesh mode: the host alone
      {false, 2, "", {1}},
      {false, -2, c.addressText(), {2}},
      {true, -2, "127.0.0.1", {}},  // no comma
      {true, -2, "127.0.0.1,0", {}},
  };
  LoopbackPeer* listeners[] = {&a, &b, &c};
  int round = 0;
  for (const Case& k : cases) {
    net().meshMode = k.mesh;
    // Each case has its own text, "1000", "1001" and so on, so a datagram from another case is
    // never counted.
    const std::string message = "100" + std::to_string(round++);
    net().SendToPeersNow(message, k.target, k.address);
    // A marker to every listener closes the case.
    net().meshMode = true;
    // Explicit addresses reach all three listeners whatever their status, so each can stop reading
    // at the marker, even when it should have heard nothing.
    for (int i = 0; i < 3; ++i) net().SendToPeersNow("999", -2, listeners[i]->addressText());
    std::vector<int> heard;
    for (int i = 0; i < 3; ++i) {
      const auto got = listeners[i]->UntilMarker("999");
      for (const auto& g : got)
        if (g.substr(6) == message) heard.push_back(i);
      listeners[i]->Clear();
    }
    // round has already moved on, so round - 1 is the case that was just run.
    EXPECT_EQ(heard, k.heard) << "case " << round - 1;
  }
}

TEST_F(TransportTest, SendsOfOneFrameGoOutInTheNextInCallOrder) {
  LoopbackPeer service, a;
  Open(service);
  net().AddPeer(a.addressText());
  net().meshMode = true;
  // An own index outside the one-entry table keeps the broadcast from skipping entry 0 as the game
  // itself.
  net().selfIndex = 5;
  net().SendToPeers("100" "1", 0);
  net().SendToPeers("100" "2", -1);
  EXPECT_TRUE(a.received().empty());
  Step();
  const auto got = a.WaitFor(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0], Datagram("1001", net().sharedSalt));
  EXPECT_EQ(got[1], Datagram("1002", net().sharedSalt));
}

TEST_F(TransportTest, ASinglePlayerFrameLeavesTheTransportIdle) {
  pc().peerMode = 0;
  // Set to zero so that any clock read in the idle frames would show.
  ZelkP2PNet::nowSeconds = 0;
  QueueReply("002");
  Step(2);
  EXPECT_EQ(ZelkP2PNet::nowSeconds, 0);  // not even the clock is read
  {
    net::Lock::Guard guard(net().netLock);
    EXPECT_EQ(net().serviceInbox.size(), 1u);  // the reply waits for peer mode
  }
  pc().peerMode = 1;
  Step(1);
  EXPECT_GT(ZelkP2PNet::nowSeconds, 0);
  net::Lock::Guard guard(net().netLock);
  EXPECT_TRUE(net().serviceInbox.empty());
}

TEST_F(TransportTest, HandOverMapsSendersToIndicesAndDropsStrangers) {
  net().AddPeer("10.0.0.1,5000");
  net().AddPeer("10.0.0.2,5000");
  {
    net::Lock::Guard guard(net().netLock);
    // The sender at table index 1 goes in first: the session must get messages in order of
    // arrival, not of the table, and the stranger between them leaves no gap.
    net().peerArrivals.Push({{net::Ipv4Address(10, 0, 0, 2), 5000}, "1003"});
    net().peerArrivals.Push({{net::Ipv4Address(10, 0, 0, 9), 5000}, "000"});  // nobody we know
    net().peerArrivals.Push({{net::Ipv4Address(10, 0, 0, 1), 5000}, "1004"});
  }
  // Zeroed so that the check below can tell the frame's clock was stamped on the sender.
  net().peers[1].lastHeard = 0;
  Step();
  ASSERT_EQ(inbox.size(), 2u);
  EXPECT_EQ(inbox[0], (std::pair<std::string, int>{"1003", 1}));
  EXPECT_EQ(inbox[1], (std::pair<std::string, int>{"1004", 0}));
  EXPECT_EQ(net().peers[1].lastHeard, ZelkP2PNet::nowSeconds);
  EXPECT_GT(ZelkP2PNet::nowSeconds, 1'700'000'000);
  EXPECT_EQ(net().peers.size(), 2u);
}

TEST_F(TransportTest, AnOpenRoomTakesANewSenderAsAGuest) {
  // A stranger is let in when the match kind is 1, the game owns the room and the phase is 1; the
  // second half changes the phase alone.
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().roomPhase = 1;
  net().AddPeer("10.0.0.1,5000");
  const net::Endpoint guest{net::Ipv4Address(10, 0, 0, 7), 6000};
  {
    net::Lock::Guard guard(net().netLock);
    net().peerArrivals.Push({guest, "0101,Bea"});
  }
  Step();
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(net().peers[1].address, "10.0.0.7,6000");
  ASSERT_EQ(inbox.size(), 1u);
  // The guest is added before its message is handed on, so the message already carries the new
  // index 1.
  EXPECT_EQ(inbox[0].second, 1);

  // Closed room (start pressed): the same kind of stranger is dropped.
  net().roomPhase = 10;
  {
    net::Lock::Guard guard(net().netLock);
    net().peerArrivals.Push({{net::Ipv4Address(10, 0, 0, 8), 6000}, "0100,Cy"});
  }
  Step();
  EXPECT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(inbox.size(), 1u);
}

}  // namespace
}  // namespace vandrel::test
