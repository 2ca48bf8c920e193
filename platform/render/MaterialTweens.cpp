#include "platform/render/MaterialTweens.h"

#include "platform/tween/TweenManager.h"

namespace vandrel {

namespace {

// The tween holds the material weakly, so a running tween never keeps it alive. `field` names the
// value of the material that runs.
template <typename T, typename Field>
TweenHandle TweenMaterialValue(const std::shared_ptr<Material>& material, Field field, T to, float duration) {
  if (!material) return {};
  std::weak_ptr<Material> weak = material;
  return TweenTo(
      TweenTarget(material),
      [weak, field] {
        auto m = weak.lock();
        return m ? field(*m) : T{};
      },
      [weak, field](T value) {
        if (auto m = weak.lock()) field(*m) = value;
      },
      to, duration);
}

}  // namespace

TweenHandle TweenColor(const std::shared_ptr<Material>& material, Color to, float duration) {
  return TweenMaterialValue(material, [](Material& m) -> Color& { return m.color; }, to, duration);
}

TweenHandle TweenFade(const std::shared_ptr<Material>& material, float alpha, float duration) {
  return TweenMaterialValue(material, [](Material& m) -> float& { return m.color.a; }, alpha, duration);
}

}  // namespace vandrel
