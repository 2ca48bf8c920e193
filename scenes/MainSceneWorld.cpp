#include <string>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "scenes/MainScene.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"

namespace vandrel {

void MainScene::BuildWorld(Parts& parts) {
  using K = SceneKit;
  using P = ScenePalette;

  Object* cameraObj = Object::Create("MainCamera");
  cameraObj->transform()->SetPosition(kCameraPosition);
  cameraObj->transform()->LookAt(kCameraTarget);
  auto* camera = cameraObj->AddComponent<Camera>();
  camera->fieldOfView = 60;
  camera->nearClipPlane = 0.3f;
  camera->farClipPlane = 200;
  camera->backgroundColor = P::ThemeColors()[0];
  parts.camera = cameraObj;

  // The sky wall far out: it takes the theme colour with the HUD band.
  Object* sky = K::Box(nullptr, "Sky", {0, 18, 120}, {400, 60, 1}, P::ThemeColors()[0]);
  parts.themed.push_back(sky);

  // Sea: a grid fine enough for the waves to read as waves, wide enough to reach the horizon.
  parts.water = K::Plane(nullptr, "Water", {0, -0.55f, 40}, 90, 110, 30, 44, P::kWater);

  // The jetty the figures lie on, just under the queue slots (x 0 down to -4) and the run above them.
  Object* jetty = Object::Create("Jetty");
  K::Box(jetty, "Deck", {-3.0f, -0.18f, 0}, {8.0f, 0.16f, 1.3f}, P::kWood);
  for (int i = 0; i < 5; ++i) {
    const float x = 0.6f - 1.6f * static_cast<float>(i);
    K::Box(jetty, "Post" + std::to_string(i) + "a", {x, -0.7f, 0.55f}, {0.18f, 1.1f, 0.18f}, P::kWood);
    K::Box(jetty, "Post" + std::to_string(i) + "b", {x, -0.7f, -0.55f}, {0.18f, 1.1f, 0.18f}, P::kWood);
  }

  // Figures, grendos and their effects all live here; a round start empties it.
  Object* field = Object::Create("PlayField");
  parts.playField = field;
}

}  // namespace vandrel
