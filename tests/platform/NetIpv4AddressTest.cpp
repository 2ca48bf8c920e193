/*
 * Checks the text forms of addresses, ports and endpoints in both directions. Tables pair each
 * input with the value it must parse to, or with nullopt where it must be refused, and addresses
 * are also printed and parsed back. Endpoints are compared and put into a hash set, which needs
 * equality and hash to agree.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <unordered_set>

#include "platform/net/Endpoint.h"
#include "platform/net/Ipv4Address.h"

namespace vandrel::net {
namespace {

struct AddressCase {
  std::string_view text;
  std::optional<Ipv4Address> expected;
};

// A part has one to three decimal digits and a value up to 255. So "010" is 10, while "0001" is
// refused for its length even though its value would fit.
TEST(Ipv4Address, ParsesOnlyStrictDottedQuads) {
  const AddressCase cases[] = {
      {"1.2.3.4", Ipv4Address{1, 2, 3, 4}},
      {"0.0.0.0", Ipv4Address::Any()},
      {"255.255.255.255", Ipv4Address{255, 255, 255, 255}},
      {"127.0.0.1", Ipv4Address::Loopback()},
      {"01.2.3.4", Ipv4Address{1, 2, 3, 4}},      // leading zeros are decimal
      {"010.000.3.4", Ipv4Address{10, 0, 3, 4}},  // never octal
      {"256.1.1.1", std::nullopt},
      {"1.2.3.256", std::nullopt},
      {"999.1.1.1", std::nullopt},
      {"0001.2.3.4", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1.2.3.4.5", std::nullopt},
      {"1.2.3.4 ", std::nullopt},
      {" 1.2.3.4", std::nullopt},
      {"1. 2.3.4", std::nullopt},
      {"+1.2.3.4", std::nullopt},
      {"1.-2.3.4", std::nullopt},
      {"1..3.4", std::nullopt},
      {"1.2.3.", std::nullopt},
      {".1.2.3", std::nullopt},
      {"1.2.3.4,5", std::nullopt},
      {"0x1.2.3.4", std::nullopt},
      {"localhost", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // The quotes in the message make leading and trailing spaces visible.
    EXPECT_EQ(ParseIpv4(c.text), c.expected) << '"' << c.text << '"';
  }
}

TEST(Ipv4Address, TextRoundTrips) {
  for (const Ipv4Address address : {Ipv4Address{0, 0, 0, 0}, Ipv4Address{192, 168, 1, 20}, Ipv4Address{255, 9, 100, 1}}) {
    EXPECT_EQ(ParseIpv4(address.ToString()), address) << address.ToString();
  }
  EXPECT_EQ(Ipv4Address(10, 20, 30, 40).ToString(), "10.20.30.40");
  // The first part takes the highest byte: 10, 20, 30, 40 are 0A, 14, 1E, 28 in hex.
  EXPECT_EQ(Ipv4Address(10, 20, 30, 40).Value(), 0x0A141E28u);
}

TEST(Endpoint, TextEqualityAndHash) {
  const Endpoint a{Ipv4Address{10, 0, 0, 7}, 12128};
  const Endpoint sameAsA{Ipv4Address{10, 0, 0, 7}, 12128};
  const Endpoint otherPort{Ipv4Address{10, 0, 0, 7}, 12129};
  const Endpoint otherAddress{Ipv4Address{10, 0, 0, 8}, 12128};
  EXPECT_EQ(a.ToString(), "10.0.0.7:12128");
  EXPECT_EQ(Endpoint{}.ToString(), "0.0.0.0:0");
  EXPECT_EQ(a, sameAsA);
  EXPECT_NE(a, otherPort);
  EXPECT_NE(a, otherAddress);
  const std::unordered_set<Endpoint> set{a, sameAsA, otherPort, otherAddress};
  // Four endpoints go in, but sameAsA equals a, so three remain.
  EXPECT_EQ(set.size(), 3u);
  EXPECT_EQ(set.count(sameAsA), 1u);
}

// Unlike an address part, a port may have five digits, so "00080" is read as 80. Zero is refused
// as well as anything above 65535.
TEST(Endpoint, PortsAreStrict) {
  const struct {
    std::string_view text;
    std::optional<std::uint16_t> expected;
  } cases[] = {
      {"1", 1},         {"12128", 12128},   {"65535", 65535},  {"00080", 80},       {"0", std::nullopt},
      {"65536", std::nullopt}, {"100000", std::nullopt}, {"-1", std::nullopt}, {"+80", std::nullopt},
      {" 80", std::nullopt},   {"80 ", std::nullopt},    {"8a", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParsePort(c.text), c.expected) << '"' << c.text << '"';
  }
  EXPECT_FALSE(IsValidPort(0));
  EXPECT_TRUE(IsValidPort(1));
  EXPECT_TRUE(IsValidPort(65535));
  // The check must see the full number: cut to 16 bits, 65536 would become 0 and -12128 would
  // become 53408, which lies in the valid range.
  EXPECT_FALSE(IsValidPort(65536));
  EXPECT_FALSE(IsValidPort(-12128));
}

}  // namespace
}  // namespace vandrel::net
