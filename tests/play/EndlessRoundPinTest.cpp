// Five minutes of endless rounds with the scripted player, pinned to the figure: the frame loop, the
// contacts and the tasks may get faster, but the round they play must stay the same one.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "PlayTestScene.h"
#include "platform/core/World.h"
#include "play/BlockState.h"

namespace vandrel::test {
namespace {

class EndlessRoundPin : public PlayFixture {
 protected:
  // The pin's own finger, so a change to the game's scripted player does not move the pin: it taps
  // the middle of the screen when a figure waits in the queue and no grendo is nearer than
  // `dangerDepth`, at most every `tapInterval` seconds, and lets go on the next frame.
  struct Finger {
    float dangerDepth = 12;
    double tapInterval = 0.3;
    bool pressed = false;
    double lastTap = -1e9;
    int launches = 0;
  };
  void Move(Finger& f) {
    auto& input = world().input();
    if (f.pressed) {
      input.ReleasePointer();
      f.pressed = false;
      return;
    }
    if (mc().gameState != GameState::Running || world().time() - f.lastTap < f.tapInterval) return;
    bool queued = false;
    for (BlockManager* b : Figures()) queued = queued || (b->id >= 0 && b->state == BlockState::Queued);
    for (BlockManager* g : LiveGrendos())
      if (g->id >= 0 && LocalPos(g).z < f.dangerDepth) return;
    if (!queued) return;
    const WorldSettings& s = world().settings();
    input.PressPointer({static_cast<float>(s.screenWidth) * 0.5f, static_cast<float>(s.screenHeight) * 0.5f});
    f.pressed = true;
    f.lastTap = world().time();
    ++f.launches;
  }

  struct RoundFigures {
    int launches = 0;
    int rounds = 0;
    std::int64_t scoreSum = 0;
    std::uint64_t trace = 14695981039346656037ull;  // FNV-1a over every half second of the field
  };

  void Mix(RoundFigures& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      f.trace ^= (v >> (8 * i)) & 0xffu;
      f.trace *= 1099511628211ull;
    }
  }
  void Mix(RoundFigures& f, float v) {
    std::uint32_t u = 0;
    std::memcpy(&u, &v, sizeof u);
    Mix(f, u);
  }

  // The scene's values are this fixture's own, so retuning the shipped scene does not move the pin.
  RoundFigures Play(double seconds, float dangerDepth, double tapInterval) {
    colliders_ = Colliders::Recommended;
    LoadScene([](PlayerController& p) {
      p.sticksPerRound = 40;
      p.risePoint = Vector3(0, 4, 0);
      p.runTarget = Vector3(-3, 4, 0);
    });
    world().SetFrameTime(1.0 / 60.0);
    Finger player;
    player.dangerDepth = dangerDepth;
    player.tapInterval = tapInterval;
    RoundFigures f;
    const double start = world().time();
    for (std::int64_t frame = 0; world().time() - start < seconds; ++frame) {
      if (mc().gameState != GameState::Running) {
        if (f.rounds > 0) f.scoreSum += scores().GetScore();
        ++f.rounds;
        mc().gameState = GameState::Over;
        pc().StartRound();
      }
      Move(player);
      world().Step();
      if (frame % 30 != 0) continue;
      Mix(f, static_cast<std::uint32_t>(scores().GetScore()));
      Mix(f, static_cast<std::uint32_t>(pc().sticksLeft));
      for (BlockManager* b : Figures()) {
        Mix(f, LocalPos(b).x);
        Mix(f, LocalPos(b).y);
        Mix(f, static_cast<std::uint32_t>(b->state));
      }
      for (BlockManager* g : LiveGrendos()) {
        Mix(f, LocalPos(g).x);
        Mix(f, LocalPos(g).z);
      }
    }
    f.scoreSum += scores().GetScore();
    f.launches = player.launches;
    return f;
  }
};

// Figures of the frame loop as it was before the waves, passes and contacts were made faster.
struct PinCase {
  const char* player;
  float dangerDepth;
  double tapInterval;
  int launches;
  int rounds;
  std::int64_t scoreSum;
  std::uint64_t trace;
};

TEST_F(EndlessRoundPin, FiveMinutesWithTheScriptedPlayerPlayAsBefore) {
  const PinCase cases[] = {
      {"careful", 12, 0.3, 76, 1, 109, 6917512845146981993ull},
      {"reckless", 0, 0.25, 473, 7, 409, 9494575194451329881ull},
  };
  for (const PinCase& c : cases) {
    SCOPED_TRACE(c.player);
    const RoundFigures f = Play(300.0, c.dangerDepth, c.tapInterval);
    EXPECT_EQ(f.launches, c.launches);
    EXPECT_EQ(f.rounds, c.rounds);
    EXPECT_EQ(f.scoreSum, c.scoreSum);
    EXPECT_EQ(f.trace, c.trace);
    Restart();
    Prepare();
  }
}

}  // namespace
}  // namespace vandrel::test
