#include "scenes/BootScene.h"

#include <string>

#include "menus/LoadSceneManager.h"
#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceObjects.h"

namespace vandrel {

void BootScene::Build() {
  ServiceObjects::Build();

  ServiceObjects::BuildLanguageManager();

  // The loading screen draws before the first scene has a camera of its own.
  Object* cameraObj = Object::Create("MainCamera");
  cameraObj->AddComponent<Camera>()->backgroundColor = ScenePalette::kNight;

  // Kept across loads, so its panel can slide away over the freshly opened play scene; drawn above it.
  Object* screen = SceneKit::Canvas("LoadingScreen", 100);

  Object* panel = SceneKit::Stretch(screen, "LoadingPanel");
  panel->AddComponent<Image>()->color = ScenePalette::kNight;
  SceneKit::Label(panel, "Title", "^game_title", SceneKit::kCenter, {0, 260}, {900, 200}, 130, ScenePalette::kGold);
  SceneKit::Label(panel, "LoadingText", "^boot_loading", SceneKit::kCenter, {0, 40}, {800, 80}, 48,
                  ScenePalette::kText);

  Image* barBack = SceneKit::Picture(panel, "ProgressBack", SceneKit::kCenter, {0, -60}, {640, 44},
                                     Color{1, 1, 1, 0.18f}, SceneKit::kBarFrame);
  Image* bar = SceneKit::Picture(barBack->gameObject(), "ProgressBar", SceneKit::kCenter, {0, 0}, {624, 30},
                                 ScenePalette::kPlay, SceneKit::kBarFrame);
  bar->type = ImageType::Filled;
  bar->fillMethod = FillMethod::Horizontal;
  bar->fillOrigin = Image::kOriginLeft;
  bar->fillAmount = 0;

  Text* percent = SceneKit::Label(panel, "PercentText", "0%", SceneKit::kCenter, {0, -140}, {300, 70}, 44,
                                  ScenePalette::kText, TextAnchor::MiddleCenter, false);

  auto* loader = screen->AddComponent<LoadSceneManager>();
  loader->startScene = "MainScene";
  loader->percentText = percent;
  loader->progressImage = bar;
  loader->loadingPanel = panel;

  // Three little arcs that turn while the load runs.
  for (int i = 0; i < 3; ++i) {
    Image* spinner = SceneKit::Picture(panel, "Spinner" + std::to_string(i), SceneKit::kCenter,
                                       {-90.0f + 90.0f * static_cast<float>(i), -260}, {56, 56},
                                       i == 1 ? ScenePalette::kPlay : ScenePalette::kAction, SceneKit::kSpinnerFrame);
    loader->spinners.emplace_back(spinner->gameObject());
  }
  SceneKit::Label(panel, "TipText", "^boot_tip", SceneKit::kBottom, {0, 220}, {860, 160}, 36,
                  Color{1, 1, 1, 0.7f});

  // Takes the presses while the load runs, so nothing underneath reacts to them.
  Object* overlay = SceneKit::Stretch(screen, "Overlay");
  overlay->AddComponent<Image>()->color = Color::clear();
  loader->overlay = overlay;
}

}  // namespace vandrel
