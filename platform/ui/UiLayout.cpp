/*
 * Flattens the shown canvases into a node list in which a parent comes before its descendants,
 * with rectangle, map to canvas units and clip worked out from the parent's. CanvasRoots remembers
 * registered canvases; ActiveCanvases filters and orders them, and Collect starts a depth-first
 * Walk from each. Locate gets the map and rectangle of a single object by following its parents,
 * and must repeat Walk's steps for the two to agree.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vandrel {

namespace {

// Every canvas that has woken, so a hit test need not search scenes of thousands of objects for the
// few canvases (they wake when their object first becomes active, before any pass can see them).
class CanvasRoots final : public WorldModule {
 public:
  explicit CanvasRoots(World& /*world*/) {}
  void Shutdown() override { canvases_.clear(); }
  void Register(Canvas* canvas) { canvases_.emplace_back(canvas); }

  // The shown root canvases of these scenes, in tree order: the scenes in turn, then depth first.
  void Collect(Scene* active, Scene* kept, std::vector<Canvas*>& out) {
    struct Found {
      Canvas* canvas;
      std::vector<int> path;  // the scene, then the sibling index at each level from the root down
    };
    std::vector<Found> found;
    std::size_t live = 0;
    for (Ref<Canvas>& ref : canvases_) {
      Canvas* canvas = ref.get();
      if (!canvas) continue;
      // Squeezes out dead references in the same pass: three entries with a dead middle one end as
      // two. The slot is kept before the tests below, so a hidden or disabled canvas stays
      // registered.
      canvases_[live++] = ref;
      Object* obj = canvas->gameObject();
      // Only the canvas that GetComponent returns counts, so an object with two of them is not
      // listed for both.
      if (!canvas->enabled() || !obj || !obj->activeInHierarchy() || obj->GetComponent<Canvas>() != canvas ||
          !canvas->isRoot())
        continue;
      Scene* scene = obj->scene();
      if (!scene || (scene != active && scene != kept)) continue;
      Found f{canvas, {}};
      // Built from the object upward, then reversed. Child 1 of root 2 in the active scene gives
      // 1, 2, 0 and becomes 0, 2, 1; comparing paths then sorts by scene first and puts a parent
      // before its children.
      for (const Object* o = obj; o; o = o->parent()) f.path.push_back(o->siblingIndex());
      f.path.push_back(scene == active ? 0 : 1);
      std::reverse(f.path.begin(), f.path.end());
      found.push_back(std::move(f));
    }
    canvases_.resize(live);
    std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.path < b.path; });
    for (const Found& f : found) out.push_back(f.canvas);
  }

 private:
  std::vector<Ref<Canvas>> canvases_;
};

// The interface components of an object; the classes are final, so the exact type tells.
void LookUpComponents(const Object& obj, UiNode& n) {
  for (const auto& owned : obj.components()) {
    Component* c = owned.get();
    if (!c->IsAlive()) continue;
    const std::type_info& t = typeid(*c);
    if (t == typeid(RectTransform)) {
      if (!n.rectTransform) n.rectTransform = static_cast<RectTransform*>(c);
    } else if (t == typeid(Image)) {
      if (!n.image) n.image = static_cast<Image*>(c);
    } else if (t == typeid(Text)) {
      if (!n.text) n.text = static_cast<Text*>(c);
    } else if (t == typeid(Button)) {
      if (!n.button) n.button = static_cast<Button*>(c);
    } else if (t == typeid(InputField)) {
      if (!n.field) n.field = static_cast<InputField*>(c);
    } else if (t == typeid(RectMask)) {
      if (!n.mask) n.mask = static_cast<RectMask*>(c);
    }
  }
}

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rectangles that do not meet give zero size, not a negative one: spans 0 to 10 and 20 to 30
  // give width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Narrows a clip already inherited, and covers the masked element itself as well as its
// descendants. Needs toCanvas and localRect set first.
void ApplyMask(UiNode& n) {
  if (!n.mask || !n.mask->enabled()) return;
  Rect bounds = n.toCanvas.Bounds(n.localRect);
  n.clip = n.clipped ? Intersect(n.clip, bounds) : bounds;
  n.clipped = true;
}

void Walk(Object* obj, int parentIndex, std::vector<UiNode>& out) {
  for (int i = 0; i < obj->childCount(); ++i) {
    Object* child = obj->GetChild(i);
    if (!child || !child->IsAlive() || !child->activeSelf()) continue;
    // This reference points into out and may dangle once push_back below moves the storage, so it
    // is fetched anew for each child and not used after the push.
    const UiNode& parent = out[static_cast<std::size_t>(parentIndex)];
    UiNode n;
    n.object = child;
    n.parent = parentIndex;
    n.canvas = parent.canvas;
    n.sortOrder = parent.sortOrder;
    n.clipped = parent.clipped;
    n.clip = parent.clip;
    LookUpComponents(*child, n);
    // Without a rect transform the node keeps its default rectangle, and its children are laid out
    // against that.
    if (n.rectTransform) {
      n.rectTransform->SyncWithParent(parent.localRect);
      n.localRect = n.rectTransform->RectIn(parent.localRect);
    }
    const Transform* t = child->transform();
    n.toCanvas = parent.toCanvas * Affine2D::FromLocal(t->localPosition(), t->localRotation(), t->localScale());
    // One map that cannot be inverted makes the whole subtree unplaceable; the nodes still go into
    // the list.
    n.placeable = parent.placeable && n.toCanvas.invertible();
    ApplyMask(n);
    out.push_back(n);
    Walk(child, static_cast<int>(out.size() - 1), out);
  }
}

}  // namespace

Affine2D UiLayout::CanvasRootMap() {
  Vector2 s = Canvas::Size();
  return Affine2D::Translation(s * 0.5f);
}

void UiLayout::RegisterCanvas(World& world, Canvas* canvas) { world.GetModule<CanvasRoots>().Register(canvas); }

std::vector<Canvas*> UiLayout::ActiveCanvases(World& world) {
  std::vector<Canvas*> canvases;
  world.GetModule<CanvasRoots>().Collect(world.activeScene(), world.keptScene(), canvases);
  // The sort is stable, so canvases with equal sortOrder keep their tree order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
  return canvases;
}

void UiLayout::Collect(World& world, std::vector<UiNode>& out) {
  out.clear();
  std::vector<Canvas*> canvases = ActiveCanvases(world);
  Affine2D rootMap = CanvasRootMap();
  Vector2 centre{rootMap.tx, rootMap.ty};
  for (std::size_t ci = 0; ci < canvases.size(); ++ci) {
    Object* obj = canvases[ci]->gameObject();
    // Keeps the canvas transform at the canvas centre, so transform positions below read in canvas units.
    Transform* t = obj->transform();
    // Writes only when the position is off, and keeps z. A canvas under a parent is left where it
    // is.
    if (!obj->parent() && (t->localPosition().x != centre.x || t->localPosition().y != centre.y))
      t->SetLocalPosition({centre.x, centre.y, t->localPosition().z});
    UiNode root;
    root.object = obj;
    root.canvas = static_cast<int>(ci);
    root.sortOrder = canvases[ci]->sortOrder;
    // The canvas's own rotation and scale are not used: local zero maps to the canvas centre.
    root.toCanvas = rootMap;
    root.localRect = Canvas::LocalRect();
    LookUpComponents(*obj, root);
    ApplyMask(root);
    out.push_back(root);
    Walk(obj, static_cast<int>(out.size() - 1), out);
  }
}

bool UiLayout::Locate(const Object& obj, Affine2D& toCanvas, Rect& localRect) {
  std::vector<const Object*> chain;
  std::size_t rootAt = 0;
  bool found = false;
  for (const Object* o = &obj; o; o = o->parent()) {
    chain.push_back(o);
    if (o->GetComponent<Canvas>()) {
      // Overwritten on the way up, so the outermost canvas becomes the root.
      rootAt = chain.size() - 1;
      found = true;
    }
  }
  if (!found) return false;
  toCanvas = CanvasRootMap();
  localRect = Canvas::LocalRect();
  // Runs from just below the canvas down to obj: for a chain of label, panel, canvas, rootAt is 2
  // and k takes 1, then 0. When obj is that canvas, the loop does nothing.
  for (std::size_t k = rootAt; k-- > 0;) {
    const Object* o = chain[k];
    Rect parentRect = localRect;
    auto* rt = o->GetComponent<RectTransform>();
    if (rt) {
      rt->SyncWithParent(parentRect);
      localRect = rt->RectIn(parentRect);
    } else {
      localRect = {};
    }
    const Transform* t = o->transform();
    toCanvas = toCanvas * Affine2D::FromLocal(t->localPosition(), t->localRotation(), t->localScale());
  }
  return true;
}

}  // namespace vandrel
