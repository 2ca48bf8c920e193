#pragma once

#include <cstdint>

namespace vandrel {

class AudioMixer;

// An SDL audio output fed by the world's mixer from SDL's audio thread. Close it (or destroy it)
// before the world that owns the mixer goes away.
class SdlAudioDevice {
 public:
  // Opens the default output; without one (no sound card, SDL_AUDIODRIVER=dummy) it stays closed.
  explicit SdlAudioDevice(AudioMixer& mixer);
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  [[nodiscard]] bool open() const noexcept { return device_ != 0; }
  [[nodiscard]] int sampleRate() const noexcept { return sampleRate_; }
  void Close();

 private:
  static void Callback(void* self, std::uint8_t* stream, int bytes);

  AudioMixer& mixer_;
  std::uint32_t device_ = 0;
  int sampleRate_ = 0;
  int channels_ = 0;
};

}  // namespace vandrel
