#pragma once

#include <memory>

#include "scenes/resources/FigureLook.h"

namespace vandrel {

class AnimatorController;
class ModelParts;
class Object;

// Builds a stick-figure model on a root object: jointed limbs under "Hips", head with face, hat and
// accessory; the root gets the Animator (figure controller) and the FigurePoser that moves the joints.
class FigureBuilder {
 public:
  explicit FigureBuilder(std::shared_ptr<ModelParts> parts);

  void Build(Object& root, const FigureLook& look) const;

  // The controller every figure starts with: the nine states of the game plus the default
  // "Locomotion" (rest, walk or run by "Speed_f"), and "Speed_f", "Grounded_b", "Jump_b", "Climb_b".
  [[nodiscard]] static std::shared_ptr<AnimatorController> FigureController();
  // A copy of the figure controller whose default state is `state` (the sticker columns).
  [[nodiscard]] static std::shared_ptr<AnimatorController> ControllerStartingIn(const char* state);

 private:
  void BuildHead(Object& head, const FigureLook& look) const;
  void BuildHat(Object& head, const FigureLook& look, float top) const;
  void BuildAccessory(Object& hips, Object& head, const FigureLook& look, float headCentre) const;
  std::shared_ptr<ModelParts> parts_;
};

}  // namespace vandrel
