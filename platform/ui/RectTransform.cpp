/*
 * Derives an element's rectangle from its parent's and keeps the anchored position and the
 * transform's local position in agreement. Adopt takes an outside move into anchored_, Mirror
 * writes anchored_ back and records the result in mirror_; a transform that differs from mirror_
 * has been moved. Changes of anchors or pivot run Adopt before and Mirror after. Canvas queries go
 * through UiLayout::Locate.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace vandrel {

namespace {
bool IsRootCanvas(const Object* obj) {
  const Canvas* canvas = obj->GetComponent<Canvas>();
  return canvas && canvas->isRoot();
}
}  // namespace

// The root canvas test comes first, so a rectangle transform on the same object has no say. rect()
// asks for the parent's rectangle in turn, so the call climbs until a root canvas, a plain object
// or the top.
Rect RectTransform::LocalRectOf(const Object* obj) {
  if (!obj) return {};
  if (IsRootCanvas(obj)) return Canvas::LocalRect();
  if (const auto* rt = obj->GetComponent<RectTransform>()) return rt->rect();
  return {};
}

RectTransform* RectTransform::Require(Object* obj) {
  if (!obj) return nullptr;
  if (auto* rt = obj->GetComponent<RectTransform>()) return rt;
  return obj->AddComponent<RectTransform>();
}

Rect RectTransform::ParentRect() const {
  const Object* obj = gameObject();
  return obj ? LocalRectOf(obj->parent()) : Rect{};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
  if (IsRootCanvas(gameObject())) return Canvas::LocalRect();
  // Anchors 0 to 1 in a parent 400 wide with a size delta of -20 give a width of 380; pivot 0.5
  // then puts the left edge at -190.
  Vector2 s{(anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x,
            (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y};
  return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 RectTransform::size() const {
  Rect r = rect();
  return {r.width, r.height};
}

Rect RectTransform::rect() const { return RectIn(ParentRect()); }

Vector2 RectTransform::AnchorPoint(const Rect& p) const {
  // The pivot also picks the point within the anchor span: anchors 0.2 and 0.6 with pivot 0.5 give
  // 0.4 of the parent's width.
  float fx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
  float fy = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
  return {p.x + fx * p.width, p.y + fy * p.height};
}

// Must run while the old anchors and pivot are still set, as the move is measured from their
// anchor point. With that point at 100, a transform moved from 130 to 150 changes the anchored x
// from 30 to 50.
void RectTransform::Adopt(const Rect& parentRect) {
  Vector3 lp = transform()->localPosition();
  Vector2 ref = AnchorPoint(parentRect);
  // A first use takes the transform's place as it stands (for centred anchors, local = anchored).
  if (!mirrorValid_ || lp.x != mirror_.x || lp.y != mirror_.y) anchored_ = {lp.x - ref.x, lp.y - ref.y};
  mirror_ = {lp.x, lp.y};
  mirrorValid_ = true;
}

void RectTransform::Mirror(const Rect& parentRect) {
  Vector3 lp = transform()->localPosition();
  Vector2 want = AnchorPoint(parentRect) + anchored_;
  if (lp.x != want.x || lp.y != want.y) transform()->SetLocalPosition({want.x, want.y, lp.z});
  mirror_ = want;
  mirrorValid_ = true;
}

void RectTransform::SyncWithParent(const Rect& parentRect) {
  if (IsRootCanvas(gameObject())) return;
  Adopt(parentRect);
  Mirror(parentRect);
}

Vector2 RectTransform::anchoredPosition() const {
  Vector3 lp = transform()->localPosition();
  // A pending move is reported but not stored, since this is a const read; the next Adopt stores
  // it.
  if (!mirrorValid_ || lp.x != mirror_.x || lp.y != mirror_.y) {
    Vector2 ref = AnchorPoint(ParentRect());
    return {lp.x - ref.x, lp.y - ref.y};
  }
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Rect parent = ParentRect();
  // No Adopt is needed: the new value replaces any pending move.
  anchored_ = v;
  Mirror(parent);
}

void RectTransform::SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
void RectTransform::SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Rect parent = ParentRect();
  Adopt(parent);
  anchorMin_ = min;
  anchorMax_ = max;
  Mirror(parent);
}

void RectTransform::SetPivot(Vector2 v) {
  Rect parent = ParentRect();
  Adopt(parent);
  pivot_ = v;
  Mirror(parent);
}

void RectTransform::SetSize(Vector2 s) {
  Rect parent = ParentRect();
  // The inverse of RectIn: a width of 380 across a full span of 400 stores -20. The anchor point
  // does not depend on size, so the position needs no update.
  sizeDelta_ = {s.x - (anchorMax_.x - anchorMin_.x) * parent.width, s.y - (anchorMax_.y - anchorMin_.y) * parent.height};
}

std::array<Vector2, 4> RectTransform::canvasCorners() const {
  Affine2D toCanvas;
  Rect local;
  if (!UiLayout::Locate(*gameObject(), toCanvas, local)) return {};
  return {toCanvas.Apply({local.x, local.y}), toCanvas.Apply({local.x, local.y + local.height}),
          toCanvas.Apply({local.x + local.width, local.y + local.height}), toCanvas.Apply({local.x + local.width, local.y})};
}

Rect RectTransform::canvasRect() const {
  Affine2D toCanvas;
  Rect local;
  if (!UiLayout::Locate(*gameObject(), toCanvas, local)) return {};
  return toCanvas.Bounds(local);
}

bool RectTransform::ContainsCanvasPoint(Vector2 p) const {
  Affine2D toCanvas;
  Rect local;
  // Testing in local units stays exact for rotated elements, where canvas bounds would be too
  // large. A transform that cannot be inverted contains no point.
  if (!UiLayout::Locate(*gameObject(), toCanvas, local) || !toCanvas.invertible()) return false;
  return local.Contains(toCanvas.inverse().Apply(p));
}

}  // namespace vandrel
