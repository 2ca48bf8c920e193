/*
 * Lays out the store screen in one pass: services, camera, canvas and top bar first, then a card
 * with the coin balance and two cloud buttons. Everything below the top bar is a child of the
 * card, so one scale fits it all to the screen. Build ends by handing the controller the coin text
 * and both buttons.
 */
#include "scenes/StoreScene.h"

#include <algorithm>

#include "menus/StoreSceneCtroller.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/Image.h"
#include "scenes/MenuKit.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"

namespace vandrel {

namespace {

using K = SceneKit;
using M = MenuKit;
using P = ScenePalette;

// A cloud button: its own image is the icon that turns into the done mark; its caption stands beside it.
Object* CloudButton(Object* parent, const char* name, float y, const char* key, int code) {
  Image* icon = K::Picture(parent, name, K::kCenter, {-270, y}, {170, 170}, Color{1, 1, 1, 0.8f}, "Omvu/Images/Btn/Btn_Cloud");
  Object* button = icon->gameObject();
  button->AddComponent<Button>();
  // The code picks the action the button runs: Build passes 3 for the push button and 2 for the
  // merge button.
  ButtonCodes::Action(code).ApplyTo(button);
  K::Label(button, "Text", key, K::kCenter, {350, 0}, {500, 150}, 44, P::kText, TextAnchor::MiddleLeft);
  return button;
}

}  // namespace

void StoreScene::Build() {
  M::BuildServices();
  Object* cameraObj = Object::Create("MainCamera");
  cameraObj->AddComponent<Camera>()->backgroundColor = P::kNight;

  Object* canvas = M::BuildCanvas();
  M::TopBar(canvas, "^store_title");

  // The card sits in the middle; short screens shrink it to fit under the top bar.
  const float room = Canvas::ReferenceHeight() - 200;
  // A layout 1048 high leaves 848 units of room, so the card is drawn at 0.8; from 1260 up it
  // keeps full size, and below 624 it stops shrinking at 0.4.
  const float scale = std::clamp(room / 1060.0f, 0.4f, 1.0f);
  Object* card = M::Card(canvas, "StoreCard", {0, -70}, {900, 1020});
  card->transform()->SetLocalScale({scale, scale, 1});
  K::Label(card, "CoinsCaption", "^store_coins", K::kCenter, {0, 400}, {800, 70}, 40, P::kText);
  K::Picture(card, "CoinIcon", K::kCenter, {-150, 300}, {100, 100}, Color::white(), "Omvu/Images/Btn/Btn_Coin")
      ->raycastTarget = false;
  // The digits only fill the label until the controller, which gets this pointer below, has a
  // balance to show.
  Text* coins = K::Label(card, "CoinText", "0000", K::kCenter, {70, 300}, {320, 120}, 96, P::kGold,
                         TextAnchor::MiddleLeft, false);
  K::Label(card, "CloudTitle", "^store_cloud_title", K::kCenter, {0, 160}, {800, 80}, 54, P::kGold);
  K::Label(card, "CloudText", "^store_cloud_text", K::kCenter, {0, 60}, {800, 110}, 36, P::kText);
  Object* push = CloudButton(card, "CloudPushBtn", -110, "^store_cloud_push", 3);
  Object* merge = CloudButton(card, "CloudMergeBtn", -330, "^store_cloud_merge", 2);

  auto* controller = Object::Create("StoreSceneCtroller")->AddComponent<StoreSceneCtroller>();
  controller->appleOnlyButton = push;
  controller->movedButton = merge;
  controller->coinText = coins;
}

}  // namespace vandrel
