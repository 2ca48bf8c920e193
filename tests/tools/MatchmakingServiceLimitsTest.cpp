// The matchmaking service shared fairly: what one client may hold and ask, and its tables bounded
// under a flood.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "multiplayer/ZelkP2PNet.h"
#include "tools/matchmaker/MatchmakingService.h"

namespace vandrel::tools {
namespace {

constexpr const char* kSecret = "abcdefghijk";

net::Endpoint Client(std::uint32_t address, std::uint16_t port = 5000) {
  return {net::Ipv4Address::FromValue(0x0A000000u + address), port};
}

std::string Request(int kind, const std::string& body) {
  return ZelkP2PNet::SignServiceRequest(kSecret, 555, std::to_string(kind) + "&192.168.0.9&12128&" + body);
}

std::string To(const std::vector<MatchmakingService::Reply>& replies, const net::Endpoint& who) {
  for (const auto& r : replies)
    if (r.to == who) return r.text;
  return {};
}

class MatchmakingLimits : public ::testing::Test {
 protected:
  MatchmakingLimits() : service_(Opts(warnings_)) {}
  static MatchmakingService::Options Opts(std::vector<std::string>& warnings) {
    MatchmakingService::Options o;
    o.secret = kSecret;
    o.seed = 7;
    o.warn = [&warnings](const std::string& line) { warnings.push_back(line); };
    return o;
  }
  // Create room and its acknowledgement; the second reply.
  static std::string CreateRoom(MatchmakingService& service, const net::Endpoint& who, double now) {
    const std::string seen = To(service.Handle(who, Request(1, "100"), now), who);
    if (seen != "100") return seen;
    return To(service.Handle(who, Request(1, "101A"), now), who);
  }
  std::string CreateRoom(const net::Endpoint& who, double now) { return CreateRoom(service_, who, now); }
  std::vector<std::string> warnings_;
  MatchmakingService service_;
};

TEST_F(MatchmakingLimits, OneClientAskingForManyRoomsGetsItsLimitAndAnotherClientStillGetsARoom) {
  const std::size_t limit = MatchmakingService::Options{}.limits.roomsPerClient;
  const struct {
    const char* name;
    double spacing;  // seconds between two asks of the flooding client
  } cases[] = {{"1,001 asks in 2 s", 2.0 / 1001}, {"one ask a second", 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MatchmakingService service(Opts(warnings_));
    const net::Endpoint flooder = Client(1);
    std::size_t created = 0, refused = 0;
    double now = 100;
    for (int i = 0; i < 1001; ++i, now += c.spacing) {
      const std::string reply = CreateRoom(service, flooder, now);
      if (reply.starts_with("102")) ++created;
      if (reply == "103") ++refused;
    }
    EXPECT_EQ(created, limit);
    EXPECT_GT(refused, 0u);
    EXPECT_EQ(service.rooms(), limit);
    EXPECT_TRUE(CreateRoom(service, Client(2), now + 1).starts_with("102"));
    // Also from the flooder's address, on another port.
    EXPECT_TRUE(CreateRoom(service, Client(1, 5001), now + 1).starts_with("102"));
  }
}

TEST_F(MatchmakingLimits, AnAddressAskingTooFastIsAnsweredAtItsRateAndOthersAreNotHeldUp) {
  const MatchmakingService::Options defaults;
  int answered = 0;
  for (int i = 0; i < 1000; ++i)
    if (!service_.Handle(Client(1, static_cast<std::uint16_t>(5000 + i % 50)), Request(0, "000"), i / 1000.0).empty())
      ++answered;
  // One second: the burst and a second's worth.
  EXPECT_GE(answered, static_cast<int>(defaults.limits.requestBurst));
  EXPECT_LE(answered, static_cast<int>(defaults.limits.requestBurst + defaults.limits.requestsPerSecond) + 1);
  EXPECT_EQ(To(service_.Handle(Client(2), Request(0, "000"), 1.0), Client(2)), "001");
  // Quiet again for a while, the address is answered again.
  EXPECT_EQ(To(service_.Handle(Client(1, 6000), Request(0, "000"), 5.0), Client(1, 6000)), "001");
  // One address and port holds one quick-match entry however often it asks.
  const std::size_t before = service_.queued();
  for (int i = 0; i < 30; ++i) (void)service_.Handle(Client(3), Request(0, "001A"), 6.0 + i * 0.1);
  EXPECT_EQ(service_.queued(), before + 1);
}

TEST_F(MatchmakingLimits, AFloodFromManyAddressesLeavesEveryTableBoundedAndIsForgottenAfterwards) {
  // Small bounds, so that the flood reaches every one of them.
  MatchmakingService::Options o = Opts(warnings_);
  o.maxRooms = 400;
  o.limits.maxQueued = 300;
  o.limits.maxPendingRooms = 200;
  o.limits.maxRecentMatches = 100;
  o.limits.maxAddresses = 500;
  MatchmakingService service(o);
  const std::string requests[] = {Request(0, "000"), Request(0, "001A"), Request(1, "100"), Request(1, "101A")};
  MatchmakingService::Counts most;
  double now = 0;
  // 40 s of 10,000 datagrams a second: 100,000 clients on 20,000 addresses, each asking for a quick
  // match and a room (some never acknowledge either), and one address asking all the time on top.
  for (int i = 0; i < 400'000; ++i) {
    now = i / 10'000.0;
    const int n = i / 4;
    const auto who = Client(static_cast<std::uint32_t>(n * 7919 % 20'000), static_cast<std::uint16_t>(1 + n % 60'000));
    const int step = i % 4;
    const bool acknowledges = n % 3 != 0;
    (void)service.Handle(who, requests[acknowledges ? step : step & 2], now);
    (void)service.Handle(Client(1, static_cast<std::uint16_t>(i % 7)), requests[step], now);
    const MatchmakingService::Counts c = service.counts();
    ASSERT_LE(c.queued, o.limits.maxQueued) << i;
    ASSERT_LE(c.rooms, o.maxRooms) << i;
    ASSERT_LE(c.pendingRooms, o.limits.maxPendingRooms) << i;
    ASSERT_LE(c.recentMatches, o.limits.maxRecentMatches) << i;
    ASSERT_LE(c.trackedAddresses, o.limits.maxAddresses) << i;
    most = {std::max(most.queued, c.queued), std::max(most.rooms, c.rooms), std::max(most.pendingRooms, c.pendingRooms),
            std::max(most.recentMatches, c.recentMatches), std::max(most.trackedAddresses, c.trackedAddresses)};
  }
  EXPECT_EQ(most.queued, o.limits.maxQueued);
  EXPECT_EQ(most.rooms, o.maxRooms);
  EXPECT_EQ(most.pendingRooms, o.limits.maxPendingRooms);
  EXPECT_EQ(most.recentMatches, o.limits.maxRecentMatches);
  EXPECT_EQ(most.trackedAddresses, o.limits.maxAddresses);
  // Its warnings came at most once a second per kind.
  EXPECT_FALSE(warnings_.empty());
  EXPECT_LE(warnings_.size(), static_cast<std::size_t>(5 * 41));
  // A client after the flood is served, and once the rooms have been idle long enough all is gone.
  EXPECT_TRUE(CreateRoom(service, Client(200'000), now + 1).starts_with("102"));
  service.Forget(now + 4000);
  const MatchmakingService::Counts after = service.counts();
  EXPECT_EQ(after.queued, 0u);
  EXPECT_EQ(after.rooms, 0u);
  EXPECT_EQ(after.pendingRooms, 0u);
  EXPECT_EQ(after.recentMatches, 0u);
}

TEST_F(MatchmakingLimits, ARoomIsKeptWhileItsOwnerOrItsGuestsAskAndForgottenWhenTheyStop) {
  const double idle = MatchmakingService::Options{}.roomSeconds;
  const std::string created = CreateRoom(Client(1), 0);
  ASSERT_TRUE(created.starts_with("102")) << created;
  const std::string id = created.substr(3, created.find(',') - 3);
  (void)service_.Handle(Client(1), Request(0, "000"), idle - 10);  // the owner asks for something else
  EXPECT_EQ(To(service_.Handle(Client(2), Request(1, "110" + id), idle + 10), Client(2)), "11010.0.0.1,5000");
  EXPECT_EQ(To(service_.Handle(Client(3), Request(1, "110" + id), 3 * idle), Client(3)), "111");
  // Its place is free again.
  for (std::size_t i = 0; i < MatchmakingService::Options{}.limits.roomsPerClient; ++i)
    EXPECT_TRUE(CreateRoom(Client(1), 3 * idle + 1).starts_with("102"));
}

TEST(WarningThrottle, SaysEachKindAtMostOnceASecondWithTheCountHeldBack) {
  std::vector<std::string> lines;
  WarningThrottle throttle([&](const std::string& l) { lines.push_back(l); });
  for (int i = 0; i < 3000; ++i) {
    throttle.Warn("table", "table full", i * 0.001);
    throttle.Warn("check", "bad check", i * 0.001);
  }
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], "table full");
  EXPECT_EQ(lines[2], "table full (and 999 more like it since the last)");
  EXPECT_EQ(lines[5], "bad check (and 999 more like it since the last)");
}

}  // namespace
}  // namespace vandrel::tools
