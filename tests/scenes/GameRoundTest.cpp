#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameSceneFixture.h"
#include "localisation/I18N.h"
#include "menus/BtnManager.h"
#include "menus/LevelSceneController.h"
#include "menus/LoadSceneManager.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/core/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/ScoreManager.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/SoundManager.h"

namespace vandrel::test {
namespace {

// Whole runs of the game on the headless world: boot, menu, rounds, result, stored progress.
class GameRound : public GameSceneFixture {
 protected:
  // Boots and waits until the loading panel has slid away, so taps reach the menu.
  void BootToMenu() {
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(host().StepUntil([] { return LoadSceneManager::instance && !LoadSceneManager::instance->loadingPanel; }, 600));
    StepSeconds(2.5);
  }

  MainController& main() { return *MainController::instance.get(); }
  PlayerController& pc() { return *PlayerController::instance.get(); }

  // Plays until the result screen opens (or the time runs out); returns the seconds it took.
  double PlayUntilResult(ScriptedPlayer& player, double maxSeconds) {
    const double start = world().time();
    while (world().time() - start < maxSeconds) {
      if (main().currentUiState == UiState::Result && main().panels[4]->activeSelf()) break;
      player.Step();
      Step();
    }
    return world().time() - start;
  }

  void StartFromMenu(ScriptedPlayer& player) {
    Object* play = FindUnder(main().panels[1].get(), "PlayBtn");
    ASSERT_NE(play, nullptr);
    player.TapOn(play);
    Step();
    player.Step();
    Step();
    ASSERT_EQ(main().gameState, GameState::Running);
  }
};

TEST_F(GameRound, BootsThroughTheLoadingScreenIntoTheMenu) {
  world().LoadSceneNow("BootScene");
  Step();
  LoadSceneManager* loader = LoadSceneManager::instance.get();
  ASSERT_NE(loader, nullptr);
  EXPECT_TRUE(loader->spinning);
  ASSERT_TRUE(loader->progressImage && loader->percentText);
  EXPECT_LT(loader->progressImage->fillAmount, 1.0f);
  EXPECT_NE(loader->percentText->text, "100%");
  const Ref<Object> panel = loader->loadingPanel;
  ASSERT_TRUE(panel);

  ASSERT_TRUE(host().StepUntil([&] { return world().activeSceneName() == "MainScene"; }, 600));
  EXPECT_FALSE(loader->spinning);
  EXPECT_FALSE(loader->overlay->activeSelf());
  // The end of the load shows a full bar and "100%" on the panel as it slides away.
  ASSERT_TRUE(loader->progressImage && loader->percentText);
  EXPECT_FLOAT_EQ(loader->progressImage->fillAmount, 1.0f);
  EXPECT_EQ(loader->percentText->text, "100%");
  // The panel slides up over the menu and goes.
  ASSERT_TRUE(host().StepUntil([&] { return !loader->loadingPanel; }, 600));
  ASSERT_TRUE(panel);
  const float startY = panel->transform()->localPosition().y;
  StepSeconds(1.0);
  ASSERT_TRUE(panel);
  EXPECT_GT(panel->transform()->localPosition().y, startY + 100.0f);
  StepSeconds(1.5);
  EXPECT_FALSE(panel) << "the panel is destroyed once it has slid away";

  ASSERT_NE(MainController::instance.get(), nullptr);
  EXPECT_EQ(main().currentUiState, UiState::Menu);
  EXPECT_TRUE(main().panels[1]->activeSelf());
  EXPECT_FALSE(main().panels[0]->activeSelf());
  // One copy of every long-lived service, kept from the boot scene; the play scene's copies went.
  for (const char* name : {"GlobalHelper", "GlobalGameHelper", "SoundManager", "ScoreManager"})
    EXPECT_EQ(FindInScene(name), nullptr) << name;
  EXPECT_EQ(LoadSceneManager::instance.get(), loader);
  for (bool alive : {bool(GlobalHelper::instance), bool(GlobalGameHelper::instance), bool(SoundManager::instance),
                     bool(ScoreManager::instance)})
    EXPECT_TRUE(alive);
  EXPECT_EQ(SoundManager::instance->gameObject()->scene(), world().keptScene());
  // The menu reads in the language of the device (English here).
  Object* caption = FindUnder(FindUnder(main().panels[1].get(), "PlayBtn"), "Text");
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->GetComponent<Text>()->text, "Play");
}

TEST_F(GameRound, EndlessRoundLostToGrendosStoresCoinsAndHighScore) {
  BootToMenu();
  ScriptedPlayer player(world());
  StartFromMenu(player);
  const double roundStart = world().time();
  EXPECT_EQ(PlayerController::world, 0);
  // A few careful points first, then the player launches into every grendo.
  ASSERT_TRUE(host().StepUntil([&] {
    player.Step();
    return ScoreManager::instance->Score() >= 3;
  }, 60 * 120));
  player.careful = false;

  const double seconds = PlayUntilResult(player, 300);
  ASSERT_EQ(main().currentUiState, UiState::Result) << "after " << seconds << " s";
  EXPECT_TRUE(main().panels[4]->activeSelf());
  EXPECT_EQ(main().gameState, GameState::Over);
  EXPECT_EQ(pc().sticksLeft, 0);
  EXPECT_GT(player.launches(), 20);

  const int score = ScoreManager::instance->Score();
  ASSERT_GT(score, 0);
  EXPECT_EQ(Preferences::GetInt(ScoreManager::highScoreKey), score);
  EXPECT_EQ(main().resultRecordText->text, I18N::GetInstance()->GetValue("^high_score"));
  EXPECT_TRUE(main().endlessResultGroup->activeSelf());
  EXPECT_FALSE(main().levelResultGroup->activeSelf());
  // A coin for every full ten seconds of running play, paid when the result opens.
  const int coins = GlobalHelper::GetCoins();
  EXPECT_GE(coins, 1);
  EXPECT_LE(coins, static_cast<int>((world().time() - roundStart) / 10));
  EXPECT_EQ(Preferences::GetInt("COINS"), coins);
  EXPECT_EQ(GlobalHelper::GetPlayTimes(), 1);
  // The payout pops up as "+n" over the HUD.
  bool popup = false;
  for (Text* t : main().panels[0]->GetComponentsInChildren<Text>(false)) popup = popup || t->text == "+" + std::to_string(coins);
  EXPECT_TRUE(popup);

  // What was stored survives a restart of the program.
  Restart();
  EXPECT_EQ(Preferences::GetInt("COINS"), coins);
  EXPECT_EQ(Preferences::GetInt(ScoreManager::highScoreKey), score);
  EXPECT_EQ(Preferences::GetInt("playTimes"), 1);
}

TEST_F(GameRound, LevelOneOfWorldOneIsWonAndTheNextLevelIsWritten) {
  // World 1 unlocked and chosen, as the world list leaves it.
  Preferences::SetInt("WorldMax", 1);
  Preferences::SetInt("World", 1);
  ASSERT_TRUE(Preferences::Save());
  BootToMenu();
  ScriptedPlayer player(world());
  player.careful = true;
  StartFromMenu(player);
  ASSERT_EQ(PlayerController::world, 1);
  ASSERT_EQ(PlayerController::level, 1);
  EXPECT_EQ(PlayerController::targetScore, 5);
  EXPECT_EQ(pc().levelLabelText->text, "01-01");

  const double seconds = PlayUntilResult(player, 400);
  ASSERT_EQ(main().currentUiState, UiState::Result) << "after " << seconds << " s";
  EXPECT_EQ(pc().levelWon, 1);
  EXPECT_GE(ScoreManager::instance->Score(), 5);
  EXPECT_TRUE(main().levelResultGroup->activeSelf());
  EXPECT_FALSE(main().endlessResultGroup->activeSelf());
  EXPECT_EQ(main().levelResultText->text, "LEVEL COMPLETE!");

  // The next level is the new frontier, with no attempts yet; one more level reached over all worlds.
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{2, 2, 0}));
  EXPECT_EQ(Preferences::GetInt("TotalLevel"), 1);
  EXPECT_TRUE(std::filesystem::exists(world().settings().persistentDataPath + "/ZelkLevelData.txt"));

  Restart();
  RegisterGameScenes(world());
  world().LoadSceneNow("MainScene");
  Step(2);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1).level, 2);
  EXPECT_EQ(PlayerController::level, 2);
}

// From the menu to the worlds: world 1 bought with coins, level 3 picked (a restored copy of progress
// had reached it) and won, and the new record on disk.
TEST_F(GameRound, AWorldBoughtInTheLevelSceneAndItsThirdLevelWon) {
  Preferences::SetInt("COINS", 300);
  GlobalHelper::WriteLevelRecord(1, 2, 3, 4, true);
  ASSERT_TRUE(Preferences::Save());
  BootToMenu();
  TapOn(FindUnder(main().panels[1].get(), "WorldsBtn"));
  ASSERT_TRUE(host().StepUntil([&] { return world().activeSceneName() == "LevelScene"; }, 10));
  Step(3);
  LevelSceneController& levels = *LevelSceneController::instance.get();
  auto item = [&](int list, int slot) -> Object* {
    const Ref<Object>& page = levels.List(list)->builtPages.at(0);
    int seen = 0;
    for (int i = 0; i < page->childCount(); ++i)
      if (page->GetChild(i)->GetComponent<BtnManager>() && seen++ == slot) return page->GetChild(i);
    return nullptr;
  };

  TapOn(item(0, 1));  // world 1, for sale
  Step(3);
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  EXPECT_EQ(Preferences::GetInt("WorldMax"), 1);
  EXPECT_EQ(levels.coinText->text, "0000");
  TapOn(item(0, 1));  // now open: its levels
  Step(3);
  ASSERT_EQ(levels.currentMode, 1);
  EXPECT_EQ(levels.titleText->text, "01-002");
  TapOn(item(1, 2));  // level 3
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{3, 3, 4}));
  ASSERT_TRUE(host().StepUntil([&] { return world().activeSceneName() == "MainScene"; }, 10));
  Step(2);

  ScriptedPlayer player(world());
  player.careful = true;
  StartFromMenu(player);
  ASSERT_EQ(PlayerController::world, 1);
  ASSERT_EQ(PlayerController::level, 3);
  EXPECT_EQ(pc().levelLabelText->text, "01-03");
  const double seconds = PlayUntilResult(player, 400);
  ASSERT_EQ(main().currentUiState, UiState::Result) << "after " << seconds << " s";
  EXPECT_EQ(pc().levelWon, 1);

  // Level 4 is the new frontier; the file holds it for the next run.
  EXPECT_TRUE(std::filesystem::exists(world().settings().persistentDataPath + "/ZelkLevelData.txt"));
  Restart();
  RegisterGameScenes(world());
  world().LoadSceneNow("LevelScene");
  Step(3);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(1), (LevelRecord{4, 4, 0}));
  EXPECT_EQ(LevelSceneController::worldMax, 1);
  EXPECT_EQ(LevelSceneController::world, 1);
}

// The same seed and the same player give the same round, to the figure.
TEST_F(GameRound, TheSameSeedAndInputPlayTheSameRound) {
  struct Moment {
    int score, sticksLeft, reserve, figures, grendos, launches;
    float frontX, firstGrendoZ;
    bool operator==(const Moment&) const = default;
  };
  const auto play = [&] {
    std::vector<Moment> moments;
    OpenMainScene();
    ScriptedPlayer player(world());
    player.careful = true;
    pc().StartRound();
    for (int second = 1; second <= 30; ++second) {
      for (int f = 0; f < 60; ++f) {
        player.Step();
        Step();
      }
      Moment m{ScoreManager::instance->Score(), pc().sticksLeft, pc().reserve(),
               static_cast<int>(pc().sticks().size()), static_cast<int>(pc().grendos().size()), player.launches(),
               0, 0};
      if (!pc().sticks().empty() && pc().sticks().front()) m.frontX = pc().sticks().front()->transform()->localPosition().x;
      if (!pc().grendos().empty() && pc().grendos().front())
        m.firstGrendoZ = pc().grendos().front()->transform()->localPosition().z;
      moments.push_back(m);
    }
    return moments;
  };
  const std::vector<Moment> first = play();
  FreshRun();
  Restart();
  RegisterGameScenes(world());
  const std::vector<Moment> second = play();
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) EXPECT_TRUE(first[i] == second[i]) << "second " << i + 1;
  EXPECT_GT(first.back().launches, 5);
  EXPECT_GT(first.back().score, 0);

  // Another seed draws other grendos: the comparison does tell rounds apart.
  settings().randomSeed += 1;
  FreshRun();
  Restart();
  RegisterGameScenes(world());
  EXPECT_FALSE(play() == first);
}

// The continue offer after a round that earned a continue, paid with a video: on the simulated phone
// the video plays for a few seconds in its overlay, in the development editor it counts as watched.
class GameContinue : public GameRound, public ::testing::WithParamInterface<RuntimePlatform> {};

TEST_P(GameContinue, AVideoContinuesTheRoundAndTheNextLossShowsTheResult) {
  settings().platform = GetParam();
  Restart();
  RegisterGameScenes(world());
  if (GetParam() == RuntimePlatform::Android) DesktopServices::Install(world(), nullptr);
  // Past the first games: no help panel, and a loss may offer a continue.
  Preferences::SetInt("playTimes", 6);
  ASSERT_TRUE(Preferences::Save());

  BootToMenu();
  ScriptedPlayer player(world());
  player.careful = true;
  StartFromMenu(player);
  // An endless round earns its one continue at 20 points; then the player turns reckless.
  ASSERT_TRUE(host().StepUntil([&] {
    player.Step();
    return ScoreManager::instance->Score() >= 20;
  }, 60 * 300));
  player.careful = false;
  ASSERT_TRUE(host().StepUntil([&] {
    player.Step();
    return main().gameState != GameState::Running;
  }, 60 * 300));
  const int scoreAtLoss = ScoreManager::instance->Score();
  ASSERT_TRUE(host().StepUntil([&] { return main().currentUiState == UiState::ContinueOffer; }, 120));
  StepSeconds(0.7);  // the offer has slid in
  ASSERT_TRUE(main().panels[3]->activeSelf());
  Object* video = main().continueCountdownImage->gameObject()->parent();
  ASSERT_EQ(video->GetComponent<BtnManager>()->actionCode, 21);
  // A video to watch, but one character owned: the coin button shows, greyed and shut.
  const Image* videoIcon = video->FindChild("Image")->GetComponent<Image>();
  ASSERT_TRUE(videoIcon->sprite);
  EXPECT_NE(videoIcon->sprite->name().find("Btn_WatchAd0"), std::string::npos) << videoIcon->sprite->name();
  Object* coinsButton = main().secondaryContinueImage->gameObject()->parent();
  EXPECT_EQ(coinsButton->GetComponent<BtnManager>()->actionCode, 22);
  EXPECT_FALSE(coinsButton->GetComponent<Button>()->interactable);
  EXPECT_EQ(coinsButton->GetComponent<Image>()->color, main().disabledButtonColor);

  player.TapOn(video);
  Step();
  player.Step();
  if (GetParam() == RuntimePlatform::Android) {
    StepSeconds(1);
    EXPECT_NE(main().gameState, GameState::Running) << "the video is still playing";
  }
  ASSERT_TRUE(host().StepUntil([&] { return main().gameState == GameState::Running; }, 60 * 5));
  EXPECT_EQ(pc().sticksLeft, 20);
  EXPECT_EQ(ScoreManager::instance->Score(), scoreAtLoss);
  EXPECT_FALSE(main().panels[3]->activeSelf());

  // The round's one continue is used: the next loss goes to the result screen.
  const double seconds = PlayUntilResult(player, 300);
  ASSERT_EQ(main().currentUiState, UiState::Result) << "after " << seconds << " s";
  EXPECT_GE(ScoreManager::instance->Score(), scoreAtLoss);
  EXPECT_EQ(Preferences::GetInt(ScoreManager::highScoreKey), ScoreManager::instance->Score());
}

INSTANTIATE_TEST_SUITE_P(Platforms, GameContinue,
                         ::testing::Values(RuntimePlatform::Android, RuntimePlatform::Editor),
                         [](const ::testing::TestParamInfo<RuntimePlatform>& info) {
                           return info.param == RuntimePlatform::Android ? std::string("SimulatedPhone")
                                                                        : std::string("Editor");
                         });

}  // namespace
}  // namespace vandrel::test
