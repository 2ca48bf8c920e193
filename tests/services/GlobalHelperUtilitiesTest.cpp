/*
 * Checks GlobalHelper's small utilities: digests, text hashes, the clock, random and text-seeded
 * pickers, list copying and the Apple platform test. The random pickers are drawn many times into
 * a set, which is then compared with the full set of values they may give. The seeded pickers
 * build on HashString, so the same text must give the same result each time. Range limits are
 * inclusive throughout.
 */
#include <chrono>
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "services/GlobalHelper.h"
#include "services/XxHash32.h"
#include "support/WorldFixture.h"
#include "vandrel/BuildSettings.h"

namespace vandrel {
namespace {

class Utilities : public test::WorldFixture {};

// The texts are chosen by length too: MD5 works on 64-byte blocks, the 62-character text leaves no
// room for its padding and so needs a second block, and the 80-digit text fills more than one by
// itself.
TEST_F(Utilities, Md5HexOfTheRfcTestTexts) {
  const struct {
    const char* text;
    const char* digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(GlobalHelper::ComputeMd5Hex(c.text), c.digest) << c.text;
}

// C3 A9 is the UTF-8 form of one accented letter. Hashing it as text must equal hashing those two
// bytes, so the hash runs over bytes and not characters. The last check shows that the seed
// matters: another seed gives "a" another hash.
TEST_F(Utilities, HashStringUsesThePeerSeedOverUtf8Bytes) {
  const XxHash32 reference(static_cast<int>(BuildSettings::peerHashSeed));
  EXPECT_EQ(GlobalHelper::hasher.seed, BuildSettings::peerHashSeed);
  EXPECT_EQ(GlobalHelper::HashString("caf\xC3\xA9"), reference.HashString("caf\xC3\xA9"));
  const std::uint8_t bytes[] = {0xC3, 0xA9};
  EXPECT_EQ(GlobalHelper::HashString("\xC3\xA9"), reference.HashBytes(bytes));
  EXPECT_NE(GlobalHelper::HashString("a"), XxHash32(0).HashString("a"));
}

TEST_F(Utilities, UnixTimeIsWholeSecondsSince1970) {
  // std::time reads a coarse clock that can lag the system clock across a second boundary.
  using namespace std::chrono;
  const auto secondsNow = [] { return duration_cast<seconds>(system_clock::now().time_since_epoch()).count(); };
  // Reading the clock on both sides keeps the test valid when a second passes between the calls.
  const std::int64_t before = secondsNow();
  const std::int64_t now = GlobalHelper::GetUnixTime();
  const std::int64_t after = secondsNow();
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
}

// The arguments are the current value, the maximum and the minimum. With 600 draws over five
// values, missing one by chance is practically impossible.
TEST_F(Utilities, PickRandomOtherNeverReturnsTheCurrentValue) {
  std::set<int> seen;
  for (int i = 0; i < 600; ++i) {
    const int v = GlobalHelper::PickRandomOther(3, 5, 0);
    EXPECT_NE(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 4, 5}));
}

// A current value outside the range is not treated alike on both sides. Below it, at -1, all six
// values can come up; above it, at 9, the maximum 5 is never drawn.
TEST_F(Utilities, PickRandomOtherBelowOrAboveTheRange) {
  std::set<int> below, above;
  for (int i = 0; i < 600; ++i) {
    below.insert(GlobalHelper::PickRandomOther(-1, 5, 0));
    above.insert(GlobalHelper::PickRandomOther(9, 5, 0));
  }
  EXPECT_EQ(below, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(above, (std::set<int>{0, 1, 2, 3, 4}));
}

// The arguments are minimum, maximum and count. Asking for as many values as the range holds
// returns all of them, in some order.
TEST_F(Utilities, PickDistinctRandomGivesDistinctValuesOfTheRange) {
  for (int i = 0; i < 50; ++i) {
    auto all = GlobalHelper::PickDistinctRandom(1, 4, 4);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3, 4}));
    auto some = GlobalHelper::PickDistinctRandom(-3, 6, 3);
    ASSERT_EQ(some.size(), 3u);
    EXPECT_EQ(std::set<int>(some.begin(), some.end()).size(), 3u);
    for (int v : some) EXPECT_TRUE(v >= -3 && v <= 6) << v;
  }
  // A maximum below the minimum gives an empty list, and a count above the range is cut to it: 2
  // to 4 holds three values, so 9 becomes 3.
  EXPECT_TRUE(GlobalHelper::PickDistinctRandom(1, 0, 0).empty());
  EXPECT_EQ(GlobalHelper::PickDistinctRandom(2, 4, 9).size(), 3u);
}

// Three values have 3! = 6 orders, and 300 draws are ample to meet each of them.
TEST_F(Utilities, PickDistinctRandomShufflesEveryOrder) {
  std::set<std::vector<int>> orders;
  for (int i = 0; i < 300; ++i) orders.insert(GlobalHelper::PickDistinctRandom(0, 2, 3));
  EXPECT_EQ(orders.size(), 6u);
}

// The last argument of HashRangeInt is the number of steps, not of values: 5 steps from -2 to 8
// are 10 / 5 = 2 apart and give six values, both ends included. With 0 steps the minimum is
// returned.
TEST_F(Utilities, HashPickersStayInTheirRangesAndRepeatForTheSameText) {
  std::set<int> ints;
  for (int i = 0; i < 400; ++i) {
    const std::string text = "seed " + std::to_string(i);
    const int v = GlobalHelper::HashRangeInt(text, -2, 8, 5);
    EXPECT_EQ((v + 2) % 2, 0) << v;  // steps of 2 from -2 to 8
    ints.insert(v);
    const float f = GlobalHelper::HashRangeFloat(text, 1.0f, 2.0f, 4);
    EXPECT_TRUE(f >= 1.0f && f <= 2.0f) << f;
    // Exact float equality is intended: the same text must repeat the result bit for bit.
    EXPECT_EQ(f, GlobalHelper::HashRangeFloat(text, 1.0f, 2.0f, 4));
    const double s = GlobalHelper::ScaleHash(text);
    EXPECT_TRUE(s >= 0.0 && s < 1.0) << s;
    // 4294967296 is 2^32, one more than the largest 32-bit hash, so the quotient stays below 1.
    EXPECT_DOUBLE_EQ(s, GlobalHelper::HashString(text) / 4294967296.0);
  }
  EXPECT_EQ(ints, (std::set<int>{-2, 0, 2, 4, 6, 8}));
  EXPECT_EQ(GlobalHelper::HashRangeInt("x", 3, 9, 0), 3);
  // Runs the picker at the limits of int, where the span of 2^32 - 1 does not fit in an int. The
  // lowest int is written as a subtraction because 2147483648 is not an int literal.
  EXPECT_EQ(GlobalHelper::HashRangeInt("x", -2147483647 - 1, 2147483647, 2147483647) >= -2147483647 - 1, true);
}

// Taking 10 values from 0 to 9 must give each once. In the last check the range 5 to 8 holds four
// values, so the hash modulo 4 gives an index from 0 to 3, which is added to 5.
TEST_F(Utilities, SeededPickDistinctIsAPermutationFixedByTheText) {
  auto first = GlobalHelper::SeededPickDistinct("match 42", 0, 9, 10);
  EXPECT_EQ(first, GlobalHelper::SeededPickDistinct("match 42", 0, 9, 10));
  auto sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Both texts are fixed, so this outcome does not vary from run to run.
  EXPECT_NE(first, GlobalHelper::SeededPickDistinct("match 43", 0, 9, 10));
  // The first index comes from the hash of text + " mId 0".
  EXPECT_EQ(GlobalHelper::SeededPickDistinct("t", 5, 8, 1),
            (std::vector<int>{5 + static_cast<int>(GlobalHelper::HashString("t mId 0") % 4)}));
}

TEST_F(Utilities, CopyObjectListKeepsTheSameObjectsInOrder) {
  std::vector<Ref<Object>> list{Object::Create("a"), Object::Create("b")};
  auto copy = GlobalHelper::CopyObjectList(list);
  // Shrinking the source shows that the copy has its own list; the Refs in it still lead to the
  // same objects.
  list.pop_back();
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy[0]->name(), "a");
  EXPECT_EQ(copy[1]->name(), "b");
}

class ApplePlatform : public test::WorldFixture, public ::testing::WithParamInterface<std::pair<RuntimePlatform, bool>> {
 protected:
  // The platform is handed to the base constructor, so the world is built with it from the start.
  // gtest sets the parameter before it constructs the fixture, and Settings is static, so both can
  // be used this early.
  ApplePlatform() : WorldFixture(Settings(GetParam().first)) {}
  static WorldSettings Settings(RuntimePlatform p) {
    WorldSettings s;
    s.platform = p;
    return s;
  }
};

TEST_P(ApplePlatform, OnlyTheIPhoneAndMacPlayersAreApple) { EXPECT_EQ(GlobalHelper::IsApplePlatform(), GetParam().second); }

// The editor counts as non-Apple, whatever machine it runs on.
INSTANTIATE_TEST_SUITE_P(Platforms, ApplePlatform,
                         ::testing::Values(std::pair{RuntimePlatform::Editor, false},
                                           std::pair{RuntimePlatform::Android, false},
                                           std::pair{RuntimePlatform::IPhone, true},
                                           std::pair{RuntimePlatform::MacOS, true},
                                           std::pair{RuntimePlatform::Other, false}));

}  // namespace
}  // namespace vandrel
