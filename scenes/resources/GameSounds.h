#pragma once

#include <array>
#include <memory>
#include <string>

namespace vandrel {

class AudioClip;
class ResourceRegistry;

// The game's sound effects and its two music tracks, synthesised from their first load on: short
// tones, glides and chords, mono at 22050 Hz.
class GameSounds {
 public:
  struct Entry {
    const char* path;
    double seconds;
    bool loop;
    float peak;  // loudest sample: soft clicks, full bites, music under the effects
  };
  // Every clip with its length; the two music tracks loop seamlessly.
  static const std::array<Entry, 11>& Entries();
  static void Register(ResourceRegistry& registry);
  // The clip at one of the paths of Entries(); none for another path.
  [[nodiscard]] static std::shared_ptr<AudioClip> Make(const std::string& path);
  // The same clip at once, its samples made on another thread (what the resources hand out).
  [[nodiscard]] static std::shared_ptr<AudioClip> MakeInBackground(const std::string& path);
  static constexpr int kSampleRate = 22050;
};

}  // namespace vandrel
