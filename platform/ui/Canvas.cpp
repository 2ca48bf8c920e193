/*
 * Derives the canvas size from the screen settings and converts between pixels and canvas units
 * with one factor for both axes. Nothing is cached, so each call sees the current settings.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"

namespace vandrel {

float Canvas::ReferenceHeightFor(int pixelWidth, int pixelHeight) noexcept {
  // A screen without a size gives a square canvas instead of a division by zero; 1920 x 1080 gives
  // 576.
  if (pixelWidth <= 0 || pixelHeight <= 0) return kReferenceWidth;
  return static_cast<float>(pixelHeight) / static_cast<float>(pixelWidth) * kReferenceWidth;
}

float Canvas::ReferenceHeight(const World& world) noexcept {
  return ReferenceHeightFor(world.settings().screenWidth, world.settings().screenHeight);
}

float Canvas::ReferenceHeight() { return ReferenceHeight(World::Current()); }

Vector2 Canvas::Size() { return {kReferenceWidth, ReferenceHeight()}; }

float Canvas::UnitsPerPixel() {
  int w = World::Current().settings().screenWidth;
  // The fallback is nonzero because CanvasToScreen divides by this.
  return w > 0 ? kReferenceWidth / static_cast<float>(w) : 1.0f;
}

Vector2 Canvas::ScreenToCanvas(Vector2 screen) { return screen * UnitsPerPixel(); }

Vector2 Canvas::CanvasToScreen(Vector2 canvas) { return canvas / UnitsPerPixel(); }

Rect Canvas::LocalRect() {
  Vector2 s = Size();
  return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

bool Canvas::isRoot() const {
  // Starts at the parent, so the object's own canvas doesn't count.
  for (Object* p = gameObject()->parent(); p; p = p->parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

void Canvas::OnWake() {
  // The event system is made with the first canvas, so clicks and drags work wherever a canvas is.
  (void)World::Current().GetModule<EventSystem>();
  UiLayout::RegisterCanvas(World::Current(), this);
}

}  // namespace vandrel
