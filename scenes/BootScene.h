#pragma once

namespace vandrel {

// The boot scene: the loading screen that opens "MainScene", and the long-lived service objects.
class BootScene {
 public:
  static constexpr const char* kName = "BootScene";
  static void Build();
};

}  // namespace vandrel
