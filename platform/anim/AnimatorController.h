#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

// One state of a controller: a named animation with a length, looping or held at its end.
struct AnimatorState {
  std::string name;
  float length = 1.0f;  // seconds of one play-through
  bool loop = true;
  float speed = 1.0f;
};

enum class AnimatorParameterType { Float, Bool };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
};

// The states and parameters a model's animator knows; a shared asset, set up once by the model's builder.
class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller") : name_(std::move(name)) {}

  [[nodiscard]] const std::string& name() const noexcept { return name_; }

  // The first state added is the default one, unless SetDefaultState says otherwise. A name added
  // twice replaces the earlier state.
  AnimatorController& AddState(std::string name, float length = 1.0f, bool loop = true, float speed = 1.0f);
  AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
  AnimatorController& AddBool(std::string name, bool defaultValue = false);
  bool SetDefaultState(std::string_view name);

  [[nodiscard]] const AnimatorState* FindState(std::string_view name) const noexcept;
  [[nodiscard]] const AnimatorParameter* FindParameter(std::string_view name) const noexcept;
  [[nodiscard]] const AnimatorState* defaultState() const noexcept;
  [[nodiscard]] const std::vector<AnimatorState>& states() const noexcept { return states_; }
  [[nodiscard]] const std::vector<AnimatorParameter>& parameters() const noexcept { return parameters_; }

 private:
  AnimatorController& AddParameter(AnimatorParameter p);

  std::string name_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorParameter> parameters_;
  std::size_t defaultIndex_ = 0;
};

}  // namespace vandrel
