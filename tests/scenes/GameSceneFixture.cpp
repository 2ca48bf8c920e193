/*
 * Starts and clears game state around each scene test and offers ways to open a scene, find an
 * object in it, press it and check its layout. Scenes are registered with the world before one is
 * opened by name, and a few frames are stepped after a load so components can start. Searches go
 * down the object tree, and a found element's canvas rectangle is turned into a screen point for
 * the tap. The layout checks gather rectangles in canvas units and compare them pair by pair.
 */
#include "GameSceneFixture.h"

#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/RectTransform.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/GlobalHelper.h"
#include "scenes/GameScenes.h"

namespace vandrel::test {

// The services keep their caches for the program's run; each test plays a fresh run.
void GameSceneFixture::FreshRun() { FreshGameRun(); }

// The caches are cleared before the scenes are registered, so nothing a previous test left in the
// static services reaches this one.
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
  // The result is taken before the two extra frames, which run even when the frame limit was
  // reached.
  const bool up = host().StepUntil([&] { return world().activeSceneName() == "MainScene"; }, maxFrames);
  Step(2);
  return up;
}

Vector2 GameSceneFixture::ScreenPointOf(const Object* element) const {
  const auto* rect = element ? element->GetComponent<RectTransform>() : nullptr;
  // A null element or one without a RectTransform gives the point (0, 0), so TapOn taps there
  // instead of failing; check the element first.
  if (rect == nullptr) return {};
  const auto r = rect->canvasRect();
  return Canvas::CanvasToScreen({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
}

void GameSceneFixture::TapOn(const Object* element) { host().Tap(ScreenPointOf(element)); }

Object* GameSceneFixture::FindUnder(Object* root, const std::string& name) {
  if (root == nullptr) return nullptr;
  // The root itself can match, and the search goes depth first: a match deep under the first child
  // wins over a direct second child.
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

std::vector<std::pair<std::string, Rect>> GameSceneFixture::VisibleButtons(Object* root) {
  std::vector<std::pair<std::string, Rect>> out;
  for (Button* b : root->GetComponentsInChildren<Button>(false))
    out.emplace_back(b->gameObject()->name(), b->gameObject()->GetComponent<RectTransform>()->canvasRect());
  return out;
}

void GameSceneFixture::ExpectButtonsOnScreenAndApart(Object* root) {
  ASSERT_NE(root, nullptr);
  const auto buttons = VisibleButtons(root);
  ASSERT_FALSE(buttons.empty()) << root->name();
  const Vector2 canvas = Canvas::Size();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const Rect& r = buttons[i].second;
    EXPECT_GE(r.x, 0.0f) << buttons[i].first;
    EXPECT_GE(r.y, 0.0f) << buttons[i].first;
    EXPECT_LE(r.x + r.width, canvas.x + 0.01f) << buttons[i].first;
    EXPECT_LE(r.y + r.height, canvas.y + 0.01f) << buttons[i].first;
    // Starting at i + 1 compares each pair once and never a button with itself.
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(Overlap(r, buttons[j].second)) << buttons[i].first << " and " << buttons[j].first;
  }
}

void GameSceneFixture::ExpectTextsApart(const std::vector<Object*>& roots) {
  std::vector<std::pair<std::string, Rect>> texts;
  for (Object* root : roots)
    for (Text* t : root->GetComponentsInChildren<Text>(false)) {
      // Blank texts draw nothing, so they may lie under others.
      if (t->text.empty() || t->text == " ") continue;
      const Rect local = RectTransform::LocalRectOf(t->gameObject());
      const Rect canvas = t->gameObject()->GetComponent<RectTransform>()->canvasRect();
      const Rect b = t->Layout(TextMeasurer::Default()).bounds;
      // Maps the laid-out text from local to canvas units. With a local width of 200 and a canvas
      // width of 100, sx is 0.5, and a text starting 20 inside the local rectangle starts 10
      // inside the canvas one. A zero size keeps the scale at 1 to avoid dividing by zero.
      const float sx = local.width > 0 ? canvas.width / local.width : 1.0f;
      const float sy = local.height > 0 ? canvas.height / local.height : 1.0f;
      texts.emplace_back(t->gameObject()->name(),
                         Rect{canvas.x + (b.x - local.x) * sx, canvas.y + (b.y - local.y) * sy, b.width * sx, b.height * sy});
    }
  ASSERT_FALSE(texts.empty());
  for (std::size_t i = 0; i < texts.size(); ++i)
    for (std::size_t j = i + 1; j < texts.size(); ++j)
      EXPECT_FALSE(Overlap(texts[i].second, texts[j].second)) << texts[i].first << " and " << texts[j].first;
}

}  // namespace vandrel::test
