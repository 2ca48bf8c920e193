/*
 * Builds clips from interleaved float samples and reads them back frame by frame. Samples sit
 * behind a shared future in either case: a clip made from data in hand gets one that is already
 * fulfilled, a pending clip gets the caller's. Readers thus take one path, and only a pending clip
 * can make them wait.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace vandrel {

namespace {

// Null samples become an empty vector, so code that dereferences the result needs no null check.
std::shared_future<AudioClip::Samples> Ready(AudioClip::Samples samples) {
  std::promise<AudioClip::Samples> promise;
  promise.set_value(samples ? std::move(samples) : std::make_shared<const std::vector<float>>());
  return promise.get_future().share();
}

}  // namespace

// The frame count divides by the clamped channels_, so it cannot divide by zero, and integer
// division drops a partial frame: 7 samples in 2 channels give 3 frames. The samples are moved
// only in the body, after their size was read.
AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::shared_ptr<const std::vector<float>> samples)
    : name_(std::move(name)),
      sampleRate_(std::max(1, sampleRate)),
      channels_(std::max(1, channels)),
      frames_(samples ? samples->size() / static_cast<std::size_t>(channels_) : 0) {
  samples_ = Ready(std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int sampleRate, int channels, std::size_t frames,
                                                    std::shared_future<Samples> samples) {
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, nullptr);
  // The constructor counted 0 frames from the null samples, so the promised length is set here.
  clip->frames_ = frames;
  if (samples.valid()) clip->samples_ = std::move(samples);
  return clip;
}

const AudioClip::Samples& AudioClip::samples() const { return samples_.get(); }

bool AudioClip::ready() const { return samples_.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int sampleRate, int channels, std::vector<float> samples) {
  return std::make_shared<AudioClip>(std::move(name), sampleRate, channels,
                                     std::make_shared<const std::vector<float>>(std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::CreateSilent(std::string name, float seconds, int sampleRate) {
  sampleRate = std::max(1, sampleRate);
  double frames = std::max(0.0, std::round(static_cast<double>(seconds) * sampleRate));
  return Create(std::move(name), sampleRate, 1, std::vector<float>(static_cast<std::size_t>(frames), 0.0f));
}

float AudioClip::Sample(std::size_t frame, int channel) const {
  if (frame >= frames_ || channel < 0 || channel >= channels_) return 0.0f;
  const std::vector<float>& data = *samples();
  const std::size_t at = frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel);
  // A pending clip may deliver fewer samples than its promised frame count, so the index is
  // checked against the data too.
  return at < data.size() ? data[at] : 0.0f;
}

}  // namespace vandrel
