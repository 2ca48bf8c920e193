#include "platform/render/MaterialTweens.h"

#include "platform/tween/TweenManager.h"

namespace vandrel {

// The tween holds the material weakly, so a running tween never keeps it alive.
TweenHandle TweenColor(const std::shared_ptr<Material>& material, Color to, float duration) {
  if (!material) return {};
  std::weak_ptr<Material> weak = material;
  return TweenTo(
      TweenTarget(material),
      [weak] {
        auto m = weak.lock();
        return m ? m->color : Color{};
      },
      [weak](Color c) {
        if (auto m = weak.lock()) m->color = c;
      },
      to, duration);
}

TweenHandle TweenFade(const std::shared_ptr<Material>& material, float alpha, float duration) {
  if (!material) return {};
  std::weak_ptr<Material> weak = material;
  return TweenTo(
      TweenTarget(material),
      [weak] {
        auto m = weak.lock();
        return m ? m->color.a : 0.0f;
      },
      [weak](float a) {
        if (auto m = weak.lock()) m->color.a = a;
      },
      alpha, duration);
}

}  // namespace vandrel
