#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

namespace vandrel {

// A sound: interleaved float PCM samples at a sample rate. Immutable once made, so the audio
// thread can read it while the game holds it. Its samples may still be on their way (made on another
// thread): its length is known from the start, and it mixes as silence until they are there.
class AudioClip {
 public:
  using Samples = std::shared_ptr<const std::vector<float>>;

  // Samples are interleaved by channel; a trailing partial frame is ignored.
  AudioClip(std::string name, int sampleRate, int channels, std::shared_ptr<const std::vector<float>> samples);

  [[nodiscard]] static std::shared_ptr<AudioClip> Create(std::string name, int sampleRate, int channels,
                                                         std::vector<float> samples);
  // A clip of silence that only keeps time (tests, placeholders).
  [[nodiscard]] static std::shared_ptr<AudioClip> CreateSilent(std::string name, float seconds, int sampleRate = 8000);
  // A clip of `frames` frames whose samples `samples` delivers later.
  [[nodiscard]] static std::shared_ptr<AudioClip> CreatePending(std::string name, int sampleRate, int channels,
                                                                std::size_t frames, std::shared_future<Samples> samples);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] int sampleRate() const noexcept { return sampleRate_; }
  [[nodiscard]] int channels() const noexcept { return channels_; }
  [[nodiscard]] std::size_t frameCount() const noexcept { return frames_; }
  // The samples, waiting for them if they are still being made.
  [[nodiscard]] const Samples& samples() const;
  // Whether the samples are there (never waits).
  [[nodiscard]] bool ready() const;
  // Length in seconds.
  [[nodiscard]] float length() const noexcept { return static_cast<float>(lengthSeconds()); }
  [[nodiscard]] double lengthSeconds() const noexcept {
    return static_cast<double>(frames_) / static_cast<double>(sampleRate_);
  }
  // One sample of a frame (waits like samples()); out-of-range reads give silence.
  [[nodiscard]] float Sample(std::size_t frame, int channel) const;

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  std::shared_future<Samples> samples_;
  std::size_t frames_;
};

}  // namespace vandrel
