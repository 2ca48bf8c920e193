/*
 * Builds the screen where a world and then a level is chosen. Two lists of the same make, worlds
 * and levels, each have a root and a background that slide sideways, while the header strip, the
 * coin balance and the popup belong to the canvas and stay put. Build creates the services and
 * camera, then the interface, and last the controller, which is handed the lists, backgrounds,
 * texts, popup and item templates. The items are only templates here; the lists receive page
 * templates in the same way.
 */
#include "scenes/LevelScene.h"

#include <string>

#include "menus/LevelSceneController.h"
#include "menus/ZelkPanelMaker.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ButtonCodes.h"
#include "scenes/ScenePalette.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneKit.h"
#include "services/GlobalGameHelper.h"

namespace vandrel {

namespace {

using K = SceneKit;
using P = ScenePalette;

constexpr const char* kIcons = "Omvu/Images/Btn/";
constexpr Vector3 kHidden{0, 0, 0};
constexpr Color kWorldBackground{0.10f, 0.17f, 0.33f, 1};
constexpr Color kLevelBackground{0.17f, 0.13f, 0.32f, 1};
constexpr Color kItemFace{0.08f, 0.11f, 0.22f, 1};
constexpr Color kLockShade{0.05f, 0.06f, 0.12f, 0.55f};

std::string Icon(const char* name) { return std::string(kIcons) + name; }

// Hides by zero scale, so the object and its children stay in place; whoever shows the mark has to
// set its scale back.
void Hide(Object* mark) { mark->transform()->SetLocalScale(kHidden); }

// Accepts null so that the result of Picture can be passed straight in. Without this a decorative
// image on top of a button could take the press meant for it.
void NoPointer(Image* image) {
  if (image) image->raycastTarget = false;
}

// A localised label with one argument.
void LabelWithParam(Object* parent, const std::string& name, const std::string& key, const std::string& param,
                    Vector2 anchor, Vector2 position, Vector2 size, int fontSize, Color color) {
  MenuKit::SetParams(K::Label(parent, name, key, anchor, position, size, fontSize, color)->gameObject(), {param});
}

// A back button at the top left of a header; its codes say where it leads.
void BackButton(Object* parent, const std::string& name, ButtonCodes codes) {
  // The centre lies half a header height down, which centres the button vertically in the header
  // strip.
  Object* back = K::PushButton(parent, name, K::kTopLeft, {150, -LevelScene::kHeaderHeight * 0.5f}, {260, 100},
                               P::kQuiet, "^common_back", 36);
  K::LeadIcon(back, Icon("Btn_Back"));
  codes.ApplyTo(back);
}

}  // namespace

Object* LevelScene::BuildWorldItem() {
  // A coloured rim round a dark face: the rim and the number take the world's colour.
  Object* item = Object::CreateTemplate("WorldItem");
  auto* rect = RectTransform::Require(item);
  rect->SetSizeDelta(kWorldItemSize);
  auto* rim = item->AddComponent<Image>();
  rim->sprite = K::LoadSprite(K::kPanelFrame);
  rim->color = Color::white();
  item->AddComponent<Button>();
  // Action also sets the panel index to -1 and the scene target to 0, so the action code is the
  // only one of the three that asks for something.
  ButtonCodes::Action(50).ApplyTo(item);

  // The face is 24 units smaller each way, which leaves 12 units of rim on every side.
  NoPointer(K::Picture(item, "Face", K::kCenter, {0, 0}, kWorldItemSize - Vector2{24, 24}, kItemFace, K::kPanelFrame));
  K::Label(item, "Caption", "^level_world", K::kCenter, {0, 100}, {290, 54}, 34, P::kText);
  Text* number = K::Label(item, "Text", "00", K::kCenter, {0, 22}, {290, 110}, 96, Color::white(),
                          TextAnchor::MiddleCenter, false);
  (void)number;

  // This mark, the lock and the price share the lower part of the item and all start hidden. They
  // overlap, so only one should be shown at a time.
  Image* unlocked = K::Picture(item, "Unlocked", K::kCenter, {0, -90}, {76, 76}, Color::white(), Icon("Btn_Play"));
  NoPointer(unlocked);
  Hide(unlocked->gameObject());

  // A bare rectangle groups the icon and caption, so one scale change shows or hides both.
  Object* locked = K::Rect(item, "Locked", K::kCenter, {0, -90}, {290, 80});
  NoPointer(K::Picture(locked, "Icon", K::kCenter, {-100, 0}, {60, 60}, P::kDisabled, Icon("Btn_Lock")));
  K::Label(locked, "Caption", "^level_locked", K::kCenter, {30, 0}, {210, 60}, 32, P::kDisabled);
  Hide(locked);

  // The price of the next world: a coin, the number and the word for unlocking.
  Text* price = K::Label(item, "Unlock", "300", K::kCenter, {20, -68}, {160, 60}, 44, P::kGold,
                         TextAnchor::MiddleCenter, false);
  // The coin and the caption are children of the price text, so hiding the text hides them too.
  NoPointer(K::Picture(price->gameObject(), "Coin", K::kCenter, {-110, 0}, {54, 54}, Color::white(), Icon("Btn_Coin")));
  K::Label(price->gameObject(), "Caption", "^level_unlock", K::kCenter, {-20, -46}, {290, 44}, 30, P::kText);
  Hide(price->gameObject());
  return item;
}

Object* LevelScene::BuildLevelItem() {
  Object* item = Object::CreateTemplate("LevelItem");
  RectTransform::Require(item)->SetSizeDelta(kLevelItemSize);
  auto* plate = item->AddComponent<Image>();
  plate->sprite = K::LoadSprite(K::kButtonFrame);
  plate->color = Color::white();
  item->AddComponent<Button>();
  ButtonCodes::Action(60).ApplyTo(item);
  K::Label(item, "Text", "1", K::kCenter, {0, 0}, kLevelItemSize, 64, P::kText, TextAnchor::MiddleCenter, false);
  // The shade covers the whole item and lies over its button, so it must not take pointer input.
  // The lock icon is its child and appears with it.
  Image* shade = K::Picture(item, "Locked", K::kCenter, {0, 0}, kLevelItemSize, kLockShade, K::kButtonFrame);
  NoPointer(shade);
  NoPointer(K::Picture(shade->gameObject(), "Icon", K::kCenter, {0, 0}, {70, 70}, Color{1, 1, 1, 0.8f}, Icon("Btn_Lock")));
  Hide(shade->gameObject());
  return item;
}

Object* LevelScene::BuildPageTemplate(const char* name) {
  // Pages hang from the content's top edge by their centre, so item positions read from the middle.
  Object* page = Object::CreateTemplate(name);
  auto* rect = RectTransform::Require(page);
  rect->SetAnchors({0, 1}, {0, 1});
  rect->SetPivot({0.5f, 0.5f});
  // The spinner is part of the template, so each page made from it starts with its own.
  Image* spinner = K::Picture(page, "Loading", K::kCenter, {0, 0}, {120, 120}, Color{1, 1, 1, 0.5f}, K::kSpinnerFrame);
  NoPointer(spinner);
  return page;
}

ZelkPanelMaker* LevelScene::BuildList(Object* canvas, const char* name, Object* background, Object* pageTemplate,
                                      int itemsPerPage, float pageHeight, int firstIndex, float rootX) {
  // The root spans the canvas height and slides sideways; x 512 is on screen.
  Object* root = Object::Create(name, canvas);
  auto* rootRect = RectTransform::Require(root);
  // Anchored to the left edge over the full height: the width is a fixed 1024, and the 0 in the
  // size adds nothing to the parent's height.
  rootRect->SetAnchors({0, 0}, {0, 1});
  rootRect->SetSizeDelta({1024, 0});
  rootRect->SetAnchoredPosition({rootX, 0});

  Object* view = K::Stretch(root, "View");
  auto* viewRect = view->GetComponent<RectTransform>();
  // The view gives up the header and footer heights, then shifts by half their difference. With a
  // header of 200 and a footer of 100 it is 300 shorter and moves 50 down, leaving exactly 200
  // free above and 100 below.
  viewRect->SetSizeDelta({0, -(kHeaderHeight + kFooterHeight)});
  viewRect->SetAnchoredPosition({0, (kFooterHeight - kHeaderHeight) * 0.5f});
  // Clips the pages to the view, so scrolled items do not show over the header or footer areas.
  view->AddComponent<RectMask>();

  // Half a page high, so a page hung from its top edge by the centre starts at the view's top.
  Object* content = Object::Create("Content", view);
  auto* contentRect = RectTransform::Require(content);
  contentRect->SetAnchors({0, 0}, {0, 0});
  contentRect->SetPivot({0, 0});
  contentRect->SetSizeDelta({1024, pageHeight * 0.5f});
  contentRect->SetAnchoredPosition({0, 0});

  auto* list = root->AddComponent<ZelkPanelMaker>();
  list->panelRoot = root;
  list->content = content;
  list->background = background;
  list->pageTemplate = pageTemplate;
  list->direction = -1;
  list->firstIndex = firstIndex;
  list->itemsPerPage = itemsPerPage;
  list->pageHeight = pageHeight;
  // The same amount that was taken off the view's height above; the two have to change together.
  list->margin = kHeaderHeight + kFooterHeight;
  list->loadingDelay = 0;
  return list;
}

Object* LevelScene::BuildPopup(Object* canvas) {
  Object* root = K::Stretch(canvas, "PopupRoot");
  MenuKit::Backdrop(root);
  Object* card = MenuKit::Card(root, "NoCoinsPopup", {0, 0}, {860, 760});
  NoPointer(K::Picture(card, "Coin", K::kCenter, {0, 280}, {110, 110}, Color::white(), Icon("Btn_Coin")));
  K::Label(card, "Title", "^common_no_coins_title", K::kCenter, {0, 170}, {800, 90}, 60, P::kGold);
  // The price is read once, when the scene is built, from the controller's own price function, so
  // the text follows a change made there.
  const std::string price = std::to_string(LevelSceneController::GetWorldUnlockPrice(1));
  LabelWithParam(card, "Text", "^level_no_coins_text", price, K::kCenter, {0, 80}, {780, 100}, 36, P::kText);
  // The amount is fixed text here, so it has to be kept equal to what the video pays.
  LabelWithParam(card, "VideoText", "^common_no_coins_text", "15", K::kCenter, {0, -30}, {780, 90}, 32, P::kText);

  // The video pays 15 coins and closes the popup; its child "Image" shows whether a video is there.
  Object* video = K::PushButton(card, "VideoBtn", K::kCenter, {0, -155}, {600, 120}, P::kGood, "^common_watch_video", 40);
  K::Icon(video, Icon("Btn_Video"), {80, 80}, {-230, 0});
  if (Object* caption = video->FindChild("Text")) {
    auto* r = RectTransform::Require(caption);
    // Makes room for the icon. On the 600 wide button the caption becomes 460 wide and moves 50
    // right, running from -180 to 280, while the icon ends at -190.
    r->SetSizeDelta({-140, 0});
    r->SetAnchoredPosition({50, 0});
  }
  ButtonCodes::Action(10).ApplyTo(video);

  // Only a video would close it otherwise: closing opens the scene again, on the world list.
  Object* close = K::PushButton(card, "CloseBtn", K::kCenter, {0, -290}, {360, 100}, P::kQuiet, "^common_close", 36);
  K::LeadIcon(close, Icon("Btn_Close"));
  ButtonCodes::Scene(3).ApplyTo(close);
  return root;
}

void LevelScene::Build() {
  MenuKit::BuildServices();

  Object* cameraObject = Object::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = kWorldBackground;
  GlobalGameHelper::SetupScreenMetrics(true);

  // Order 0 keeps this canvas below the loading screen, which uses 100 and can still be sliding
  // away.
  Object* canvas = K::Canvas("Canvas", 0);
  // Backgrounds slide with their lists, so they are the canvas's children, not the lists'.
  Object* worldBack = K::Stretch(canvas, "WorldBackground");
  worldBack->AddComponent<Image>()->raycastTarget = false;
  Object* levelBack = K::Stretch(canvas, "LevelBackground");
  levelBack->AddComponent<Image>()->raycastTarget = false;
  RectTransform* levelBackRect = levelBack->GetComponent<RectTransform>();
  // Anchors, width and x match those BuildList gives the level root, so background and list start
  // lined up. The world background below repeats this at x 512; a change to either start position
  // is needed in both places.
  levelBackRect->SetAnchors({0, 0}, {0, 1});
  levelBackRect->SetSizeDelta({1024, 0});
  levelBackRect->SetAnchoredPosition({-512, 0});
  RectTransform* worldBackRect = worldBack->GetComponent<RectTransform>();
  worldBackRect->SetAnchors({0, 0}, {0, 1});
  worldBackRect->SetSizeDelta({1024, 0});
  worldBackRect->SetAnchoredPosition({512, 0});

  Image* header = K::Picture(canvas, "Header", K::kTop, {0, -kHeaderHeight * 0.5f}, {1024, kHeaderHeight}, kWorldBackground);
  header->raycastTarget = false;
  NoPointer(K::Picture(header->gameObject(), "Shade", K::kCenter, {0, 0}, {1024, kHeaderHeight}, Color{0, 0, 0, 0.35f}));

  // The world list starts on screen at 512 and counts from index 0. The level list starts one full
  // width to the left, at -512, and counts from 1.
  ZelkPanelMaker* worlds = BuildList(canvas, "WorldList", worldBack, BuildPageTemplate("WorldPage"), kWorldsPerPage,
                                     kWorldPageHeight, 0, 512);
  worlds->backgroundColor = kWorldBackground;
  ZelkPanelMaker* levels = BuildList(canvas, "LevelList", levelBack, BuildPageTemplate("LevelPage"), kLevelsPerPage,
                                     kLevelPageHeight, 1, -512);
  levels->backgroundColor = kLevelBackground;
  // Page tints at start; the lists tint them again whenever they build.
  worldBack->GetComponent<Image>()->color = kWorldBackground;
  levelBack->GetComponent<Image>()->color = kLevelBackground;

  // Each list's header: its title and its way back, sliding with it.
  Object* worldRoot = worlds->panelRoot.get();
  K::Label(worldRoot, "Title", "^level_worlds_title", K::kTop, {0, -kHeaderHeight * 0.5f}, {460, 90}, 46, P::kText);
  BackButton(worldRoot, "MenuBtn", ButtonCodes::Scene(1));
  Object* levelRoot = levels->panelRoot.get();
  K::Label(levelRoot, "Title", "^level_levels_title", K::kTop, {0, -70}, {460, 60}, 36, P::kText);
  Text* title = K::Label(levelRoot, "TitleText", "00-001", K::kTop, {0, -150}, {460, 90}, 70, P::kGold,
                         TextAnchor::MiddleCenter, false);
  // Both back buttons pass 1, but into different fields: here it is the action code, while the
  // menu button sets the scene target.
  BackButton(levelRoot, "WorldsBtn", ButtonCodes::Action(1));

  // The balance, at the top right above both lists.
  Object* coins = K::Rect(canvas, "Coins", K::kTopRight, {-150, -kHeaderHeight * 0.5f}, {240, 90});
  NoPointer(K::Picture(coins, "Coin", K::kCenter, {-85, 0}, {64, 64}, Color::white(), Icon("Btn_Coin")));
  Text* coinText = K::Label(coins, "CoinText", "0000", K::kCenter, {35, 0}, {170, 80}, 48, P::kGold,
                            TextAnchor::MiddleCenter, false);

  Object* popupRoot = BuildPopup(canvas);

  Object* controllerObject = Object::Create("LevelSceneController");
  // Comes last because it is handed objects made above.
  auto* controller = controllerObject->AddComponent<LevelSceneController>();
  controller->headerImage = header;
  controller->coinText = coinText;
  controller->titleText = title;
  controller->currentLevelColor = P::kLost;
  controller->worldItemTemplate = BuildWorldItem();
  controller->levelItemTemplate = BuildLevelItem();
  controller->palette = {P::kPlay, P::kGood, P::kAction, Color{0.93f, 0.38f, 0.60f, 1}, Color{0.60f, 0.45f, 0.90f, 1},
                         Color{0.10f, 0.68f, 0.66f, 1}};
  // Worlds come first and levels second in both this list and the backgrounds, so one index means
  // the same pair in each.
  controller->panelMakers = {worlds, levels};
  controller->panelBackgrounds = {worldBack, levelBack};
  controller->popupRoot = popupRoot;
  // Found by name, so this text has to match the card's name in BuildPopup.
  controller->popups = {popupRoot->FindChild("NoCoinsPopup")};
}

}  // namespace vandrel
