#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace vandrel {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::shared_ptr<const std::vector<float>> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      samples_(samples ? std::move(samples) : std::make_shared<const std::vector<float>>()),
      frames_(samples_->size() / static_cast<std::size_t>(channels_)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels,
                                     std::make_shared<const std::vector<float>>(std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds, int sampleRate) {
  sampleRate = std::max(1, sampleRate);
  double frames = std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate));
  return Create(std::move(name), sampleRate, 1, std::vector<float>(static_cast<std::size_t>(frames), 0.0f));
}

float AudioClip::Sample(std::size_t frame, int channel) const noexcept {
  if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  return (*samples_)[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
}

}  // namespace vandrel
