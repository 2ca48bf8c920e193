/*
 * Builds the about page in two layers: a small 3D set seen by a camera on a rig, and a canvas card
 * with texts and buttons over it. Build makes the services, the rig and the set first, then the
 * card, and ends with the scene's controller. The buttons carry only number codes; what a press
 * does is decided by the behaviour that reads them.
 */
#include "scenes/IntroScene.h"

#include <algorithm>
#include <string>

#include "menus/IntroSceneCtroller.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "play/CameraMove.h"
#include "scenes/MenuKit.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"
#include "scenes/resources/GameResources.h"

namespace vandrel {

namespace {

using K = SceneKit;
using M = MenuKit;
using P = ScenePalette;

// The set below the page: the sea and three figures waving from a raft.
void BuildSet() {
  K::Plane(nullptr, "Water", {0, -0.3f, -20}, 80, 80, 16, 16, P::kWater);
  K::Box(nullptr, "Raft", {0, -0.2f, 4.5f}, {6, 0.25f, 1.6f}, P::kWood);
  const char* states[] = {"Idle_Wave", "Idle_SexyDance", "Idle_CheckTime"};
  for (int i = 0; i < 3; ++i) {
    // The three turns of the loop load figures 1, 8 and 15.
    const Object* tpl = Resources::Load(GameResources::FigurePath(i * 7 + 1));
    // A figure that cannot be loaded is skipped, and the others keep their places.
    if (!tpl) continue;
    Object* figure = Object::Instantiate(*tpl);
    // The figures stand at x -2.2, 0 and 2.2, in the order of the states above.
    figure->transform()->SetPosition({-2.2f + 2.2f * static_cast<float>(i), 0, 4.5f});
    figure->transform()->SetLocalScale({1.6f, 1.6f, 1.6f});
    // They face the camera, which looks back towards -z.
    figure->transform()->SetLocalEulerAngles({0, 180, 0});
    // Each figure gets the state with its own index, with a fade time of 0.
    if (auto* animator = figure->GetComponent<Animator>()) animator->CrossFade(states[i], 0);
  }
}

}  // namespace

void IntroScene::Build() {
  M::BuildServices();

  // The rig stands where the scene's camera set-up puts the camera, so the two agree.
  Object* rig = Object::Create("CameraRig");
  rig->transform()->SetPosition({0, 12, 12});
  Object* cameraObj = Object::Create("MainCamera", rig);
  auto* camera = cameraObj->AddComponent<Camera>();
  camera->backgroundColor = P::ThemeColors()[0];
  camera->farClipPlane = 300;
  auto* move = rig->AddComponent<CameraMove>();
  // The camera is a child of the rig, so it follows whatever moves the rig, and the mover also
  // gets it directly.
  move->cameraChild = cameraObj;
  BuildSet();

  Object* canvas = M::BuildCanvas();
  M::TopBar(canvas, "^about_title");

  const float room = Canvas::ReferenceHeight() - 200;
  // The card shrinks to fit low canvases but never grows: a reference height of 1000 leaves room
  // 800 and gives about 0.71, while 1320 or more gives 1. The lower bound of 0.4 is reached at
  // 648.
  const float scale = std::clamp(room / 1120.0f, 0.4f, 1.0f);
  Object* card = M::Card(canvas, "AboutCard", {0, -60}, {900, 1080});
  // Scaling the card scales its children with it, so the positions and sizes below are written for
  // the full 900 by 1080 card.
  card->transform()->SetLocalScale({scale, scale, 1});
  K::Label(card, "GameTitle", "^game_title", K::kCenter, {0, 425}, {800, 170}, 100, P::kGold);
  K::Label(card, "Text", "^about_text", K::kCenter, {0, 230}, {800, 240}, 38, P::kText);
  M::CodedButton(card, "RateBtn", K::kCenter, {0, 40}, {600, 120}, P::kPlay, "^about_rate", 42, ButtonCodes::Action(13),
                 "Btn_Star");
  K::Label(card, "CreditsTitle", "^about_credits", K::kCenter, {0, -90}, {800, 80}, 48, P::kGold);
  M::CodedButton(card, "CreditModelsBtn", K::kCenter, {0, -200}, {600, 110}, P::kAction, "^about_credit_models", 40,
                 ButtonCodes::Action(3), "Btn_Link");
  M::CodedButton(card, "CreditSoundsBtn", K::kCenter, {0, -330}, {600, 110}, P::kAction, "^about_credit_sounds", 40,
                 ButtonCodes::Action(2), "Btn_Link");
  K::Label(card, "Thanks", "^about_thanks", K::kCenter, {0, -410}, {800, 60}, 36, P::kText);
  // The version goes in as a parameter of the localised text, so a new number is a change to
  // kVersion alone.
  M::SetParams(K::Label(card, "Version", "^about_version", K::kCenter, {0, -465}, {800, 50}, 28, Color{1, 1, 1, 0.6f})
                   ->gameObject(),
               {kVersion});

  Object::Create("IntroSceneCtroller")->AddComponent<IntroSceneCtroller>();
}

}  // namespace vandrel
