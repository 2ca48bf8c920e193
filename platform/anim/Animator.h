#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"

namespace vandrel {

// Plays the states of a controller on a model: cross-fades, float and bool parameters, a root-motion
// switch. It keeps time after the frame's updates (AnimatorModule); the renderer poses the model from
// the readable state below.
class Animator : public Component {
 public:
  // Our clips carry no root motion; the switch is kept for the renderer and the game's calls.
  bool applyRootMotion = true;
  // Playback rate of every state.
  float speed = 1.0f;

  // Assigning a controller starts its default state and sets every parameter to its default.
  void SetController(std::shared_ptr<AnimatorController> controller);
  [[nodiscard]] const std::shared_ptr<AnimatorController>& controller() const noexcept { return controller_; }

  // Blends from the current state to `state` over `seconds` (0: at once). The new state starts at its
  // beginning, also when it is the current one. An unknown state changes nothing and is logged.
  void CrossFade(std::string_view state, float seconds);
  void Play(std::string_view state) { CrossFade(state, 0.0f); }

  // Parameters must be declared by the controller; others are logged and ignored (reads give the default).
  void SetFloat(std::string_view name, float value);
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  [[nodiscard]] bool GetBool(std::string_view name) const;
  [[nodiscard]] bool HasState(std::string_view name) const;

  // State for the renderer and for tests.
  [[nodiscard]] const std::string& currentState() const noexcept { return current_.name; }
  // Seconds since the current state began (scaled by the speeds).
  [[nodiscard]] float currentStateTime() const noexcept { return current_.time; }
  // Play-throughs of the current state: looping states count on past 1, others stop at 1.
  [[nodiscard]] float normalizedTime() const noexcept;
  // The state being faded out, empty when no fade runs.
  [[nodiscard]] const std::string& previousState() const noexcept { return previous_.name; }
  [[nodiscard]] float previousNormalizedTime() const noexcept;
  // Weight of the current state in the blend: 0 at the start of a fade, 1 when it is over.
  [[nodiscard]] float blendWeight() const noexcept;
  [[nodiscard]] bool isInTransition() const noexcept { return !previous_.name.empty(); }
  [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const noexcept { return floats_; }
  [[nodiscard]] const std::map<std::string, bool, std::less<>>& bools() const noexcept { return bools_; }

  // Moves the states on by `seconds` of game time (the module calls it once per frame).
  void Advance(float seconds);

 protected:
  void OnWake() override;

 private:
  struct Playing {
    std::string name;
    float time = 0;
    float length = 1;
    float stateSpeed = 1;
    bool loop = true;
  };
  [[nodiscard]] static float Normalized(const Playing& p) noexcept;
  [[nodiscard]] const AnimatorParameter* Parameter(std::string_view name, AnimatorParameterType type) const;

  std::shared_ptr<AnimatorController> controller_;
  Playing current_;
  Playing previous_;
  float fadeDuration_ = 0;
  float fadeElapsed_ = 0;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace vandrel
