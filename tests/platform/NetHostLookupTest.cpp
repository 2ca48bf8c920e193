/*
 * Checks that ResolveHost handles names and dotted text, and that LocalIpv4Address returns a
 * specific address.
 */
#include <gtest/gtest.h>

#include "platform/net/HostLookup.h"

namespace vandrel::net {
namespace {

TEST(HostLookup, LocalhostIsLoopback) {
  const auto address = ResolveHost("localhost");
  ASSERT_TRUE(address.has_value());
  EXPECT_TRUE(address->IsLoopback()) << address->ToString();
}

TEST(HostLookup, DottedTextResolvesToItself) {
  EXPECT_EQ(ResolveHost("203.0.113.9"), (Ipv4Address{203, 0, 113, 9}));
  // Some resolvers accept short forms such as three parts; here four are required.
  EXPECT_EQ(ResolveHost("1.2.3"), std::nullopt);
  EXPECT_EQ(ResolveHost("1.2.3.256"), std::nullopt);
  EXPECT_EQ(ResolveHost(""), std::nullopt);
  // The .invalid domain is reserved and never resolves.
  EXPECT_EQ(ResolveHost("no-such-host.invalid"), std::nullopt);
}

TEST(HostLookup, LocalAddressIsUsable) {
  const Ipv4Address local = LocalIpv4Address();
  EXPECT_FALSE(local.IsAny());
  EXPECT_EQ(ParseIpv4(local.ToString()), local);
}

}  // namespace
}  // namespace vandrel::net
