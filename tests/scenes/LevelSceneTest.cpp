/*
 * Drives the level scene through its world list, level grid and popup, and checks what is shown
 * against what is stored. Each test writes preferences and level records first, then opens the
 * scene, because the lists are filled from them. Clicks are mostly dispatched straight to an
 * item's BtnManager, while taps and drags go through the host's input. Frames are stepped where a
 * list has to be rebuilt or a scene change has to happen, and left out where the effect must be
 * immediate.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "localisation/CompositeFormat.h"
#include "menus/BtnManager.h"
#include "menus/LevelSceneController.h"
#include "menus/ZelkPanelMaker.h"
#include "platform/core/Preferences.h"
#include "platform/services/AdPlatform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/LevelScene.h"
#include "services/GlobalHelper.h"

namespace vandrel::test {
namespace {

// Parts of an item are shown and hidden by their local scale, not by their active state. The z of
// 0 matters, since the scales are compared whole.
constexpr Vector3 kShown{1, 1, 0};
constexpr Vector3 kHidden{0, 0, 0};

// "LevelScene" as the build makes it, opened directly on a fresh data folder.
class LevelSceneTest : public GameSceneFixture {
 protected:
  // Members are initialised before this body runs, so the fake is already built although it is
  // declared at the end of the class. It is in place before any test opens the scene.
  LevelSceneTest() { PlatformServices::Current().SetAds(ads); }

  void Open(int coins = 0) {
    Preferences::SetInt("COINS", coins);
    // A test may call Open several times; resetting the cache with the stored value keeps an
    // earlier amount from being used.
    GlobalHelper::coinsCache() = -1;
    world().LoadSceneNow(LevelScene::kName);
    Step(3);  // pages built, then filled
  }
  LevelSceneController& scene() { return *LevelSceneController::instance.get(); }
  ZelkPanelMaker& list(int mode) { return *scene().List(mode); }

  // The items of a built page, in slot order.
  std::vector<Object*> Items(int mode, int page) {
    // A page is recognised by its name, which is its number. A page that is not built gives an
    // empty vector, so callers that index the result rely on the page being there.
    std::vector<Object*> out;
    for (const Ref<Object>& p : list(mode).builtPages) {
      if (!p || p->name() != std::to_string(page)) continue;
      for (int i = 0; i < p->childCount(); ++i)
        if (p->GetChild(i)->GetComponent<BtnManager>()) out.push_back(p->GetChild(i));
    }
    return out;
  }
  static BtnManager& Codes(Object* item) { return *item->GetComponent<BtnManager>(); }
  static Vector3 ScaleOf(Object* item, const char* child) { return item->FindChild(child)->transform()->localScale(); }
  static std::string TextOf(Object* item, const char* child) { return item->FindChild(child)->GetComponent<Text>()->text; }
  static Color ColorOf(Object* item) { return item->GetComponent<Image>()->color; }
  static bool Clickable(Object* item) { return item->GetComponent<Button>()->interactable; }

  // Opens world w's level grid through its item's click.
  void OpenWorld(int w) {
    // The quotient picks the page and the remainder the slot: with six worlds to a page, world 7
    // is slot 1 of page 1. The world must already be unlocked, otherwise the click tries to buy
    // it.
    std::vector<Object*> items = Items(LevelSceneController::kWorldList, w / LevelScene::kWorldsPerPage);
    Codes(items[static_cast<size_t>(w % LevelScene::kWorldsPerPage)]).DispatchClick();
    Step(3);
  }

  std::shared_ptr<FakeAdPlatform> ads = std::make_shared<FakeAdPlatform>();
};

TEST_F(LevelSceneTest, AFirstStartShowsWorldZeroChosenAndWorldOneForSale) {
  Open();
  const std::vector<Object*> items = Items(LevelSceneController::kWorldList, 0);
  ASSERT_EQ(items.size(), static_cast<size_t>(LevelScene::kWorldsPerPage));
  EXPECT_EQ(list(0).pageCount, 1);

  Object* zero = items[0];
  EXPECT_EQ(TextOf(zero, "Text"), "00");
  // Code 50 opens an unlocked world and 49 buys the next one; the parameter carries the world's
  // number. Locked items have code 0.
  EXPECT_EQ(Codes(zero).actionCode, 50);
  EXPECT_EQ(Codes(zero).actionParam, 0);
  EXPECT_EQ(ColorOf(zero), (Color{0, 0, 0, 0.3f}));  // the chosen world
  EXPECT_EQ(ScaleOf(zero, "Unlocked"), kShown);
  EXPECT_EQ(ScaleOf(zero, "Locked"), kHidden);

  Object* one = items[1];
  EXPECT_EQ(Codes(one).actionCode, 49);
  EXPECT_EQ(Codes(one).actionParam, 1);
  EXPECT_EQ(ScaleOf(one, "Unlock"), kShown);
  EXPECT_EQ(TextOf(one, "Unlock"), "300");
  // Only red is compared, because a tween is running on this image.
  EXPECT_EQ(ColorOf(one).r, scene().palette[1].r);
  // KillTweensOf returns how many tweens it ended, so this both checks for the blink and stops it.
  EXPECT_EQ(KillTweensOf(one->GetComponent<Image>()), 1);  // the first visit's blink

  // Only the world right after the highest unlocked one is for sale; those from 2 on stay locked
  // and cannot be clicked.
  for (size_t s = 2; s < items.size(); ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(Codes(items[s]).actionCode, 0);
    EXPECT_FALSE(Clickable(items[s]));
    EXPECT_EQ(ScaleOf(items[s], "Locked"), kShown);
    EXPECT_EQ(ColorOf(items[s]), scene().palette[s % 6]);
    EXPECT_EQ(TextOf(items[s], "Text"), "0" + std::to_string(s));
  }
  // Opening the scene has stored this mark, which is why the second load below shows no blink.
  EXPECT_EQ(Preferences::GetInt("HelpLevelUsed"), 1);

  // The next visit does not blink.
  world().LoadSceneNow(LevelScene::kName);
  Step(3);
  EXPECT_EQ(KillTweensOf(Items(LevelSceneController::kWorldList, 0)[1]->GetComponent<Image>()), 0);
}

TEST_F(LevelSceneTest, TheGridOpensOnlyTheLevelsReached) {
  // The record is what gets stored; the other fields are what the scene should make of it. An
  // empty record counts as level 1 reached, and a highest level of 201 is cut to 200.
  struct Case {
    int world;
    LevelRecord record;
    int level, maxLevel, lastPage, openOnLastPage;
    const char* title;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, 1, 1, 0, 1, "00-001"},
      {2, {7, 12, 3}, 7, 12, 0, 12, "02-007"},
      {3, {150, 201, 4}, 150, 200, 9, 20, "03-150"},  // every level won: 200 open, no 201st
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.world);
    // Unlocks every world in the table, so that OpenWorld's click opens the grid instead of
    // buying.
    Preferences::SetInt("WorldMax", 3);
    Preferences::SetInt("World", c.world);
    GlobalHelper::WriteLevelRecord(c.world, c.record.level, c.record.maxLevel, c.record.attemptsAtMax, true);
    Open();
    OpenWorld(c.world);
    EXPECT_EQ(scene().currentMode, 1);
    EXPECT_EQ(LevelSceneController::level, c.level);
    EXPECT_EQ(LevelSceneController::maxLevel, c.maxLevel);
    EXPECT_EQ(LevelSceneController::attemptsAtMax, c.record.attemptsAtMax);
    EXPECT_EQ(scene().titleText->text, c.title);
    EXPECT_EQ(list(1).pageCount, c.lastPage + 1);

    // The distance is far beyond the list's length, so the list ends on its last page, which Items
    // can then find among the built ones.
    list(1).ScrollBy(1e6f);  // the last page
    Step(3);
    const std::vector<Object*> items = Items(LevelSceneController::kLevelGrid, c.lastPage);
    ASSERT_EQ(items.size(), static_cast<size_t>(LevelScene::kLevelsPerPage));
    int open = 0;
    for (size_t i = 0; i < items.size(); ++i) {
      // Level numbers run on across pages: with 20 to a page, the first item of page 9 is 9 * 20 +
      // 1 = 181.
      const int n = c.lastPage * LevelScene::kLevelsPerPage + 1 + static_cast<int>(i);
      SCOPED_TRACE(n);
      const bool reached = n <= c.maxLevel;
      open += reached ? 1 : 0;
      EXPECT_EQ(Clickable(items[i]), reached);
      EXPECT_EQ(Codes(items[i]).actionCode, reached ? 60 : 0);
      EXPECT_EQ(Codes(items[i]).actionParam, reached ? n : 0);
      EXPECT_EQ(ScaleOf(items[i], "Locked"), reached ? kHidden : kShown);
      // The number's text is shown with a z scale of 1, so kShown, with its z of 0, would not
      // compare equal.
      const Vector3 textScale = reached ? Vector3{1, 1, 1} : kHidden;
      EXPECT_EQ(ScaleOf(items[i], "Text"), textScale);
      if (reached) {
        EXPECT_EQ(TextOf(items[i], "Text"), std::to_string(n));
      }
      // Colours change by row of four: items 4 to 7 take palette entry 1, and the palette starts
      // again when it runs out. The chosen level has its own colour instead; in the last case that
      // is level 150, which is not on page 9, so only row colours appear there.
      const Color row = scene().palette[(i / 4) % scene().palette.size()];
      EXPECT_EQ(ColorOf(items[i]), n == c.level ? scene().currentLevelColor : row);
    }
    EXPECT_EQ(open, c.openOnLastPage);
  }
}

TEST_F(LevelSceneTest, LevelItemsSitInFourColumnsFromTheirPageTop) {
  Preferences::SetInt("World", 0);
  GlobalHelper::WriteLevelRecord(0, 1, 40, 0, true);
  Open();
  // Four to a page, as a grid with one row a page would be.
  list(1).itemsPerPage = 4;
  // The grid is filled on opening, so the page size above has to be set first. At four to a page,
  // page 4 starts with level 4 * 4 + 1 = 17.
  OpenWorld(0);
  list(1).ScrollBy(4 * list(1).pageHeight);
  Step(3);
  const std::vector<Object*> page4 = Items(LevelSceneController::kLevelGrid, 4);
  ASSERT_EQ(page4.size(), 4u);
  // Positions are measured from the page's middle, so half the height is its top edge and the row
  // lies 130 below it. On a page 800 high that is y = 270.
  const float rowY = list(1).pageHeight / 2 - 130;
  EXPECT_EQ(TextOf(page4[0], "Text"), "17");
  EXPECT_EQ(page4[0]->transform()->localPosition(), (Vector3{-270, rowY, 0}));
  EXPECT_EQ(TextOf(page4[3], "Text"), "20");
  EXPECT_EQ(page4[3]->transform()->localPosition(), (Vector3{270, rowY, 0}));
}

TEST_F(LevelSceneTest, ASwitchMovesBothListsOnceAndIgnoresASecondInTheSameFrame) {
  Open();
  scene().SwitchToPanel(1);
  // Each of the two lists counts as busy while it moves, and a switch is refused until the count
  // is back at 0.
  EXPECT_EQ(scene().busyCount, 2);
  scene().SwitchToPanel(0);  // ignored: still busy
  EXPECT_EQ(scene().currentMode, 1);
  Step(2);
  EXPECT_EQ(scene().busyCount, 0);
  // The list in use sits at 512 and the other is parked at -512. The background moves with its
  // list, and only the list in use takes input.
  EXPECT_FLOAT_EQ(list(1).panelRoot->GetComponent<RectTransform>()->anchoredPosition().x, 512);
  EXPECT_FLOAT_EQ(list(0).panelRoot->GetComponent<RectTransform>()->anchoredPosition().x, -512);
  EXPECT_FLOAT_EQ(scene().panelBackgrounds[1]->GetComponent<RectTransform>()->anchoredPosition().x, 512);
  EXPECT_TRUE(list(1).inputEnabled);
  EXPECT_FALSE(list(0).inputEnabled);
  EXPECT_EQ(scene().headerImage->color, list(1).backgroundColor);

  // With the count back at 0, the same call that was ignored before now takes effect.
  scene().SwitchToPanel(0);
  Step(2);
  EXPECT_FLOAT_EQ(list(0).panelRoot->GetComponent<RectTransform>()->anchoredPosition().x, 512);
  EXPECT_FLOAT_EQ(list(1).panelRoot->GetComponent<RectTransform>()->anchoredPosition().x, -512);
  EXPECT_FALSE(list(1).inputEnabled);
}

TEST_F(LevelSceneTest, UnlockingAWorldCostsItsPriceOrOpensThePopup) {
  EXPECT_EQ(LevelSceneController::GetWorldUnlockPrice(1), 300);
  EXPECT_EQ(LevelSceneController::GetWorldUnlockPrice(77), 300);
  struct Case {
    int coins;
    bool unlocked;
  };
  // One coin short, the exact price, and more than enough: 299 stays 299, 300 becomes 0 and 1000
  // becomes 700.
  for (const Case c : {Case{299, false}, Case{300, true}, Case{1000, true}}) {
    SCOPED_TRACE(c.coins);
    // A successful case stores its unlock, so without this reset the next case would find world 1
    // already open.
    Preferences::SetInt("WorldMax", 0);
    Preferences::SetInt("World", 0);
    Open(c.coins);
    Codes(Items(LevelSceneController::kWorldList, 0)[1]).DispatchClick();
    Step(3);
    EXPECT_EQ(GlobalHelper::GetCoins(), c.unlocked ? c.coins - 300 : c.coins);
    EXPECT_EQ(Preferences::GetInt("WorldMax"), c.unlocked ? 1 : 0);
    EXPECT_EQ(Preferences::GetInt("World"), c.unlocked ? 1 : 0);
    EXPECT_EQ(scene().popupRoot->activeSelf(), !c.unlocked);
    // The coin display is padded to four digits, so 700 reads "0700".
    EXPECT_EQ(scene().coinText->text, FormatDigits(GlobalHelper::GetCoins(), 4));
    // The item is looked up again because a purchase rebuilds the list, and one found before the
    // click may no longer belong to it.
    Object* one = Items(LevelSceneController::kWorldList, 0)[1];
    EXPECT_EQ(Codes(one).actionCode, c.unlocked ? 50 : 49);
    if (c.unlocked) {
      EXPECT_EQ(ColorOf(one), (Color{0, 0, 0, 0.3f}));  // now the chosen one
      // The purchase moves the frontier on: world 2 is now the one for sale.
      EXPECT_EQ(Codes(Items(LevelSceneController::kWorldList, 0)[2]).actionCode, 49);
    }
  }
}

TEST_F(LevelSceneTest, TheNoCoinsPopupOffersAVideoOnlyWhenThereIsOneAndCloses) {
  for (bool available : {false, true}) {
    SCOPED_TRACE(available);
    // Set before the scene opens and the popup appears, since the button's state depends on it.
    ads->available = available;
    Open(10);
    Codes(Items(LevelSceneController::kWorldList, 0)[1]).DispatchClick();
    Object* video = scene().popups[0]->FindChild("VideoBtn");
    ASSERT_NE(video, nullptr);
    EXPECT_TRUE(scene().popupRoot->activeSelf());
    EXPECT_EQ(video->GetComponent<Button>()->interactable, available);
    EXPECT_FLOAT_EQ(video->FindChild("Image")->GetComponent<Image>()->color.a, available ? 1.0f : 0.25f);
  }
  // A completed video pays 15 coins and closes it.
  Object* video = scene().popups[0]->FindChild("VideoBtn");
  // This relies on the loop's last pass, which left a video available, 10 coins stored and the
  // popup open.
  TapOn(video);
  EXPECT_EQ(ads->CountOf("ShowRewardedVideo"), 1);
  // The fake holds the video's result until it is delivered here; the 15 coins then bring 10 to
  // 25.
  ads->DeliverNow(std::string(AdPlatform::kResultComplete));
  Step();
  EXPECT_EQ(GlobalHelper::GetCoins(), 25);
  EXPECT_EQ(scene().coinText->text, "0025");
  EXPECT_FALSE(scene().popupRoot->activeSelf());

  // Without a video the close button takes the player back to the world list.
  Codes(Items(LevelSceneController::kWorldList, 0)[1]).DispatchClick();
  ASSERT_TRUE(scene().popupRoot->activeSelf());
  Object* close = FindUnder(scene().popupRoot.get(), "CloseBtn");
  ASSERT_NE(close, nullptr);
  TapOn(close);
  Step(3);
  EXPECT_EQ(world().activeSceneName(), LevelScene::kName);
  EXPECT_FALSE(scene().popupRoot->activeSelf());
  EXPECT_EQ(scene().currentMode, 0);
}

TEST_F(LevelSceneTest, AnUnlockKeepsTheWorldListWhereThePlayerScrolledIt) {
  // Worlds 0 to 6 open, world 0 chosen: the list starts on page 0; the player scrolls to world 7.
  Preferences::SetInt("WorldMax", 6);
  Preferences::SetInt("World", 0);
  // 300 coins are exactly the price, so the purchase of world 7 goes through.
  Open(300);
  ZelkPanelMaker& worlds = list(0);
  worlds.ScrollBy(700);
  Step(3);
  // Read after the scroll has settled, so it is the position the purchase has to preserve.
  const float before = worlds.scrollPos;
  Object* seven = Items(LevelSceneController::kWorldList, 1)[1];
  ASSERT_EQ(Codes(seven).actionCode, 49);
  ASSERT_EQ(Codes(seven).actionParam, 7);
  Codes(seven).DispatchClick();
  // The rebuild would have jumped to world 7's page; the correction puts the view back.
  EXPECT_EQ(LevelSceneController::worldMax, 7);
  // No frame is stepped after the click: the position must already be right when the click
  // returns, so the list never shows a jump. The content's y follows the scroll position directly.
  EXPECT_FLOAT_EQ(worlds.scrollPos, before);
  EXPECT_FLOAT_EQ(worlds.contentRect->anchoredPosition().y, before);
}

TEST_F(LevelSceneTest, ItemClicksWaitUntilTheListStopsMoving) {
  Preferences::SetInt("World", 0);
  GlobalHelper::WriteLevelRecord(0, 1, 5, 0, true);
  Open(500);
  Object* one = Items(LevelSceneController::kWorldList, 0)[1];
  // A nonzero inertia means the list is still moving. With 500 coins the purchase could be paid,
  // so only the movement can be what stops it.
  list(0).inertia = 3;
  Codes(one).DispatchClick();
  EXPECT_EQ(Preferences::GetInt("WorldMax"), 0);
  EXPECT_EQ(Codes(one).soundMode, 0);

  // The list must be at rest again, or OpenWorld's own click would be ignored too.
  list(0).inertia = 0;
  OpenWorld(0);
  Object* three = Items(LevelSceneController::kLevelGrid, 0)[2];
  list(1).inertia = 1;
  Codes(three).DispatchClick();
  // A picked level changes the scene within a frame, so the step gives an unwanted change the
  // chance to show.
  Step();
  EXPECT_EQ(world().activeSceneName(), LevelScene::kName);
  EXPECT_EQ(Codes(three).soundMode, 0);
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(0).level, 1);
}

TEST_F(LevelSceneTest, PickingALevelKeepsTheStoredHighestLevelAndAttempts) {
  // World 2 finished (201) with attempts stored: the grid shows 200, the record keeps 201.
  Preferences::SetInt("WorldMax", 2);
  Preferences::SetInt("World", 2);
  GlobalHelper::WriteLevelRecord(2, 9, 201, 4, true);
  Open();
  OpenWorld(2);
  Object* three = Items(LevelSceneController::kLevelGrid, 0)[2];
  ASSERT_EQ(Codes(three).actionParam, 3);
  // The controller's own highest level is cut to 200 for display. Writing that back would lose the
  // 201 that marks the world as finished, so the click may change only the chosen level: {9, 201,
  // 4} becomes {3, 201, 4}.
  Codes(three).DispatchClick();
  EXPECT_EQ(GlobalHelper::ReadLevelRecord(2), (LevelRecord{3, 201, 4}));
  EXPECT_EQ(LevelSceneController::level, 3);
  // The record is written during the click, the scene change follows in the next frame.
  Step();
  EXPECT_EQ(world().activeSceneName(), "MainScene");
}

// The palette is a divisor of the row colour: an empty one leaves the items white.
TEST_F(LevelSceneTest, AnEmptyPaletteLeavesTheItemsWhite) {
  // With eight levels reached and level 1 chosen, item 5 of the grid (level 6) is open and takes a
  // row colour, not the chosen level's.
  GlobalHelper::WriteLevelRecord(0, 1, 8, 0, true);
  Open();
  scene().palette.clear();
  // The items were coloured when the scene opened, so the list has to be filled again for the
  // empty palette to show.
  scene().RefreshPanel(0);
  Step(3);
  EXPECT_EQ(ColorOf(Items(LevelSceneController::kWorldList, 0)[2]), Color::white());  // 1 blinks
  OpenWorld(0);
  EXPECT_EQ(ColorOf(Items(LevelSceneController::kLevelGrid, 0)[5]), Color::white());
}

// While the not-enough-coins popup is open a drag leaves the world list where it is; once the popup is
// gone the list drags again.
TEST_F(LevelSceneTest, TheWorldListTakesNoDragWhileThePopupIsOpen) {
  Preferences::SetInt("WorldMax", 6);
  Preferences::SetInt("World", 0);
  Open(10);
  // World 7 is on page 1, which is found here without scrolling: the list has built the page after
  // the first one too.
  Object* seven = Items(LevelSceneController::kWorldList, 1)[1];
  ASSERT_EQ(Codes(seven).actionCode, 49);
  Codes(seven).DispatchClick();
  ASSERT_TRUE(scene().popupRoot->activeSelf());
  ZelkPanelMaker& worlds = list(LevelSceneController::kWorldList);
  const float before = worlds.scrollPos;
  const Vector2 middle{static_cast<float>(settings().screenWidth) * 0.5f, static_cast<float>(settings().screenHeight) * 0.5f};
  // The drag starts in the middle of the screen and moves 300 pixels up; the 60 frames after it
  // leave time for any motion that follows the release.
  host().Drag(middle, middle + Vector2{0, 300}, 8);
  Step(60);
  EXPECT_FLOAT_EQ(worlds.scrollPos, before);
  scene().HidePopup();
  // The same drag again as a cross-check: it must move the list now, which shows that the popup
  // held it still before and that the gesture does reach the list.
  host().Drag(middle, middle + Vector2{0, 300}, 8);
  Step(60);
  EXPECT_NE(worlds.scrollPos, before);
}

}  // namespace
}  // namespace vandrel::test
