#pragma once

#include <memory>
#include <string>

#include "localisation/I18N.h"
#include "menus/BtnManager.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/services/fakes/FakeGameServices.h"
#include "platform/services/fakes/FakeUrlOpener.h"
#include "platform/ui/Image.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "services/SoundManager.h"
#include "support/WorldFixture.h"

namespace vandrel::test {

// A small "MainScene" for the button tests: the long-lived services (with a sound manager whose clicks
// can be counted), a MainController with twelve panels and the continue offer's buttons, a
// PlayerController with its templates and hint shop, a localisation manager, and recording platform
// services. The other scene names are registered as empty scenes.
class MenusFixture : public WorldFixture {
 protected:
  explicit MenusFixture(WorldSettings settings = {});
  ~MenusFixture() override;

  // Loads "MainScene" and steps one frame so every Start has run.
  void LoadMainScene();
  // Loads a scene now (an empty one for the other names).
  void LoadSceneNow(const std::string& name);
  // A button in the active scene (under `parent` when given).
  BtnManager* MakeButton(const std::string& name, Object* parent = nullptr);

  [[nodiscard]] MainController& mc() { return *MainController::instance.get(); }
  [[nodiscard]] PlayerController& pc() { return *PlayerController::instance.get(); }
  [[nodiscard]] SoundManager& sound() { return *SoundManager::instance.get(); }
  [[nodiscard]] Object* panel(int i) { return mc().panels[static_cast<size_t>(i)].get(); }
  [[nodiscard]] int clicks() { return sound().clickSound.simultaneousPlayCount; }
  [[nodiscard]] int backs() { return sound().backSound.simultaneousPlayCount; }
  // Lets every playing one-shot finish, so the counts read 0 again.
  void QuietSounds() { StepSeconds(1.0); }
  [[nodiscard]] std::string ActiveScene() { return world().activeSceneName(); }
  [[nodiscard]] Object* firstContinue() { return mc().continueCountdownImage->gameObject()->parent(); }

  std::shared_ptr<FakeAdPlatform> ads = std::make_shared<FakeAdPlatform>();
  std::shared_ptr<FakeGameServices> games = std::make_shared<FakeGameServices>();
  std::shared_ptr<FakeUrlOpener> urls = std::make_shared<FakeUrlOpener>();
  int builtMainScenes = 0;
};

}  // namespace vandrel::test
