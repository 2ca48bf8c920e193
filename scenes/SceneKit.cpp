/*
 * Assembles interface elements and simple meshes out of objects and components, and hands back raw
 * pointers for the caller to adjust. Rect places an element at one anchor point, and Picture and
 * Label add their component to it; PushButton puts a stretched caption on a Picture. LeadIcon
 * later finds that caption by its child name "Text", so the name ties the two methods together.
 * Sprites come from the current world's resources, so a world must be current when a picture with
 * a path is built.
 */
#include "scenes/SceneKit.h"

#include "localisation/I18NFonts.h"
#include "localisation/I18NText.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace vandrel {

// The font is made on the first call and kept in a function-local static, so the labels built here
// share one object that outlives any single world.
std::shared_ptr<Font> SceneKit::TextFont() {
  static const std::shared_ptr<Font> font = Font::Make(I18NFonts::kTextFontName);
  return font;
}

Object* SceneKit::Canvas(const std::string& name, int sortOrder, Object* parent) {
  Object* obj = Object::Create(name, parent);
  // The qualified name is needed: inside this class plain Canvas means the method, not the
  // component.
  auto* canvas = obj->AddComponent<vandrel::Canvas>();
  canvas->sortOrder = sortOrder;
  return obj;
}

Object* SceneKit::Stretch(Object* parent, const std::string& name) {
  Object* obj = Object::Create(name, parent);
  auto* rt = RectTransform::Require(obj);
  // With the anchors at opposite corners the size delta is a difference from the parent's size, so
  // zero means an exact fit that follows the parent when it resizes.
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  rt->SetAnchoredPosition({0, 0});
  return obj;
}

Object* SceneKit::Rect(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
  Object* obj = Object::Create(name, parent);
  auto* rt = RectTransform::Require(obj);
  // Both anchors on one point make the size delta the element's own size, whatever the parent
  // measures.
  rt->SetAnchors(anchor, anchor);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return obj;
}

Image* SceneKit::Picture(Object* parent, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                         Color color, const std::string& spritePath) {
  Object* obj = Rect(parent, name, anchor, position, size);
  auto* image = obj->AddComponent<Image>();
  image->color = color;
  if (!spritePath.empty()) image->sprite = LoadSprite(spritePath);
  return image;
}

Text* SceneKit::Label(Object* parent, const std::string& name, const std::string& text, Vector2 anchor,
                      Vector2 position, Vector2 size, int fontSize, Color color, TextAnchor alignment,
                      bool localised) {
  Object* obj = Rect(parent, name, anchor, position, size);
  auto* label = obj->AddComponent<Text>();
  label->text = text;
  label->font = TextFont();
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = alignment;
  // Without the I18NText component the text stays as it was passed, which suits numbers and other
  // text that is no key.
  if (localised) {
    auto* tr = obj->AddComponent<I18NText>();
    tr->textComponent = label;
  }
  return label;
}

Object* SceneKit::PushButton(Object* parent, const std::string& name, Vector2 anchor, Vector2 position,
                             Vector2 size, Color plate, const std::string& key, int fontSize, Color textColor) {
  // Rounded plates: the wide frame for long buttons, the ordinary one otherwise.
  const bool wide = size.y > 0 && size.x / size.y >= 3.2f;
  // A 560 by 140 button has a ratio of 4 and gets the wide frame; 400 by 130 is about 3.08 and
  // gets the ordinary one. A height of zero skips the division and also takes the ordinary one.
  Image* image = Picture(parent, name, anchor, position, size, plate, wide ? kWideButtonFrame : kButtonFrame);
  Object* obj = image->gameObject();
  obj->AddComponent<Button>();
  if (!key.empty()) {
    Object* caption = Stretch(obj, "Text");
    auto* label = caption->AddComponent<Text>();
    label->text = key;
    label->font = TextFont();
    label->fontSize = fontSize;
    label->color = textColor;
    label->alignment = TextAnchor::MiddleCenter;
    auto* tr = caption->AddComponent<I18NText>();
    tr->textComponent = label;
  }
  return obj;
}

Image* SceneKit::LeadIcon(Object* button, const std::string& spritePath) {
  auto* rect = button->GetComponent<RectTransform>();
  if (rect == nullptr) return nullptr;
  const Vector2 size = rect->sizeDelta();
  const float side = size.y * 0.62f;
  const float centre = size.y * 0.44f;
  // The caption starts a little past the icon's right edge and stops short of the plate's end.
  const float room = centre + side * 0.5f + size.y * 0.05f;
  const float end = size.y * 0.06f;
  if (Object* caption = button->FindChild("Text")) {
    auto* captionRect = RectTransform::Require(caption);
    // The caption stretches over the button, so a negative delta narrows it: by 120.4 in the
    // example. Moving its centre right by 51.8 then leaves 112 free on the left and 8.4 on the
    // right. A button without a caption just gets the icon.
    captionRect->SetSizeDelta({-(room + end), 0});
    captionRect->SetAnchoredPosition({(room - end) * 0.5f, 0});
  }
  return Picture(button, "Icon", kCenter, {-size.x * 0.5f + centre, 0}, {side, side}, Color::white(),
                 spritePath);
}

Image* SceneKit::Icon(Object* button, const std::string& spritePath, Vector2 size, Vector2 position) {
  return Picture(button, "Image", kCenter, position, size, Color::white(), spritePath);
}

std::shared_ptr<Sprite> SceneKit::LoadSprite(const std::string& path) {
  return World::Current().resources().LoadAsset<Sprite>(path);
}

std::shared_ptr<Material> SceneKit::Paint(const std::string& name, Color color) {
  return std::make_shared<Material>(name, color);
}

Object* SceneKit::Box(Object* parent, const std::string& name, Vector3 position, Vector3 size, Color color) {
  Object* obj = Object::Create(name, parent);
  obj->transform()->SetLocalPosition(position);
  // The size goes into the mesh and not into the transform's scale, so children of the box are not
  // stretched with it.
  obj->AddComponent<MeshFilter>()->SetSharedMesh(Mesh::CreateBox(size));
  obj->AddComponent<MeshRenderer>()->SetSharedMaterial(Paint(name, color));
  return obj;
}

Object* SceneKit::Plane(Object* parent, const std::string& name, Vector3 position, float width, float depth,
                        int segmentsX, int segmentsZ, Color color) {
  Object* obj = Object::Create(name, parent);
  obj->transform()->SetLocalPosition(position);
  obj->AddComponent<MeshFilter>()->SetMesh(Mesh::CreatePlane(width, depth, segmentsX, segmentsZ));
  obj->AddComponent<MeshRenderer>()->SetSharedMaterial(Paint(name, color));
  return obj;
}

}  // namespace vandrel
