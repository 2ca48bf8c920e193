/*
 * Plays through the character selection scene: paging the carousel, buying, selecting and posing
 * the preview, with taps and drags sent as input or clicks dispatched straight to a button. Stored
 * state such as coins, owned characters and the chosen one is written to Preferences before Open,
 * which loads the scene and runs the frames it needs to fill itself. ShowIndex then brings a
 * character to rest, and the tests read the outcome from the controller, the pager, the preview
 * holder and Preferences. Pages and characters are numbered differently: the random character has
 * index -1 and takes page 0, so character 47 is on page 48.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "GameSceneFixture.h"
#include "menus/BtnManager.h"
#include "menus/StickSceneController.h"
#include "menus/ZelkPanelMakerX.h"
#include "platform/anim/Animator.h"
#include "platform/core/Preferences.h"
#include "platform/core/Transform.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "play/IconController.h"
#include "scenes/StickScene.h"
#include "services/GlobalHelper.h"

namespace vandrel::test {
namespace {

// "StickScene" as built for the game: one character per page, the random one first.
class StickSceneTest : public GameSceneFixture {
 protected:
  void Open() {
    world().LoadSceneNow(StickScene::kName);
    Step(4);  // starts, then the pages, their fillers and slots
    // A failed ASSERT leaves this helper but not the calling test, which would then go on to
    // dereference the instance in scene().
    ASSERT_TRUE(StickSceneController::instance);
  }
  // Fetched on each call instead of being kept, so a test that opens the scene again gets the new
  // controller. It needs a successful Open first.
  StickSceneController& scene() { return *StickSceneController::instance.get(); }
  ZelkPanelMakerX& pager() { return *scene().panelMaker.get(); }
  // The carousel brought to rest on a character, as the end of a drag leaves it.
  void ShowIndex(int index) {
    // The offset counts pages from the first index, and a positive direction scrolls towards
    // negative values. With firstIndex -1, index 3 is four pages along, so scrollX becomes -4 page
    // widths when direction is 1.
    pager().scrollX = -static_cast<float>(index - pager().firstIndex) * pager().pageWidth * static_cast<float>(pager().direction);
    // Writing scrollX alone only moves the strip; the snap settles it on the page, and the step
    // after it lets a replaced preview be destroyed at the end of the frame.
    pager().SnapToNearestPage();
    Step();
  }
  // Which of buy (0), select (1), the chosen mark (2) shows.
  int ShownAction() {
    // Gives -1 when no button shows and -2 when more than one does. A comparison with a single
    // action therefore also proves that the other buttons are hidden.
    int shown = -1;
    for (size_t i = 0; i < scene().actionButtons.size(); ++i)
      if (scene().actionButtons[i]->gameObject()->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }
  Object* Action(int i) { return scene().actionButtons[static_cast<size_t>(i)]->gameObject(); }
  static void SetCoins(int coins) {
    // The balance lives in a cache as well as in Preferences. Putting the cache back to -1 keeps a
    // balance read earlier from standing in for the one stored here.
    GlobalHelper::coinsCache() = -1;
    Preferences::SetInt("COINS", coins);
    Preferences::Save();
  }
};

TEST_F(StickSceneTest, WithNothingStoredOnlyCharacterZeroIsOwnedAndTheRandomOneNeverSells) {
  Open();
  EXPECT_EQ(pager().pageCount, 49) << "the random character and 0 to 47";
  EXPECT_EQ(scene().GetCurrentStickIndex(), 0);
  EXPECT_EQ(ShownAction(), StickSceneController::kChosen);
  ShowIndex(-1);
  // The random character is not the chosen one here, yet it offers select and not buy, although
  // nothing was stored to say it is owned.
  EXPECT_EQ(ShownAction(), StickSceneController::kSelect);
  // The first unowned character, one in the middle and the last one, so a wrong bound at either
  // end shows up.
  for (int index : {1, 5, 47}) {
    ShowIndex(index);
    EXPECT_EQ(scene().GetCurrentStickIndex(), index);
    EXPECT_EQ(ShownAction(), StickSceneController::kBuy) << index;
  }
}

TEST_F(StickSceneTest, ChosenRandomCharacterShowsItsMarkAndOwnedOnesShowSelect) {
  Preferences::SetInt("StickId", -1);
  // Owned characters are a list with a comma on both sides of every number, so that looking for
  // ",7," cannot match 17 or 70.
  Preferences::SetString("StickUnlocked", ",0,7,");
  Open();
  EXPECT_EQ(scene().GetCurrentStickIndex(), -1);
  EXPECT_EQ(ShownAction(), StickSceneController::kChosen);
  ShowIndex(7);
  EXPECT_EQ(ShownAction(), StickSceneController::kSelect);
  // Full scale at once; only a purchase makes the select button grow into place, as the buying
  // test checks.
  EXPECT_EQ(Action(1)->transform()->localScale().x, 1.0f) << "no pop-in when a page just shows it";
}

TEST_F(StickSceneTest, TheLastCharactersPageGetsItsSlotAndPreview) {
  Open();
  ShowIndex(47);
  // The same number of frames as Open allows for pages, fillers and slots to appear.
  Step(4);
  Object* page = nullptr;
  // Pages are named by page number, one above the character index because the random character
  // comes first. Entries can be empty, so the pointer is tested before its name is read.
  for (const auto& p : pager().builtPages)
    if (p && p->name() == "48") page = p.get();
  ASSERT_NE(page, nullptr);
  Object* slot = FindUnder(page, "StickSlot (Clone)");
  ASSERT_NE(slot, nullptr);
  // Fatal, because the next line reaches for the first child of this holder.
  ASSERT_GT(slot->GetChild(0)->childCount(), 0) << "the small model";
  EXPECT_NE(slot->GetChild(0)->GetChild(0)->name().find("Stick_47"), std::string::npos);
  Object* holder = scene().previewHolder.get();
  ASSERT_EQ(holder->childCount(), 1);
  EXPECT_NE(holder->GetChild(0)->name().find("Stick_47"), std::string::npos);
}

TEST_F(StickSceneTest, ASnapOntoTheSamePageKeepsThePreviewAnotherReplacesIt) {
  Open();
  Object* holder = scene().previewHolder.get();
  // A Ref turns false when its object is destroyed, which a raw pointer could not show; the test
  // relies on that to tell a kept preview from a replaced one.
  const Ref<Object> first = holder->GetChild(0);
  // With nothing stored the scene opens on character 0, so this snap lands on the page already
  // showing.
  ShowIndex(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(holder->childCount(), 1);
  EXPECT_EQ(holder->GetChild(0), first.get());
  ShowIndex(2);
  EXPECT_FALSE(first) << "the old preview is gone at the end of the frame";
  ASSERT_EQ(holder->childCount(), 1);
  auto* animator = holder->GetChild(0)->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_FALSE(animator->applyRootMotion);
  // Which pose a fresh preview takes is left open, so the test accepts any state from the list.
  const auto& states = StickSceneController::kPreviewStates;
  EXPECT_NE(std::find(states.begin(), states.end(), animator->currentState()), states.end()) << animator->currentState();
}

TEST_F(StickSceneTest, TheLargePreviewWalksSlowlyAndRunsFastWhileSlotsKeepTheirOwnPose) {
  Open();
  Object* stage = Object::Create("Stage");
  scene().StartTask(StickSceneController::LoadStickPreviewRoutine(4, stage, "Walking"));
  scene().StartTask(StickSceneController::LoadStickPreviewRoutine(5, stage, "Running"));
  scene().StartTask(StickSceneController::LoadStickPreviewRoutine(6, stage, "N"));
  // No frame is stepped after the three StartTask calls, so each routine must have attached its
  // model by the time StartTask returns.
  ASSERT_EQ(stage->childCount(), 3);
  EXPECT_FLOAT_EQ(stage->GetChild(0)->GetComponent<Animator>()->GetFloat("Speed_f"), 0.1f);
  EXPECT_FLOAT_EQ(stage->GetChild(1)->GetComponent<Animator>()->GetFloat("Speed_f"), 1.0f);
  const auto& states = StickSceneController::kPreviewStates;
  const std::string slotState = stage->GetChild(2)->GetComponent<Animator>()->currentState();
  // The third pose must end up in a state outside the preview list, which shows that the loader
  // did not swap it for one of the large preview's poses.
  EXPECT_EQ(std::find(states.begin(), states.end(), slotState), states.end()) << slotState;
}

TEST_F(StickSceneTest, TooFewCoinsOpenThePopupWhoseCloseButtonWorks) {
  // One coin short of the 100 that a character costs here, the tightest case that must be refused.
  SetCoins(99);
  Open();
  ShowIndex(3);
  TapOn(Action(StickSceneController::kBuy));
  Object* popupRoot = scene().popupRoot.get();
  ASSERT_TRUE(popupRoot->activeSelf());
  Object* popup = scene().popups[0].get();
  EXPECT_TRUE(popup->activeSelf());
  // A refused purchase must leave the balance alone as well as the list of owned characters.
  EXPECT_EQ(GlobalHelper::GetCoins(), 99);
  EXPECT_FALSE(scene().Owns(3));
  // No video to show: its button is shut and its icon dimmed.
  Object* video = FindUnder(popup, "VideoBtn");
  EXPECT_FALSE(video->GetComponent<Button>()->interactable);
  EXPECT_FLOAT_EQ(video->FindChild("Image")->GetComponent<Image>()->color.a, 0.25f);
  TapOn(FindUnder(popup, "CloseBtn"));
  Step();
  // The controller and its popup root are looked up again after the close tap, so the check does
  // not depend on the pointers taken before it.
  ASSERT_TRUE(StickSceneController::instance);
  Step(2);
  EXPECT_FALSE(StickSceneController::instance->popupRoot->activeSelf());
}

TEST_F(StickSceneTest, WithAVideoThePopupsVideoButtonIsOpen) {
  auto ads = std::make_shared<FakeAdPlatform>();
  ads->available = true;
  // The ad platform goes in before the scene opens, so the popup finds a video available from the
  // start. Apart from that the route to the popup is the one used in the test above.
  PlatformServices::Current().SetAds(ads);
  SetCoins(0);
  Open();
  ShowIndex(3);
  TapOn(Action(StickSceneController::kBuy));
  Object* video = FindUnder(scene().popups[0].get(), "VideoBtn");
  EXPECT_TRUE(video->GetComponent<Button>()->interactable);
  EXPECT_FLOAT_EQ(video->FindChild("Image")->GetComponent<Image>()->color.a, 1.0f);
}

TEST_F(StickSceneTest, ABuyPaysAddsTheCharacterPopsSelectInAndSurvivesACrash) {
  SetCoins(250);
  Open();
  ShowIndex(3);
  TapOn(Action(StickSceneController::kBuy));
  // 250 coins less the price of 100 leaves 150, and the owned list grows from ",0," to ",0,3,".
  EXPECT_EQ(GlobalHelper::GetCoins(), 150);
  EXPECT_EQ(scene().stickUnlocked, ",0,3,");
  EXPECT_EQ(Preferences::GetString("StickUnlocked"), ",0,3,");
  EXPECT_EQ(ShownAction(), StickSceneController::kSelect);
  // The button is already active while it is still small, so ShownAction reports select before the
  // animation ends.
  EXPECT_LT(Action(1)->transform()->localScale().x, 1.0f) << "popping in";
  StepSeconds(0.6);
  EXPECT_FLOAT_EQ(Action(1)->transform()->localScale().x, 1.0f);

  // A crash now, before any orderly save: both the payment and the character were kept.
  Restart();
  FreshRun();
  // The test itself saves nothing between the purchase and the restart, so these values can only
  // be there if buying wrote them out.
  EXPECT_EQ(GlobalHelper::GetCoins(), 150);
  EXPECT_EQ(Preferences::GetString("StickUnlocked"), ",0,3,");
}

TEST_F(StickSceneTest, ABuyOfAnOwnedOrTheRandomCharacterDoesNothing) {
  SetCoins(500);
  Open();
  // The buy button is hidden on both of these pages, so a tap could not reach it. Dispatching the
  // click directly tests the refusal inside the action, and 500 coins rule out a refusal for lack
  // of money.
  auto* buy = Action(StickSceneController::kBuy)->GetComponent<BtnManager>();
  for (int index : {0, -1}) {
    ShowIndex(index);
    buy->DispatchClick();
    EXPECT_EQ(GlobalHelper::GetCoins(), 500) << index;
    EXPECT_EQ(scene().stickUnlocked, ",0,") << index;
    EXPECT_FALSE(scene().popupRoot->activeSelf());
  }
}

TEST_F(StickSceneTest, ThePriceComesFromTheButtonAndIsAHundredBelowSix) {
  struct Case {
    // A parameter below 6 means a price of 100, and from 6 up it is the price itself: 5 with 100
    // coins leaves 0, 250 with 300 leaves 50. Where left equals coins, as in {6, 5, 5}, the
    // purchase must be refused.
    int param, coins, left;
  } cases[] = {{5, 100, 0}, {0, 100, 0}, {6, 6, 0}, {6, 5, 5}, {250, 300, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.param);
    // An earlier case may have bought character 9, and buying an owned character does nothing, so
    // the list is cleared before the scene opens again.
    Preferences::DeleteKey("StickUnlocked");
    SetCoins(c.coins);
    Open();
    ShowIndex(9);
    auto* buy = Action(StickSceneController::kBuy)->GetComponent<BtnManager>();
    buy->actionParam = c.param;
    buy->DispatchClick();
    EXPECT_EQ(GlobalHelper::GetCoins(), c.left);
    // The price is never 0, so an unchanged balance means a refusal and the character must not be
    // owned.
    EXPECT_EQ(scene().Owns(9), c.left != c.coins);
  }
}

TEST_F(StickSceneTest, SelectStoresTheCharacterAndOpensThePlaySceneButNotWhileTheStripSlides) {
  Preferences::SetString("StickUnlocked", ",0,4,");
  Open();
  ShowIndex(4);
  auto* select = Action(StickSceneController::kSelect)->GetComponent<BtnManager>();
  // Non-zero inertia stands for a strip that is still sliding; a select in that state must neither
  // store the character nor leave the scene.
  pager().inertia = 0.5f;
  select->DispatchClick();
  Step();
  EXPECT_EQ(world().activeSceneName(), StickScene::kName);
  EXPECT_EQ(Preferences::GetInt("StickId", 0), 0);
  pager().inertia = 0;
  // The step above may have let the strip drift, so character 4 is brought back to rest before the
  // real tap.
  ShowIndex(4);
  TapOn(select->gameObject());
  Step();
  EXPECT_EQ(world().activeSceneName(), "MainScene");
  EXPECT_EQ(Preferences::GetInt("StickId", 0), 4);
}

TEST_F(StickSceneTest, TapsCycleTheLargePreviewsPosesAndFollowItToTheNextCharacter) {
  Open();
  auto* cycler = scene().previewHolder->GetComponent<IconController>();
  ASSERT_NE(cycler, nullptr);
  // Taps go to the holder's parent, while the cycler that reacts to them sits on the holder
  // itself.
  Object* stage = scene().previewHolder->parent();
  TapOn(stage);
  Step();
  // Read after the first tap and used for the second, since both act on the same preview. Once
  // ShowIndex replaces the preview, the animator has to be fetched from the new child.
  auto* animator = scene().previewHolder->GetChild(0)->GetComponent<Animator>();
  EXPECT_EQ(animator->currentState(), StickSceneController::kPreviewStates[0]);
  TapOn(stage);
  Step();
  EXPECT_EQ(animator->currentState(), StickSceneController::kPreviewStates[1]);
  ShowIndex(6);
  Step();
  ASSERT_EQ(scene().previewHolder->childCount(), 1);
  EXPECT_EQ(cycler->target.get(), scene().previewHolder->GetChild(0)) << "the new preview";
  TapOn(stage);
  Step();
  // The cycle carries on across characters: two taps reached poses 0 and 1, so the first tap on
  // the new preview gives pose 2, not pose 0.
  EXPECT_EQ(scene().previewHolder->GetChild(0)->GetComponent<Animator>()->currentState(),
            StickSceneController::kPreviewStates[2]);
}

// Only a tap on the large preview turns its pose: presses on the strip and the action buttons, a drag
// across the preview, and a tap on the popup over it leave the pose alone.
TEST_F(StickSceneTest, ThePoseTurnsOnlyWithATapOnTheLargePreview) {
  SetCoins(0);
  Open();
  auto* cycler = scene().previewHolder->GetComponent<IconController>();
  Object* stage = scene().previewHolder->parent();
  TapOn(FindInScene("Carousel"));
  TapOn(Action(StickSceneController::kChosen));
  const Vector2 onStage = ScreenPointOf(stage);
  host().Drag(onStage, onStage + Vector2{-150, 0}, 8);
  Step(30);
  // -1 is the cycler's value before any tap, so neither the two presses nor the drag has counted.
  EXPECT_EQ(cycler->index, -1);
  ShowIndex(3);
  TapOn(Action(StickSceneController::kBuy));
  ASSERT_TRUE(scene().popupRoot->activeSelf());
  TapOn(stage);
  EXPECT_EQ(cycler->index, -1) << "a tap on the popup posed the preview behind it";
  scene().HidePopup();
  // The same tap in the same place now counts, which shows that the popup was what held it back.
  TapOn(stage);
  EXPECT_EQ(cycler->index, 0);
}

// A pose the cycler reaches is set up as the preview loader sets it: a walk or a run gets its speed.
TEST_F(StickSceneTest, APoseReachedByTapsGetsItsSpeed) {
  Open();
  auto* cycler = scene().previewHolder->GetComponent<IconController>();
  Object* stage = scene().previewHolder->parent();
  const auto& states = StickSceneController::kPreviewStates;
  // Places the cycler one step before Walking so that the next tap lands on it: if Walking were
  // entry 4, index becomes 3. The second tap below also needs Running to follow Walking directly
  // in the list.
  cycler->index = static_cast<int>(std::find(states.begin(), states.end(), std::string("Walking")) - states.begin()) - 1;
  auto* animator = scene().previewHolder->GetChild(0)->GetComponent<Animator>();
  // Cleared so that the 0.1 checked below must come from the tap and cannot be left over from the
  // pose the preview started with.
  animator->SetFloat("Speed_f", 0.0f);
  TapOn(stage);
  ASSERT_EQ(animator->currentState(), "Walking");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 0.1f);
  TapOn(stage);
  ASSERT_EQ(animator->currentState(), "Running");
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed_f"), 1.0f);
}

// While the not-enough-coins popup is open a drag leaves the strip where it is, so the popup's offer
// still refers to the character under it; once the popup is gone the strip drags again.
TEST_F(StickSceneTest, TheStripTakesNoDragWhileThePopupIsOpen) {
  SetCoins(0);
  Open();
  ShowIndex(3);
  TapOn(Action(StickSceneController::kBuy));
  ASSERT_TRUE(scene().popupRoot->activeSelf());
  // Taken once and used for both drags, so the popup is the only thing that differs between them.
  const Vector2 strip = ScreenPointOf(FindInScene("Carousel"));
  const float before = pager().scrollX;
  host().Drag(strip, strip + Vector2{-200, 0}, 8);
  Step(30);
  EXPECT_FLOAT_EQ(pager().scrollX, before);
  EXPECT_EQ(scene().GetCurrentStickIndex(), 3);
  scene().HidePopup();
  host().Drag(strip, strip + Vector2{-200, 0}, 8);
  Step(30);
  // Which character the drag ends on depends on the page width, so the test asks only that it is
  // no longer 3.
  EXPECT_NE(scene().GetCurrentStickIndex(), 3);
}

}  // namespace
}  // namespace vandrel::test
