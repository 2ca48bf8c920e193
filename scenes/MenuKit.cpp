/*
 * Shared building blocks for menu screens: services, a canvas, the top bar, the coin count, and
 * buttons and popup cards. BuildCanvas returns the root that TopBar and CoinLabel take as parent;
 * the other helpers accept any parent.
 */
#include "scenes/MenuKit.h"

#include "localisation/I18NText.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/ScenePalette.h"
#include "scenes/SceneKit.h"
#include "scenes/ServiceObjects.h"

namespace vandrel {

using K = SceneKit;
using P = ScenePalette;

void MenuKit::BuildServices() {
  ServiceObjects::Build();
  ServiceObjects::BuildLanguageManager();
}

Object* MenuKit::BuildCanvas() { return K::Canvas("Canvas", 0); }

void MenuKit::TopBar(Object* canvas, const std::string& titleKey) {
  // Lets presses pass through the strip; the back button takes its own.
  K::Picture(canvas, "TopBar", K::kTop, {0, -80}, {1024, 160}, P::kDim)->raycastTarget = false;
  K::Label(canvas, "Title", titleKey, K::kTop, {0, -80}, {480, 110}, 48, P::kGold);
  // Wide enough for "Tillbaka" beside its arrow.
  CodedButton(canvas, "BackBtn", K::kTopLeft, {150, -80}, {260, 100}, P::kQuiet, "^common_back", 36,
              ButtonCodes::Scene(1), "Btn_Back");
}

Text* MenuKit::CoinLabel(Object* canvas) {
  K::Picture(canvas, "CoinIcon", K::kTopRight, {-200, -80}, {64, 64}, Color::white(), "Omvu/Images/Btn/Btn_Coin")
      ->raycastTarget = false;
  // The zeros are a placeholder; the returned Text lets the caller write the real count.
  return K::Label(canvas, "CoinText", "0000", K::kTopRight, {-90, -80}, {150, 80}, 44, P::kGold,
                  TextAnchor::MiddleLeft, false);
}

// The icon is a bare name: "Btn_Back" loads "Omvu/Images/Btn/Btn_Back". Null leaves the button
// without one.
Object* MenuKit::CodedButton(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                             Color plate, const std::string& key, int fontSize, ButtonCodes codes, const char* icon) {
  Object* button = K::PushButton(parent, name, anchor, position, size, plate, key, fontSize);
  if (icon != nullptr) K::LeadIcon(button, std::string("Omvu/Images/Btn/") + icon);
  codes.ApplyTo(button);
  return button;
}

// Replaces the whole argument list. A null object, or one without an I18NText, is skipped
// silently.
void MenuKit::SetParams(Object* labelObject, std::vector<std::string> params) {
  if (labelObject == nullptr) return;
  if (auto* tr = labelObject->GetComponent<I18NText>()) tr->_params = std::move(params);
}

// Create it before the card on the same parent, so the card is drawn over it.
void MenuKit::Backdrop(Object* parent) { K::Picture(parent, "Backdrop", K::kCenter, {0, 0}, {4096, 4096}, P::kDim); }

// Returns the object to parent the card's contents to.
Object* MenuKit::Card(Object* parent, const std::string& name, Vector2 position, Vector2 size) {
  return K::Picture(parent, name, K::kCenter, position, size, P::kCard, K::kPanelFrame)->gameObject();
}

}  // namespace vandrel
