#pragma once

namespace vandrel {

class World;

// A small scene the program opens when the game's boot scene is not part of this build: water, a
// row of figures, a title and a button, so the window, the renderer and the input can be seen at work.
class FallbackScene {
 public:
  static constexpr const char* kName = "FallbackScene";
  static void Register(World& world);
  static void Build();
};

}  // namespace vandrel
