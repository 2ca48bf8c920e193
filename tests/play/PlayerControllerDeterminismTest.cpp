// The same seed and the same scripted input give the same round, to the figure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "PlayTestScene.h"

namespace vandrel::test {
namespace {

class Determinism : public PlayFixture {
 protected:
  // Plays 60 s of an endless round with a scripted player and returns a trace of every half second:
  // score, counters, and the exact positions of every figure and grendo.
  std::vector<std::uint32_t> PlayScripted() {
    // Enough figures that the round lasts the minute, and a climb that takes a figure out of reach, so
    // that figures score, bites happen and the trace has something to say.
    LoadScene([](PlayerController& p) {
      p.sticksPerRound = 200;
      p.risePoint = Vector3(0, 4, 0);
      p.runTarget = Vector3(-3, 4, 0);
    });
    pc().StartRound();
    std::vector<std::uint32_t> trace;
    auto bits = [&trace](float f) {
      std::uint32_t u = 0;
      std::memcpy(&u, &f, sizeof u);
      trace.push_back(u);
    };
    for (int step = 0; step < 3000 && mc().gameState == GameState::Running; ++step) {
      const int phase = step % 500;
      if (step % 37 == 0 || (phase >= 200 && phase < 230)) {
        Hold();
      } else {
        Let();
      }
      Step();
      if (step % 25 != 0) continue;
      trace.push_back(static_cast<std::uint32_t>(scores().GetScore()));
      trace.push_back(static_cast<std::uint32_t>(pc().sticksLeft));
      trace.push_back(static_cast<std::uint32_t>(pc().nextStickSeq()));
      for (BlockManager* f : Figures()) {
        bits(LocalPos(f).x);
        bits(LocalPos(f).y);
        trace.push_back(static_cast<std::uint32_t>(f->power));
      }
      for (BlockManager* g : LiveGrendos()) {
        bits(LocalPos(g).x);
        bits(LocalPos(g).z);
      }
    }
    Let();
    return trace;
  }
};

TEST_F(Determinism, SameSeedSameInputSameRound) {
  const std::vector<std::uint32_t> first = PlayScripted();
  const int firstScore = scores().GetScore();
  Restart();
  Prepare();
  const std::vector<std::uint32_t> second = PlayScripted();
  ASSERT_GT(first.size(), 1000u);
  EXPECT_GT(firstScore, 0);
  EXPECT_EQ(first, second);
}

TEST_F(Determinism, AnotherSeedGivesAnotherRound) {
  const std::vector<std::uint32_t> first = PlayScripted();
  settings().randomSeed = 7;
  Restart();
  Prepare();
  EXPECT_NE(PlayScripted(), first);
}

}  // namespace
}  // namespace vandrel::test
