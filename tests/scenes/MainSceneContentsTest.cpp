/*
 * Opens the play scene afresh for each test and reads its live objects, to show that the scene
 * holds what the controllers take from it by reference, child name or child position. The tests
 * reach the objects through the controllers' `instance` references and through searches over the
 * whole scene. Most of them only read. The camera, caption and bite tests also step the world,
 * because wave movement, shown captions and contacts need frames to pass. ASSERT guards values
 * that later lines dereference, while EXPECT lets a test go on and report further mismatches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NText.h"
#include "menus/BtnManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/BlockManager.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "play/WaveGen.h"
#include "scenes/MainScene.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/GlobalMarketHelper.h"
#include "services/MusicMode.h"
#include "services/ScreenShot.h"
#include "services/SoundManager.h"

namespace vandrel::test {
namespace {

class MainSceneContents : public GameSceneFixture {
 protected:
  // Every test starts from an opened scene, so the `instance` references and scene searches below
  // have something to find.
  void SetUp() override { OpenMainScene(); }

  std::vector<BtnManager*> Buttons() { return AllInScene<BtnManager>(); }
  // An action code counts only on a button with a negative panelIndex and a sceneTarget of 0; a
  // button that opens a panel or changes scene is passed over even if its actionCode matches. The
  // first match wins, so a second button with the same code goes unnoticed, and nullptr means
  // there is none.
  BtnManager* ButtonWithAction(int code) {
    for (BtnManager* m : Buttons())
      if (m->panelIndex < 0 && m->sceneTarget == 0 && m->actionCode == code) return m;
    return nullptr;
  }
};

// Checks places, not numbers of buttons: each table row passes as soon as one fitting button lies
// below its root.
TEST_F(MainSceneContents, EachCodeSitsWhereItsStateShowsIt) {
  MainController* main = MainController::instance.get();
  PlayerController* pc = PlayerController::instance.get();
  ASSERT_TRUE(main && pc);
  // The index is not range-checked, so the tables may name only existing panels. The panel count
  // itself is asserted in ControllersHoldTwelvePanelsAndEveryObjectTheyNeed.
  const auto panel = [&](int i) { return main->panels[static_cast<std::size_t>(i)].get(); };
  // The same filter as ButtonWithAction, but limited to one subtree. The root is dereferenced at
  // once, so every row needs a live object.
  const auto actionUnder = [&](Object* root, int code) {
    for (BtnManager* m : root->GetComponentsInChildren<BtnManager>(true))
      if (m->panelIndex < 0 && m->sceneTarget == 0 && m->actionCode == code) return true;
    return false;
  };
  // Compares panelIndex alone, since a button with an index set is a panel button whatever its
  // other fields hold.
  const auto panelButtonUnder = [&](Object* root, int index) {
    for (BtnManager* m : root->GetComponentsInChildren<BtnManager>(true))
      if (m->panelIndex == index) return true;
    return false;
  };
  // The three tables share this type, so `code` is an action code in the first, a panel index in
  // the second and a scene target in the third.
  struct Place {
    int code;
    Object* root;
  };
  // A code listed with several roots needs a button under each of them. Code 11 has rows for
  // panels 1, 4 and 5, so a scene with that button only in panel 1 passes the first row and fails
  // the other two.
  const Place actions[] = {{1, panel(2)},    {2, panel(1)},  {2, panel(4)},  {10, panel(1)},
                           {11, panel(1)},   {11, panel(4)}, {11, panel(5)}, {12, panel(1)},
                           {12, panel(4)},   {12, panel(5)}, {13, panel(1)}, {13, panel(5)},
                           {15, panel(1)},   {20, panel(3)}, {21, panel(3)}, {22, panel(3)},
                           {47, main->popupPages[0].get()},  {48, main->popupPages[1].get()},
                           {49, panel(4)},   {50, panel(0)}, {51, pc->hintShopPanel.get()},
                           {52, pc->hintShopPanel.get()},    {98, panel(1)}};
  for (const Place& p : actions) EXPECT_TRUE(actionUnder(p.root, p.code)) << p.code << " under " << p.root->name();
  // The first number is the index the button carries, the second the panel it lies in. Index 100
  // is outside the twelve panels, so it must not be passed to `panel()`.
  const Place panels[] = {{0, panel(4)}, {6, panel(1)}, {6, panel(5)}, {100, panel(5)}, {100, panel(6)}, {100, panel(7)}};
  for (const Place& p : panels)
    EXPECT_TRUE(panelButtonUnder(p.root, p.code)) << "panel index " << p.code << " under " << p.root->name();
  // The table above shows only that some button with code 50 lies in panel 0; this ties the code
  // to the very button the player controller refers to.
  EXPECT_TRUE(pc->hintButton->gameObject()->GetComponent<BtnManager>()->actionCode == 50);
  // Characters, worlds, store, about from the menu; a character to unlock from the result.
  const Place scenes[] = {{2, panel(1)}, {3, panel(1)}, {4, panel(1)}, {5, panel(1)}, {2, panel(4)}};
  for (const Place& p : scenes) {
    bool found = false;
    for (BtnManager* m : p.root->GetComponentsInChildren<BtnManager>(true)) found = found || m->sceneTarget == p.code;
    EXPECT_TRUE(found) << "scene target " << p.code << " under " << p.root->name();
  }
}

// Only buttons that leave the dispatch early are held to soundMode 0 or 1. One with panelIndex 6
// is checked, as is one with panelIndex -1 and sceneTarget 3, but one with -1 and 0 runs an action
// and may carry another mode.
TEST_F(MainSceneContents, EveryButtonObjectCarriesItsControlAndNoPanelButtonIsSilent) {
  for (BtnManager* m : Buttons()) {
    EXPECT_NE(m->gameObject()->GetComponent<Button>(), nullptr) << m->gameObject()->name();
    // Panel buttons and scene changes end the dispatch before the closing sound.
    if (m->panelIndex >= 0 || (m->sceneTarget >= 1 && m->sceneTarget <= 5)) {
      EXPECT_TRUE(m->soundMode == 0 || m->soundMode == 1) << m->gameObject()->name();
    }
  }
}

TEST_F(MainSceneContents, SoundAndHintButtonsClickThemselvesAndShowTheirIconChild) {
  // Both icons are looked up by the child name "Image", so renaming that child breaks the lookup
  // even if the picture stays. The child must also carry an Image component; an empty object of
  // that name is not enough.
  for (int code : {15, 50}) {
    BtnManager* m = ButtonWithAction(code);
    ASSERT_NE(m, nullptr) << code;
    EXPECT_EQ(m->soundMode, 0) << code;
    Object* icon = m->gameObject()->FindChild("Image");
    ASSERT_NE(icon, nullptr) << code;
    EXPECT_NE(icon->GetComponent<Image>(), nullptr) << code;
  }
}

// Besides the references, this checks where the popup hangs: the walk climbs from popupRoot
// through its parents and must meet none of panels 1 to 11. Panel 0 is left out of the comparison,
// so the popup may lie under it.
TEST_F(MainSceneContents, ControllersHoldTwelvePanelsAndEveryObjectTheyNeed) {
  MainController* main = MainController::instance.get();
  ASSERT_NE(main, nullptr);
  ASSERT_EQ(main->panels.size(), static_cast<std::size_t>(MainScene::kPanelCount));
  // A set drops duplicates, so a panel entered in two slots shows up as a smaller size: twelve
  // slots with one repeat give 11. Empty slots are stopped first, as null would count as one more
  // distinct value.
  std::set<Object*> distinct;
  for (const auto& p : main->panels) {
    ASSERT_TRUE(p) << "a panel is missing";
    distinct.insert(p.get());
  }
  EXPECT_EQ(distinct.size(), main->panels.size());
  // Turning each reference into a bool lets references to different component types share one
  // list.
  for (bool present : {bool(main->coinText), bool(main->coinGainTemplate), bool(main->popupRoot),
                       bool(main->languageButtonTemplate), bool(main->endlessResultGroup),
                       bool(main->levelResultGroup), bool(main->resultHighScoreText),
                       bool(main->resultSessionBestText), bool(main->resultRecordText), bool(main->levelResultText),
                       bool(main->resultFadeLabel), bool(main->resultBarButton), bool(main->continueCountdownImage),
                       bool(main->secondaryContinueImage)})
    EXPECT_TRUE(present);
  EXPECT_GE(main->buttonColors.size(), 2u);
  EXPECT_FALSE(main->popupPages.empty());
  EXPECT_FALSE(main->themedObjects.empty());
  // The rules page takes its margin into a child "Text".
  ASSERT_TRUE(main->popupPages[0]);
  EXPECT_NE(main->popupPages[0]->FindChild("Text"), nullptr);
  // The popup lies outside panels 1 to 11: it shows while only the HUD is up.
  for (std::size_t i = 1; i < main->panels.size(); ++i)
    for (Object* o = main->popupRoot.get(); o != nullptr; o = o->parent()) EXPECT_NE(o, main->panels[i].get());

  PlayerController* pc = PlayerController::instance.get();
  ASSERT_NE(pc, nullptr);
  for (bool present : {bool(pc->scoreText), bool(pc->levelLabelText), bool(pc->sticksLeftText), bool(pc->playField),
                       bool(pc->gameCamera), bool(pc->backgroundImageObject), bool(pc->stickHolderTemplate),
                       bool(pc->powerMarkerTemplate), bool(pc->homeJumpEffect), bool(pc->grendoTemplate),
                       bool(pc->grendoKillPopupTemplate), bool(pc->stickEatenEffect), bool(pc->biteSurvivedEffect),
                       bool(pc->hintButton), bool(pc->hintCountText), bool(pc->hintShopPanel), bool(pc->hintCoinsImage),
                       bool(pc->hintAdImage), bool(pc->helpHiddenImage)})
    EXPECT_TRUE(present);
  EXPECT_FALSE(pc->riseAnimBool.empty());
  EXPECT_GE(pc->grendoAnimStates.size(), 3u);
  EXPECT_GT(pc->grendoIntervalFloor, 0.0f);
  // With the line above this asks for 0 < floor < start. Equal values fail too, as they would
  // leave the interval no room to shrink.
  EXPECT_LT(pc->grendoIntervalFloor, pc->grendoIntervalStart);
  EXPECT_NE(pc->backgroundImageObject->GetComponent<Image>(), nullptr);
  EXPECT_NE(pc->hintButton->gameObject()->FindChild("Image"), nullptr);
  EXPECT_NE(GlobalMarketHelper::instance.get(), nullptr);
}

// Works upward from the images the controller holds: the direct parent of each must be the button.
// A layout object put between image and button would become the parent and fail here for want of
// BtnManager and Button.
TEST_F(MainSceneContents, ContinueButtonsHoldTheirImagesAndCodes) {
  MainController* main = MainController::instance.get();
  ASSERT_NE(main, nullptr);
  for (Image* image : {main->continueCountdownImage.get(), main->secondaryContinueImage.get()}) {
    ASSERT_NE(image, nullptr);
    Object* button = image->gameObject()->parent();
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->GetComponent<BtnManager>(), nullptr);
    EXPECT_NE(button->GetComponent<Button>(), nullptr);
    EXPECT_NE(button->FindChild("Image"), nullptr);
  }
  // Only the countdown image has to be a radially filled one; the type of the secondary image is
  // left open.
  EXPECT_EQ(main->continueCountdownImage->type, ImageType::Filled);
  EXPECT_EQ(main->continueCountdownImage->fillMethod, FillMethod::Radial360);
}

// These templates are cloned for play, and parts of them are found by position, so the order of
// children matters as much as their presence.
TEST_F(MainSceneContents, TemplatesHaveTheLayoutTheRoundExpects) {
  PlayerController* pc = PlayerController::instance.get();
  ASSERT_NE(pc, nullptr);
  Object* holder = pc->stickHolderTemplate.get();
  ASSERT_NE(holder, nullptr);
  ASSERT_GE(holder->childCount(), 1);
  // Taken by index: a child inserted ahead of "Body" breaks this even though "Body" is still
  // there.
  EXPECT_EQ(holder->GetChild(0)->name(), "Body");
  auto* figure = holder->GetComponent<BlockManager>();
  ASSERT_NE(figure, nullptr);
  // The template itself must rest in the starting values: a queued figure with id 0.
  EXPECT_EQ(figure->kind, BlockKind::Figure);
  EXPECT_EQ(figure->id, 0);
  EXPECT_EQ(figure->state, BlockState::Queued);
  ASSERT_TRUE(figure->markerRoot);
  // The climb starts at the marker itself, so markerRoot may be the holder or anything below it,
  // at any depth. A marker elsewhere in the scene runs out of parents and leaves `inside` false.
  bool inside = false;
  for (Object* o = figure->markerRoot.get(); o != nullptr; o = o->parent()) inside = inside || o == holder;
  EXPECT_TRUE(inside);
  // The timed hint effect colours the mesh of the first child of "Status".
  Object* status = holder->FindChild("Status");
  ASSERT_NE(status, nullptr);
  ASSERT_GE(status->childCount(), 1);
  EXPECT_NE(status->GetChild(0)->GetComponent<MeshRenderer>(), nullptr);
  EXPECT_NE(holder->GetComponent<Rigidbody>(), nullptr);
  EXPECT_NE(holder->GetComponent<BoxCollider>(), nullptr);

  BlockManager* grendo = pc->grendoTemplate.get();
  ASSERT_NE(grendo, nullptr);
  EXPECT_EQ(grendo->kind, BlockKind::Grendo);
  // This sphere and the holder's box are the shapes that meet in the bite test at the end, which
  // clones both templates.
  EXPECT_NE(grendo->gameObject()->GetComponent<SphereCollider>(), nullptr);
  EXPECT_GE(grendo->gameObject()->childCount(), 1);
}

TEST_F(MainSceneContents, LanguageButtonTemplateIsWhatTheListClones) {
  MainController* main = MainController::instance.get();
  ASSERT_NE(main, nullptr);
  Object* tpl = main->languageButtonTemplate.get();
  ASSERT_NE(tpl, nullptr);
  // "LangBtn" anywhere in the name is the mark by which list buttons are told apart; npos means it
  // is absent. The template must carry the mark, while the direct children of panel 6 must not, so
  // the template cannot be one of them. The layout tests count the finished list by the same mark.
  EXPECT_NE(tpl->name().find("LangBtn"), std::string::npos);
  EXPECT_NE(tpl->GetComponent<RectTransform>(), nullptr);
  EXPECT_NE(tpl->GetComponent<Button>(), nullptr);
  EXPECT_NE(tpl->GetComponent<Image>(), nullptr);
  EXPECT_NE(tpl->GetComponent<BtnManager>(), nullptr);
  Text* label = tpl->GetComponentInChildren<Text>(true);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<I18NText>(), nullptr) << "the list writes the name itself";
  // No other child of the list panel may carry the mark, or the list would destroy it.
  for (int i = 0; i < main->panels[6]->childCount(); ++i)
    EXPECT_EQ(main->panels[6]->GetChild(i)->name().find("LangBtn"), std::string::npos);
}

// Follows each label to its key and looks the key up in every table. Missing and empty
// translations both count as failures.
TEST_F(MainSceneContents, EveryLocalisedLabelHasItsKeyInEveryLanguage) {
  I18N* i18n = I18N::GetInstance();
  ASSERT_NE(i18n, nullptr);
  // The loop below visits only the tables that exist, so a language with no table at all would
  // pass unseen without this count.
  ASSERT_EQ(i18n->languageTables.size(), static_cast<std::size_t>(kGameLanguageCount));
  int checked = 0;
  for (I18NText* tr : AllInScene<I18NText>()) {
    Text* label = tr->gameObject()->GetComponent<Text>();
    ASSERT_NE(label, nullptr) << tr->gameObject()->name();
    // A component without a key of its own uses the label's text as the key, so that text must
    // then be a key starting with '^' and not a finished caption.
    const std::string key = tr->key.empty() ? label->text : tr->key;
    ASSERT_TRUE(key.starts_with('^')) << tr->gameObject()->name() << ": " << key;
    for (const auto& [lang, table] : i18n->languageTables) {
      auto it = table.find(key);
      EXPECT_TRUE(it != table.end() && !it->second.empty()) << key << " in " << GameLanguageName(lang);
    }
    ++checked;
  }
  // Keeps the test from passing on a search that finds few labels or none; at least 41 have to be
  // checked.
  EXPECT_GT(checked, 40);
}

// The counterpart of the test above: a label without an I18NText must be in this list by object
// name. A new fixed caption needs the component, a new label filled by code needs its name added
// here. Listed names that do not occur in the scene are not reported.
TEST_F(MainSceneContents, OnlyLabelsTheCodeWritesGoWithoutAKey) {
  // Numbers, result texts the code looks up itself, and the language buttons' own names.
  const std::set<std::string> written = {"ScoreText",        "LevelLabelText",        "SticksLeftText",
                                         "HintCountText",    "CoinText",              "ResultHighScoreText",
                                         "ResultSessionBestText", "ResultRecordText", "LevelResultText",
                                         // what is typed, and the multiplayer layer's names and numbers
                                         "FieldText",        "RoomIdText",            "RoomPeerListText",
                                         "RoomPeerCountText", "P2PPlayerListText",    "P2POpponentScoreText",
                                         "P2PResultText",    "P2PPortNoteText"};
  for (Text* label : AllInScene<Text>()) {
    if (label->gameObject()->GetComponent<I18NText>() != nullptr) continue;
    EXPECT_TRUE(written.count(label->gameObject()->name())) << label->gameObject()->name() << ": " << label->text;
  }
}

TEST_F(MainSceneContents, CameraStandsBehindTheQueueAndTheWaterMoves) {
  PlayerController* pc = PlayerController::instance.get();
  ASSERT_NE(pc, nullptr);
  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(pc->gameCamera.get(), camera);
  const Vector3 p = camera->transform()->position();
  // Positions are floats, so each axis is compared with a small tolerance instead of exactly.
  EXPECT_NEAR(p.x, MainScene::kCameraPosition.x, 1e-4);
  EXPECT_NEAR(p.y, MainScene::kCameraPosition.y, 1e-4);
  EXPECT_NEAR(p.z, MainScene::kCameraPosition.z, 1e-4);
  // The five slots, the climb, the end of the run, a grendo's spawn point and its goal are all in view.
  const Vector3 lastSlot = pc->queueOrigin - Vector3{4 * pc->slotSpacing, 0, 0};
  for (Vector3 point : {pc->queueOrigin, lastSlot, pc->runTarget, pc->risePoint, pc->grendoSpawn, pc->grendoGoal}) {
    // The points are relative to the play field. Adding only its position gives world points as
    // long as the field is neither rotated nor scaled.
    const Vector3 v = camera->WorldToViewportPoint(pc->playField->transform()->position() + point);
    // In viewport space the visible area runs from 0 to 1 on x and y, and z is the depth in front
    // of the camera. Depth needs its own check, because a point behind the camera can still
    // project into that range.
    EXPECT_GT(v.z, 0) << point.x << "," << point.y << "," << point.z;
    EXPECT_GT(v.x, 0.0f) << point.x << "," << point.y << "," << point.z;
    EXPECT_LT(v.x, 1.0f) << point.x << "," << point.y << "," << point.z;
    EXPECT_GT(v.y, 0.0f) << point.x << "," << point.y << "," << point.z;
    EXPECT_LT(v.y, 1.0f) << point.x << "," << point.y << "," << point.z;
  }

  auto waves = AllInScene<WaveGen>();
  ASSERT_EQ(waves.size(), 1u);
  ASSERT_NE(waves[0]->mesh, nullptr);
  // Taken by value on purpose: two references to the live vertices would compare the mesh with
  // itself and show no movement.
  const auto before = waves[0]->mesh->vertices();
  StepSeconds(0.5);
  const auto after = waves[0]->mesh->vertices();
  ASSERT_EQ(before.size(), after.size());
  bool moved = false;
  // One vertex that changes height by more than 0.0001 is enough; sideways movement does not
  // count.
  for (std::size_t i = 0; i < before.size(); ++i) moved = moved || std::abs(before[i].y - after[i].y) > 1e-4f;
  EXPECT_TRUE(moved);
}

// Compares whole English sentences, so a change to the wording or to the numbers 20, 5 or 10 has
// to be repeated here. The panels are shown first and one step follows before the captions are
// read.
TEST_F(MainSceneContents, OfferAndShopCaptionsCarryTheRoundsNumbers) {
  MainController* main = MainController::instance.get();
  PlayerController* pc = PlayerController::instance.get();
  ASSERT_TRUE(main && pc);
  main->ShowPanel(0);
  main->ShowPanel(3);
  pc->hintShopPanel->SetActive(true);
  Step();
  // A name that is not found gives an empty string, so the comparison fails with a readable
  // message instead of dereferencing null.
  const auto shown = [&](Object* root, const char* name) {
    Object* o = FindUnder(root, name);
    return o ? o->GetComponent<Text>()->text : std::string();
  };
  EXPECT_EQ(shown(FindUnder(main->panels[3].get(), "ContinueCard"), "Text"), "Get 20 new sticks and keep your score.");
  // The shop and its coin button both hold an object named "Text". The search from the panel has
  // to meet the shop's own line first, and the next check narrows the root to reach the button's.
  EXPECT_EQ(shown(pc->hintShopPanel.get(), "Text"), "Get 5 more hints:");
  EXPECT_EQ(shown(FindUnder(pc->hintShopPanel.get(), "HintCoinsBtn"), "Text"), "Buy for 10 coins");
}

TEST_F(MainSceneContents, ServicesCarryTheirSceneValues) {
  SoundManager* sound = SoundManager::instance.get();
  ASSERT_NE(sound, nullptr);
  ASSERT_TRUE(sound->effectsSource && sound->musicSource);
  // Effects and music need separate sources; one source entered twice would satisfy the check
  // above but not this one.
  EXPECT_NE(sound->effectsSource.get(), sound->musicSource.get());
  EXPECT_EQ(sound->maxSimultaneous, 12);
  EXPECT_EQ(sound->musicMode, MusicMode::RoundTrack);
  // Pointers into the live manager, paired with names so that a failure says which slot has no
  // clip or an empty one.
  const std::pair<const char*, const SoundManager::Sound*> slots[] = {
      {"click", &sound->clickSound},       {"launch", &sound->launchSound},
      {"score", &sound->scoreSound},       {"eaten", &sound->eatenSound},
      {"bite survived", &sound->biteSurvivedSound}, {"grendo killed", &sound->grendoKilledSound},
      {"back", &sound->backSound},         {"lose", &sound->loseSound},
      {"win", &sound->winSound},           {"menu music", &sound->menuMusic},
      {"game music", &sound->gameMusic}};
  for (const auto& [name, slot] : slots) {
    ASSERT_NE(slot->clip, nullptr) << name;
    EXPECT_GT(slot->clip->length(), 0.0f) << name;
  }
  // Compares the clip references, so both slots filled with the same clip are caught although each
  // passes the loop on its own.
  EXPECT_NE(sound->menuMusic.clip, sound->gameMusic.clip);

  ASSERT_NE(GlobalHelper::instance.get(), nullptr);
  EXPECT_EQ(GlobalHelper::instance->defaultPopupButtonLabel, "O.O");
  ASSERT_NE(GlobalGameHelper::instance.get(), nullptr);
  EXPECT_GE(GlobalGameHelper::instance->themeColors.size(), 2u);
  ASSERT_NE(Camera::main(), nullptr);
  EXPECT_NE(Camera::main()->gameObject()->GetComponent<ScreenShot>(), nullptr);
}

// Where the scene's contact shapes let a grendo bite, with the poses the round gives figures and grendos:
// at the front slot while a grendo waits at its goal, and over the queue as it leaves along it; never
// the figures lying in the queue, nor anything far out at sea.
TEST_F(MainSceneContents, GrendosBiteWhatStandsUpAtTheFrontAndAlongTheQueueButNotTheLyingQueue) {
  // One grendo and one figure, both placed relative to the play field, and whether the figure
  // should be gone after a few steps.
  struct Case {
    const char* what;
    Vector3 grendoAt, grendoEuler, figureAt, figureEuler;
    bool bitten;
  };
  PlayerController* pc = PlayerController::instance.get();
  ASSERT_NE(pc, nullptr);
  // Poses come from the controller, so a change to them is tried here as well. The front and
  // second slots in the table are written out as x = 0 and x = -1 and have to follow if the queue
  // is moved or respaced.
  const Vector3 wait = pc->grendoAttackEuler, leave = pc->grendoLeaveEuler, lying = pc->lyingEuler;
  const Vector3 goal = pc->grendoGoal, upright{0, 0, 0};
  // The rows work as contrasts. The first and fourth differ only in the figure's pose, upright
  // against lying; the first and last only in the grendo's place, at its goal against 20 units
  // out.
  const Case cases[] = {
      {"standing up at the front slot", goal, wait, {0, 0, 0}, upright, true},
      {"climbing at the front slot", goal, wait, {0, 0.3f, 0}, upright, true},
      {"turned to run at the front slot", goal, wait, pc->risePoint, pc->runEuler, true},
      {"lying in the front slot", goal, wait, {0, 0, 0}, lying, false},
      {"lying in the second slot", goal, wait, {-1, 0, 0}, lying, false},
      {"running over the queue", {-1.5f, 0, 1}, leave, {-2, 0.4f, 0}, pc->runEuler, true},
      {"lying where the grendo leaves", {-1.5f, 0, 1}, leave, {-2, 0, 0}, lying, false},
      {"standing while the grendo is out at sea", {0, 0, 20}, wait, {0, 0, 0}, upright, false},
  };
  // Only the contacts decide: the round's own step stays still.
  pc->SetEnabled(false);
  // No round is played here, so its running state and a stock of sticks are set by hand.
  MainController::instance->gameState = GameState::Running;
  pc->ChangeSticksLeft(20, true);
  for (const Case& c : cases) {
    // The grendo is expected to outlive the steps and is kept as a plain pointer. The figure may
    // be destroyed during them, so it is held by a Ref, which then tests false where a plain
    // pointer would dangle.
    Object* grendo = Object::Instantiate(*pc->grendoTemplate->gameObject(), pc->playField.get());
    grendo->transform()->SetLocalPosition(c.grendoAt);
    grendo->transform()->SetLocalEulerAngles(c.grendoEuler);
    Ref<Object> figure = Object::Instantiate(*pc->stickHolderTemplate, pc->playField.get());
    figure->transform()->SetLocalPosition(c.figureAt);
    figure->transform()->SetLocalEulerAngles(c.figureEuler);
    // Nothing is called to cause the bite; the steps give the physics time to find the contact
    // between the two clones.
    Step(3);
    // A figure of power 0 that is bitten is eaten.
    EXPECT_EQ(!figure, c.bitten) << c.what;
    // An eaten figure is already gone, so only a survivor is destroyed. The step after the cleanup
    // keeps one case's pair from touching the next.
    if (figure) Object::DestroyNow(figure.get());
    Object::DestroyNow(grendo);
    Step();
  }
}

}  // namespace
}  // namespace vandrel::test
