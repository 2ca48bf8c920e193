/*
 * Builds a complete scene from code alone, with meshes from box and plane generators and no asset
 * files. Register only files Build under kName; the objects appear when the world loads that
 * scene. Build sets up the 3D part first, then the canvas with its title and button, using two
 * helpers for meshes and labels.
 */
#include "app/FallbackScene.h"

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vandrel {
namespace {

// The mesh may be shared between objects, but each call makes a new material, named after the
// object, so one figure's colour does not affect another's.
void AddMesh(Object* obj, std::shared_ptr<Mesh> mesh, Color color) {
  obj->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
  obj->AddComponent<MeshRenderer>()->SetSharedMaterial(std::make_shared<Material>(obj->name(), color));
}

Text* AddLabel(Object* parent, const std::string& text, Vector2 pos, Vector2 size, int fontSize, Color color) {
  Object* o = Object::Create("Label", parent);
  auto* rt = RectTransform::Require(o);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  auto* label = o->AddComponent<Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->alignment = TextAnchor::MiddleCenter;
  return label;
}

}  // namespace

void FallbackScene::Register(World& world) { world.RegisterScene(kName, &FallbackScene::Build); }

void FallbackScene::Build() {
  Object* cam = Object::Create("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = Color{0.55f, 0.78f, 0.95f, 1};
  cam->transform()->SetPosition({0, 4, -9});
  cam->transform()->LookAt({0, 0.5f, 2});

  Object* water = Object::Create("Water");
  AddMesh(water, Mesh::CreatePlane(30, 40, 12, 16), Color{0.15f, 0.45f, 0.75f, 1});
  water->transform()->SetPosition({0, 0, 10});

  // One colour per figure: the loop below indexes this array, so its count must not exceed the
  // entries here.
  static constexpr Color kColors[] = {{0.95f, 0.3f, 0.3f, 1}, {0.3f, 0.85f, 0.4f, 1}, {0.95f, 0.8f, 0.2f, 1},
                                      {0.6f, 0.4f, 0.9f, 1},  {0.95f, 0.55f, 0.2f, 1}};
  // Made once and handed to all five figures.
  auto body = Mesh::CreateBox({0.3f, 1.0f, 0.3f});
  auto head = Mesh::CreateBox({0.45f, 0.45f, 0.45f});
  for (int i = 0; i < 5; ++i) {
    Object* fig = Object::Create("Figure" + std::to_string(i));
    // Figures stand one unit apart and centred on x = 0: i = 0 gives -2, i = 2 gives 0 and i = 4
    // gives 2.
    fig->transform()->SetPosition({-2.0f + static_cast<float>(i), 0.5f, 0});
    AddMesh(fig, body, kColors[i]);
    Object* h = Object::Create("Head", fig);
    h->transform()->SetLocalPosition({0, 0.75f, 0});
    AddMesh(h, head, Color{1, 0.87f, 0.72f, 1});
  }

  Object* canvasObj = Object::Create("Canvas");
  canvasObj->AddComponent<Canvas>();
  AddLabel(canvasObj, "Vandrel", {0, 600}, {900, 160}, 110, Color::white());
  Object* button = Object::Create("Button", canvasObj);
  auto* rt = RectTransform::Require(button);
  rt->SetSizeDelta({420, 130});
  rt->SetAnchoredPosition({0, -600});
  button->AddComponent<Image>()->color = Color{0.98f, 0.6f, 0.15f, 1};
  auto* btn = button->AddComponent<Button>();
  Text* label = AddLabel(button, "Tap", {0, 0}, {420, 130}, 64, Color::white());
  // The listener keeps a Ref and tests it on each click instead of holding the raw pointer, so a
  // label that is gone is skipped. Clicks switch the text between "Tap" and "Tapped!".
  btn->onClick.AddListener([label = Ref<Text>(label)] {
    if (Text* t = label.get()) t->text = t->text == "Tap" ? "Tapped!" : "Tap";
  });
}

}  // namespace vandrel
