/*
 * Drives the matchmaking service by calling it directly with signed requests and player endpoints,
 * and checks the reply codes. No socket or clock takes part, as each call carries its own time in
 * seconds. Quick matches and new rooms both take two steps: a client asks (000 or 100) and then
 * acknowledges the answer (001A or 101A), and the acknowledgement brings the waiting notice, the
 * match or the room.
 */
#include <gtest/gtest.h>

#include <string>

#include "multiplayer/ZelkP2PNet.h"
#include "tools/matchmaker/MatchmakingService.h"

namespace vandrel::tools {
namespace {

constexpr const char* kSecret = "abcdefghijk";

net::Endpoint Player(int n) { return {net::Ipv4Address(10, 0, 0, static_cast<std::uint8_t>(n)), 5000}; }

std::string Request(int kind, const std::string& body, int nonce = 555) {
  // Kind 0 is a quick match and kind 1 a room. The address and port in the text are the same for
  // all players; the endpoints in the service's replies are those passed to Handle.
  return ZelkP2PNet::SignServiceRequest(kSecret, nonce, std::to_string(kind) + "&192.168.0.9&12128&" + body);
}

class MatchmakingServiceTest : public ::testing::Test {
 protected:
  MatchmakingService::Options Opts() {
    MatchmakingService::Options o;
    o.secret = kSecret;
    o.seed = 7;
    return o;
  }
  // The one reply to `who`, "" when none.
  static std::string To(const std::vector<MatchmakingService::Reply>& replies, const net::Endpoint& who) {
    for (const auto& r : replies)
      if (r.to == who) return r.text;
    return {};
  }
  MatchmakingService service{Opts()};
};

TEST_F(MatchmakingServiceTest, ChecksTheClientsSignature) {
  const std::string good = Request(0, "000");
  EXPECT_EQ(MatchmakingService::VerifyRequest(kSecret, good), "0&192.168.0.9&12128&000");
  std::string tampered = good;
  tampered.back() = '1';
  EXPECT_FALSE(MatchmakingService::VerifyRequest(kSecret, tampered));
  EXPECT_FALSE(MatchmakingService::VerifyRequest("zzzzzzzzzzz", good));
  EXPECT_FALSE(MatchmakingService::VerifyRequest(kSecret, good.substr(0, 31)));
  // A bad signature gives -99; a well-signed request with an unknown body gives -98.
  EXPECT_EQ(To(service.Handle(Player(1), tampered, 0), Player(1)), "-99");
  EXPECT_EQ(To(service.Handle(Player(1), Request(0, "999"), 0), Player(1)), "-98");
}

TEST_F(MatchmakingServiceTest, PairsPlayersTwoByTwoWithTheFirstAsHost) {
  EXPECT_EQ(To(service.Handle(Player(1), Request(0, "000"), 0), Player(1)), "001");
  EXPECT_EQ(To(service.Handle(Player(1), Request(0, "001A"), 0.1), Player(1)), "002");
  EXPECT_EQ(To(service.Handle(Player(2), Request(0, "000"), 1), Player(2)), "001");
  const auto found = service.Handle(Player(2), Request(0, "001A"), 1.1);
  const std::string one = To(found, Player(1));
  const std::string two = To(found, Player(2));
  // The digit after the first & is the player's place in the group, 0 for the host. That prefix is
  // seven characters long, so substr(7) leaves the part both players must share.
  ASSERT_TRUE(one.starts_with("0030&0&")) << one;
  ASSERT_TRUE(two.starts_with("0030&1&")) << two;
  EXPECT_EQ(one.substr(7), two.substr(7));  // same seed and list
  EXPECT_TRUE(one.ends_with("&10.0.0.1,5000|10.0.0.2,5000|"));
  EXPECT_EQ(service.queued(), 0u);
  // A repeat soon after means the answer was lost: the same answer again.
  EXPECT_EQ(To(service.Handle(Player(2), Request(0, "000"), 2), Player(2)), two);
  // The third player waits for a fourth.
  (void)service.Handle(Player(3), Request(0, "000"), 10);
  EXPECT_EQ(To(service.Handle(Player(3), Request(0, "001A"), 10), Player(3)), "002");
}

TEST_F(MatchmakingServiceTest, TheMeshVariantAndLargerGroups) {
  MatchmakingService::Options o = Opts();
  o.mesh = true;
  o.groupSize = 3;
  MatchmakingService mesh(o);
  for (int p = 1; p <= 2; ++p) {
    (void)mesh.Handle(Player(p), Request(0, "000"), 0);
    EXPECT_EQ(To(mesh.Handle(Player(p), Request(0, "001A"), 0), Player(p)), "002");
  }
  (void)mesh.Handle(Player(3), Request(0, "000"), 0);
  const auto found = mesh.Handle(Player(3), Request(0, "001A"), 0);
  // Mesh answers open with 0040 in place of 0030, and the third to join has index 2.
  EXPECT_TRUE(To(found, Player(3)).starts_with("0040&2&"));
  EXPECT_TRUE(To(found, Player(1)).ends_with("|10.0.0.3,5000|"));
}

TEST_F(MatchmakingServiceTest, ForgetsPlayersThatStopAsking) {
  (void)service.Handle(Player(1), Request(0, "000"), 0);
  (void)service.Handle(Player(1), Request(0, "001A"), 0);
  EXPECT_EQ(service.queued(), 1u);
  (void)service.Handle(Player(2), Request(0, "000"), 30);  // player 1 went quiet long ago
  EXPECT_EQ(service.queued(), 1u);
  // Had player 1 still been waiting, this would have been a match rather than 002.
  EXPECT_EQ(To(service.Handle(Player(2), Request(0, "001A"), 30), Player(2)), "002");
}

TEST_F(MatchmakingServiceTest, RoomsAreCreatedFoundAndAnnouncedToTheOwner) {
  EXPECT_EQ(To(service.Handle(Player(1), Request(1, "101A"), 0), Player(1)), "000");  // nothing asked
  EXPECT_EQ(To(service.Handle(Player(1), Request(1, "100"), 0), Player(1)), "100");
  const std::string created = To(service.Handle(Player(1), Request(1, "101A"), 0), Player(1));
  ASSERT_TRUE(created.starts_with("102")) << created;
  const std::string id = created.substr(3, created.find(',') - 3);
  EXPECT_TRUE(ZelkP2PNet::IsValidRoomId(id)) << id;
  EXPECT_TRUE(created.ends_with(",10.0.0.1,5000"));

  // One join request is answered twice: the joiner learns the owner's endpoint (110) and the owner
  // the joiner's (112).
  const auto joined = service.Handle(Player(2), Request(1, "110" + id), 5);
  EXPECT_EQ(To(joined, Player(2)), "11010.0.0.1,5000");
  EXPECT_EQ(To(joined, Player(1)), "11210.0.0.2,5000");
  EXPECT_EQ(To(service.Handle(Player(3), Request(1, "11099.000000"), 5), Player(3)), "111");

  MatchmakingService::Options o = Opts();
  // A limit of 0 makes the service full from the start, so the acknowledgement is refused with
  // 103.
  o.maxRooms = 0;
  MatchmakingService full(o);
  (void)full.Handle(Player(1), Request(1, "100"), 0);
  EXPECT_EQ(To(full.Handle(Player(1), Request(1, "101A"), 0), Player(1)), "103");
}

}  // namespace
}  // namespace vandrel::tools
