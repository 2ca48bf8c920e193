// The simulated phone's full-screen screens pause the game behind them, as a phone pauses an app.
#include <gtest/gtest.h>

#include <vector>

#include "GameSceneFixture.h"
#include "platform/core/Preferences.h"
#include "platform/desktop/DesktopAdPlatform.h"
#include "platform/desktop/DesktopOverlay.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/services/PlatformServices.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/BlockManager.h"
#include "play/BlockState.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/RewardKind.h"

namespace vandrel::test {
namespace {

// The test parameter: one closes by itself and pays a reward, the other waits for its button and
// pays nothing.
enum class PhoneScreen { Video, Leaderboard };

class GamePhoneScreens : public GameSceneFixture, public ::testing::WithParamInterface<PhoneScreen> {
 protected:
  PlayerController& pc() { return *PlayerController::instance.get(); }
  // Where everything of the round stands: score, counters, clocks and every position.
  std::vector<float> Snapshot(const Transform* tweened) {
    // The order matters, as the test reads by index: 0 is the score, 2 the world's time and 5 the
    // tweened x. Figures come after these fixed six because their number varies.
    std::vector<float> s{static_cast<float>(ScoreManager::instance->GetScore()), static_cast<float>(pc().sticksLeft),
                         static_cast<float>(world().time()), MainController::playTimeAccumulator(),
                         pc().grendoSpawnTimer(), tweened->localPosition().x};
    // References whose figure is gone are skipped, so a figure that vanishes or appears changes
    // the length and makes two snapshots unequal.
    for (const auto& r : pc().sticks())
      if (const BlockManager* f = r.get()) s.insert(s.end(), {f->transform()->localPosition().x, f->transform()->localPosition().y});
    for (const auto& r : pc().grendos())
      if (const BlockManager* g = r.get()) s.push_back(g->transform()->localPosition().z);
    return s;
  }
  // Looks the screen up by name at each call and gives null when it is not there, so no pointer to
  // a closed screen is kept.
  DesktopOverlay* Overlay() {
    Object* o = Object::Find(GetParam() == PhoneScreen::Video ? "RewardedVideo" : "Leaderboards");
    return o ? o->GetComponent<DesktopOverlay>() : nullptr;
  }
};

TEST_P(GamePhoneScreens, NothingOfTheRoundRunsWhileOneIsUpAndItResumesWhereItStood) {
  // Set before the restart, so that the new run starts as the phone platform; scenes and services
  // are then registered again for it before the main scene opens.
  settings().platform = RuntimePlatform::Android;
  Restart();
  RegisterGameScenes(world());
  DesktopServices::Install(world(), nullptr);
  Preferences::SetInt("playTimes", 6);
  OpenMainScene();
  GlobalHelper::gamesSinceInterstitial() = 0;
  pc().StartRound();
  ScriptedPlayer player(world());
  // Play until a figure is climbing: it would score within the next seconds.
  ASSERT_TRUE(host().StepUntil([&] {
    player.Step();
    for (const auto& r : pc().sticks())
      if (const BlockManager* f = r.get(); f && f->state == BlockState::Rise) return true;
    return false;
  }, 60 * 30));
  player.Step();  // lets go
  Step();
  Object* mover = Object::Create("Mover");
  // A move of 10 s outlasts the 3 s played after the screen closes, so the tween still has way to
  // go when it is compared.
  TweenLocalMoveX(mover->transform(), 100, 10);
  Step();
  // Noted before the screen opens, since the reward is checked as a difference.
  const int hints = Preferences::GetInt("HintTotal", 0);

  if (GetParam() == PhoneScreen::Video) {
    ASSERT_TRUE(GlobalHelper::IsRewardedVideoAvailable());
    GlobalHelper::ShowRewardedVideo(RewardKind::Hints);
  } else {
    GlobalMarketHelper::ShowLeaderboards();
  }
  ASSERT_NE(Overlay(), nullptr);
  // Taken once the screen is up, so the frames that led to it do not count as movement.
  const std::vector<float> before = Snapshot(mover->transform());
  // Two seconds of taps on the screen: the round, its clock and its tweens stand still.
  for (int i = 0; i < 12; ++i) {
    host().Tap({270, 480});
    Step(8);
  }
  // Still up after the taps, so the comparison below covers time spent wholly behind the screen.
  ASSERT_NE(Overlay(), nullptr);
  // Exact equality of floats is right here: with everything paused, no value is computed anew.
  EXPECT_EQ(Snapshot(mover->transform()), before);

  // The video ends by itself; the leaderboard is closed with its button.
  if (GetParam() == PhoneScreen::Leaderboard) {
    Button* close = Overlay()->button(0);
    ASSERT_NE(close, nullptr);
    // The button's rectangle is in canvas units, so its centre is converted to screen pixels for
    // the press. Press and release lie a frame apart, as with a real finger.
    host().Press(Canvas::CanvasToScreen(RectTransform::Require(close->gameObject())->canvasRect().center()));
    Step();
    host().Release();
  }
  ASSERT_TRUE(host().StepUntil([&] { return Overlay() == nullptr; }, 60 * 5));
  // Compared again as soon as the screen is gone: the paused time must not be caught up, and the
  // closing press must not launch a figure.
  EXPECT_EQ(Snapshot(mover->transform()), before) << "a tap on the screen reached the round";
  StepSeconds(3);
  // Watching the video pays 5 hints; the leaderboard leaves the total as it was.
  EXPECT_EQ(Preferences::GetInt("HintTotal", 0), hints + (GetParam() == PhoneScreen::Video ? 5 : 0));
  const std::vector<float> after = Snapshot(mover->transform());
  // Slightly under the 3 s stepped, which leaves room for rounding to whole frames.
  EXPECT_GT(after[2], before[2] + 2.9f);  // the clock goes on
  EXPECT_GT(after[5], before[5]);         // and the tween
  EXPECT_GT(after[0], before[0]) << "the climbing figure scores once the game resumes";
}

// Runs the test once for each screen and names the runs by screen, where the default would be a
// bare index.
INSTANTIATE_TEST_SUITE_P(Screens, GamePhoneScreens, ::testing::Values(PhoneScreen::Video, PhoneScreen::Leaderboard),
                         [](const ::testing::TestParamInfo<PhoneScreen>& info) {
                           return info.param == PhoneScreen::Video ? std::string("RewardedVideo")
                                                                   : std::string("Leaderboard");
                         });

}  // namespace
}  // namespace vandrel::test
