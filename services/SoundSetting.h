#pragma once

namespace vandrel {

// The three-state sound setting, stored as "Sound".
struct SoundSetting {
  static constexpr int AllOn = 0;
  static constexpr int MusicOff = -1;
  static constexpr int AllOff = 1;
};

}  // namespace vandrel
