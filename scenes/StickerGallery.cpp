#include "scenes/StickerGallery.h"

#include "menus/AppleStickerController.h"
#include "menus/ZelkPanelMaker.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/ScenePalette.h"
#include "scenes/MenuKit.h"
#include "scenes/SceneKit.h"
#include "scenes/resources/GameResources.h"
#include "services/GlobalGameHelper.h"

namespace vandrel {

namespace {

using K = SceneKit;
using P = ScenePalette;

// A plain, light page: the stickers are cut out of it.
constexpr Color kPage{0.92f, 0.95f, 0.97f, 1};

}  // namespace

void StickerGallery::Build() {
  MenuKit::BuildServices();

  // The canvas lies in the world at its own size (its centre at half the layout), so a flat camera
  // that sees exactly the layout shows the models where the cells are.
  const float height = Canvas::ReferenceHeight();
  Object* cameraObject = Object::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->backgroundColor = kPage;
  camera->orthographic = true;
  camera->orthographicSize = height * 0.5f;
  camera->nearClipPlane = 1;
  camera->farClipPlane = 4000;
  cameraObject->transform()->SetPosition({512, height * 0.5f, -2000});
  GlobalGameHelper::SetupScreenMetrics(false);

  Object* canvas = K::Canvas("Canvas", 0);
  Object* root = K::Stretch(canvas, "StickerList");
  Object* content = Object::Create("Content", root);
  auto* contentRect = RectTransform::Require(content);
  contentRect->SetAnchors({0, 0}, {0, 0});
  contentRect->SetPivot({0, 0});
  contentRect->SetSizeDelta({1024, 0});
  contentRect->SetAnchoredPosition({0, 0});

  // Pages stand on their bottom edge, so rows count up from it.
  Object* page = Object::CreateTemplate("StickerPage");
  auto* pageRect = RectTransform::Require(page);
  pageRect->SetAnchors({0, 0}, {0, 0});
  pageRect->SetPivot({0.5f, 0});
  Object* cell = Object::CreateTemplate("StickerCell");
  cell->transform()->SetLocalScale({kModelScale, kModelScale, kModelScale});

  auto* list = root->AddComponent<ZelkPanelMaker>();
  list->panelRoot = root;
  list->content = content;
  list->pageTemplate = page;
  list->direction = -1;
  list->firstIndex = 0;
  list->itemsPerPage = 3;
  list->pageHeight = kPageHeight;
  list->margin = kHeaderHeight + kHeadRoom;
  list->inputEnabled = true;

  Image* header = K::Picture(canvas, "Header", K::kTop, {0, -kHeaderHeight * 0.5f}, {1024, kHeaderHeight}, P::kNight);
  header->raycastTarget = false;
  K::Label(header->gameObject(), "Title", "^sticker_title", K::kCenter, {0, 18}, {960, 80}, 50, P::kText);
  K::Label(header->gameObject(), "Hint", "^sticker_hint", K::kCenter, {0, -46}, {960, 50}, 30, P::kGold);

  auto* stickers = Object::Create("AppleStickerController")->AddComponent<AppleStickerController>();
  for (int c = 0; c < 3; ++c) stickers->columnAnimators[static_cast<size_t>(c)] = GameResources::StickerColumnController(c);
  stickers->cellTemplate = cell;
  stickers->panelMaker = list;
}

}  // namespace vandrel
