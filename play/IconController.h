#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace vandrel {

class Animator;
class RectTransform;

// Cycles a model through named animator states: each tap shows the next one, the main-row 2 key the
// current one again.
//
// Scene values: target, stateNames; optionally tapArea and playState.
class IconController : public Component {
 public:
  Ref<Object> target;
  std::vector<std::string> stateNames;
  int index = -1;
  // When set, only a tap on this element turns the pose: pressed on it, where nothing drawn over it
  // takes the press, and let go without a drag. Unset, every press does.
  Ref<RectTransform> tapArea;
  // Plays a state on the target's animator; unset, an immediate cross-fade. A scene whose states set
  // more than the state (a walk's speed) plays them its own way.
  std::function<void(Animator& animator, const std::string& state)> playState;

  // How far a tap may wander between press and release, as a share of the screen width.
  static constexpr float kTapSlop = 0.03f;

 protected:
  void OnUpdate() override;

 private:
  // Follows the pointer; true in the frame that ends a tap on the area.
  bool TappedOnArea();
  [[nodiscard]] bool PressLandsOnArea() const;

  bool pressOnArea_ = false;
  float travel_ = 0;
  Vector2 last_{};
};

}  // namespace vandrel
