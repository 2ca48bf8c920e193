/*
 * Feeds peer messages to the session and checks what they change in the peer table, the match
 * phase, the avatars and the replies. MakeTable(count, self) sets up the records first; the sender
 * of a message is then given as an index into net().peers. Messages go in through Deliver, through
 * EnqueuePeerMessage with a later Step, or through HandleNow where the test needs the effect at
 * once. A message is a three-character code followed directly by its payload, and replies are read
 * back from the loopback sockets behind peer(i).
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SessionFixture.h"
#include "multiplayer/PeerMessage.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace vandrel {
namespace {

using test::SessionFixture;

class PeerMessages : public SessionFixture {};

TEST_F(PeerMessages, ShortMessagesAndUnknownSendersAreSkipped) {
  MakeTable(3, 0);
  Deliver("00", 1);
  Deliver("0031,Ann", 3);   // three records: index 3 is nobody
  Deliver("0031,Ann", -1);
  // The name is still the placeholder, so neither the index past the end nor -1 reached a record.
  // The same text from index 1 then works: code 003, signed-in flag 1, a comma, the name.
  EXPECT_EQ(net().peers[1].name, "#");
  Deliver("0031,Ann", 1);
  EXPECT_EQ(net().peers[1].name, "Ann");
  EXPECT_EQ(net().peers[1].signedIn, 1);
}

TEST_F(PeerMessages, HandledAgainstTheSendersCurrentPlace) {
  // The owner's lobby: a leave removes a record, so the one behind it moves up.
  MakeTable(3, 0);
  net().matchKind = 1;
  net().isRoomOwner = true;
  // Queued while the sender is record 2, handled in Step after record 1 is gone. The name must
  // land on index 1, where the sender's record now stands, so the queue can't simply keep the old
  // index.
  session().EnqueuePeerMessage("0030,Bea", 2);
  net().RemovePeer(1);
  Step(2);
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(net().peers[1].name, "Bea");
  // A sender that is gone by the time its message is handled: dropped.
  session().EnqueuePeerMessage("0030,Cid", 1);
  net().RemovePeer(1);
  Step(2);
  EXPECT_EQ(net().peers.size(), 1u);
  EXPECT_NE(net().peers[0].name, "Cid");
}

TEST_F(PeerMessages, PlayerInfoNamesTheRecord) {
  MakeTable(2, 0);
  // Eighteen letters: the record shows the first fifteen and two dots, while the cached info keeps
  // the flag and the whole name.
  Deliver("0031,ABCDEFGHIJKLMNOPQR", 1);
  EXPECT_EQ(net().peers[1].signedIn, 1);
  EXPECT_EQ(net().peers[1].name, "ABCDEFGHIJKLMNO..");
  EXPECT_EQ(net().GetCachedPeerInfo(net().peers[1].address), "1,ABCDEFGHIJKLMNOPQR");
  Deliver("0030,", 1);
  EXPECT_EQ(net().peers[1].name, "");
  Deliver("003nocomma", 1);
  Deliver("0039,Zed", 1);
  // The escape character is dropped and each angle bracket becomes a space, so the name can't open
  // a tag in a text with markup, such as the player list.
  Deliver("0030,\x1b[2J<b>", 1);
  EXPECT_EQ(net().peers[1].name, "[2J b ");
  EXPECT_EQ(net().peers[1].signedIn, 0);
}

TEST_F(PeerMessages, TypedNameIsSentWithSpacesForSeparators) {
  MakeTable(2, 0);
  // Commas separate fields and bars end the entries of a peer list, so a typed name must not carry
  // either. Message 004 asks for the name and 003 brings it.
  session().nameField->SetText("Al,Bo|Cy");
  Deliver("004", 1);
  ASSERT_TRUE(Flush(*peer(1), 1));
  EXPECT_EQ(peer(1)->WithCode("003").front(), "0030,Al Bo Cy");
}

TEST_F(PeerMessages, TimeSyncIsAnsweredOnlyByRecordZero) {
  MakeTable(2, 0);
  session().roundStartTime = Time::time() + 2.0f;
  PlayerP2PNet::matchPhase = 4.0f;
  Deliver("00110.00000", 1);
  ASSERT_TRUE(Flush(*peer(1), 1));
  const std::string reply = peer(1)->WithCode("002").front();
  ASSERT_EQ(reply.rfind("00210.00000,", 0), 0u) << reply;
  // The first 12 characters are the code (3), the asker's clock sent back unchanged (8) and the
  // comma. What follows is the time left until the start: 2 s less two frames of 1/60 s, give or
  // take about one frame.
  EXPECT_NEAR(*PeerMessage::ParseFinite(reply.substr(12)), 2.0 - 2.0 / 60, 0.02);

  MakeTable(2, 1);
  Deliver("00110.00000", 0);
  Step(2);
  // Now this device is record 1, so the same question stays unanswered. WaitFor uses up its full
  // second before it returns false.
  EXPECT_FALSE(peer(0)->WaitFor(1));
}

TEST_F(PeerMessages, TimeSyncIsNotAnsweredBeforeTheOwnStart) {
  // The answering device's own match answer was lost: it has no start moment yet to tell.
  MakeTable(2, 0);
  PlayerP2PNet::matchPhase = 0;
  session().roundStartTime = 0;
  Deliver("00110.00000", 1);
  Step(2);
  EXPECT_FALSE(peer(1)->WaitFor(1));
}

struct SyncCase {
  const char* name;
  float phase;
  double asked;      // seconds before now
  double left;       // seconds left on the answering device
  int sender;
  int self;
  float wantPhase;   // -1: unchanged
  double wantStart;  // seconds after now; ignored when the phase stays
  float wantSynced;
};

class TimeSync : public SessionFixture, public ::testing::WithParamInterface<SyncCase> {};

TEST_P(TimeSync, ReplySetsThePhase) {
  const SyncCase& c = GetParam();
  MakeTable(2, c.self);
  net().matchKind = 1;
  PlayerP2PNet::matchPhase = c.phase;
  session().roundStartTime = 99;
  const double now = Time::time();
  // The clock sent back lies c.asked seconds before the current time, so that is exactly the round
  // trip the session measures.
  session().HandleNow("002" + PeerMessage::FormatClock(now - c.asked) + "," + PeerMessage::FormatClock(c.left), c.sender);
  if (c.wantPhase < 0) {
    EXPECT_FLOAT_EQ(PlayerP2PNet::matchPhase, c.phase);
    EXPECT_FLOAT_EQ(session().roundStartTime, 99);
  } else {
    EXPECT_NEAR(PlayerP2PNet::matchPhase, c.wantPhase, 1e-4);
    EXPECT_NEAR(session().roundStartTime, now + c.wantStart, 1e-3);
  }
  EXPECT_EQ(session().clockSynced, c.wantSynced);
}

// At phase 1 the round already runs, so a reply only sets clockSynced. The last two cases, a reply
// from an index other than 0 and one that reaches record 0 itself, don't even do that.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeSync,
    ::testing::Values(SyncCase{"RoundTripHalved", 4.9f, 0.2, 2.5, 0, 1, 4.4f, 2.4, 1},
                      SyncCase{"StartPassed", 4.9f, 0.2, 0.05, 0, 1, 2.0f, -0.05, 1},
                      SyncCase{"HalfSecondLeft", 4.9f, 0.0, 0.5, 0, 1, 2.5f, 0.5, 1},
                      SyncCase{"LeftClampedToThree", 4.9f, 0.0, 9.0, 0, 1, 5.0f, 3.0, 1},
                      // The bound is on the received seconds left; the round trip still comes off.
                      SyncCase{"ClampedThenRoundTripOff", 4.9f, 0.2, 9.0, 0, 1, 4.9f, 2.9, 1},
                      SyncCase{"AfterTheCountdownOnlyMarked", 1.0f, 0.2, 2.5, 0, 1, -1, 0, 1},
                      SyncCase{"NotFromTheAskedIndex", 4.9f, 0.2, 2.5, 2, 1, -1, 0, 0},
                      SyncCase{"OnTheTimeAuthority", 4.9f, 0.2, 2.5, 1, 0, -1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PeerMessages, TimeSyncAppliesOncePerStartAndDropsBadValues) {
  MakeTable(2, 1);
  net().matchKind = 1;
  PlayerP2PNet::matchPhase = 4.9f;
  // A value that isn't finite must leave clockSynced at 0; once it is set, the good reply below
  // would be ignored.
  session().HandleNow("002nan,2.0", 0);
  session().HandleNow("0021.0,inf", 0);
  EXPECT_EQ(session().clockSynced, 0);
  const std::string now = PeerMessage::FormatClock(Time::time());
  session().HandleNow("002" + now + ",2.00000", 0);
  EXPECT_NEAR(PlayerP2PNet::matchPhase, 4.0f, 1e-4);
  // Applied, this second reply would pull the phase from 4 down to 2.5.
  session().HandleNow("002" + now + ",0.50000", 0);
  EXPECT_NEAR(PlayerP2PNet::matchPhase, 4.0f, 1e-4);
}

class Avatars : public SessionFixture {
 protected:
  Object* Avatar(int index) { return net().peers[static_cast<std::size_t>(index)].avatar.get(); }
  // The model is the last child of the avatar's first child. An empty string is returned when the
  // avatar, that child or the model is absent.
  std::string ModelName(int index) {
    Object* a = Avatar(index);
    Object* slot = a ? a->GetChild(0) : nullptr;
    Object* model = slot && slot->childCount() > 0 ? slot->GetChild(slot->childCount() - 1) : nullptr;
    return model ? model->name() : "";
  }
};

TEST_F(Avatars, SkinIdBuildsOnceWithModelFallback) {
  // 57, 200 and -1 fall back to model 0, while 56 is kept as sent.
  struct Case {
    const char* payload;
    int model;
  } cases[] = {{"57", 0}, {"200", 0}, {"-1", 0}, {"56", 56}};
  for (const Case& c : cases) {
    MakeTable(2, 0);
    Deliver(std::string("100") + c.payload, 1);
    ASSERT_NE(Avatar(1), nullptr) << c.payload;
    EXPECT_EQ(ModelName(1), Resources::Load("3rd/Stick/Stick_" + std::to_string(c.model))->name() + " (Clone)")
        << c.payload;
    EXPECT_EQ(Avatar(1)->transform()->parent(), pc().playField->transform());
    Object::DestroyNow(Avatar(1));
  }
  MakeTable(2, 0);
  // An empty skin number builds nothing. After 5 has built the avatar, a message with another
  // number leaves the same object in place.
  Deliver("100", 1);
  EXPECT_EQ(Avatar(1), nullptr);
  Deliver("1005", 1);
  Object* first = Avatar(1);
  Deliver("1006", 1);
  EXPECT_EQ(Avatar(1), first);
}

TEST_F(Avatars, PoseWithoutAvatarAsksForTheSkin) {
  MakeTable(2, 0);
  Deliver("1201_0_1_1_1_", 1);
  ASSERT_TRUE(Flush(*peer(1), 1));
  EXPECT_EQ(peer(1)->WithCode("101"), std::vector<std::string>{"101?"});
}

TEST_F(Avatars, PosesPlaceThenFollowInOrder) {
  MakeTable(2, 0);
  Deliver("1003", 1);
  P2PPeer& rec = net().peers[1];
  rec.status = P2PPeerStatus::Playing;
  // The values a round begin sets: sequence 0, and time -1 for no pose so far.
  rec.lastPoseSeq = 0;
  rec.lastPoseTime = -1;
  Transform* t = Avatar(1)->transform();

  // The payload holds x, a second value, z, the sequence number and the sender's time, each closed
  // by an underscore: here x 1, z 2, sequence 1, time 10.
  session().HandleNow("1201_90_2_1_10_", 1);  // first after a reset: placed at once
  EXPECT_FLOAT_EQ(t->localPosition().x, 1);
  EXPECT_FLOAT_EQ(t->localPosition().z, 2);
  EXPECT_EQ(CountTweensOf(t), 0);

  session().HandleNow("1203_90_2_9_10.05_", 1);  // tweened over the sender's 0.05 s
  EXPECT_EQ(CountTweensOf(t), 2);
  EXPECT_EQ(rec.lastPoseSeq, 9);
  // Sequence 7 is behind the accepted 9. The other three carry 10, which is new enough, so what
  // refuses them is the absent time, the nan time or the infinite x.
  for (const char* stale : {"1205_0_0_7_10.1_", "1205_0_0_10_", "1205_0_0_10_nan_", "120inf_0_0_10_10.1_"}) {
    session().HandleNow(stale, 1);
    EXPECT_EQ(rec.lastPoseSeq, 9) << stale;
  }
  StepSeconds(0.1);
  EXPECT_NEAR(t->localPosition().x, 3, 1e-4);

  // A sender's clock that jumps: the move still takes at most half a second.
  session().HandleNow("1209_0_2_10_30_", 1);
  StepSeconds(0.55);
  EXPECT_NEAR(t->localPosition().x, 9, 1e-4);

  // Out of the round (or a one-against-one opponent, never set playing): placed at once.
  rec.status = P2PPeerStatus::Joined;
  session().HandleNow("1204_0_4_11_30.05_", 1);
  EXPECT_FLOAT_EQ(t->localPosition().x, 4);
  EXPECT_EQ(CountTweensOf(t), 0);
}

class Rooms : public SessionFixture {
 protected:
  // A guest at index `self` of a room whose owner is record 0.
  void Guest(int count, int self) {
    MakeTable(count, self);
    net().matchKind = 1;
    net().isRoomOwner = false;
  }
};

TEST_F(Rooms, PeerListRebuildsTheGuestsTable) {
  Guest(3, 2);
  const std::string owner = net().peers[0].address;
  const std::string me = "127.0.0.1," + std::to_string(gamePort);
  // The owner comes first, and the ",1" marks the entry that is the receiver. Here that is the
  // second one, so selfIndex moves from 2 to 1, and old record 2, which the list no longer names,
  // is marked Left.
  Deliver("011" + owner + "|" + me + ",1|", 0);
  EXPECT_EQ(net().selfIndex, 1);
  EXPECT_EQ(net().peers[0].address, owner);
  EXPECT_EQ(net().peers[1].address, me);
  EXPECT_EQ(net().peers[0].status, P2PPeerStatus::Joined);
  EXPECT_EQ(net().peers[2].status, P2PPeerStatus::Left);
  EXPECT_EQ(net().FindPeerIndex(net::Endpoint{net::Ipv4Address::Loopback(), gamePort}), 1);
}

TEST_F(Rooms, OnlyTheOwnerMayRewriteTheTableOrStartTheRound) {
  Guest(3, 1);
  const std::vector<std::string> before{net().peers[0].address, net().peers[1].address, net().peers[2].address};
  const std::string forged = "0111.2.3.4,5|" + net().peers[2].address + ",1|";
  Deliver(forged, 2);                                          // another guest
  Deliver("0111.2.3.4,5|1.2.3.5,6,1|1.2.3.6,0|", 0);           // the owner, but not valid whole
  Deliver("0111.2.3.4,5,1|1.2.3.5,6|", 0);                     // makes this guest record 0
  // Unchanged addresses show that a list is taken whole or not at all: the good entries ahead of a
  // bad one aren't applied either.
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(net().peers[i].address, before[i]);
  EXPECT_EQ(net().selfIndex, 1);

  // The same seed message does nothing when it comes from a guest. From record 0 it sets the phase
  // near 5 and puts the seed into roundInfo.
  Deliver("200777", 2);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0);
  Deliver("200777", 0);
  EXPECT_GT(PlayerP2PNet::matchPhase, 4.9f);
  EXPECT_EQ(pc().roundInfo, "777");
  Deliver("200888", 0);  // the second seed of the same start
  EXPECT_EQ(pc().roundInfo, "777");
}

TEST_F(Rooms, OwnerIgnoresListsAndSeeds) {
  MakeTable(2, 0);
  net().matchKind = 1;
  net().isRoomOwner = true;
  const std::string before = net().peers[1].address;
  // The owner is the one that sends lists and seeds, so neither may change its table or start its
  // countdown.
  Deliver("0111.2.3.4,5|1.2.3.5,6,1|", 1);
  Deliver("200777", 1);
  EXPECT_EQ(net().peers[1].address, before);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0);
}

}  // namespace
}  // namespace vandrel
