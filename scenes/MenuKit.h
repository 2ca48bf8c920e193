#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "scenes/ButtonCodes.h"

namespace vandrel {

class Object;
class Text;

// What the small menu scenes (characters, store, about) share: the language manager and the services,
// a canvas, the bar at the top with the back button, and coded buttons.
class MenuKit {
 public:
  // The long-lived services (so the scene also opens on its own) and the scene's language manager.
  static void BuildServices();
  // The interface root of the scene.
  static Object* BuildCanvas();
  // The title at the top and the back button (to the menu) at the top left.
  static void TopBar(Object* canvas, const std::string& titleKey);
  // The coin balance at the top right; the scene's controller writes it.
  static Text* CoinLabel(Object* canvas);
  // A button with a caption and its five integers; with an icon at its left end when one is named
  // (a sprite under "Omvu/Images/Btn/").
  static Object* CodedButton(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                             Color plate, const std::string& key, int fontSize, ButtonCodes codes,
                             const char* icon = nullptr);
  // Arguments of a localised label.
  static void SetParams(Object* labelObject, std::vector<std::string> params);
  // A dark layer that takes the presses beside a popup card, and the card.
  static void Backdrop(Object* parent);
  static Object* Card(Object* parent, const std::string& name, Vector2 position, Vector2 size);
};

}  // namespace vandrel
