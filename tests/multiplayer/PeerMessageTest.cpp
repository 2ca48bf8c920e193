/*
 * Pins the text format of peer messages: how a message splits into code and payload, how numbers
 * are written and read, and which payloads are refused. Most tests run tables of input and
 * expected result through the static functions of PeerMessage, without a world or socket. Parsers
 * return an empty optional for bad input, so each test checks for a value before reading its
 * fields.
 */
#include "multiplayer/PeerMessage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vandrel {
namespace {

// The first three characters are the code and the rest is the payload: "1203_4_" gives "120" and
// "3_4_". Text too short for a code becomes "000" with no payload. The code stays text, so "-10"
// is valid.
TEST(PeerMessage, SplitsCodeAndPayload) {
  struct Case {
    const char* text;
    const char* code;
    const char* payload;
  } cases[] = {{"12", "000", ""}, {"", "000", ""}, {"004", "004", ""}, {"1203_4_", "120", "3_4_"},
               {"-10", "-10", ""}};
  for (const Case& c : cases) {
    const PeerMessage m = PeerMessage::Split(c.text);
    EXPECT_EQ(m.code, c.code) << c.text;
    EXPECT_EQ(m.payload, c.payload) << c.text;
  }
}

// Clock values carry five decimals; pose values carry up to seven significant digits and switch to
// an exponent for very small or large numbers. Parsing must use up the whole text and fit the
// type: "99999999999" is too big for an int, "1e999" for a double.
TEST(PeerMessage, NumbersAreInvariantAndStrict) {
  EXPECT_EQ(PeerMessage::FormatClock(10.0), "10.00000");
  EXPECT_EQ(PeerMessage::FormatClock(-0.25), "-0.25000");
  EXPECT_EQ(PeerMessage::FormatPoseValue(1.5f), "1.5");
  EXPECT_EQ(PeerMessage::FormatPoseValue(0.00001f), "1E-05");
  EXPECT_EQ(PeerMessage::FormatPoseValue(12345678.0f), "1.234568E+07");
  EXPECT_EQ(PeerMessage::FormatPoseValue(-270.0f), "-270");
  EXPECT_EQ(PeerMessage::ParseInt("-7"), -7);
  for (const char* bad : {"", "x", "1.5", " 1", "99999999999"}) EXPECT_FALSE(PeerMessage::ParseInt(bad)) << bad;
  EXPECT_DOUBLE_EQ(*PeerMessage::ParseFinite("1.5E-05"), 1.5e-05);
  for (const char* bad : {"nan", "inf", "-inf", "1,5", "", "1e999"}) EXPECT_FALSE(PeerMessage::ParseFinite(bad)) << bad;
}

// The seconds left are held between 0 and 3, so 7 becomes 3 and -4 becomes 0. Values that are not
// finite are refused rather than clamped.
TEST(PeerMessage, TimeSyncReplyClampsSecondsLeft) {
  struct Case {
    const char* payload;
    bool ok;
    double left;
  } cases[] = {{"10.00000,2.50000", true, 2.5}, {"10.00000,7.00000", true, 3.0}, {"1.0,-4", true, 0.0},
               {"10.00000", false, 0}, {"nan,1.0", false, 0}, {"1.0,inf", false, 0}, {"a,b", false, 0}};
  for (const Case& c : cases) {
    const auto sync = PeerMessage::ParseTimeSyncReply(c.payload);
    ASSERT_EQ(sync.has_value(), c.ok) << c.payload;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(sync->secondsLeft, c.left) << c.payload;
    }
  }
  EXPECT_EQ(PeerMessage::TimeSyncReplyPayload("10.00000", 2.5), "10.00000,2.50000");
}

// Five fields, each closed by "_", even the last; "1_2_3_4" is too short. "1e39" would fit a
// double but not a float, so the range check has to be made for the narrower type.
TEST(PeerMessage, PoseRoundTripsAndRejectsBadFields) {
  const PeerMessage::Pose pose{-1.25f, 90.0f, 3.0e-06f, 7, 12.5f};
  const std::string text = PeerMessage::PosePayload(pose);
  EXPECT_EQ(text, "-1.25_90_3E-06_7_12.5_");
  const auto back = PeerMessage::ParsePose(text);
  ASSERT_TRUE(back);
  EXPECT_FLOAT_EQ(back->x, -1.25f);
  EXPECT_FLOAT_EQ(back->z, 3.0e-06f);
  EXPECT_EQ(back->sequence, 7);
  for (const char* bad : {"1_2_3_4", "1_2_3_x_5_", "nan_2_3_4_5_", "1_2_3_4_inf_", "1e39_0_0_1_1_"})
    EXPECT_FALSE(PeerMessage::ParsePose(bad)) << bad;
}

// The flag must be 0 or 1. Control characters vanish, separators turn into spaces, and a long name
// keeps 15 characters plus "..": the 18 letters A to R end at O. Accented letters in UTF-8 pass
// unchanged.
TEST(PeerMessage, PlayerInfoCleansAndCutsTheName) {
  struct Case {
    const char* info;
    bool ok;
    int flag;
    const char* name;
  } cases[] = {{"1,ABCDEFGHIJKLMNOPQR", true, 1, "ABCDEFGHIJKLMNO.."},
               {"0,", true, 0, ""},
               {"0,Ann\x01\x7f<b>", true, 0, "Ann b "},
               {"0,\xc3\xa9t\xc3\xa9", true, 0, "\xc3\xa9t\xc3\xa9"},
               {"nocomma", false, 0, ""},
               {"2,Bob", false, 0, ""},
               {"x,Bob", false, 0, ""}};
  for (const Case& c : cases) {
    const auto info = PeerMessage::ParsePlayerInfo(c.info);
    ASSERT_EQ(info.has_value(), c.ok) << c.info;
    if (!c.ok) continue;
    EXPECT_EQ(info->signedIn, c.flag);
    EXPECT_EQ(info->name, c.name);
  }
  // Each separator becomes one space, so a name cannot add fields or entries to a message.
  EXPECT_EQ(PeerMessage::ReplaceSeparators("a,b|c<d>e#f&g\th\ni\rj"), "a b c d e f g h i j");
}

// Entries end with "|" and may carry ",1" to mark the receiver itself, at most once; that mark is
// not kept in the address. One bad entry, such as port 0 or a host name, refuses the whole list.
TEST(PeerMessage, PeerListIsCheckedWhole) {
  const auto list = PeerMessage::ParsePeerList("10.0.0.1,5000|10.0.0.2,5001,1|", 16);
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  EXPECT_EQ((*list)[0].address, "10.0.0.1,5000");
  EXPECT_FALSE((*list)[0].self);
  EXPECT_EQ((*list)[1].address, "10.0.0.2,5001");
  EXPECT_TRUE((*list)[1].self);
  EXPECT_EQ((*list)[1].endpoint.port, 5001);
  for (const char* bad : {"10.0.0.1,5000|10.0.0.300,1|", "10.0.0.1,0|", "10.0.0.1,5000,1|10.0.0.2,1,1|", "|",
                          "", "host,5000|"})
    EXPECT_FALSE(PeerMessage::ParsePeerList(bad, 16)) << bad;
  // Three entries against a limit of 2: the list is refused, not shortened.
  EXPECT_FALSE(PeerMessage::ParsePeerList("1.1.1.1,1|1.1.1.2,1|1.1.1.3,1|", 2));
}

}  // namespace
}  // namespace vandrel
