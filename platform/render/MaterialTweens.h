#pragma once

#include <memory>

#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/tween/TweenHandle.h"

namespace vandrel {

// Tweens of a material's colour on the current world's tween manager. The target is the material
// itself (KillTweensOf(renderer->material()) finds them); a tween of a material nobody holds any more
// ends without touching it. A null material gives an inactive handle.
TweenHandle TweenColor(const std::shared_ptr<Material>& material, Color to, float duration);
// Only the alpha changes; the colour's other channels stay as they are while it runs.
TweenHandle TweenFade(const std::shared_ptr<Material>& material, float alpha, float duration);

}  // namespace vandrel
