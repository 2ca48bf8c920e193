/*
 * Checks the peer table: which address texts parse, how display names are formed, and how entries
 * are added, removed, named and listed. The table tests drive the transport object through
 * NetFixture and compare peers with the parallel peerEndPoints. A name is picked while an entry is
 * being added, from the name field, the cache by address, or "#" for an unknown guest, so match
 * kind, ownership, own index and cache are set up before the adds. One test also sends the list
 * over loopback sockets.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"

namespace vandrel::test {
namespace {

TEST(PeerAddress, ParsesOnlyDottedAddressesWithAUsablePort) {
  // A third part is accepted, which lets a list entry carry its trailing ",1" mark. Ports run from
  // 1 to 65535, and a space, a sign or a trailing letter makes the entry fail.
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"10.0.0.1,5000", true},  {"10.0.0.1,5000,extra", true}, {"10.0.0.1,65535", true},
      {"10.0.0.1,0", false},    {"10.0.0.1,65536", false},     {"10.0.0.1,-5", false},
      {"10.0.0.1, 5", false},   {"10.0.0.1", false},           {"10.0.1,5", false},
      {"256.0.0.1,5", false},   {"host.example,5", false},     {"", false},
      {",", false},             {"10.0.0.1,5x", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelkP2PNet::ParseAddressText(c.text).has_value(), c.ok) << c.text;
}

TEST(PeerDisplayName, GuestsTypedNamesAndAccountNames) {
  // Both "#" and an empty name fall back to the guest number, padded to two digits but never cut:
  // 3 gives "03", 123 stays "123". A typed name gets a "#" in front unless the peer is signed in.
  struct Case {
    int index;
    std::string name;
    int signedIn;
    std::string shown;
  } cases[] = {
      {3, "#", 0, "#Guest 03"}, {12, "", 1, "#Guest 12"},  {123, "#", 0, "#Guest 123"},
      {0, "Runner", 0, "#Runner"}, {0, "Runner", 1, "Runner"},
  };
  for (const Case& c : cases) {
    P2PPeer peer;
    peer.index = c.index;
    peer.name = c.name;
    peer.signedIn = c.signedIn;
    EXPECT_EQ(peer.GetDisplayName(), c.shown);
  }
}

class PeerTableTest : public NetFixture {};

TEST_F(PeerTableTest, AnAddressListAddsOnePeerPerEntry) {
  // "bad" is skipped without using up an index, so the third good address lands at 2. The closing
  // separator adds no entry.
  net().AddPeers("10.0.0.1,5000|10.0.0.2,5001|bad|10.0.0.3,5002|");
  ASSERT_EQ(net().peers.size(), 3u);
  ASSERT_EQ(net().peerEndPoints.size(), 3u);
  EXPECT_EQ(net().peers[2].address, "10.0.0.3,5002");
  EXPECT_EQ(net().peers[2].index, 2);
  EXPECT_EQ(net().peerEndPoints[1], (net::Endpoint{net::Ipv4Address(10, 0, 0, 2), 5001}));
  EXPECT_EQ(net().FindPeerIndex({net::Ipv4Address(10, 0, 0, 3), 5002}), 2);
  // The port is part of the match; the right address with another port is a stranger.
  EXPECT_EQ(net().FindPeerIndex({net::Ipv4Address(10, 0, 0, 3), 5003}), -1);
}

TEST_F(PeerTableTest, TheTableStopsGrowingAtItsBound) {
  for (int i = 0; i < 20; ++i) net().AddPeer("10.0.1." + std::to_string(i + 1) + ",7000");
  // Both vectors must stop at the same size, since one index is used for the two of them.
  EXPECT_EQ(net().peers.size(), ZelkP2PNet::kMaxPeers);
  EXPECT_EQ(net().peerEndPoints.size(), ZelkP2PNet::kMaxPeers);
}

TEST_F(PeerTableTest, ARemovedGuestLeavesTheLaterOnesTheirGuestNumber) {
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().selfIndex = 0;
  // Entry 0 is the owner's own and takes the field's name; the other two become guests 01 and 02.
  net().AddPeers("10.0.0.1,1|10.0.0.2,2|10.0.0.3,3|");
  EXPECT_EQ(net().peers[0].name, "Ann");
  EXPECT_EQ(net().peers[2].GetDisplayName(), "#Guest 02");
  net().RemovePeer(1);
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(net().peerEndPoints[1].port, 3);
  // The entry has moved from position 2 to position 1, yet it still shows 02. The guest number
  // therefore can't be used as a table position.
  EXPECT_EQ(net().peers[1].GetDisplayName(), "#Guest 02");
  EXPECT_EQ(net().peerListChanges, 1);
  // An index outside the table changes nothing.
  net().RemovePeer(7);
  EXPECT_EQ(net().peers.size(), 2u);

  // During a round the table keeps its shape: the peer is only marked left.
  matchPhase = 1.0f;
  net().RemovePeer(1);
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Left);
}

TEST_F(PeerTableTest, NamesComeFromTheCacheAndTheOwnEntryFromTheNameField) {
  games->authenticated = true;
  int applied = -1;
  // Stands in for the session: "1,Runner" is the signed-in flag, a comma and the name, hence
  // info[0] and substr(2).
  onApplyPlayerInfo = [&](const std::string& info, int index) {
    applied = index;
    net().peers[static_cast<std::size_t>(index)].name = info.substr(2);
    net().peers[static_cast<std::size_t>(index)].signedIn = info[0] - '0';
  };
  net().SetCachedPeerInfo("10.0.0.2,2", "1,Runner");
  // Without a flag and comma this text is taken as a plain name and does not go through the
  // handler.
  net().SetCachedPeerInfo("10.0.0.3,3", "Odd");
  net().selfIndex = 0;
  net().AddPeers("10.0.0.1,1|10.0.0.2,2|10.0.0.3,3|10.0.0.4,4|");
  EXPECT_EQ(net().peers[0].name, "Ann");
  EXPECT_EQ(net().peers[0].signedIn, 1);
  // Entries are added in order, so a last call for 1 also shows that entries 2 and 3 never reached
  // the handler, which would have turned "Odd" into "d".
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(net().peers[1].GetDisplayName(), "Runner");
  EXPECT_EQ(net().peers[2].GetDisplayName(), "#Odd");
  EXPECT_EQ(net().peers[3].GetDisplayName(), "#Guest 03");
  // An unknown address gives "#", the same text an unnamed guest has, rather than an empty string.
  EXPECT_EQ(net().GetCachedPeerInfo("10.9.9.9,9"), "#");
  net().CachePeerInfoAt(3, "0,Dee");
  EXPECT_EQ(net().GetCachedPeerInfo("10.0.0.4,4"), "0,Dee");
  // Emptying the table keeps the cache.
  net().ClearPeers();
  EXPECT_TRUE(net().peers.empty());
  EXPECT_EQ(net().GetCachedPeerInfo("10.0.0.4,4"), "0,Dee");
}

TEST_F(PeerTableTest, ARoomGuestsEntryZeroIsTheOwnersEvenAtOwnIndexZero) {
  net().SetCachedPeerInfo("10.0.0.1,1", "Olga");
  net().matchKind = 1;
  net().isRoomOwner = false;
  // In a room the guest's own index says nothing yet about entry 0, which belongs to the owner;
  // taking the name field here would show "Ann" instead of "Olga".
  net().selfIndex = 0;
  net().AddPeers("10.0.0.1,1|10.0.0.2,2|");
  EXPECT_EQ(net().peers[0].name, "Olga");
  EXPECT_EQ(net().peers[1].name, "#");
}

TEST_F(PeerTableTest, ThePeerListMarksTheReceiversEntry) {
  net().AddPeers("10.0.0.1,1|10.0.0.2,2|10.0.0.3,3|");
  EXPECT_EQ(net().BuildPeerListText(-1), "10.0.0.1,1|10.0.0.2,2|10.0.0.3,3|");
  // The extra ",1" tells the receiver which entry is itself. With -1 no entry is marked.
  EXPECT_EQ(net().BuildPeerListText(2), "10.0.0.1,1|10.0.0.2,2|10.0.0.3,3,1|");
  net().ClearPeers();
  net().AddPeers("10.0.0.1,1|10.0.0.2,2|");
  // The list follows the three-character code directly, so "01110.0.0.1" reads as 011 and then
  // 10.0.0.1.
  EXPECT_EQ("011" + net().BuildPeerListText(1), "01110.0.0.1,1|10.0.0.2,2,1|");
}

TEST_F(PeerTableTest, TheOwnerSendsTheListWhileTheRoomIsOpenElseAHello) {
  LoopbackPeer service, guest;
  Open(service);
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().meshMode = true;
  net().roomPhase = 1;
  net().AddPeer("127.0.0.1,9");
  net().AddPeer(guest.addressText());
  net().SendPeerList(1);
  // Sending the list counts as a change, while the hello sent below does not.
  EXPECT_EQ(net().peerListChanges, 1);
  net().roomPhase = 10;  // start pressed
  net().SendPeerList(1);
  EXPECT_EQ(net().peerListChanges, 1);
  Step();
  const auto got = guest.WaitFor(2);
  ASSERT_EQ(got.size(), 2u);
  // The first six characters are the check, so substr(6) is the message. The guest at index 1
  // finds its own entry marked.
  EXPECT_EQ(got[0].substr(6), "011127.0.0.1,9|" + guest.addressText() + ",1|");
  EXPECT_EQ(got[1].substr(6), "000");
}

TEST_F(PeerTableTest, TheRoomScreenListsEveryNameAndTheCount) {
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().AddPeers("10.0.0.1,1|10.0.0.2,2|10.0.0.3,3|");
  net().peers[1].name = "Bea";
  net().peers[2].status = P2PPeerStatus::Left;
  // A count above zero makes the next frame rebuild both texts and then sets it back to zero. The
  // peer that left is still listed and counted.
  net().peerListChanges = 2;
  Step();
  EXPECT_EQ(roomPeerListText, "#Ann\n#Bea\n#Guest 02\n");
  EXPECT_EQ(roomPeerCountText, "3");
  EXPECT_EQ(net().peerListChanges, 0);
}

}  // namespace
}  // namespace vandrel::test
