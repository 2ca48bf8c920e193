#include "scenes/StickScene.h"

#include <algorithm>
#include <string>

#include "menus/BtnManager.h"
#include "menus/StickSceneController.h"
#include "menus/ZelkPanelMakerX.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "play/IconController.h"
#include "scenes/CanvasCamera.h"
#include "scenes/MenuKit.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"

namespace vandrel {

namespace {

using K = SceneKit;
using M = MenuKit;
using P = ScenePalette;

constexpr float kTopBar = 170;
// The column under the top bar: action button, strip, stage. Shorter screens shrink it to fit.
constexpr float kColumnMin = 1200;
constexpr float kStageBottom = 580;
// Models face the camera with a quarter of a turn less, so they read as solid.
constexpr float kModelTurn = 20;

Object* PageTemplate() {
  Object* page = Object::CreateTemplate("StickPage");
  auto* rect = RectTransform::Require(page);
  rect->SetAnchors(K::kCenter, K::kCenter);
  rect->SetSizeDelta({StickScene::kPageWidth, StickScene::kStripHeight});
  K::Picture(page, "Loading", K::kCenter, {0, 0}, {90, 90}, Color{1, 1, 1, 0.5f}, K::kSpinnerFrame)->raycastTarget =
      false;
  return page;
}

Object* SlotTemplate() {
  Object* slot = Object::CreateTemplate("StickSlot");
  auto* rect = RectTransform::Require(slot);
  rect->SetAnchors({0, 0}, {1, 1});
  rect->SetSizeDelta({0, 0});
  // First child: where the small model stands, feet at the bottom of the slot.
  Object* mount = Object::Create("Mount", slot);
  mount->transform()->SetLocalPosition({0, -StickScene::kStripHeight * 0.5f + 30, 0});
  mount->transform()->SetLocalScale({StickScene::kSlotScale, StickScene::kSlotScale, StickScene::kSlotScale});
  mount->transform()->SetLocalEulerAngles({0, kModelTurn, 0});
  // A light plate: the interface draws over the models, so it only tints them.
  K::Picture(slot, "Plate", K::kCenter, {0, 0}, {StickScene::kPageWidth - 30, StickScene::kStripHeight - 20},
             Color{1, 1, 1, 0.07f}, K::kPanelFrame)
      ->raycastTarget = false;
  return slot;
}

}  // namespace

void StickScene::Build() {
  M::BuildServices();

  Object* cameraObj = Object::Create("MainCamera");
  auto* camera = cameraObj->AddComponent<Camera>();
  camera->nearClipPlane = 1;
  camera->farClipPlane = 3000;
  camera->backgroundColor = P::kNight;
  cameraObj->AddComponent<CanvasCamera>();

  Object* canvas = M::BuildCanvas();
  M::TopBar(canvas, "^stick_title");
  Text* coins = M::CoinLabel(canvas);

  const float room = Canvas::ReferenceHeight() - kTopBar;
  const float scale = std::clamp(room / kColumnMin, 0.3f, 1.0f);
  const float columnHeight = std::max(room, kColumnMin);
  Object* column = K::Rect(canvas, "Column", K::kBottom, {0, columnHeight * scale * 0.5f}, {1024, columnHeight});
  column->transform()->SetLocalScale({scale, scale, 1});
  const float bottom = -columnHeight * 0.5f;

  // The large preview, feet on the stage's floor; the pose cycler changes its pose with each tap on
  // the stage (not on the strip below it, nor on a popup over it).
  const float stageHeight = std::min(columnHeight - kStageBottom - 20, 900.0f);
  Object* stage = K::Rect(column, "PreviewStage", K::kCenter, {0, bottom + kStageBottom + stageHeight * 0.5f},
                          {760, stageHeight});
  Object* holder = Object::Create("PreviewHolder", stage);
  const float previewScale = std::min(kPreviewScale, stageHeight * 0.85f / kFigureHeight);
  holder->transform()->SetLocalPosition({0, -stageHeight * 0.5f + 20, 0});
  holder->transform()->SetLocalScale({previewScale, previewScale, previewScale});
  holder->transform()->SetLocalEulerAngles({0, kModelTurn, 0});
  auto* cycler = holder->AddComponent<IconController>();
  cycler->stateNames.assign(StickSceneController::kPreviewStates.begin(), StickSceneController::kPreviewStates.end());
  cycler->tapArea = stage->GetComponent<RectTransform>();
  cycler->playState = &StickSceneController::PlayPreviewState;

  // The strip: the page in the middle is the character the buttons act on.
  Object* strip = K::Rect(column, "Carousel", K::kCenter, {0, bottom + 240 + kStripHeight * 0.5f}, {1024, kStripHeight});
  K::Picture(strip, "Selection", K::kCenter, {0, 0}, {kPageWidth - 10, kStripHeight}, Color{P::kGold.r, P::kGold.g, P::kGold.b, 0.12f},
             K::kPanelFrame)
      ->raycastTarget = false;
  Object* content = K::Rect(strip, "Content", K::kCenter, {0, 0}, {kPageWidth, kStripHeight});
  auto* pager = strip->AddComponent<ZelkPanelMakerX>();
  pager->panelRoot = strip;
  pager->content = content;
  pager->pageTemplate = PageTemplate();
  pager->direction = 1;
  pager->firstIndex = -1;
  pager->itemsPerPage = 1;
  pager->pageWidth = kPageWidth;
  pager->pageHeight = kStripHeight;
  pager->pagesAround = 2;

  // One of the three shows: buy (it clicks itself), select (likewise), or the mark of the chosen one.
  const Vector2 actionAt{0, bottom + 120};
  Object* buy = M::CodedButton(column, "BuyBtn", K::kCenter, actionAt, {560, 140}, P::kGood, "^stick_buy_price", 44,
                               ButtonCodes{-1, 99, kBuyParam, 0, 0}, "Btn_Coin");
  M::SetParams(buy->FindChild("Text"), {std::to_string(BtnManager::StickPrice(kBuyParam))});
  Object* select = M::CodedButton(column, "SelectBtn", K::kCenter, actionAt, {560, 140}, P::kPlay, "^stick_select",
                                  52, ButtonCodes{-1, 100, 0, 0, 0}, "Btn_Play");
  Object* chosen = K::PushButton(column, "ChosenMark", K::kCenter, actionAt, {560, 140}, P::kQuiet, "^stick_selected", 48);
  K::LeadIcon(chosen, "Omvu/Images/Btn/Btn_Check");

  // Not enough coins: a video for coins, or close (the scene opens again).
  Object* popupRoot = K::Stretch(canvas, "PopupRoot");
  M::Backdrop(popupRoot);
  Object* card = M::Card(popupRoot, "NoCoinsPopup", {0, 0}, {820, 700});
  K::Label(card, "Title", "^common_no_coins_title", K::kCenter, {0, 250}, {760, 100}, 60, P::kGold);
  M::SetParams(K::Label(card, "Text", "^stick_no_coins_text", K::kCenter, {0, 140}, {740, 100}, 38, P::kText)->gameObject(),
               {std::to_string(BtnManager::StickPrice(kBuyParam))});
  M::SetParams(K::Label(card, "VideoText", "^common_no_coins_text", K::kCenter, {0, 40}, {740, 90}, 36, P::kText)
                   ->gameObject(),
               {"15"});
  Object* video = M::CodedButton(card, "VideoBtn", K::kCenter, {0, -90}, {560, 130}, P::kGood, "^common_watch_video", 42,
                                 ButtonCodes::Action(10));
  K::LeadIcon(video, "Omvu/Images/Btn/Btn_WatchAd0")->gameObject()->SetName("Image");
  M::CodedButton(card, "CloseBtn", K::kCenter, {0, -250}, {400, 104}, P::kQuiet, "^common_close", 40,
                 ButtonCodes::Scene(2));

  auto* controller = Object::Create("StickSceneController")->AddComponent<StickSceneController>();
  controller->slotTemplate = SlotTemplate();
  controller->coinText = coins;
  controller->backgroundColor = P::kNight;
  controller->actionButtons = {buy->GetComponent<Button>(), select->GetComponent<Button>(), chosen->GetComponent<Button>()};
  controller->previewHolder = holder;
  controller->panelMaker = pager;
  controller->popupRoot = popupRoot;
  controller->popups = {card};
}

}  // namespace vandrel
