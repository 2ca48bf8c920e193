/*
 * Mixes sine partials and filtered noise into one float buffer, then turns it into an audio clip.
 * Tone and Hiss add to what is already there, so sounds can overlap and be added in whatever order
 * suits. The buffer runs three seconds past the sound's length to hold tails, which Finish folds
 * back for a loop and otherwise leaves out. Finish also rescales the mix, so volumes matter
 * relative to one another.
 */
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
      length_(FrameCount(seconds, sampleRate)),
      buffer_(length_ + static_cast<std::size_t>(rate_) * 3, 0.0f) {}

// The lower limits keep the length above zero, which the modulo in Finish relies on.
std::size_t SoundSynth::FrameCount(double seconds, int sampleRate) {
  return static_cast<std::size_t>(std::max(0.01, seconds) * std::max(1000, sampleRate));
}

// Note 69 is 440 Hz and twelve semitones double the pitch, so 81 gives 880 Hz.
float SoundSynth::MidiToHz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

void SoundSynth::Add(std::size_t index, float value) {
  if (index < buffer_.size()) buffer_[index] += value;
}

namespace {

// One sine component of a wave: frequency ratio, amplitude and how fast it dies away (per second).
struct Partial {
  double ratio, amp, fade;
};

int PartialsOf(SoundSynth::Wave wave, Partial out[4]) {
  using W = SoundSynth::Wave;
  switch (wave) {
    case W::Sine: out[0] = {1, 1, 0}; return 1;
    // Band-limited shapes: a few odd harmonics keep them soft and free of aliasing.
    case W::Triangle: out[0] = {1, 0.81, 0}; out[1] = {3, -0.09, 0}; out[2] = {5, 0.032, 0}; return 3;
    case W::Square: out[0] = {1, 0.8, 0}; out[1] = {3, 0.8 / 3, 0}; out[2] = {5, 0.8 / 5, 0}; return 3;
    // The upper partials die away first: a fade of 8 leaves about 0.14 of the amplitude after a
    // quarter of a second.
    case W::Bell: out[0] = {1, 1, 0}; out[1] = {2.76, 0.35, 8}; out[2] = {5.4, 0.15, 14}; return 3;
    case W::Pluck: out[0] = {1, 1, 0}; out[1] = {2, 0.5, 10}; out[2] = {3, 0.25, 16}; return 3;
  }
  return 0;
}

// The loudness of the envelope at sample i (time t), advancing the decay it keeps.
struct Level {
  SoundSynth::Envelope env;
  double duration, decayStep, decay = 1.0;
  // Call once per sample, in order, since each call past the attack advances the decay. The decay
  // stays at 1 during the attack, so the two stages meet at full level. With sustain 0.2 and decay
  // at 0.5, the level is 0.2 + 0.8 * 0.5 = 0.6.
  double Next(double t) {
    double level;
    if (t < env.attack) {
      level = t / env.attack;
    } else {
      level = env.sustain + (1.0 - env.sustain) * decay;
      decay *= decayStep;
    }
    // Falls linearly to zero: with a release of 0.03, the factor is 0.5 at 0.015 s past the
    // duration. The floor avoids dividing by zero.
    if (t > duration) level *= std::max(0.0, 1.0 - (t - duration) / std::max(1e-4f, env.release));
    return level;
  }
};

// A steady tone of N partials, each a two-term recurrence (no sine per sample); N known here keeps
// the partials in registers.
template <int N>
void SteadyTone(float* out, std::size_t made, const Partial* partials, double freq, double dt,
                float volume, Level level) {
  double y1[N], y2[N], coeff[N], amp[N], fadeStep[N];
  for (int k = 0; k < N; ++k) {
    const double w = kTau * freq * partials[k].ratio * dt;
    coeff[k] = 2 * std::cos(w);
    y1[k] = 0;             // sin(0)
    y2[k] = std::sin(-w);  // sin(-w)
    amp[k] = partials[k].amp;
    fadeStep[k] = std::exp(-partials[k].fade * dt);
  }
  for (std::size_t i = 0; i < made; ++i) {
    const double t = static_cast<double>(i) * dt;
    double s = 0;
    for (int k = 0; k < N; ++k) {
      // Uses sin((i+1)w) = 2cos(w)sin(iw) - sin((i-1)w). After the shift y2 holds the current
      // sample and y1 the next, which is why the sum reads y2 and the tone starts at zero.
      const double y = coeff[k] * y1[k] - y2[k];
      y2[k] = y1[k];
      y1[k] = y;
      s += amp[k] * y2[k];
    }
    for (int k = 0; k < N; ++k) amp[k] *= fadeStep[k];
    out[i] += static_cast<float>(s * level.Next(t) * volume);
  }
}

}  // namespace

void SoundSynth::Tone(double start, double duration, float freq, float freqEnd, float volume, Wave wave, Envelope env) {
  // Besides skipping silent tones, this keeps the divisions by duration and freq below valid.
  if (duration <= 0 || volume <= 0 || freq <= 0) return;
  const double total = duration + env.release;
  const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
  const auto count = static_cast<std::size_t>(total * rate_);
  // Samples past the buffer's end are dropped, so they are not made.
  if (first >= buffer_.size()) return;
  const std::size_t made = std::min(count, buffer_.size() - first);
  // A freqEnd of zero or less means no glide: the tone stays at freq.
  const bool glide = freqEnd > 0 && freqEnd != freq;
  Partial partials[4];
  const int n = PartialsOf(wave, partials);
  const double dt = 1.0 / rate_;
  Level level{env, duration, std::exp(-static_cast<double>(env.decay) * dt)};
  float* out = buffer_.data() + first;
  if (!glide) {
    // Turns the run-time count into a template argument, so the inner loops have a fixed size.
    switch (n) {
      case 1: SteadyTone<1>(out, made, partials, freq, dt, volume, level); break;
      case 2: SteadyTone<2>(out, made, partials, freq, dt, volume, level); break;
      case 3: SteadyTone<3>(out, made, partials, freq, dt, volume, level); break;
      case 4: SteadyTone<4>(out, made, partials, freq, dt, volume, level); break;
      default: break;
    }
    return;
  }
  // Glides keep a phase; they are exponential, so they sound even across the range.
  double amp[4], fadeStep[4], phase = 0;
  for (int k = 0; k < n; ++k) {
    amp[k] = partials[k].amp;
    fadeStep[k] = std::exp(-partials[k].fade * dt);
  }
  for (std::size_t i = 0; i < made; ++i) {
    const double t = static_cast<double>(i) * dt;
    // Halfway from 220 to 880 Hz this gives 440. The cap holds freqEnd through the release.
    const double f = freq * std::pow(static_cast<double>(freqEnd) / freq, std::min(1.0, t / duration));
    // Summing small steps keeps the wave continuous while f changes; multiplying f by t would make
    // the phase jump.
    phase += kTau * f * dt;
    double s = 0;
    for (int k = 0; k < n; ++k) s += amp[k] * std::sin(partials[k].ratio * phase);
    for (int k = 0; k < n; ++k) amp[k] *= fadeStep[k];
    out[i] += static_cast<float>(s * level.Next(t) * volume);
  }
}

void SoundSynth::Hiss(double start, double duration, float volume, float brightness, std::uint32_t seed) {
  const auto first = static_cast<std::size_t>(std::max(0.0, start) * rate_);
  const auto count = static_cast<std::size_t>(duration * rate_);
  // Zero would stay zero through the shifts and xors below, so it becomes 1. Equal seeds give
  // equal noise.
  std::uint32_t state = seed ? seed : 1u;
  float low = 0;
  const float a = std::clamp(brightness, 0.01f, 1.0f);
  for (std::size_t i = 0; i < count; ++i) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    float white = static_cast<float>(state) / 4294967295.0f * 2.0f - 1.0f;
    // A one-pole low-pass filter: at a = 1 the noise passes unchanged, while smaller values follow
    // it slowly and dull it.
    low += a * (white - low);
    float t = static_cast<float>(i) / static_cast<float>(count);
    Add(first + i, low * volume * (1.0f - t) * (1.0f - t));
  }
}

std::shared_ptr<AudioClip> SoundSynth::Finish(const std::string& name, bool loop, float peak) {
  std::vector<float> out(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(length_));
  if (loop) {
    // The modulo lets a short loop take its tail in several passes: a one-second sound folds the
    // three spare seconds onto itself three times.
    for (std::size_t i = length_; i < buffer_.size(); ++i) out[(i - length_) % length_] += buffer_[i];
  } else {
    // A short fade at the very end, so a clip never stops on a click.
    const std::size_t fade = std::min<std::size_t>(length_, static_cast<std::size_t>(rate_ / 200));
    // Counts back from the last sample, which is multiplied by 0. At 22050 Hz the fade covers 110
    // samples, about 5 ms.
    for (std::size_t i = 0; i < fade; ++i) out[length_ - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  }
  float maxAbs = 0;
  for (float v : out) maxAbs = std::max(maxAbs, std::fabs(v));
  // A practically silent buffer is left as it is, since the gain would be huge or a division by
  // zero. Otherwise quiet mixes are raised as well as loud ones lowered.
  if (maxAbs > 1e-6f) {
    const float gain = peak / maxAbs;
    for (float& v : out) v *= gain;
  }
  return AudioClip::Create(name, rate_, 1, std::move(out));
}

}  // namespace vandrel
