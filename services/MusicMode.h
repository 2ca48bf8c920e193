#pragma once

namespace vandrel {

// How a scene uses music; the callers of the sound manager follow it.
struct MusicMode {
  static constexpr int Off = 0;
  static constexpr int SingleTrack = 1;
  static constexpr int RoundTrack = 2;
};

}  // namespace vandrel
