#include "scenes/resources/SoundSynth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace vandrel {

namespace {
constexpr double kTau = 6.283185307179586;
}

SoundSynth::SoundSynth(double seconds, int sampleRate)
    : rate_(std::max(1000, sampleRate)),
      length_(static_cast<std::size_t>(std::max(0.01, seconds) * rate_)),
      buffer_(length_ + static_cast<std::size_t>(rate_) * 3, 0.0f) {}

float SoundSynth::MidiToHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

void SoundSynth::Add(std::size_t index, float value) {
  if (index < buffer_.size()) buffer_[index] += value;
}

void SoundSynth::Tone(double start, double duration, float freq, float freqEnd, float volume, Wave wave, Envelope env) {
  if (duration <= 0 || volume <= 0) return;
  const double total = duration + env.release;
  const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
  const auto count = static_cast<std::size_t>(total * rate_);
  const bool glide = freqEnd != freq && freq > 0 && freqEnd > 0;
  double phase = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate_;
    // Glides are exponential, so they sound even across the range.
    const double f = glide ? freq * std::pow(static_cast<double>(freqEnd) / freq, std::min(1.0, t / duration)) : freq;
    phase += kTau * f / rate_;
    double level;
    if (t < env.attack) {
      level = t / env.attack;
    } else {
      level = env.sustain + (1.0 - env.sustain) * std::exp(-env.decay * (t - env.attack));
    }
    if (t > duration) level *= std::max(0.0, 1.0 - (t - duration) / std::max(1e-4f, env.release));
    double s = 0;
    switch (wave) {
      case Wave::Sine: s = std::sin(phase); break;
      case Wave::Triangle: s = 2.0 / 3.14159265 * std::asin(std::sin(phase)); break;
      case Wave::Square:
        // Three odd harmonics: square-ish but soft.
        s = 0.8 * (std::sin(phase) + std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        break;
      case Wave::Bell:
        s = std::sin(phase) + 0.35 * std::sin(2.76 * phase) * std::exp(-8 * t) + 0.15 * std::sin(5.4 * phase) * std::exp(-14 * t);
        break;
      case Wave::Pluck:
        s = std::sin(phase) + 0.5 * std::sin(2 * phase) * std::exp(-10 * t) + 0.25 * std::sin(3 * phase) * std::exp(-16 * t);
        break;
    }
    Add(first + i, static_cast<float>(s * level * volume));
  }
}

void SoundSynth::Hiss(double start, double duration, float volume, float brightness, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
  const auto count = static_cast<std::size_t>(duration * rate_);
  std::uint32_t state = seed ? seed : 1u;
  float low = 0;
  const float a = std::clamp(brightness, 0.01f, 1.0f);
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
    low += a * (white - low);
    float t = static_cast<float>(i) / static_cast<float>(count);
    Add(first + i, low * volume * (1.0f - t) * (1.0f - t));
  }
}

std::shared_ptr<AudioClip> SoundSynth::Finish(const std::string& name, bool loop, float peak) {
  std::vector<float> out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
  if (loop) {
    for (std::size_t i = length_; i < buffer_.size(); ++i) out[(i - length_) % length_] += buffer_[i];
  } else {
    // A short fade at the very end, so a clip never stops on a click.
    const std::size_t fade = std::min<std::size_t>(length_, static_cast<std::size_t>(rate_ / 200));
    for (std::size_t i = 0; i < fade; ++i) out[length_ - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  float maxAbs = 0;
  for (float v : out) maxAbs = std::max(maxAbs, std::fabs(v));
  if (maxAbs > 1e-6f) {
    const float gain = peak / maxAbs;
    for (float& v : out) v *= gain;
  }
  return AudioClip::Create(name, rate_, 1, std::move(out));
}

}  // namespace vandrel
