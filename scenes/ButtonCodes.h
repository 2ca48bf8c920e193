#pragma once

namespace vandrel {

class Object;

// The five integers a button's behaviour reads, as a scene sets them.
struct ButtonCodes {
  int panelIndex = -1;
  int actionCode = 0;
  int actionParam = 0;
  int soundMode = 1;
  int sceneTarget = 0;

  [[nodiscard]] static ButtonCodes Action(int code, int soundMode = 1) { return {-1, code, 0, soundMode, 0}; }
  [[nodiscard]] static ButtonCodes Panel(int index) { return {index, 0, 0, 1, 0}; }
  [[nodiscard]] static ButtonCodes Scene(int target) { return {-1, 0, 0, 1, target}; }

  // Gives the button object its behaviour with these values.
  void ApplyTo(Object* button) const;
};

}  // namespace vandrel
