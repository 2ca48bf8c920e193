#pragma once

#include <memory>

#include "platform/core/Math.h"

namespace vandrel {

class AnimatorController;
class ModelParts;
class Object;

// Builds the six grendo models: a shark, a puffer, a piranha, an eel, an angler and a crocodile.
// Each faces -z with its root at the body's centre; the root carries the Animator and the GrendoPoser.
class GrendoBuilder {
 public:
  // Colours and proportions of one grendo, from its number (1 to 6; others wrap).
  struct Look {
    int kind = 1;
    Color body, belly, fin, eye;
    Vector3 radii;  // half sizes of the body
  };
  explicit GrendoBuilder(std::shared_ptr<ModelParts> parts);

  [[nodiscard]] static Look LookFor(int number);
  void Build(Object& root, int number) const;
  // States "Swim" (default), "Bite", "Turn" and "dead".
  [[nodiscard]] static std::shared_ptr<AnimatorController> GrendoController();

 private:
  std::shared_ptr<ModelParts> parts_;
};

}  // namespace vandrel
