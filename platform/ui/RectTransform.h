#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vandrel {

// The rectangle of an interface element, relative to its parent's rectangle: anchors (fractions of
// the parent rectangle), a pivot (fraction of its own), the pivot's offset from the anchor point and
// the size beyond the anchor span.
//
// Placement has one authority: the anchored position. The object's transform local position mirrors
// it (local x/y = anchor point in the parent's local units + anchored position), written by every
// setter here and by each layout pass. Code may still move the transform directly (a tween of local
// x, a local jump): a local x/y that differs from the last mirrored value is taken over as the new
// anchored position at the next read or layout. So after a parent changes size, children keep their
// anchored positions, and their transforms catch up at the next layout (each hit test or draw list).
// Local rotation and scale of the transform apply about the pivot.
class RectTransform final : public Component {
 public:
  [[nodiscard]] Vector2 anchorMin() const noexcept { return anchorMin_; }
  [[nodiscard]] Vector2 anchorMax() const noexcept { return anchorMax_; }
  [[nodiscard]] Vector2 pivot() const noexcept { return pivot_; }
  [[nodiscard]] Vector2 sizeDelta() const noexcept { return sizeDelta_; }
  [[nodiscard]] Vector2 anchoredPosition() const;
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);
  void SetSizeDelta(Vector2 v) noexcept { sizeDelta_ = v; }
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }
  // Sets the size delta so the rectangle gets this size under the current parent.
  void SetSize(Vector2 size);

  // Own size and rectangle in local units (origin at the pivot), under the current parent.
  [[nodiscard]] Vector2 size() const;
  [[nodiscard]] Rect rect() const;
  // Corners in canvas units (bottom left, top left, top right, bottom right); all at the origin for
  // an element outside every canvas.
  [[nodiscard]] std::array<Vector2, 4> canvasCorners() const;
  // Axis-aligned bounds of the corners in canvas units.
  [[nodiscard]] Rect canvasRect() const;
  [[nodiscard]] bool ContainsCanvasPoint(Vector2 p) const;

  // The rectangle of an object in its local units: a root canvas's, a rectangle transform's, or an
  // empty one at the origin for a plain object.
  [[nodiscard]] static Rect LocalRectOf(const Object* obj);
  // The object's rectangle transform, added when it has none.
  static RectTransform* Require(Object* obj);

  // Layout pass: takes over a moved transform, then mirrors the anchored position into it.
  void SyncWithParent(const Rect& parentRect);
  [[nodiscard]] Rect RectIn(const Rect& parentRect) const;

 private:
  [[nodiscard]] Vector2 AnchorPoint(const Rect& parentRect) const;
  [[nodiscard]] Rect ParentRect() const;
  void Adopt(const Rect& parentRect);
  void Mirror(const Rect& parentRect);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchored_{};
  Vector2 mirror_{};
  bool mirrorValid_ = false;
};

}  // namespace vandrel
