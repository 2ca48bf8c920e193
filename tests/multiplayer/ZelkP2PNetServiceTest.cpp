/*
 * Plays the matchmaking service against the game: requests are read from a loopback socket,
 * replies are put in the game's inbox with QueueReply, and stepped frames let the game handle
 * them. The tests follow quick matches and rooms through answers, refusals, malformed replies and
 * silence. Replies start with a three-character code, with any data directly behind it. Requests()
 * reads up to a marker, which lets a test show that nothing was sent without waiting for a
 * timeout. Timeouts are reached by stepping frames with StepSeconds.
 */
#include <gtest/gtest.h>

#include <string>

#include "NetFixture.h"
#include "platform/core/Time.h"
#include "platform/net/UdpSocket.h"

namespace vandrel::test {
namespace {

TEST(ServiceRequest, SignatureIsTheDoubleDigestOfSecretNonceAndPayload) {
  // Digests worked out apart from the game, from the secret, nonce and payload as texts.
  EXPECT_EQ(ZelkP2PNet::SignServiceRequest("m3q8z1v7k4t", 123, "0&10.0.0.2&12128&000"),
            "85e6fdd6c8d12200bc89393f71524" "123" "0&10.0.0.2&12128&000");
  EXPECT_EQ(ZelkP2PNet::SignServiceRequest("abcdefghijk", 998, "1&192.168.1.5&40001&11012.5"),
            "6ffb1a841bcd154e540d6cf34af66" "998" "1&192.168.1.5&40001&11012.5");
}

TEST(RoomId, NeedsADotAfterItsFirstCharacterAndNoSeparators) {
  // ".5" fails because the dot may not come first, and "125" because there is none. The characters
  // &, | and the comma separate fields in messages, so an id can't hold them. The last two cases
  // fix the longest id at 32 characters.
  struct Case {
    std::string id;
    bool ok;
  } cases[] = {
      {"12.5", true},   {"12.123456", true}, {"a.b.c", true},     {".5", false},
      {"125", false},   {"", false},         {"12.5&x", false},   {"12.5|", false},
      {"1,2.5", false}, {"12.\n5", false},   {std::string(32, '1').replace(1, 1, "."), true},
      {std::string(33, '1').replace(1, 1, "."), false},
  };
  for (const Case& c : cases) EXPECT_EQ(ZelkP2PNet::IsValidRoomId(c.id), c.ok) << c.id;
}

class ServiceTest : public NetFixture {
 protected:
  // Requests of the service so far, up to a marker request the test sends itself.
  std::vector<std::string> Requests() {
    // The marker is sent after everything the game has sent so far, so once it arrives the earlier
    // requests are complete.
    net().SendToService("MARK");
    std::vector<std::string> bodies;
    for (const auto& r : service.UntilMarker("MARK")) bodies.push_back(Body(r));
    // Clearing makes the next call return newer requests alone. Tests also call this just to throw
    // away what came before.
    service.Clear();
    return bodies;
  }
  void StartSearch() {
    // The flag is set before the request, because a match found while it is off is ignored.
    net().matchmakingActive = true;
    net().RequestQuickMatch();
  }
  LoopbackPeer service;
};

TEST_F(ServiceTest, RequestsCarryKindAddressPortAndASignatureTheServiceCanCheck) {
  Open(service);
  net().localPort = 12128;
  net().matchKind = 1;
  // The leading 1 of the payload is the match kind; code 110 and id 12.5 run together as
  // "11012.5".
  net().SendToService("110" "12.5");
  const auto got = service.WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  const std::string& request = got[0];
  ASSERT_GT(request.size(), 32u);
  const std::string payload = request.substr(32);
  EXPECT_EQ(payload, "1&127.0.0.1&12128&11012.5");
  // The nonce fills characters 29 to 31. Its range keeps it at three digits, so the payload starts
  // at 32 in every request.
  const int nonce = std::stoi(request.substr(29, 3));
  EXPECT_GE(nonce, 100);
  EXPECT_LE(nonce, 998);
  // Signing the payload again with the nonce read from the request must give the same bytes, which
  // is how a service holding the secret can check it.
  EXPECT_EQ(request, ZelkP2PNet::SignServiceRequest(net().sharedSalt, nonce, payload));
}

TEST_F(ServiceTest, AnUnansweredRegistrationIsResentFourTimesThenGivesUp) {
  Open(service);
  StartSearch();
  EXPECT_EQ(net().quickMatchState, 1.0f);
  StepSeconds(8.1);  // resends at 2, 4, 6 and 8 seconds
  // Five in all: the first registration and its four resends.
  EXPECT_EQ(Requests(), (std::vector<std::string>{"000", "000", "000", "000", "000"}));
  EXPECT_TRUE(popup->shown.empty());
  // The time is now 10.1 s. The wait after the fourth resend ended at 10 s, and the search gives
  // up instead of sending a sixth time.
  StepSeconds(2.0);
  EXPECT_EQ(net().quickMatchState, 0.0f);
  EXPECT_FALSE(net().matchmakingActive);
  EXPECT_FALSE(net().serviceConnected);
  EXPECT_EQ(net().serviceStatus, 0);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Error"});
  EXPECT_EQ(popup->shown[0].message, "Service is 404!");
  // Long enough for two more resends, had the timer survived the failure.
  StepSeconds(4.0);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ServiceTest, QueuedIsAcknowledgedOnceAndWaitingRepeatsTheRegistrationWithoutEnd) {
  Open(service);
  StartSearch();
  (void)Requests();
  // Two equal replies in one frame: the first moves the state to 2, and the second must not cause
  // another "001A".
  QueueReply("001");
  QueueReply("001");
  Step();
  EXPECT_EQ(net().quickMatchState, 2.0f);
  EXPECT_EQ(Requests(), std::vector<std::string>{"001A"});
  QueueReply("002");
  Step();
  EXPECT_EQ(net().quickMatchState, 3.0f);
  // The service answers every registration with Waiting, so the search lives on.
  for (int i = 0; i < 6; ++i) {
    // Each round lets one 2 s wait run out and then answers. Six registrations go by this way,
    // more than the four resends an unanswered search gets.
    StepSeconds(2.0);
    QueueReply("002");
  }
  StepSeconds(0.1);
  EXPECT_EQ(Requests(), std::vector<std::string>(6, "000"));
  EXPECT_TRUE(popup->shown.empty());
  // Clearing the flag alone must end the repeats; 4.1 s would hold two of them.
  net().matchmakingActive = false;  // the player left the lobby
  StepSeconds(4.1);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ServiceTest, RepliesWaitWhileThePlaySceneIsNotInPeerModeOne) {
  Open(service);
  StartSearch();
  pc().peerMode = 0;
  // The reply stays in the inbox for three frames and is handled in the first frame after peer
  // mode is back at 1.
  QueueReply("002");
  Step(3);
  EXPECT_EQ(net().quickMatchState, 1.0f);
  pc().peerMode = 1;
  Step();
  EXPECT_EQ(net().quickMatchState, 3.0f);
}

TEST_F(ServiceTest, ARefusalDropsTheRepliesBehindIt) {
  Open(service);
  StartSearch();
  QueueReply("002");
  QueueReply("-99");
  QueueReply("001");
  Step();
  EXPECT_EQ(net().serviceStatus, -1);
  // A refusal still proves that the service is there, so the connection flag stays on; "-98" below
  // turns it off.
  EXPECT_TRUE(net().serviceConnected);
  EXPECT_EQ(net().quickMatchState, 0.0f);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Error"});
  // Nothing was acknowledged: the "001" behind the refusal was never handled.
  EXPECT_EQ(Requests(), std::vector<std::string>{"000"});

  QueueReply("-98");
  // This reply sits behind "-98" in the same frame and is dropped like the one behind "-99", so no
  // room id appears.
  QueueReply("102" "12.5,127.0.0.1,5");
  Step();
  EXPECT_EQ(net().serviceStatus, 0);
  EXPECT_FALSE(net().serviceConnected);
  EXPECT_TRUE(roomIdText.empty());
}

TEST_F(ServiceTest, AMatchFoundSetsTheTableAndStartsTheRound) {
  Open(service);
  LoopbackPeer host;
  StartSearch();
  // The fields are host index 0, own index 1, the seed and the address list, in which the game is
  // the second entry.
  QueueReply("003" "0&1&seed-77&" + host.addressText() + "|127.0.0.1,9|");
  Step();
  EXPECT_EQ(net().quickMatchState, 0.0f);
  EXPECT_EQ(net().hostIndex, 0);
  EXPECT_EQ(net().selfIndex, 1);
  EXPECT_EQ(net().matchSeed, "seed-77");
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_TRUE(net().meshMode);
  EXPECT_FALSE(net().matchmakingActive);
  EXPECT_EQ(matchPhase, 5.0f);
  EXPECT_EQ(pc().roundInfo, "seed-77");
  EXPECT_EQ(mc().gameState, GameState::Running);  // the round was started
  // The hello to all goes out, then a clock request to the host at 0.6 s.
  StepSeconds(0.7);
  const auto got = host.WaitFor(2);
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0].substr(6), "000");
  EXPECT_EQ(got[1].substr(6, 3), "001");
  EXPECT_NE(got[1].find('.'), std::string::npos);
  // The clock value carries five decimals. The check in front is digits alone, so the first dot
  // found in the datagram is the one in the value.
  EXPECT_EQ(got[1].size() - got[1].find('.') - 1, 5u);
}

TEST_F(ServiceTest, AMatchFoundWhileNotSearchingIsIgnoredAndItsPeersAreTold) {
  Open(service);
  LoopbackPeer other;
  // The same answer serves both halves: first for a search that was left, then twice for one that
  // is running.
  const std::string found = "0030&1&seed-9&" + other.addressText() + "|127.0.0.1,9|";
  // Searched, then left: the answer that was under way pulls nobody in.
  StartSearch();
  net().matchmakingActive = false;
  QueueReply(found);
  Step();
  EXPECT_TRUE(net().peers.empty());
  EXPECT_EQ(matchPhase, 0.0f);
  EXPECT_EQ(pc().roundInfo, "");
  const auto told = other.WaitFor(1);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].substr(6), "-10");
  // The notice carries a valid check, without which a real peer would discard it.
  EXPECT_EQ(told[0].substr(0, 6), ZelkP2PNet::ComputePeerChecksum("-10", net().sharedSalt));

  // In the match already: a repeated answer changes nothing and tells nobody.
  other.Clear();
  StartSearch();
  QueueReply(found);
  Step();
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(matchPhase, 5.0f);
  QueueReply(found);
  Step();
  EXPECT_EQ(net().peers.size(), 2u);
  // Sends leave a frame after they are queued, so time is stepped before looking for a "-10" that
  // must not be there.
  StepSeconds(0.1);
  for (const std::string& d : other.received()) EXPECT_NE(d.substr(6), "-10");
}

TEST_F(ServiceTest, ASearchTheServiceStopsAnsweringGivesUpWithTheServiceError) {
  Open(service);
  StartSearch();
  QueueReply("001");
  Step();
  QueueReply("002");
  Step();
  ASSERT_EQ(net().quickMatchState, 3.0f);
  // One second short of the limit the search still runs; the 1.2 s below take it 0.2 s past.
  StepSeconds(ZelkP2PNet::kServiceGiveUpSeconds - 1.0);
  EXPECT_TRUE(popup->shown.empty());
  EXPECT_TRUE(net().matchmakingActive);
  StepSeconds(1.2);
  EXPECT_EQ(Titles(), std::vector<std::string>{"Error"});
  EXPECT_EQ(popup->shown[0].message, "Service is 404!");
  EXPECT_FALSE(net().matchmakingActive);
  EXPECT_EQ(net().quickMatchState, 0.0f);
}

TEST_F(ServiceTest, RoomRequestsAfterAFailedBindNameThePort) {
  net::UdpSocket taken;
  // Port 0 lets the system choose a free port. Holding it in this socket is what makes the game's
  // own bind fail.
  ASSERT_TRUE(taken.Bind(0).Ok());
  const int port = taken.LocalPort();
  net().localPort = port;
  savedPort = port;
  net().OpenSocketAndStartReceiver();
  ASSERT_FALSE(net().socket);
  // The failed open has shown its own popup already. Clearing it leaves exactly the two from
  // creating and joining.
  popup->shown.clear();
  net().serviceStatus = 0;
  net().CreateRoom();
  joinRoomIdText = "12.5";
  net().JoinRoom();
  ASSERT_EQ(popup->shown.size(), 2u);
  for (const auto& shown : popup->shown)
    EXPECT_EQ(shown.message, "Can't build service.Please try to reset your port: " + std::to_string(taken.LocalPort()));
}

TEST_F(ServiceTest, BadMatchRepliesTakeTheBadMessagePath) {
  Open(service);
  // In turn: no address list, a host index that is no number, own index 2 in a table of two, a
  // negative host index, and an address that doesn't parse.
  for (const std::string payload : {"0&1&seed", "x&1&seed&10.0.0.1,1|10.0.0.2,2|", "0&2&seed&10.0.0.1,1|10.0.0.2,2|",
                                    "-1&0&seed&10.0.0.1,1|", "0&0&seed&10.0.0.1,1|nonsense|"}) {
    for (const char* code : {"003", "004"}) {
      // A new capture for each case, so a line logged by an earlier one can't satisfy the check
      // below.
      LogCapture log;
      popup->shown.clear();
      StartSearch();
      QueueReply(code + payload);
      Step();
      EXPECT_TRUE(log.Contains("msg from service 004 is bad")) << code << payload;
      EXPECT_EQ(Titles(), std::vector<std::string>{"Error"}) << code << payload;
      EXPECT_TRUE(net().peers.empty());
      EXPECT_EQ(matchPhase, 0.0f);
    }
  }
}

TEST_F(ServiceTest, RoomsAreCreatedFailedAndReopened) {
  Open(service);
  // A leftover id shows that creating a room clears the old text before the service answers.
  roomIdText = "old";
  net().CreateRoom();
  EXPECT_EQ(net().matchKind, 1);
  EXPECT_TRUE(net().isRoomOwner);
  EXPECT_EQ(net().roomPhase, 0);
  EXPECT_TRUE(roomIdText.empty());
  // The codes of the two directions are separate: "100" is the game's request and also the
  // service's first reply, which is acknowledged with "101A". Reply "102" then brings the id, the
  // owner's address and its port.
  QueueReply("100");
  QueueReply("102" "12.345678,127.0.0.1,40123");
  Step();
  EXPECT_EQ(Requests(), (std::vector<std::string>{"100", "101A"}));
  EXPECT_EQ(roomIdText, "12.345678");
  EXPECT_EQ(net().roomPhase, 1);
  ASSERT_EQ(net().peers.size(), 1u);
  EXPECT_EQ(net().peers[0].address, "127.0.0.1,40123");
  EXPECT_EQ(net().peers[0].name, "Ann");
  EXPECT_TRUE(roomPeerListText.empty());
  Step();  // refreshed in the next frame
  EXPECT_EQ(roomPeerListText, "#Ann\n");

  QueueReply("102" "12.9,127.0.0.1");  // too few parts: ignored
  // A late failure reply shows the error but leaves the open room's id alone.
  QueueReply("103");
  Step();
  EXPECT_EQ(roomIdText, "12.345678");
  EXPECT_EQ(Titles(), std::vector<std::string>{"Error"});
  EXPECT_EQ(popup->shown[0].message, "Can't Create Room!");

  net().AddPeer("127.0.0.1,5");
  net().roomPhase = 0;
  // Reopening drops the guest at port 5, keeps the owner's own entry and takes the phase from 0
  // back to 1.
  net().ReopenHostedRoom();
  ASSERT_EQ(net().peers.size(), 1u);
  EXPECT_EQ(net().peers[0].address, "127.0.0.1,40123");
  EXPECT_EQ(net().roomPhase, 1);
  EXPECT_EQ(mc().currentUiState, UiState::RoomHost);
}

TEST_F(ServiceTest, RoomRequestsWithoutAServiceShowTheServiceError) {
  net().serviceStatus = 0;
  net().CreateRoom();
  joinRoomIdText = "12.5";
  net().JoinRoom();
  Step();
  EXPECT_EQ(Titles(), (std::vector<std::string>{"Error", "Error"}));
  // Without a service the request ends before the owner role is taken.
  EXPECT_FALSE(net().isRoomOwner);
}

TEST_F(ServiceTest, AGuestJoinsByIdAndAnnouncesItselfEverySecond) {
  Open(service);
  LoopbackPeer owner;
  for (const char* bad : {".5", "125", "12.5|x"}) {
    joinRoomIdText = bad;
    net().JoinRoom();
  }
  Step();
  // One popup for each malformed id, and none of them causes a request.
  EXPECT_EQ(popup->shown.size(), 3u);
  EXPECT_TRUE(Requests().empty());

  joinRoomIdText = "12.5";
  net().JoinRoom();
  EXPECT_EQ(Requests(), std::vector<std::string>{"110" "12.5"});
  // "111" turns the join down, which adds the fourth popup.
  QueueReply("111");
  Step();
  EXPECT_EQ(popup->shown.size(), 4u);

  // With an address behind it, "110" accepts the join, and the owner becomes entry 0 of the
  // guest's table.
  QueueReply("110" + owner.addressText());
  Step();
  EXPECT_EQ(net().roomPhase, 2);
  EXPECT_FALSE(net().isRoomOwner);
  EXPECT_EQ(net().lastRoomId, "12.5");
  EXPECT_EQ(lobbyReturns, 1);
  ASSERT_EQ(net().peers.size(), 1u);
  EXPECT_EQ(net().peers[0].address, owner.addressText());
  Step(2);  // the first hello goes in the next update, out a frame later
  StepSeconds(1.05);
  const auto got = owner.WaitFor(2);
  // One hello at the start and one a second later. In "0100,Ann" the code is 010, 0 means not
  // signed in, and the name follows the comma.
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].substr(6), "0100,Ann");

  // Play again with the same owner keeps the table, the others marked left.
  net().AddPeer("127.0.0.1,7");
  // A score is planted so that the check below can see it reset.
  net().peers[1].score = 9;
  net().JoinHostedRoom();
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(net().peers[0].status, P2PPeerStatus::Joined);
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Left);
  EXPECT_EQ(net().peers[1].score, 0);
}

TEST_F(ServiceTest, AGuestNoticeOpensThePathWithAHello) {
  Open(service);
  LoopbackPeer guest;
  QueueReply("112" + guest.addressText());
  QueueReply("110" "not an address");  // refused, the guest state stays as it was
  Step(2);
  const auto got = guest.WaitFor(1);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].substr(6), "000");
  EXPECT_EQ(net().roomPhase, 0);
}

TEST_F(ServiceTest, AShareWithoutARoomIdDoesNothing) {
  // No room id is set, so the call returns without showing a popup.
  net().ShareRoomInvite();
  Step();
  EXPECT_TRUE(popup->shown.empty());
}

}  // namespace
}  // namespace vandrel::test
