#pragma once

#include <memory>
#include <vector>

#include "PlayTestScene.h"
#include "localisation/I18N.h"
#include "menus/BtnManager.h"
#include "platform/services/fakes/FakeAdPlatform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vandrel::test {

// The play test scene with the interface pieces MainController works on: the coin label and popup,
// result texts, the continue offer's two buttons, the popup pages, a language button template, the
// scene's localisation manager and a recording ad platform.
class MainControllerFixture : public PlayFixture {
 protected:
  MainControllerFixture();
  ~MainControllerFixture() override;

  void LoadUi();

  [[nodiscard]] Object* panel(int i) { return mc().panels[static_cast<size_t>(i)].get(); }
  // Indices of the panels shown now.
  [[nodiscard]] std::vector<int> ShownPanels();

  [[nodiscard]] Object* firstContinue() { return mc().continueCountdownImage->gameObject()->parent(); }
  [[nodiscard]] Object* secondContinue() { return mc().secondaryContinueImage->gameObject()->parent(); }
  [[nodiscard]] static BtnManager* Btn(Object* o) { return o->GetComponent<BtnManager>(); }
  [[nodiscard]] static Image* ChildImage(Object* o) { return o->FindChild("Image")->GetComponent<Image>(); }
  [[nodiscard]] static std::string SpriteName(Image* i) { return i->sprite ? i->sprite->name() : std::string(); }

  std::shared_ptr<FakeAdPlatform> ads = std::make_shared<FakeAdPlatform>();
  I18N* i18n = nullptr;
  Object* popupRoot = nullptr;
  Text* rulesText = nullptr;
  Object* barButton = nullptr;
  Object* bar = nullptr;
};

}  // namespace vandrel::test
