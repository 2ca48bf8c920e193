// The hint stock and button, the help flag and panel, and the power markers.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlayTestScene.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "menus/BtnManager.h"
#include "services/GlobalHelper.h"

namespace vandrel::test {
namespace {

class Hints : public PlayFixture {
 protected:
  void SetUp() override { LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; }); }
  std::string Sprite() {
    Object* child = pc().hintButton->gameObject()->FindChild("Image");
    auto sprite = child->GetComponent<Image>()->sprite;
    return sprite ? sprite->name() : "<none>";
  }
  std::string Count() { return pc().hintCountText->text; }
  static void Levels(int world, int level) {
    PlayerController::world = world;
    PlayerController::level = level;
  }
};

TEST_F(Hints, AddingNothingStoresNothingButRefreshesCountAndSprite) {
  Levels(1, 3);
  pc().AddHints(0);
  EXPECT_FALSE(Preferences::HasKey("HintTotal"));
  EXPECT_EQ(Count(), "0");
  EXPECT_EQ(Sprite(), "Omvu/Images/Btn/SpeedNormal");
}

TEST_F(Hints, FirstLevelsOfTheEndlessWorldAreFree) {
  for (int level = 1; level <= 5; ++level) {
    Levels(0, level);
    pc().AddHints(0);
    EXPECT_EQ(Sprite(), level <= 4 ? "Omvu/Images/Btn/SpeedFast" : "Omvu/Images/Btn/SpeedNormal") << level;
    EXPECT_EQ(PlayerController::HintsAreFree(), level <= 4);
  }
}

TEST_F(Hints, UsingTheLastHintTurnsTheSpriteAndStoresZero) {
  Levels(2, 8);
  pc().AddHints(1);
  EXPECT_EQ(Sprite(), "Omvu/Images/Btn/SpeedFast");
  pc().AddHints(-1);
  EXPECT_EQ(Preferences::GetInt("HintTotal", -1), 0);
  EXPECT_EQ(Count(), "0");
  EXPECT_EQ(Sprite(), "Omvu/Images/Btn/SpeedNormal");
  pc().AddHints(PlayerController::hintPackSize);
  EXPECT_EQ(Count(), "5");
}

TEST_F(Hints, RefreshResetsTheButtonLook) {
  Image* own = pc().hintButton->GetComponent<Image>();
  own->color = Color::red();
  own->fillAmount = 0.3f;
  pc().hintButton->interactable = false;
  pc().RefreshHintButton();
  EXPECT_EQ(own->color.a, 0.2f);
  EXPECT_EQ(own->color.r, 1.0f);
  EXPECT_EQ(own->fillAmount, 1.0f);
  EXPECT_TRUE(pc().hintButton->interactable);
}

TEST_F(Hints, RoundStartOpensTheHelpPanelForNewPlayersAndAPressHidesIt) {
  Object* help = mc().panels[7].get();
  PastTheFirstGames(false);
  StartRoundAndFill();
  EXPECT_TRUE(pc().helpActive);
  EXPECT_TRUE(help->activeSelf());
  EXPECT_FALSE(pc().helpHiddenImage->gameObject()->activeSelf());
  Tap();
  EXPECT_FALSE(help->activeSelf());
  EXPECT_TRUE(pc().helpActive);
  // The round end clears the flag and hides the hint button.
  pc().StartTask(pc().EndRound());
  EXPECT_FALSE(pc().helpActive);
  EXPECT_FALSE(pc().hintButton->gameObject()->activeSelf());
}

TEST_F(Hints, UsedHintOnlySetsTheFlag) {
  pc().SetHelpStep(1);
  EXPECT_TRUE(pc().helpActive);
}

TEST_F(Hints, TimedEffectMarksTheNewestFigureForItsDuration) {
  StartRoundAndFill();
  BlockManager* newest = pc().newestStick->GetComponent<BlockManager>();
  pc().StartTask(pc().ShowStatusEffect());
  EXPECT_EQ(newest->id, 1);
  EXPECT_FALSE(pc().hintButton->interactable);
  Steps(505);
  EXPECT_EQ(newest->id, 0);
  EXPECT_TRUE(pc().hintButton->interactable);
}

// A figure that scores or is eaten while it is marked stays out of play when the effect ends, and
// one already out is not put back by it.
TEST_F(Hints, TimedEffectLeavesAFigureThatWentOutOfPlayOut) {
  StartRoundAndFill();
  BlockManager* newest = pc().newestStick->GetComponent<BlockManager>();
  pc().StartTask(pc().ShowStatusEffect());
  ASSERT_EQ(newest->id, 1);
  newest->id = -1;  // scored, on its way off the jetty
  StepSeconds(pc().hintEffectDuration + 0.1);
  EXPECT_EQ(newest->id, -1);
  pc().StartTask(pc().ShowStatusEffect());
  EXPECT_EQ(newest->id, -1);
  StepSeconds(pc().hintEffectDuration + 0.1);
  EXPECT_EQ(newest->id, -1);
}

struct MarkerCase {
  int count;
  float size;
  std::vector<float> xs;
};

class Markers : public PlayFixture {
 protected:
  void SetUp() override { LoadScene([](PlayerController& p) { p.grendoTemplate = nullptr; }); }
};

TEST_F(Markers, RowSizeAndPositions) {
  StartRoundAndFill();
  BlockManager* f = Figures()[0];
  const MarkerCase cases[] = {
      {1, 0.5f, {-0.25f}},
      {2, 0.25f, {-0.25f, -0.5f}},
      {5, 0.1f, {-0.25f, -0.35f, -0.45f, -0.55f, -0.65f}},
  };
  for (const MarkerCase& c : cases) {
    pc().ShowPowerMarkers(c.count, f);
    ASSERT_EQ(MarkerCount(f), c.count);
    EXPECT_EQ(pc().markerScale(), Vector3(c.size, c.size, 1));
    int i = 0;
    Object* root = f->markerRoot.get();
    for (int k = 0; k < root->childCount(); ++k) {
      Object* m = root->GetChild(k);
      if (m->destroyPending()) continue;
      EXPECT_NEAR(m->transform()->localPosition().x, c.xs[static_cast<size_t>(i)], 1e-5f) << c.count;
      EXPECT_EQ(m->transform()->localScale(), pc().markerScale());
      ++i;
    }
    Step();
  }
  pc().ShowPowerMarkers(0, f);
  EXPECT_EQ(MarkerCount(f), 0);
}

TEST_F(Markers, AreaNarrowerThanTheRowCapsTheSize) {
  StartRoundAndFill();
  pc().markerArea = Vector3(0.2f, 1, 0.5f);
  pc().ShowPowerMarkers(1, Figures()[0]);
  EXPECT_EQ(pc().markerScale(), Vector3(0.2f, 0.2f, 0.5f));
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// The hint flow as the play scene's buttons drive it: an empty stock opens the shop, a pack bought with
// coins fills it, a hint is taken from it and sets the help flag.
class HintFlow : public Hints {
 protected:
  BtnManager& Button(int code) {
    auto* b = Object::Create("Btn" + std::to_string(code))->AddComponent<BtnManager>();
    b->actionCode = code;
    return *b;
  }
};

TEST_F(HintFlow, EmptyStockOpensTheShopAPackIsBoughtAndAHintTaken) {
  Levels(1, 8);
  Preferences::SetInt("World", 1);
  GlobalHelper::AddCoins(10 - GlobalHelper::GetCoins());
  StartRoundAndFill();
  pc().helpActive = false;
  BtnManager& hint = Button(50);
  BtnManager& buy = Button(51);
  Step();
  hint.DispatchClick();
  ASSERT_TRUE(pc().hintShopPanel->activeSelf());
  EXPECT_FALSE(pc().helpActive);
  buy.DispatchClick();
  EXPECT_EQ(GlobalHelper::GetCoins(), 0);
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
  EXPECT_EQ(Count(), "5");
  EXPECT_FALSE(pc().hintShopPanel->activeSelf()) << "a bought pack closes the shop";
  buy.DispatchClick();  // nothing left to pay with
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
  hint.DispatchClick();  // takes a hint
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 4);
  EXPECT_TRUE(pc().helpActive);
  EXPECT_EQ(Sprite(), "Omvu/Images/Btn/SpeedFast");
}

TEST_F(HintFlow, FreeHintsLeaveTheStock) {
  StartRoundAndFill();  // world 0, level 1
  pc().helpActive = false;
  BtnManager& hint = Button(50);
  Step();
  hint.DispatchClick();
  EXPECT_FALSE(Preferences::HasKey("HintTotal"));
  EXPECT_TRUE(pc().helpActive);
  EXPECT_FALSE(pc().hintShopPanel->activeSelf());
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// A used hint shows what it bought: the newest figure is marked and the button runs down its time,
// a free hint as well as one from the stock.
TEST_F(HintFlow, AUsedHintStartsTheTimedEffect) {
  struct Case {
    int world, stock, left;
  } cases[] = {{0, 0, 0}, {1, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    Preferences::SetInt("World", c.world);
    Preferences::SetInt("HintTotal", c.stock);
    mc().gameState = GameState::Over;
    pc().StartRound();
    Step();
    pc().helpActive = false;
    BlockManager* newest = pc().newestStick->GetComponent<BlockManager>();
    ASSERT_EQ(newest->id, 0);
    Button(50).DispatchClick();
    EXPECT_EQ(Preferences::GetInt("HintTotal"), c.left);
    EXPECT_EQ(newest->id, 1);
    EXPECT_FALSE(pc().hintButton->interactable);
    StepSeconds(pc().hintEffectDuration * 0.5);
    EXPECT_LT(pc().hintButton->GetComponent<Image>()->fillAmount, 0.6f);
    StepSeconds(pc().hintEffectDuration * 0.5 + 0.1);
    EXPECT_EQ(newest->id, 0);
    EXPECT_TRUE(pc().hintButton->interactable);
    EXPECT_EQ(pc().hintButton->GetComponent<Image>()->fillAmount, 1.0f);
  }
}

// The count is the stored stock from the round's start, not what the scene was built with.
TEST_F(HintFlow, ARoundStartShowsTheStoredStock) {
  Preferences::SetInt("World", 1);
  Preferences::SetInt("HintTotal", 5);
  pc().hintCountText->text = "0";
  mc().gameState = GameState::Over;
  pc().StartRound();
  EXPECT_EQ(Count(), "5");
  EXPECT_EQ(Sprite(), "Omvu/Images/Btn/SpeedFast");
  EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
}

// Hints pressed again over the shop: the shop goes and the help card shows, without the help flag
// (no hint was used); the next tap puts it away, and the round end takes it along.
TEST_F(HintFlow, HintsAgainOverTheShopShowsTheHelpCard) {
  Preferences::SetInt("World", 1);
  Preferences::SetInt("HintTotal", 0);
  for (bool tapAway : {true, false}) {
    SCOPED_TRACE(tapAway);
    mc().gameState = GameState::Over;
    pc().StartRound();
    Step();
    Object* card = mc().panels[7].get();
    ASSERT_FALSE(card->activeSelf());
    Button(50).DispatchClick();
    ASSERT_TRUE(pc().hintShopPanel->activeSelf());
    Button(50).DispatchClick();
    EXPECT_FALSE(pc().hintShopPanel->activeSelf());
    EXPECT_TRUE(card->activeSelf());
    EXPECT_FALSE(pc().helpActive);
    if (tapAway) {
      Step();
      Tap();
      Step();
      EXPECT_FALSE(card->activeSelf());
    } else {
      pc().StartTask(pc().EndRound());
      Step();
      EXPECT_FALSE(card->activeSelf()) << "the card stayed over the ended round";
      Steps(100);
      EXPECT_EQ(mc().currentUiState, UiState::Result);
      EXPECT_FALSE(card->activeSelf());
    }
  }
  // Nothing of it carries over into the next round.
  mc().gameState = GameState::Over;
  pc().StartRound();
  EXPECT_FALSE(mc().panels[7]->activeSelf());
  EXPECT_FALSE(pc().hintShopPanel->activeSelf());
}

// Every way out of the hint shop closes it; only the hint button again shows the help card, and
// neither shop nor card carries over into the result card or the next round.
TEST_F(HintFlow, EveryWayOutClosesTheShop) {
  enum class Way { HintAgain, PackForCoins, PackForVideo, RoundEnd };
  auto ads = std::make_shared<FakeAdPlatform>();
  ads->available = true;
  PlatformServices::Current().SetAds(ads);
  Preferences::SetInt("World", 1);
  for (Way way : {Way::HintAgain, Way::PackForCoins, Way::PackForVideo, Way::RoundEnd}) {
    const int n = static_cast<int>(way);
    Preferences::SetInt("HintTotal", 0);
    GlobalHelper::AddCoins(10 - GlobalHelper::GetCoins());
    mc().gameState = GameState::Over;
    pc().StartRound();
    Step();
    pc().helpActive = false;
    mc().HidePanel(7);
    Button(50).DispatchClick();
    ASSERT_TRUE(pc().hintShopPanel->activeSelf()) << n;
    switch (way) {
      case Way::HintAgain:
        Button(50).DispatchClick();
        break;
      case Way::PackForCoins:
        Button(51).DispatchClick();
        break;
      case Way::PackForVideo:
        Button(52).DispatchClick();
        GlobalHelper::OnIncentivizedAdEvent(std::string(AdPlatform::kResultComplete), "fake");
        EXPECT_EQ(Preferences::GetInt("HintTotal"), 5);
        break;
      case Way::RoundEnd:
        pc().StartTask(pc().EndRound());
        Steps(100);
        EXPECT_EQ(mc().currentUiState, UiState::Result);
        break;
    }
    EXPECT_FALSE(pc().hintShopPanel->activeSelf()) << n;
    EXPECT_EQ(mc().panels[7]->activeSelf(), way == Way::HintAgain) << n << ": the help card";
  }
  // A shop somehow left open never covers the next round.
  pc().hintShopPanel->SetActive(true);
  mc().gameState = GameState::Over;
  pc().StartRound();
  EXPECT_FALSE(pc().hintShopPanel->activeSelf());
}

}  // namespace
}  // namespace vandrel::test
