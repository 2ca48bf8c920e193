#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/Math.h"

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace vandrel::test {

// A headless world that knows the game's scenes and resources, with a few helpers to look into a
// built scene and to press what a player would press.
class GameSceneFixture : public WorldFixture {
 protected:
  GameSceneFixture();
  ~GameSceneFixture() override;

  // Every component of type T in the active scene, inactive objects included.
  template <typename T>
  std::vector<T*> AllInScene() {
    std::vector<T*> out;
    Scene* scene = world().activeScene();
    if (scene == nullptr) return out;
    for (Object* root : scene->rootObjects())
      for (T* c : root->GetComponentsInChildren<T>(true)) out.push_back(c);
    return out;
  }

  // The services' caches as a fresh start of the program has them.
  static void FreshRun();
  // Opens "MainScene" directly and lets its components start.
  void OpenMainScene();
  // Boots through the loading screen until "MainScene" is up; false when it never comes.
  bool Boot(int maxFrames = 600);

  // The middle of an interface element, in screen pixels.
  [[nodiscard]] Vector2 ScreenPointOf(const Object* element) const;
  // A tap on the element, as a finger would give it (press, a frame, release, a frame).
  void TapOn(const Object* element);
  // The first object with this name in the active scene, inactive ones included.
  [[nodiscard]] Object* FindInScene(const std::string& name);
  [[nodiscard]] Object* FindUnder(Object* root, const std::string& name);

  // The buttons that show now under `root`, with their rectangles in canvas units.
  std::vector<std::pair<std::string, Rect>> VisibleButtons(Object* root);
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  // Layout checks, in canvas units: every button showing under `root` lies on the screen and covers
  // no other; no two texts showing under `roots` (as laid out) overlap.
  void ExpectButtonsOnScreenAndApart(Object* root);
  void ExpectTextsApart(const std::vector<Object*>& roots);
};

}  // namespace vandrel::test
