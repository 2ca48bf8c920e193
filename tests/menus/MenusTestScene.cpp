/*
 * Puts together the world that the button tests run in, in two stages. The fixture's constructor
 * sets frame time, installs the fake services and registers templates, sprites and scene builders.
 * The main scene's objects come into being only when a test loads that scene, and the frame
 * stepped after the load runs their Starts. Run state of the player controller is static, so the
 * fixture resets it on the way in and on the way out.
 */
#include "MenusTestScene.h"

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"
#include "play/BlockManager.h"
#include "play/ScoreManager.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "support/ToneClip.h"

namespace vandrel::test {

namespace {

// BtnManager goes on last, so the Button and Image are already there when it wakes. The child
// named "Image" carries a second Image; GetComponent<Image>() on the returned object gives the
// button's own.
Object* ButtonObject(const std::string& name, Object* parent) {
  Object* b = Object::Create(name, parent);
  RectTransform::Require(b);
  b->AddComponent<Button>();
  b->AddComponent<Image>();
  b->AddComponent<BtnManager>();
  Object::Create("Image", b)->AddComponent<Image>();
  return b;
}

void BuildMainScene() {
  Object::Create("GlobalHelper")->AddComponent<GlobalHelper>();
  Object::Create("GlobalGameHelper")->AddComponent<GlobalGameHelper>();
  Object::Create("ScoreManager")->AddComponent<ScoreManager>();
  Object* soundObj = Object::Create("SoundManager");
  soundObj->AddComponent<AudioSource>();
  soundObj->AddComponent<AudioSource>();
  SoundManager* sm = soundObj->AddComponent<SoundManager>();
  // QuietSounds steps 1.0 s and then expects both one-shots to be over, so longer clips here would
  // leave clicks() and backs() above 0.
  sm->clickSound.clip = ToneClip(1.0f);
  sm->backSound.clip = ToneClip(1.0f);
  sm->menuMusic.clip = ToneClip(30.0f);
  sm->gameMusic.clip = ToneClip(30.0f);
  Object::Create("I18N")->AddComponent<I18N>();

  Object* ui = Object::Create("MainController");
  RectTransform::Require(ui);
  auto* main = ui->AddComponent<MainController>();
  // Has to run before the lines below, which hang objects under panels 0, 2 and 3 by index.
  for (int i = 0; i < 12; ++i) main->panels.emplace_back(Object::Create("Panel" + std::to_string(i), ui));
  main->coinText = Object::Create("Coins", main->panels[2].get())->AddComponent<Text>();
  Object* first = ButtonObject("Continue1", main->panels[3].get());
  Object* second = ButtonObject("Continue2", main->panels[3].get());
  // Must stay a direct child of the button: firstContinue() finds the button as this image's
  // parent.
  main->continueCountdownImage = Object::Create("Countdown", first)->AddComponent<Image>();
  main->secondaryContinueImage = Object::Create("Secondary", second)->AddComponent<Image>();
  main->buttonColors = {Color::blue(), Color::green()};
  main->disabledButtonColor = Color::gray();
  main->popupRoot = Object::Create("Popup", ui);
  main->popupPages = {Object::Create("Page0", main->popupRoot.get())};

  Object* holder = Object::CreateTemplate("StickHolder");
  // Keeps BlockManager's default kind; the Grendo record below sets its own.
  auto* figure = holder->AddComponent<BlockManager>();
  holder->AddComponent<Rigidbody>();
  holder->AddComponent<BoxCollider>()->size = Vector3(1, 1, 1);
  Object::Create("Body", holder);
  figure->markerRoot = Object::Create("Markers", holder);
  Object* grendo = Object::CreateTemplate("Grendo");
  auto* grendoRecord = grendo->AddComponent<BlockManager>();
  grendoRecord->kind = BlockKind::Grendo;
  grendo->AddComponent<SphereCollider>()->radius = 0.6f;
  Object::Create("Model", grendo);

  // The fields are filled after AddComponent, so they are unset while the controller wakes and
  // ready by its Start.
  auto* pc = Object::Create("Player")->AddComponent<PlayerController>();
  pc->playField = Object::Create("PlayField");
  pc->stickHolderTemplate = holder;
  pc->grendoTemplate = grendoRecord;
  pc->powerMarkerTemplate = Object::CreateTemplate("PowerMarker");
  pc->homeJumpEffect = Object::CreateTemplate("HomeJump");
  pc->stickEatenEffect = Object::CreateTemplate("Eaten");
  pc->biteSurvivedEffect = Object::CreateTemplate("Survived");
  pc->grendoKillPopupTemplate = Object::CreateTemplate("KillPopup");
  pc->grendoAnimStates = {"swim", "attack", "leave"};
  pc->grendoIntervalFloor = 3;
  Object* hud = main->panels[0].get();
  pc->scoreText = Object::Create("Score", hud)->AddComponent<Text>();
  pc->levelLabelText = Object::Create("Level", hud)->AddComponent<Text>();
  pc->sticksLeftText = Object::Create("SticksLeft", hud)->AddComponent<Text>();
  pc->hintCountText = Object::Create("HintCount", hud)->AddComponent<Text>();
  Object* hint = ButtonObject("HintButton", hud);
  pc->hintButton = hint->GetComponent<Button>();
  Object* shop = Object::Create("HintShop", hud);
  pc->hintShopPanel = shop;
  pc->hintCoinsImage = ButtonObject("HintCoins", shop)->GetComponent<Image>();
  pc->hintAdImage = ButtonObject("HintVideo", shop)->GetComponent<Image>();
  pc->helpHiddenImage = Object::Create("HelpHidden", hud)->AddComponent<Image>();
}

}  // namespace

MenusFixture::MenusFixture(WorldSettings settings) : WorldFixture(std::move(settings)) {
  // Clears what an earlier test in the same process may have left, before any scene is built.
  PlayerController::ResetRunState();
  // One frame lasts exactly one fixed step.
  world().SetFrameTime(World::kFixedDelta);
  PlatformServices& services = PlatformServices::Current();
  services.SetAds(ads);
  services.SetGames(games);
  services.SetUrl(urls);
  ResourceRegistry& res = world().resources();
  for (int id : {0, 3, 5}) res.RegisterTemplate("3rd/Stick/Stick_" + std::to_string(id), [](Object&) {});
  for (int n = 1; n <= 6; ++n) res.RegisterTemplate("3rd/Grendo/grendo_" + std::to_string(n), [](Object&) {});
  for (const char* name : {"SoundOn", "SoundOff", "MusicOff", "WatchAd0", "CoinContinue", "Done"}) {
    // The lambda copies path because the string dies at the end of each loop pass while the
    // registered factory lives on.
    const std::string path = std::string(BtnManager::kSpritePrefix) + name;
    res.RegisterAsset<Sprite>(path, [path] { return std::make_shared<Sprite>(path, 4, 4); });
  }
  world().RegisterScene("MainScene", [this] {
    // Counts builds, not calls from the test: a button that reloads the scene raises it too, so a
    // first load plus one reload gives 2.
    ++builtMainScenes;
    BuildMainScene();
  });
  for (const char* name : {"StickScene", "StoreScene", "IntroScene"}) world().RegisterScene(name, [] {});
}

MenusFixture::~MenusFixture() {
  PlayerController::ResetRunState();
}

void MenusFixture::LoadMainScene() {
  world().LoadSceneNow("MainScene");
  Step();
}

// Given "MainScene", this does the same as LoadMainScene, build count included.
void MenusFixture::LoadSceneNow(const std::string& name) {
  world().LoadSceneNow(name);
  Step();
}

// No frame is stepped here, so the button's Start waits for the test's next Step.
BtnManager* MenusFixture::MakeButton(const std::string& name, Object* parent) {
  return ButtonObject(name, parent)->GetComponent<BtnManager>();
}

}  // namespace vandrel::test
