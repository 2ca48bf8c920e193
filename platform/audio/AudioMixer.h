#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

namespace vandrel {

class AudioSource;

// The world's voices. The game clock decides what plays and for how long (so tests and devices agree);
// a device backend pulls PCM with Mix from its own thread.
class AudioMixer final : public WorldModule {
 public:
  explicit AudioMixer(World& world);
  void RunStage(FrameStage stage) override;
  void Shutdown() override;

  // Main thread.
  std::uint64_t StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float volumeScale, bool oneShot);
  void StopVoice(std::uint64_t id);
  void StopVoicesOf(const AudioSource& source);
  [[nodiscard]] bool HasVoice(std::uint64_t id) const;
  [[nodiscard]] double VoicePosition(std::uint64_t id) const;
  void SetVoicePosition(std::uint64_t id, double seconds);
  [[nodiscard]] int OneShotCount(const AudioSource& source) const;
  [[nodiscard]] int voiceCount() const noexcept { return static_cast<int>(voices_.size()); }
  // Moves every voice to the current game time (the frame does this at its tween stage).
  void Advance();

  // Any thread: adds the playing voices into `out` (interleaved, `frames` × `channels`), after
  // clearing it. Safe to call from an audio device callback.
  void Mix(float* out, int frames, int channels, int sampleRate);

 private:
  struct Voice {
    std::uint64_t id = 0;
    Ref<AudioSource> source;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;   // seconds into the clip
    double lastClock = 0;  // game time of the last advance
    float volumeScale = 1;
    bool oneShot = false;
  };
  // What the device thread sees; republished after every change on the main thread.
  struct DeviceVoice {
    std::uint64_t id = 0;
    std::shared_ptr<const AudioClip> clip;
    double startPosition = 0;
    float gain = 0;
    bool loop = false;
    bool paused = false;
  };
  struct Cursor {
    double frame = 0;
    std::uint64_t stamp = 0;
  };

  void Publish();
  [[nodiscard]] Voice* Find(std::uint64_t id);
  [[nodiscard]] const Voice* Find(std::uint64_t id) const;

  World& world_;
  std::vector<Voice> voices_;
  std::uint64_t nextId_ = 0;

  std::mutex deviceMutex_;
  std::vector<DeviceVoice> published_;
  std::vector<DeviceVoice> spare_;  // main thread only: the next list to publish
  std::unordered_map<std::uint64_t, Cursor> cursors_;
  std::uint64_t mixStamp_ = 0;
};

}  // namespace vandrel
