/*
 * Builds the interface that the MainController tests work on. The constructor installs the
 * recording ad platform and the two continue sprites, then LoadUi loads the play scene and hangs
 * labels, buttons, popup pages and templates on the controller's panels. A test must call LoadUi
 * before it touches these members, since they are null until then.
 */
#include "MainControllerScene.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace vandrel::test {

namespace {

Text* Label(const std::string& name, Object* parent) { return Object::Create(name, parent)->AddComponent<Text>(); }

// The child must be called "Image", because ChildImage finds it by that name.
Object* ButtonObject(const std::string& name, Object* parent) {
  Object* b = Object::Create(name, parent);
  RectTransform::Require(b);
  b->AddComponent<Button>();
  b->AddComponent<Image>();
  b->AddComponent<BtnManager>();
  Object::Create("Image", b)->AddComponent<Image>();
  return b;
}

}  // namespace

MainControllerFixture::MainControllerFixture() {
  PlatformServices::Current().SetAds(ads);
  ResourceRegistry& res = world().resources();
  for (const char* path : {MainController::kWatchAdSprite, MainController::kCoinContinueSprite}) {
    // The lambda keeps its own copy of the path, as it may run after the loop. The sprite is named
    // after its path, so tests can compare SpriteName with the path constants.
    const std::string name = path;
    res.RegisterAsset<Sprite>(path, [name] { return std::make_shared<Sprite>(name, 4, 4); });
  }
}

MainControllerFixture::~MainControllerFixture() = default;

void MainControllerFixture::LoadUi() {
  LoadScene();
  MainController& m = mc();
  m.coinText = Label("Coins", panel(2));
  // A template, not a scene object: the popup shown later is a clone of it, found as "CoinGain
  // (Clone)".
  Object* gain = Object::CreateTemplate("CoinGain");
  gain->AddComponent<Text>();
  m.coinGainTemplate = gain;

  m.endlessResultGroup = Object::Create("Endless", panel(4));
  m.levelResultGroup = Object::Create("Level", panel(4));
  m.resultHighScoreText = Label("High", m.endlessResultGroup.get());
  m.resultSessionBestText = Label("Best", m.endlessResultGroup.get());
  m.resultRecordText = Label("Record", m.endlessResultGroup.get());
  m.levelResultText = Label("Title", m.levelResultGroup.get());
  m.resultFadeLabel = Label("Fade", panel(4));

  Object* first = ButtonObject("Continue1", panel(3));
  Object* second = ButtonObject("Continue2", panel(3));
  // The countdown image sits directly under its button, since firstContinue() gets the button by
  // asking this image's object for its parent. The second button works the same way.
  m.continueCountdownImage = Object::Create("Countdown", first)->AddComponent<Image>();
  m.secondaryContinueImage = Object::Create("Secondary", second)->AddComponent<Image>();
  m.buttonColors = {Color::blue(), Color::green()};
  m.disabledButtonColor = Color::gray();

  // A sibling of the panels, so hiding panel 0 does not hide the popup.
  popupRoot = Object::Create("Popup", panel(0)->parent());
  m.popupRoot = popupRoot;
  Object* rules = Object::Create("Rules", popupRoot);
  rulesText = Label("Text", rules);
  // Both @ signs are placeholders that the controller fills in when it shows the rules.
  rulesText->text = "First to @ points wins; @ ahead.";
  m.popupPages = {rules, Object::Create("Other", popupRoot)};
  popupRoot->SetActive(false);

  Object* lang = Object::CreateTemplate("LangBtn");
  RectTransform::Require(lang);
  lang->AddComponent<Button>();
  lang->AddComponent<Image>();
  lang->AddComponent<BtnManager>();
  Object::Create("Label", lang)->AddComponent<Text>();
  m.languageButtonTemplate = lang;

  bar = Object::Create("Bar", panel(4));
  // The height matters: the bar starts its slide that far down, at y = -120.
  RectTransform::Require(bar)->SetSize({1024, 120});
  barButton = ButtonObject("Again", bar);
  m.resultBarButton = barButton;

  i18n = Object::Create("I18N")->AddComponent<I18N>();
  Step();
}

// Reads a panel's own flag, so a hidden parent would not change the answer.
std::vector<int> MainControllerFixture::ShownPanels() {
  std::vector<int> out;
  for (int i = 0; i < static_cast<int>(mc().panels.size()); ++i)
    if (panel(i)->activeSelf()) out.push_back(i);
  return out;
}

}  // namespace vandrel::test
