/*
 * Feeds WarningThrottle explicit times and reads the captured log, to check that a first warning
 * is written at once while repeats within the second are counted and reported in one later line.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "multiplayer/WarningThrottle.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

using test::LogCapture;

TEST(WarningThrottle, AFloodIsOneLineASecondWithItsCount) {
  LogCapture log;
  WarningThrottle warning("peer table full");
  warning.Count(10.0);
  // The last of the 37 comes at 10.1 + 36 * 0.02 = 10.82, still inside the second begun at 10.0.
  for (int i = 0; i < 37; ++i) warning.Count(10.1 + i * 0.02);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("peer table full"), std::string::npos);
  warning.Flush(10.99);
  EXPECT_EQ(log.lines().size(), 1u);
  // Exactly one second after the first warning is enough; 0.99 was not. The first warning is not
  // part of the 37.
  warning.Flush(11.0);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[1].find("peer table full (x37 in the last second)"), std::string::npos);
  warning.Flush(13.0);  // nothing new: nothing said
  EXPECT_EQ(log.lines().size(), 2u);
  warning.Count(20.0);  // after a quiet spell the next one is news again
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_EQ(log.lines()[2].find("(x"), std::string::npos);
}

}  // namespace
}  // namespace vandrel
