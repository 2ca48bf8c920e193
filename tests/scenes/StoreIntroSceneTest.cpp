/*
 * Opens the store scene on chosen platforms and the intro scene with a recording URL opener, then
 * checks buttons, layout, balance text and links. The store fixture restarts the world for each
 * Open, so anything a test wants the scene to find must be saved in Preferences beforehand. The
 * intro test instead swaps the URL service before loading its scene and compares the addresses the
 * taps leave behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "menus/StoreSceneCtroller.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/IntroScene.h"
#include "scenes/StoreScene.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "vandrel/BuildSettings.h"

namespace vandrel::test {
namespace {

class StoreSceneTest : public GameSceneFixture {
 protected:
  void Open(RuntimePlatform platform) {
    // The platform is set before the restart so that the new world starts with it. The scenes are
    // then registered again, because registration belongs to the world that was replaced.
    settings().platform = platform;
    Restart();
    RegisterGameScenes(world());
    world().LoadSceneNow(StoreScene::kName);
    Step(2);
  }
};

TEST_F(StoreSceneTest, BothCloudButtonsMarkThemselvesDoneAndStayClickable) {
  Open(RuntimePlatform::Editor);
  for (const char* name : {"CloudPushBtn", "CloudMergeBtn"}) {
    SCOPED_TRACE(name);
    Object* button = FindInScene(name);
    ASSERT_NE(button, nullptr);
    Image* image = button->GetComponent<Image>();
    // Checked before the tap, since a button that already wore the mark would make the later check
    // meaningless.
    EXPECT_EQ(image->sprite->name().find("Btn_Done"), std::string::npos);
    TapOn(button);
    StepSeconds(0.2);
    EXPECT_NE(image->sprite->name().find("Btn_Done"), std::string::npos) << image->sprite->name();
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    EXPECT_TRUE(button->GetComponent<Button>()->IsInteractable());
    TapOn(button);  // and again: the action runs once more, the mark stays
    StepSeconds(0.2);
    EXPECT_NE(image->sprite->name().find("Btn_Done"), std::string::npos);
  }
}

TEST_F(StoreSceneTest, AwayFromTheApplePlayersTheLoadButtonTakesTheSaveButtonsPlace) {
  // The Editor counts with the Apple players here: both buttons stay and keep their own places.
  struct Case {
    RuntimePlatform platform;
    bool moved;
  } cases[] = {{RuntimePlatform::Android, true}, {RuntimePlatform::Other, true},
               {RuntimePlatform::IPhone, false}, {RuntimePlatform::MacOS, false}, {RuntimePlatform::Editor, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.platform));
    Open(c.platform);
    StoreSceneCtroller& store = *StoreSceneCtroller::instance.get();
    Object* push = store.appleOnlyButton.get();
    Object* merge = store.movedButton.get();
    EXPECT_EQ(push->activeSelf(), !c.moved);
    // A hidden object still has a position, so the distance to the inactive save button can be
    // measured; close to 0 means the load button has moved onto it.
    const float gap = (push->transform()->position() - merge->transform()->position()).magnitude();
    if (c.moved) {
      EXPECT_LT(gap, 1e-3f);
    } else {
      EXPECT_GT(gap, 100.0f);
    }
  }
}

TEST_F(StoreSceneTest, TheBalanceShowsAtLeastFourDigitsAndOpeningStoresNothing) {
  struct Case {
    int coins;
    const char* shown;
  } cases[] = {{7, "0007"}, {12345, "12345"}};
  // 7 is padded to "0007", while 12345 is longer than four digits and must not be cut.
  for (const Case& c : cases) {
    Preferences::SetInt("COINS", c.coins);
    Preferences::Save();
    Open(RuntimePlatform::Android);
    GlobalHelper::coinsCache() = -1;
    // Adding 0 refreshes the label without changing the balance. The cache is reset first so that
    // the amount shown comes from the stored value.
    StoreSceneCtroller::AddCoins(0);
    EXPECT_EQ(StoreSceneCtroller::instance->coinText->text, c.shown);
    EXPECT_EQ(Preferences::GetInt("COINS"), c.coins);
    // Looking at the store must not write default values for characters or worlds.
    EXPECT_FALSE(Preferences::HasKey("StickUnlocked"));
    EXPECT_FALSE(Preferences::HasKey("WorldMax"));
  }
}

class IntroSceneTest : public GameSceneFixture {};

TEST_F(IntroSceneTest, TheStoreAndCreditLinksOpenThroughThePlatform) {
  auto urls = std::make_shared<FakeUrlOpener>();
  PlatformServices::Current().SetUrl(urls);
  world().LoadSceneNow(IntroScene::kName);
  Step(2);
  TapOn(FindInScene("RateBtn"));
  TapOn(FindInScene("CreditModelsBtn"));
  TapOn(FindInScene("CreditSoundsBtn"));
  // The opener records addresses in the order of the taps, so this list has to follow the same
  // order.
  const std::vector<std::string> expected = {GlobalGameHelper::GetStoreUrl(0), std::string(BuildSettings::creditUrls[0]),
                                             std::string(BuildSettings::creditUrls[1])};
  EXPECT_EQ(urls->opened, expected);
  // If both credit links were equal, swapped buttons would pass the comparison above.
  EXPECT_NE(expected[1], expected[2]);
}

}  // namespace
}  // namespace vandrel::test
