#include <string>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
#include "play/BgStarManager.h"
#include "play/Sequences.h"
#include "scenes/MainScene.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"
#include "services/ScreenShot.h"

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
  // Shares of the screen are captured from this camera's frames.
  cameraObj->AddComponent<ScreenShot>();
  parts.camera = cameraObj;

  // Buoys out on the water take the theme colour with the sky.
  const Vector3 buoys[] = {{3.2f, -0.35f, 7}, {-6.5f, -0.35f, 12}, {6.5f, -0.35f, 20}, {-3, -0.35f, 30}};
  for (int i = 0; i < 4; ++i)
    parts.themed.push_back(
        K::Box(nullptr, "Buoy" + std::to_string(i), buoys[i], {0.5f, 0.7f, 0.5f}, P::ThemeColors()[0]));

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

  // Rocks out at sea, kept for the whole run: a return to the menu finds them where they were.
  Object* rocks = Object::Create("BgRocks");
  const Vector3 rockAt[] = {{-9, -0.4f, 18}, {8, -0.4f, 26}, {-12, -0.4f, 38}, {11, -0.4f, 45}};
  const Vector3 rockSize[] = {{1.6f, 0.9f, 1.2f}, {2.2f, 1.2f, 1.6f}, {2.8f, 1.5f, 2.0f}, {1.8f, 0.8f, 1.4f}};
  for (int i = 0; i < 4; ++i)
    K::Box(rocks, "Rock" + std::to_string(i), rockAt[i], rockSize[i], Color{0.36f, 0.38f, 0.42f, 1});
  rocks->AddComponent<BgStarManager>();

  // A gull that swoops over the water when the scene opens.
  Object* gull = Object::Create("Gull");
  gull->transform()->SetPosition({3.5f, 3.0f, 10.0f});
  K::Box(gull, "Body", {0, 0, 0}, {0.25f, 0.2f, 0.5f}, Color::white());
  K::Box(gull, "Wings", {0, 0.05f, 0}, {1.4f, 0.05f, 0.3f}, Color{0.9f, 0.9f, 0.92f, 1});
  gull->AddComponent<Sequences>()->target = gull->transform();

  // Figures, grendos and their effects all live here; a round start empties it.
  Object* field = Object::Create("PlayField");
  parts.playField = field;
}

}  // namespace vandrel
