/*
 * Drives the match session frame by frame through countdown, round, result, rematch, port changes,
 * silence and clock sync. The static PlayerP2PNet::matchPhase ties these together: 0 means no
 * match is under way, a start sets it to 5, it counts down to 2, where the round begins, and it is
 * 1 while the round runs; 10 means a rematch has been asked for and waits for its answer. Tests
 * build the table first, then move time with Step or StepSeconds and deliver messages by sender
 * index. They check the session's state and what the loopback peers received.
 */
#include <gtest/gtest.h>

#include "SessionFixture.h"
#include "menus/BtnManager.h"
#include "platform/core/Time.h"
#include "platform/net/UdpSocket.h"
#include "multiplayer/PeerMessage.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "play/ScoreManager.h"

namespace vandrel {
namespace {

using test::SessionFixture;

class MatchSession : public SessionFixture {
 protected:
  // A round that runs, with the records playing, as after a room start.
  void RunningRound(int count, int self, int kind, bool pairwise) {
    MakeTable(count, self);
    net().matchKind = kind;
    net().pairwiseMatch = pairwise;
    // Only a room (kind 1) has an owner, and that is record 0.
    net().isRoomOwner = kind == 1 && self == 0;
    net().roomPhase = 0;
    net().matchmakingActive = false;
    mc().gameState = GameState::Over;
    pc().StartRound();
    for (P2PPeer& p : net().peers) p.status = P2PPeerStatus::Playing;
    // Phase 2 is the end of the countdown, so a single frame begins the round and leaves the phase
    // at 1. A failed ASSERT below leaves only this helper; the calling test goes on.
    PlayerP2PNet::matchPhase = 2;
    Step(1);
    ASSERT_EQ(PlayerP2PNet::matchPhase, 1.0f);
  }
  int Played() const { return PlayerP2PNet::instance->matchesPlayed; }
  int Won() const { return PlayerP2PNet::instance->matchesWon; }
};

TEST_F(MatchSession, CountdownLandsOnTwoAndBeginsThatFrame) {
  MakeTable(2, 0);
  mc().gameState = GameState::Over;
  PlayerP2PNet::matchPhase = 2.3f;
  // 2.3 - 1.0 would run past the begin to 1.3. The countdown stops at 2 instead and the round
  // begins within the same call, which sets the phase to 1.
  session().StepMatchPhase(1.0f);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 1.0f);
  EXPECT_EQ(mc().gameState, GameState::Running);
  EXPECT_EQ(session().localWon, 0);
  EXPECT_FALSE(session().lobbyPanel->activeSelf());
}

TEST_F(MatchSession, RoundBeginResetsPoseSequencesAlsoInARematch) {
  MakeTable(2, 0);
  // Leftovers of an earlier round. Receivers drop poses whose sequence isn't above the last one,
  // so with 40 kept here, a sender that counts from 1 again would seem to stand still for its
  // first 40 poses.
  net().peers[1].lastPoseSeq = 40;
  net().peers[1].lastPoseTime = 12;
  session().sendSequence = 17;
  PlayerP2PNet::matchPhase = 2;
  Step(1);
  EXPECT_EQ(net().peers[1].lastPoseSeq, 0);
  EXPECT_EQ(net().peers[1].lastPoseTime, -1);
  // 1 is allowed because the first pose may go out in the frame that begins the round.
  EXPECT_LE(session().sendSequence, 1);
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Joined);  // one against one: statuses stay
}

TEST_F(MatchSession, PoseStreamSendsAtMostEveryTwentiethOfASecond) {
  RunningRound(2, 0, 0, true);
  Step(30);  // half a second at 60 frames
  ASSERT_TRUE(peer(1)->WaitFor(7));
  const auto poses = peer(1)->WithCode("120");
  ASSERT_GE(poses.size(), 7u);
  // Half a second holds ten intervals of 0.05 s, so with the first pose at most 11 go out. Frames
  // that fall just short of an interval stretch it from three frames to four, which still leaves
  // about 7.
  EXPECT_LE(poses.size(), 11u);
  float last = -1;
  int seq = 0;
  for (const std::string& m : poses) {
    const auto pose = PeerMessage::ParsePose(m.substr(3));
    ASSERT_TRUE(pose) << m;
    EXPECT_EQ(pose->sequence, ++seq);
    if (last >= 0) {
      // Compares the times written into the poses, so delays on the way to the peer don't matter.
      EXPECT_GE(pose->time - last, PlayerP2PNet::kPoseInterval - 1e-4f);
    }
    last = pose->time;
  }
}

TEST_F(MatchSession, OwnerTimersSendTheSeedThriceAndTheSkin) {
  MakeTable(2, 0);
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().roomPhase = 1;
  session().OnStartRoomMatchClicked();
  EXPECT_EQ(net().roomPhase, 0);
  // Exactly 5, since no frame has run since the click.
  EXPECT_EQ(PlayerP2PNet::matchPhase, 5.0f);
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Playing);
  const std::string seed = pc().roundInfo;
  StepSeconds(1.7);
  ASSERT_TRUE(peer(1)->WaitFor(6));
  std::vector<std::string> start;
  // Keeps just the 000, seed and skin messages; others may arrive in between and would upset the
  // comparison of the order.
  for (const std::string& m : peer(1)->Received())
    if (m.rfind("200", 0) == 0 || m == "000" || m.rfind("100", 0) == 0) start.push_back(m);
  const std::vector<std::string> want{"000",         "200" + seed, "000", "200" + seed,
                                      "200" + seed, "100" + std::to_string(pc().stickSkin)};
  EXPECT_EQ(start, want);
}

TEST_F(MatchSession, StartButtonAloneDoesNothing) {
  MakeTable(1, 0);
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().roomPhase = 1;
  // With no guest in the table the click must leave the room waiting, with its phase unchanged.
  session().OnStartRoomMatchClicked();
  EXPECT_EQ(net().roomPhase, 1);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0);
}

TEST_F(MatchSession, OneStartTimersEndWithTheirComponent) {
  MakeTable(2, 1);
  net().matchKind = 1;
  Deliver("200123", 0);
  ASSERT_EQ(PlayerP2PNet::matchPhase > 4, true);
  Object::DestroyNow(session().gameObject());
  StepSeconds(2.0);  // the sync and skin timers would have fired by now
  EXPECT_FALSE(PlayerP2PNet::instance);
}

TEST_F(MatchSession, RoomLastStandingWinsAndCounts) {
  RunningRound(4, 0, 1, false);
  // 098 reports that its sender is out. This device is record 0 of four, so it wins only when the
  // third such message leaves nobody else playing.
  Deliver("0980", 1);
  EXPECT_EQ(mc().gameState, GameState::Running);  // two others still play
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Out);
  Deliver("0980", 2);
  Deliver("0980", 3);
  EXPECT_EQ(session().localWon, 1);
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Won(), 1);
  StepSeconds(0.1);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0);  // the result is shown
  // Together with the 0.1 s above, this is long enough for all three copies of the result to go
  // out.
  StepSeconds(0.7);
  EXPECT_TRUE(peer(1)->WaitForCode("0990", 3));  // sent thrice against loss
  EXPECT_EQ(peer(1)->WithCode("0990").size(), 3u);
  EXPECT_EQ(session().resultText->color, Color::yellow());
}

TEST_F(MatchSession, AGuestThatLeftBeforeTheStartDoesNotHoldUpTheWinner) {
  MakeTable(4, 0);
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().roomPhase = 1;
  // The start must not turn this record back to Playing. If it did, the two losses below would
  // leave one opponent and the round would never be won.
  net().peers[3].status = P2PPeerStatus::Left;
  session().OnStartRoomMatchClicked();
  EXPECT_EQ(net().peers[3].status, P2PPeerStatus::Left);
  EXPECT_EQ(net().peers[2].status, P2PPeerStatus::Playing);
  // The countdown from 5 to 2 takes 3 s, and the rest makes sure the begin has happened.
  StepSeconds(3.1);
  ASSERT_EQ(PlayerP2PNet::matchPhase, 1.0f);
  Deliver("0980", 1);
  Deliver("0980", 2);
  EXPECT_EQ(session().localWon, 1);
  EXPECT_EQ(Won(), 1);
}

TEST_F(MatchSession, RoomPlayerOutOfFiguresLosesAndKeepsItsCounters) {
  RunningRound(3, 1, 1, false);
  pc().StartTask(pc().EndRound());  // what the last bite does
  StepSeconds(0.1);
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Out);
  EXPECT_EQ(session().resultText->color, Color::red());
  // A lost room round leaves matchesPlayed alone, both now and after the winner's message below.
  EXPECT_EQ(Played(), 0);
  EXPECT_TRUE(peer(0)->WaitForCode("0980"));
  // Then the winner's RoundWon rewrites the banner with its name, in white.
  net().peers[2].name = "Ann";
  Deliver("0990", 2);
  EXPECT_NE(session().resultText->text.find("Ann"), std::string::npos);
  EXPECT_EQ(session().resultText->color, Color::white());
  EXPECT_EQ(Played(), 0);
}

TEST_F(MatchSession, OneAgainstOneResultMessagesDecide) {
  // 098 tells of the sender's loss, so the receiver wins; 099 tells of its win, so the receiver
  // loses.
  struct Case {
    const char* message;
    int won;
  } cases[] = {{"0980", 1}, {"0990", 0}};
  for (const Case& c : cases) {
    RunningRound(2, 0, 0, true);
    Deliver(c.message, 1);
    EXPECT_EQ(session().localWon, c.won) << c.message;
    EXPECT_EQ(mc().gameState, GameState::Over) << c.message;
    StepSeconds(0.1);
    const std::string banner = session().resultText->text;
    // The third character tells the two codes apart, so this sends the opposite result, which must
    // not overturn the one already decided.
    Deliver(c.message[2] == '8' ? "0990" : "0980", 1);  // after the end: nothing changes
    EXPECT_EQ(session().resultText->text, banner);
    EXPECT_EQ(mc().gameState, GameState::Over);
    EXPECT_EQ(Played(), 0);  // one against one counts nothing
    StepSeconds(2);
  }
}

TEST_F(MatchSession, ScoreMarginDecidesOneAgainstOne) {
  // A difference of 4 decides and 3 doesn't, in both directions: 14 to 10 is lost, 6 to 10 is won,
  // and 13 or 7 against 10 plays on.
  struct Case {
    int opponent;
    int own;
    bool ends;
    int won;
  } cases[] = {{14, 10, true, 0}, {13, 10, false, 0}, {6, 10, true, 1}, {7, 10, false, 0}};
  for (const Case& c : cases) {
    RunningRound(2, 0, 0, true);
    ScoreManager::instance->AddScore(c.own);
    session().lastSentScore = c.own;  // as if already sent: the opponent's score decides here
    Deliver("110" + std::to_string(c.opponent) + ",0", 1);
    EXPECT_EQ(session().opponentScoreText->text, std::to_string(c.opponent));
    EXPECT_EQ(mc().gameState == GameState::Over, c.ends) << c.opponent;
    if (c.ends) {
      EXPECT_EQ(session().localWon, c.won) << c.opponent;
    }
    StepSeconds(2);
  }
}

TEST_F(MatchSession, PlayerListSortsAndHidesThoseWhoLeft) {
  MakeTable(4, 0);
  net().peers[0].status = P2PPeerStatus::Out;
  net().peers[0].score = 50;
  net().peers[1].status = P2PPeerStatus::Playing;
  net().peers[1].score = 3;
  net().peers[1].name = "Bo";
  net().peers[2].status = P2PPeerStatus::Left;
  net().peers[3].status = P2PPeerStatus::Joined;
  session().RefreshPlayerList();
  const std::string& text = session().playerListText->text;
  // Status outranks score: record 1, playing with 3 points, comes before record 0, which is out
  // with 50.
  ASSERT_EQ(session().sortedPlayers.front(), 1);
  EXPECT_EQ(text.rfind("#Bo (3)\n", 0), 0u) << text;
  EXPECT_NE(text.find("<size=30><color=black>"), std::string::npos);
  EXPECT_EQ(text.find("#Guest 02"), std::string::npos);
}

TEST_F(MatchSession, RematchAskedOnlyOfARecentOpponent) {
  // An opponent heard from 30 s ago is too old to ask, so the phase stays 0; at 29 s it is asked
  // and the phase becomes 10.
  struct Case {
    std::int64_t heardAgo;
    float phase;
  } cases[] = {{30, 0}, {29, 10}};
  for (const Case& c : cases) {
    MakeTable(2, 0);
    net().serviceStatus = 1;
    net().pairwiseMatch = true;
    net().meshMode = true;
    net().peers[1].lastHeard = ZelkP2PNet::nowSeconds - c.heardAgo;
    session().StartQuickMatch();
    EXPECT_EQ(PlayerP2PNet::matchPhase, c.phase) << c.heardAgo;
    // Clears the flag so that a search begun by one case doesn't carry into the next. The second
    // case's question stays open, and the steps after the loop go on from it.
    net().matchmakingActive = false;
  }
  Step(2);
  EXPECT_TRUE(peer(1)->WaitForCode("190A"));
  // Unanswered: after 2 s the table is emptied and a fresh search starts.
  StepSeconds(2.1);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0);
  EXPECT_TRUE(net().matchmakingActive);
}

TEST_F(MatchSession, RematchSeedsAnswerAndStart) {
  MakeTable(2, 0);
  net().serviceStatus = 1;
  net().peers[1].lastHeard = ZelkP2PNet::nowSeconds;
  session().StartQuickMatch();
  ASSERT_EQ(PlayerP2PNet::matchPhase, 10);
  // 190 with an A is the question and 190 with a seed is the answer. As both sides have asked, the
  // session doesn't wait any longer: it leaves phase 10 for a countdown from 5.
  Deliver("190A", 1);  // the other pressed too: answer with our seed and start
  EXPECT_GT(PlayerP2PNet::matchPhase, 4.9f);
  const std::string seed = net().matchSeed;
  Step(2);
  EXPECT_TRUE(peer(1)->WaitForCode("190" + seed));
  Deliver("190555", 1);  // its seed arrives after the start: ignored
  EXPECT_EQ(net().matchSeed, seed);
}

TEST_F(MatchSession, PortTextsAreCheckedBeforeTheyAreStored) {
  const int saved = Preferences::GetInt(PlayerP2PNet::portKey);
  for (const char* bad : {"80", "0", "-5", "abc", "000", "99999", "65536"}) {
    session().portField->SetText(bad);
    session().OnPortEdited(bad);
    EXPECT_EQ(Preferences::GetInt(PlayerP2PNet::portKey), saved) << bad;
    EXPECT_EQ(session().portField->text(), std::to_string(saved)) << bad;  // the refused text goes
  }
  // One popup for each refused text.
  EXPECT_EQ(popup->shown.size(), 7u);
  EXPECT_EQ(popup->shown.back().message, "Port Must Unique and != 0, like: " + std::to_string(net().localPort));
  session().OnPortEdited("12345");
  EXPECT_EQ(Preferences::GetInt(PlayerP2PNet::portKey), 12345);
  EXPECT_FALSE(net().serviceConnected);
}

TEST_F(MatchSession, ASavedPortNoSocketCanBindIsNotUsed) {
  // A saved value outside 1 to 65535 is passed over in favour of net().localPort; 65535 is the
  // highest port there is and is taken.
  for (const int bad : {99999, 0, -1, 65536}) {
    Preferences::SetInt(PlayerP2PNet::portKey, bad);
    EXPECT_EQ(session().GetSavedPort(), net().localPort) << bad;
  }
  Preferences::SetInt(PlayerP2PNet::portKey, 65535);
  EXPECT_EQ(session().GetSavedPort(), 65535);
}

// The second window of the two-window recipe: the saved port is taken by the first.
TEST_F(MatchSession, ATakenPortLeavesThePortFieldReachableAndANewPortSearches) {
  test::PeerTestSocket service(kSalt);
  // Holds the saved port for the whole test, so the game's own bind to it must fail.
  net::UdpSocket first;
  ASSERT_TRUE(first.Bind(0).Ok());
  // Gives up the socket the game already has; otherwise the search could go on over it and never
  // try the saved port.
  net().Disconnect();
  net().serviceStatus = 0;
  net().serviceHost = "127.0.0.1";
  net().servicePort = service.port();
  Preferences::SetInt(PlayerP2PNet::portKey, first.LocalPort());
  session().StartQuickMatch();
  Step(3);
  ASSERT_FALSE(popup->shown.empty());
  EXPECT_EQ(popup->shown.back().message,
            "Can't build service.Please try to reset your port: " + std::to_string(first.LocalPort()));
  EXPECT_TRUE(session().lobbyPanel->activeSelf());
  EXPECT_TRUE(session().setupPanel->activeSelf());  // the port field is there to type into
  EXPECT_FALSE(net().matchmakingActive);            // and nothing claims to search
  EXPECT_FALSE(net().socket);

  // Picked only now because nothing reserves the port between this call and the game's own bind.
  const std::uint16_t fresh = test::FreeUdpPort();
  session().OnPortEdited(std::to_string(fresh));
  Step(4);
  ASSERT_TRUE(net().socket);
  EXPECT_EQ(net().socket->LocalPort(), fresh);
  EXPECT_TRUE(net().matchmakingActive);  // the search goes on without a second press
  EXPECT_EQ(net().quickMatchState, 1.0f);
  EXPECT_TRUE(service.WaitFor(1));
}

TEST_F(MatchSession, LeaveAndTheWayToTheMenuReleaseThePort) {
  struct Case {
    int panel;
    // 99 is the leave action. Opening panel 0 and action 1 are the other two clicks that must give
    // up the port and end the search.
    int action;
  } cases[] = {{-1, 99}, {0, 0}, {-1, 1}};
  for (const Case& c : cases) {
    // The click of the case before has closed the socket, so it is opened again unless a frame has
    // done so already.
    if (!net().socket) net().OpenSocketAndStartReceiver();
    ASSERT_TRUE(net().socket);
    net().matchKind = 0;
    net().matchmakingActive = true;
    Object* holder = Object::Create("Button");
    auto* button = holder->AddComponent<BtnManager>();
    button->panelIndex = c.panel;
    button->actionCode = c.action;
    button->soundMode = 0;
    button->DispatchClick();
    Object::Destroy(holder);
    EXPECT_FALSE(net().socket) << c.panel << "/" << c.action;
    EXPECT_FALSE(net().matchmakingActive) << c.panel << "/" << c.action;
    net::UdpSocket other;
    // An empty pointer alone wouldn't prove the release; binding a second socket to the same port
    // does.
    EXPECT_TRUE(other.Bind(gamePort).Ok()) << c.panel << "/" << c.action;
    Step(3);  // the multiplayer menu that Leave returns to connects again
  }
}

TEST_F(MatchSession, LeavingAQuickMatchRoundTellsTheOpponentAtOnce) {
  RunningRound(2, 0, 0, true);
  Object* holder = Object::Create("Button");
  auto* button = holder->AddComponent<BtnManager>();
  button->actionCode = 99;
  button->soundMode = 0;
  button->DispatchClick();
  Object::Destroy(holder);
  // The same click sends this message and closes the socket, so the send has to come first. Left
  // for a later frame, it would have no socket to go out on.
  EXPECT_TRUE(peer(1)->WaitForCode("-10"));
  EXPECT_FALSE(net().socket);
}

TEST_F(MatchSession, TheOwnScoreGoesOutThrottledAndItsLastValueAlways) {
  RunningRound(2, 0, 0, true);
  // At the usual margin of 4 the points added below would end the round against an opponent at 0.
  session().scoreMargin = 100;  // nothing decides here
  for (int i = 0; i < 6; ++i) {
    ScoreManager::instance->AddScore(1);
    Step(1);
  }
  StepSeconds(0.5);
  ASSERT_TRUE(peer(1)->WaitForCode("110", 2));
  const auto scores = peer(1)->WithCode("110");
  // The first change goes out at once. Those that follow within the interval are merged, but the
  // final value 6 must still be sent, or the opponent would go on with an old score.
  EXPECT_EQ(scores.front(), "1101,0");
  EXPECT_EQ(scores.back(), "1106,0");
  EXPECT_LE(scores.size(), 3u);  // six changes in a tenth of a second
  EXPECT_EQ(net().peers[0].score, 6);
  EXPECT_EQ(mc().gameState, GameState::Running);
}

TEST_F(MatchSession, AScoreLeadOfTheMarginWinsWithoutAWordFromTheOpponent) {
  RunningRound(2, 1, 0, true);
  // The opponent's score is 0, so 4 points reach the margin and this device decides by itself. The
  // score is still sent, as the last check shows.
  ScoreManager::instance->AddScore(4);
  Step(2);
  EXPECT_EQ(mc().gameState, GameState::Over);
  EXPECT_EQ(session().localWon, 1);
  EXPECT_TRUE(peer(0)->WaitForCode("1104"));
}

TEST_F(MatchSession, ASilentOpponentCountsAsLeftOnlyAfterTheSilence) {
  struct Case {
    std::int64_t silent;
    bool ends;
  } cases[] = {{6, false}, {11, true}};
  for (const Case& c : cases) {
    RunningRound(2, 0, 0, true);
    // Puts the start of the watch far back, so lastHeard alone decides: 6 s of silence is still
    // accepted, 11 s is not.
    session().watchSince = ZelkP2PNet::nowSeconds - 60;
    net().peers[1].lastHeard = ZelkP2PNet::nowSeconds - c.silent;
    Step(1);
    EXPECT_EQ(mc().gameState == GameState::Over, c.ends) << c.silent;
    EXPECT_EQ(net().peers[1].status == P2PPeerStatus::Left, c.ends) << c.silent;
    if (c.ends) {
      EXPECT_EQ(session().localWon, 1);
    }
    StepSeconds(2);
  }
}

TEST_F(MatchSession, ARoomRoundGoesOnWithoutAVanishedPlayer) {
  RunningRound(4, 0, 1, false);
  Deliver("0980", 1);
  Deliver("0980", 2);
  EXPECT_EQ(mc().gameState, GameState::Running);  // record 3 still plays
  session().watchSince = ZelkP2PNet::nowSeconds - 60;
  // Record 3 is the last opponent still playing. Its silence marks it Left, which leaves record 0
  // as the only one standing, and the win is counted once.
  net().peers[3].lastHeard = ZelkP2PNet::nowSeconds - 11;
  Step(1);
  EXPECT_EQ(net().peers[3].status, P2PPeerStatus::Left);
  EXPECT_EQ(net().peers.size(), 4u);  // indices stay during the round
  EXPECT_EQ(mc().gameState, GameState::Over);
  EXPECT_EQ(session().localWon, 1);
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Won(), 1);
}

TEST_F(MatchSession, TheRoomOwnerDropsASilentGuestAndSendsTheNewList) {
  MakeTable(3, 0);
  net().matchKind = 1;
  net().isRoomOwner = true;
  net().roomPhase = 1;
  PlayerP2PNet::matchPhase = 0;
  Step(1);
  const std::string keep = net().peers[1].address;
  session().watchSince = ZelkP2PNet::nowSeconds - 60;
  net().peers[1].lastHeard = ZelkP2PNet::nowSeconds;
  // Past the limit, while record 1 has just been heard. In a waiting room the silent record is
  // removed from the table, unlike in a running round, where it is only marked Left.
  net().peers[2].lastHeard = ZelkP2PNet::nowSeconds - 11;
  Step(3);
  ASSERT_EQ(net().peers.size(), 2u);
  EXPECT_EQ(net().peers[1].address, keep);
  ASSERT_TRUE(peer(1)->WaitForCode("011"));
  const std::string list = peer(1)->WithCode("011").back();
  // The list as record 1 gets it: the owner first, then its own entry with the mark ",1".
  EXPECT_EQ(list, "011" + net().peers[0].address + "|" + keep + ",1|");
}

TEST_F(MatchSession, AnOpponentThatLeavesBeforeTheBeginSendsTheSearchOn) {
  MakeTable(2, 0);
  net().serviceStatus = 1;
  net().matchKind = 0;
  net().pairwiseMatch = true;
  PlayerP2PNet::matchPhase = 0;
  net().StartMatch();
  Step(1);
  ASSERT_GT(PlayerP2PNet::matchPhase, 2.0f);
  // The leave message. Before the begin it brings no win: the phase drops to 0 and the quick match
  // search runs again.
  Deliver("-10", 1);
  Step(1);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0.0f);
  EXPECT_TRUE(net().matchmakingActive);
  EXPECT_EQ(net().quickMatchState, 1.0f);

  // An opponent never heard from at all: past the wait for it, no round against nobody either.
  MakeTable(2, 1);
  net().hostIndex = 0;
  PlayerP2PNet::matchPhase = 0;
  net().StartMatch();
  // The countdown takes 3 s and is then held just above 2 for up to kSyncHoldSeconds. This stops
  // half a second before the hold ends, and the next second carries it past.
  StepSeconds(3.0 + PlayerP2PNet::kSyncHoldSeconds - 0.5);
  EXPECT_GT(PlayerP2PNet::matchPhase, 2.0f);
  StepSeconds(1.0);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 0.0f);
  EXPECT_TRUE(net().matchmakingActive);
  EXPECT_EQ(net().quickMatchState, 1.0f);
}

TEST_F(MatchSession, RepeatedResultsCountOnceOnEveryReceiver) {
  RunningRound(3, 0, 1, false);
  // A result is sent several times against loss. If the second copy counted as another player's
  // loss, the round would end here with record 2 still playing.
  for (const char* m : {"0980", "0980"}) Deliver(m, 1);
  EXPECT_EQ(net().peers[1].status, P2PPeerStatus::Out);
  EXPECT_EQ(mc().gameState, GameState::Running);
  for (const char* m : {"0980", "0980", "0980"}) Deliver(m, 2);
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Won(), 1);
  StepSeconds(0.5);
  // A copy that comes late, after the round has been decided, must not count another match.
  Deliver("0980", 1);
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Won(), 1);

  // A guest of a room of three: each other player's loss, three times, ends its round once.
  RunningRound(3, 1, 1, false);
  net().isRoomOwner = false;
  // The first half of the test has left both counters at 1.
  session().matchesPlayed = session().matchesWon = 0;
  // The first message from record 2 ends the round; its two repeats arrive after the end and must
  // not count again.
  for (const int from : {0, 2})
    for (int i = 0; i < 3; ++i) Deliver("0980", from);
  EXPECT_EQ(mc().gameState, GameState::Over);
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(Won(), 1);
}

TEST_F(MatchSession, AGuestAsksForTheClockUntilItHoldsAndWaitsForIt) {
  MakeTable(2, 1);
  net().matchKind = 1;
  net().isRoomOwner = false;
  PlayerP2PNet::matchPhase = 0;
  session().StartClientMatchFromHost();
  StepSeconds(3.5);
  // 0.2, 0.8 and 1.4 s from the start, then again from 2 s on: none answered.
  EXPECT_TRUE(peer(0)->WaitForCode("001", 6));
  EXPECT_GT(PlayerP2PNet::matchPhase, 2.0f);  // past its own planned begin, still waiting
  // The answer carries the current time, so the round trip is zero and the phase becomes 2.5.
  // After 0.45 s it is still above 2, and 0.1 s later the round has begun.
  session().HandleNow("002" + PeerMessage::FormatClock(Time::time()) + ",0.50000", 0);
  EXPECT_EQ(session().clockSynced, 1);
  StepSeconds(0.45);
  EXPECT_GT(PlayerP2PNet::matchPhase, 2.0f);
  StepSeconds(0.1);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 1.0f);

  // No answer at all: it begins alone once the wait is over.
  MakeTable(2, 1);
  PlayerP2PNet::matchPhase = 0;
  mc().gameState = GameState::Over;
  session().StartClientMatchFromHost();
  // The countdown of 3 s, the whole hold and a few frames more: without any answer the guest
  // begins once the hold has run out.
  StepSeconds(3.0f + PlayerP2PNet::kSyncHoldSeconds + 0.2);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 1.0f);
}

TEST_F(MatchSession, AHostWaitsForALateOpponentAndBothBeginWhenItsAnswerSays) {
  // The opponent's match answer was lost: it starts seconds after the host.
  MakeTable(2, 0);
  net().hostIndex = 0;
  PlayerP2PNet::matchPhase = 0;
  net().StartMatch();
  StepSeconds(4.0);
  ASSERT_GT(PlayerP2PNet::matchPhase, 2.0f);  // past its planned begin, it has heard nobody
  // The late opponent asks for the clock. This is the first the host hears of it, and it sets a
  // new begin at most kLateStartSeconds away, which the answer passes on.
  Deliver("001" + PeerMessage::FormatClock(Time::time()), 1);
  Step(1);  // the answer leaves a frame later
  ASSERT_TRUE(peer(1)->WaitForCode("002"));
  const std::string reply = peer(1)->WithCode("002").back();
  // The number after the comma is the seconds left; the part before it is the asker's own clock
  // sent back.
  const double left = *PeerMessage::ParseFinite(reply.substr(reply.find(',') + 1));
  EXPECT_GT(left, 0.0);
  EXPECT_LE(left, PlayerP2PNet::kLateStartSeconds);
  StepSeconds(PlayerP2PNet::kLateStartSeconds + 0.05);
  EXPECT_EQ(PlayerP2PNet::matchPhase, 1.0f);
}

TEST_F(MatchSession, NameEditedWhileSignedInIsReplaced) {
  games->authenticated = true;
  games->userName = "Account";
  session().OnNameEdited("Typed");
  // While signed in, the account name replaces the typed text and nothing is saved under the key.
  // After signing out, the same edit is stored.
  EXPECT_EQ(session().nameField->text(), "Account");
  EXPECT_FALSE(Preferences::HasKey(PlayerP2PNet::userNameKey));
  games->authenticated = false;
  session().OnNameEdited("Typed");
  EXPECT_EQ(Preferences::GetString(PlayerP2PNet::userNameKey), "Typed");
}

}  // namespace
}  // namespace vandrel
