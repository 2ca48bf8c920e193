#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace vandrel {

class AudioMixer;

// Plays clips on a scene object: one main clip (play, stop, pause, loop) and any number of
// overlapping one-shots. Playback is kept by the world's AudioMixer on the game clock.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  // A copy takes the settings, never the playback.
  AudioSource(const AudioSource& o);

  // The main clip; a change takes effect at the next Play.
  std::shared_ptr<AudioClip> clip;
  float volume = 1.0f;
  bool loop = false;
  // Silences the main clip and the one-shots; they keep running and keep time.
  bool mute = false;
  // Plays the clip whenever the source becomes enabled on an active object.
  bool playOnAwake = false;

  // Restarts the main clip from the start (and clears a pause).
  void Play();
  // Ends the main clip and every one-shot of this source.
  void Stop();
  // Holds the main clip and the one-shots where they are.
  void Pause();
  void UnPause();
  // Plays `oneShotClip` once at volume × volumeScale, over whatever else plays.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);

  // The main clip plays: false while paused, on a disabled source or an inactive object.
  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const noexcept { return paused_; }
  // One-shots of this source that have not reached their end.
  [[nodiscard]] int oneShotCount() const;
  // Position in the main clip, seconds.
  [[nodiscard]] float time() const;
  void SetTime(float seconds);
  // The gain the mixer applies to the main clip now (0 when muted).
  [[nodiscard]] float effectiveVolume() const noexcept;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioMixer;
  [[nodiscard]] AudioMixer* Mixer(bool create) const;

  std::uint64_t mainVoice_ = 0;
  bool paused_ = false;
};

}  // namespace vandrel
