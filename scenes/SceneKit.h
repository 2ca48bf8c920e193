#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/ui/TextLayout.h"

namespace vandrel {

class Object;
class Image;
class Text;
class Button;
class Font;
class Sprite;
class Material;
class RectTransform;

// Small building blocks the scene builders share: interface elements laid out in the 1024-wide
// canvas, and flat-coloured meshes for the 3D set.
class SceneKit {
 public:
  // Anchor presets: a point of the parent rectangle (fractions), or the whole of it.
  static constexpr Vector2 kCenter{0.5f, 0.5f};
  static constexpr Vector2 kTop{0.5f, 1.0f};
  static constexpr Vector2 kBottom{0.5f, 0.0f};
  static constexpr Vector2 kTopLeft{0.0f, 1.0f};
  static constexpr Vector2 kTopRight{1.0f, 1.0f};
  static constexpr Vector2 kBottomLeft{0.0f, 0.0f};
  static constexpr Vector2 kBottomRight{1.0f, 0.0f};

  // White frames the images tint: button plates, cards, bars.
  static constexpr const char* kButtonFrame = "Omvu/Images/Btn/Frame_Button";
  static constexpr const char* kWideButtonFrame = "Omvu/Images/Btn/Frame_ButtonWide";
  static constexpr const char* kPanelFrame = "Omvu/Images/Btn/Frame_Panel";
  static constexpr const char* kBarFrame = "Omvu/Images/Btn/Frame_Bar";
  static constexpr const char* kSpinnerFrame = "Omvu/Images/Btn/Frame_Spinner";

  // The face every label starts with; the localisation manager swaps it per language.
  [[nodiscard]] static std::shared_ptr<Font> TextFont();

  // A root object with a canvas, drawn above canvases of a lower order.
  static Object* Canvas(const std::string& name, int sortOrder, Object* parent = nullptr);
  // A child that fills its parent's rectangle.
  static Object* Stretch(Object* parent, const std::string& name);
  // A child rectangle of `size` whose pivot sits at `position` from the anchor point.
  static Object* Rect(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size);
  static Image* Picture(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                        Color color, const std::string& spritePath = {});
  // A label; with `localised` its text is a key of the language file, translated by the manager.
  static Text* Label(Object* parent, const std::string& name, const std::string& text, Vector2 anchor,
                     Vector2 position, Vector2 size, int fontSize, Color color,
                     TextAnchor alignment = TextAnchor::MiddleCenter, bool localised = true);
  // A button with a coloured plate and, when `key` is set, a localised caption "Text" filling it.
  static Object* PushButton(Object* parent, const std::string& name, Vector2 anchor, Vector2 position,
                            Vector2 size, Color plate, const std::string& key = {}, int fontSize = 40,
                            Color textColor = Color::white());
  // An icon at the left end of a button, its caption moved right to make room.
  static Image* LeadIcon(Object* button, const std::string& spritePath);
  // A child "Image" on a button showing an icon sprite.
  static Image* Icon(Object* button, const std::string& spritePath, Vector2 size, Vector2 position = {});
  [[nodiscard]] static std::shared_ptr<Sprite> LoadSprite(const std::string& path);

  // A flat-shaded box or plane under `parent` (a scene root when none).
  static Object* Box(Object* parent, const std::string& name, Vector3 position, Vector3 size, Color color);
  static Object* Plane(Object* parent, const std::string& name, Vector3 position, float width, float depth,
                       int segmentsX, int segmentsZ, Color color);
  [[nodiscard]] static std::shared_ptr<Material> Paint(const std::string& name, Color color);
};

}  // namespace vandrel
