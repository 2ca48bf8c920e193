/*
 * Turns the laid-out interface and the scene tree into flat lists of things to draw. BuildCanvas
 * takes the nodes from UiLayout::Collect and emits, per node, the image, then the label, then the
 * caret, so the later parts lie on top. BuildWorld walks the objects of two scenes instead and
 * keeps geometry in local units beside a world matrix. Label runs also stay in local units, while
 * image triangles and corners are mapped to canvas units here.
 */
#include "platform/ui/UiDrawList.h"

#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/TextMesh.h"
#include "platform/ui/UiLayout.h"

namespace vandrel {

namespace {

constexpr float kCaretWidth = 2.0f;

UiDrawItem Base(const UiNode& n, UiDrawKind kind) {
  UiDrawItem item;
  item.kind = kind;
  item.object = n.object;
  item.sortOrder = n.sortOrder;
  item.toCanvas = n.toCanvas;
  item.localRect = n.localRect;
  const Rect& r = n.localRect;
  // Each corner is mapped by itself, so a turned element keeps its true outline.
  item.corners = {n.toCanvas.Apply({r.x, r.y}), n.toCanvas.Apply({r.x, r.y + r.height}),
                  n.toCanvas.Apply({r.x + r.width, r.y + r.height}), n.toCanvas.Apply({r.x + r.width, r.y})};
  item.clipped = n.clipped;
  item.clip = n.clip;
  return item;
}

// Where the caret of a label stands: after its last run, or where an empty text would begin.
Rect CaretRect(const Text& text, const TextLayoutResult& laid, const Rect& box, const TextMeasurer& measurer) {
  float h = measurer.LineHeight(text.font.get(), static_cast<float>(text.fontSize));
  if (!laid.runs.empty()) {
    const LaidRun& last = laid.runs.back();
    // y points up and a rectangle starts at its bottom, hence top minus height.
    return {last.topLeft.x + last.width, last.topLeft.y - last.height, kCaretWidth, last.height};
  }
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  // With no run to follow, the anchor decides. On the right the caret is moved in by its own
  // width: in a box from 0 to 100 it starts at 98.
  float x = column == 0 ? box.x : (column == 1 ? box.x + box.width * 0.5f : box.x + box.width - kCaretWidth);
  float top = row == 0 ? box.y + box.height : (row == 1 ? box.y + (box.height + h) * 0.5f : box.y + h);
  return {x, top - h, kCaretWidth, h};
}

void CollectWorld(Object* obj, const TextMeasurer& measurer, std::vector<WorldDrawItem>& out) {
  // Testing activeSelf is enough because the walk starts at the roots and does not enter an
  // inactive object's children.
  if (!obj || !obj->IsAlive() || !obj->activeSelf()) return;
  for (const auto& owned : obj->components()) {
    Component* c = owned.get();
    if (!c->IsAlive() || !c->enabled()) continue;
    // Exact type tests (both classes are final): cheaper than a cast on every component.
    const std::type_info& type = typeid(*c);
    if (type == typeid(TextMesh)) {
      auto* mesh = static_cast<TextMesh*>(c);
      WorldDrawItem item;
      item.kind = WorldDrawItem::Kind::Text;
      item.object = obj;
      item.localToWorld = obj->transform()->localToWorldMatrix();
      item.color = mesh->color;
      item.font = mesh->font;
      item.runs = mesh->Layout(measurer).runs;
      out.push_back(std::move(item));
    } else if (type == typeid(SpriteRenderer)) {
      auto* sr = static_cast<SpriteRenderer*>(c);
      // Without a sprite there is nothing to draw, but the object's other components and its
      // children still count.
      if (!sr->sprite) continue;
      WorldDrawItem item;
      item.kind = WorldDrawItem::Kind::Sprite;
      item.object = obj;
      item.localToWorld = obj->transform()->localToWorldMatrix();
      item.color = sr->color;
      item.sprite = sr->sprite;
      item.localRect = sr->localRect();
      item.flipX = sr->flipX;
      item.flipY = sr->flipY;
      out.push_back(std::move(item));
    }
  }
  for (int i = 0; i < obj->childCount(); ++i) CollectWorld(obj->GetChild(i), measurer, out);
}

}  // namespace

std::vector<UiDrawItem> UiDrawList::BuildCanvas(World& world) {
  return BuildCanvas(world, world.GetModule<EventSystem>().textMeasurer());
}

std::vector<UiDrawItem> UiDrawList::BuildCanvas(World& world, const TextMeasurer& measurer) {
  std::vector<UiNode> nodes;
  UiLayout::Collect(world, nodes);
  // With no event system, no field is focused and no caret is drawn.
  EventSystem* events = world.FindModule<EventSystem>();
  const InputField* focused = events ? events->focusedField() : nullptr;
  std::vector<UiDrawItem> items;
  items.reserve(nodes.size());
  for (const UiNode& n : nodes) {
    if (!n.placeable) continue;
    if (n.image && n.image->enabled()) {
      UiDrawItem item = Base(n, UiDrawKind::Image);
      item.color = n.image->color;
      item.sprite = n.image->sprite;
      n.image->AppendGeometry(n.localRect, item.triangles);
      // The geometry was built from the local rectangle and moves to canvas units here; an image
      // that yields no triangles adds no item.
      for (UiVertex& v : item.triangles) v.position = n.toCanvas.Apply(v.position);
      if (!item.triangles.empty()) items.push_back(std::move(item));
    }
    if (n.text && n.text->enabled()) {
      UiDrawItem item = Base(n, UiDrawKind::Text);
      item.color = n.text->color;
      item.font = n.text->font;
      TextLayoutResult laid = n.text->LayoutIn(n.localRect, measurer);
      bool caret = focused && focused->textComponent.get() == n.text;
      // Must come before the runs are moved out on the next line, since CaretRect reads the last
      // of them.
      Rect caretRect = caret ? CaretRect(*n.text, laid, n.localRect, measurer) : Rect{};
      item.runs = std::move(laid.runs);
      if (!item.runs.empty()) items.push_back(std::move(item));
      // Added even when the label has no runs, so an empty focused field still shows its caret.
      if (caret) {
        UiDrawItem c = Base(n, UiDrawKind::Caret);
        c.color = n.text->color;
        const Rect& r = caretRect;
        c.corners = {n.toCanvas.Apply({r.x, r.y}), n.toCanvas.Apply({r.x, r.y + r.height}),
                     n.toCanvas.Apply({r.x + r.width, r.y + r.height}), n.toCanvas.Apply({r.x + r.width, r.y})};
        // Replaces the label's rectangle set by Base, so localRect and corners describe the same
        // thin bar.
        c.localRect = r;
        items.push_back(std::move(c));
      }
    }
  }
  return items;
}

std::vector<WorldDrawItem> UiDrawList::BuildWorld(World& world, const TextMeasurer& measurer) {
  std::vector<WorldDrawItem> out;
  // The active scene's items come before the kept scene's; either pointer may be null.
  for (Scene* scene : {world.activeScene(), world.keptScene()}) {
    if (!scene) continue;
    for (Object* root : scene->rootObjects()) CollectWorld(root, measurer, out);
  }
  return out;
}

}  // namespace vandrel
