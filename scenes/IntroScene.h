#pragma once

namespace vandrel {

// "IntroScene": the about page, over a view of the sea with a few figures. The store link and the two
// credit links open through the platform; the camera rig shows the set from the side (A) or behind (S).
class IntroScene {
 public:
  static constexpr const char* kName = "IntroScene";
  static constexpr const char* kVersion = "1.0";
  static void Build();
};

}  // namespace vandrel
