#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vandrel {

class AudioClip;

// A tiny additive synthesiser: tones with pitch glides and envelopes mixed into one mono buffer.
class SoundSynth {
 public:
  enum class Wave { Sine, Triangle, Square, Bell, Pluck };
  // How a tone's loudness moves: rises over `attack`, then falls by `decay` per second towards
  // `sustain`, and fades out over `release` after the tone's duration.
  struct Envelope {
    float attack = 0.005f;
    float decay = 6.0f;
    float sustain = 0.0f;
    float release = 0.03f;
  };

  explicit SoundSynth(double seconds, int sampleRate = 22050);

  void Tone(double start, double duration, float freq, float freqEnd, float volume, Wave wave, Envelope env);
  void Note(double start, double duration, int midi, float volume, Wave wave, Envelope env) {
    float f = MidiToHz(midi);
    Tone(start, duration, f, f, volume, wave, env);
  }
  // A short burst of soft noise (a splash or a hi-hat), filtered to keep it gentle.
  void Hiss(double start, double duration, float volume, float brightness, std::uint32_t seed);

  // Ends the sound: scales it so its peak is `peak`. A looping sound gets the tails that ran past
  // its end folded back onto its start, so it joins seamlessly.
  [[nodiscard]] std::shared_ptr<AudioClip> Finish(const std::string& name, bool loop, float peak = 0.8f);

  [[nodiscard]] static float MidiToHz(int midi);
  // How many frames a sound of `seconds` has (what Finish gives), known before it is made.
  [[nodiscard]] static std::size_t FrameCount(double seconds, int sampleRate);
  [[nodiscard]] int sampleRate() const noexcept { return rate_; }

 private:
  void Add(std::size_t index, float value);
  int rate_;
  std::size_t length_;
  std::vector<float> buffer_;  // the sound plus room for tails
};

}  // namespace vandrel
