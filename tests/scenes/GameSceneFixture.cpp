#include "GameSceneFixture.h"

#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"
#include "scenes/GameScenes.h"

namespace vandrel::test {

// The services keep their caches for the program's run; each test plays a fresh run.
void GameSceneFixture::FreshRun() {
  PlayerController::ResetRunState();
  GlobalHelper::coinsCache() = -1;
  GlobalHelper::playTimesCache() = -1;
  GlobalHelper::gamesSinceInterstitial() = -1;
  GlobalHelper::screenshotRequest() = -1;
  MainController::playTimeAccumulator() = 0;
}

GameSceneFixture::GameSceneFixture() {
  FreshRun();
  RegisterGameScenes(world());
}

GameSceneFixture::~GameSceneFixture() { FreshRun(); }

void GameSceneFixture::OpenMainScene() {
  world().LoadSceneNow("MainScene");
  Step(2);
}

bool GameSceneFixture::Boot(int maxFrames) {
  world().LoadSceneNow("BootScene");
  const bool up = host().StepUntil([&] { return world().activeSceneName() == "MainScene"; }, maxFrames);
  Step(2);
  return up;
}

Vector2 GameSceneFixture::ScreenPointOf(const Object* element) const {
  const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
  if (rect == nullptr) return {};
  const auto r = rect->canvasRect();
  return Canvas::CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

void GameSceneFixture::TapOn(const Object* element) { host().Tap(ScreenPointOf(element)); }

Object* GameSceneFixture::FindUnder(Object* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  if (root->name() == name) return root;
  for (int i = 0; i < root->childCount(); ++i)
    if (Object* found = FindUnder(root->GetChild(i), name)) return found;
  return nullptr;
}

Object* GameSceneFixture::FindInScene(const std::string& name) {
  Scene* scene = world().activeScene();
  if (scene == nullptr) return nullptr;
  for (Object* root : scene->rootObjects())
    if (Object* found = FindUnder(root, name)) return found;
  return nullptr;
}

}  // namespace vandrel::test
