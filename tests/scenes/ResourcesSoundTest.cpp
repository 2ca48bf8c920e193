/*
 * Generates the listed game sounds and checks their samples directly, without playing them. The
 * entry table supplies the paths and the expected length, peak and loop flag, and Measure reduces
 * a range of samples to its level. Effects must be short and end near zero, while the music must
 * join end to start and never fall silent. Making a sound twice, or in the background, must give
 * identical samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/audio/AudioClip.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/GameSounds.h"

namespace vandrel {
namespace {

struct Level {
  float peak = 0, rms = 0;
  bool finite = true;
};

// Covers from up to but not including to, on channel 0. An empty range gives an rms of 0 instead
// of dividing by zero.
Level Measure(const AudioClip& clip, std::size_t from, std::size_t to) {
  Level l;
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) {
    float v = clip.Sample(i, 0);
    // A NaN fails the comparison inside std::max and leaves the peak unchanged, so it needs its
    // own flag.
    if (!std::isfinite(v)) l.finite = false;
    l.peak = std::max(l.peak, std::fabs(v));
    sum += static_cast<double>(v) * v;
  }
  l.rms = to > from ? static_cast<float>(std::sqrt(sum / static_cast<double>(to - from))) : 0;
  return l;
}

TEST(ResourcesSound, EveryClipIsAudibleAtItsLevelAndAsLongAsListed) {
  for (const GameSounds::Entry& e : GameSounds::Entries()) {
    SCOPED_TRACE(e.path);
    auto clip = GameSounds::Make(e.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleRate(), GameSounds::kSampleRate);
    EXPECT_NEAR(clip->lengthSeconds(), e.seconds, 1.0 / GameSounds::kSampleRate);
    Level all = Measure(*clip, 0, clip->frameCount());
    EXPECT_TRUE(all.finite);
    EXPECT_LE(e.peak, 0.8f);  // headroom for overlapping one-shots
    EXPECT_NEAR(all.peak, e.peak, 0.01f);
    // Limits scale with the listed peak: at 0.8 the rms must exceed 0.04 and the opening eighth
    // must reach above 0.16. The + 1 below keeps that opening window from being empty in a very
    // short clip.
    EXPECT_GT(all.rms, e.peak * 0.05f);
    // Sounding from the start: a tap must be heard at once.
    EXPECT_GT(Measure(*clip, 0, clip->frameCount() / 8 + 1).peak, e.peak * 0.2f);
  }
}

TEST(ResourcesSound, EffectsAreShortAndMusicLoopsForSeconds) {
  for (const GameSounds::Entry& e : GameSounds::Entries()) {
    SCOPED_TRACE(e.path);
    if (e.loop) {
      EXPECT_GE(e.seconds, 5.0);
      EXPECT_LE(e.seconds, 20.0);
    } else {
      EXPECT_LE(e.seconds, 2.0);
    }
  }
  const std::string music[] = {GameResources::kMenuMusic, GameResources::kGameMusic};
  for (const std::string& path : music) {
    auto clip = GameSounds::Make(path);
    ASSERT_NE(clip, nullptr);
    // A seamless loop: the jump from the last sample back to the first is no bigger than the
    // steps inside the track.
    const std::size_t n = clip->frameCount();
    float biggestStep = 0;
    // Starts at 1 because each sample is compared with the one before it. The largest step found
    // is the allowance for the jump at the loop point.
    for (std::size_t i = 1; i < n; ++i) biggestStep = std::max(biggestStep, std::fabs(clip->Sample(i, 0) - clip->Sample(i - 1, 0)));
    EXPECT_LE(std::fabs(clip->Sample(0, 0) - clip->Sample(n - 1, 0)), biggestStep) << path;
    // Music all the way through, no silent stretch of half a second.
    const std::size_t half = static_cast<std::size_t>(clip->sampleRate() / 2);
    for (std::size_t at = 0; at + half <= n; at += half) EXPECT_GT(Measure(*clip, at, at + half).rms, 0.015f) << path << " at " << at;
  }
}

TEST(ResourcesSound, EffectsEndQuietly) {
  for (const GameSounds::Entry& e : GameSounds::Entries()) {
    // Loops are skipped because they continue into their first sample instead of stopping.
    if (e.loop) continue;
    auto clip = GameSounds::Make(e.path);
    ASSERT_NE(clip, nullptr);
    EXPECT_LT(std::fabs(clip->Sample(clip->frameCount() - 1, 0)), 0.01f) << e.path;
  }
}

TEST(ResourcesSound, TheSameSoundIsMadeTheSameWayEveryTime) {
  for (const GameSounds::Entry& e : GameSounds::Entries()) {
    auto a = GameSounds::Make(e.path), b = GameSounds::Make(e.path);
    ASSERT_TRUE(a && b);
    // Dereferencing compares the sample data, not the addresses of two separately made clips.
    EXPECT_EQ(*a->samples(), *b->samples()) << e.path;
  }
  EXPECT_EQ(GameSounds::Make("Sounds/nothing"), nullptr);
}

// The resources hand out a clip at once, its length already right, and the same sound once made.
TEST(ResourcesSound, ClipsMadeInTheBackgroundMatchTheOnesMadeAtOnce) {
  for (const GameSounds::Entry& e : GameSounds::Entries()) {
    auto later = GameSounds::MakeInBackground(e.path);
    auto now = GameSounds::Make(e.path);
    ASSERT_TRUE(later && now) << e.path;
    EXPECT_EQ(later->frameCount(), now->frameCount()) << e.path;
    EXPECT_EQ(later->name(), now->name());
    EXPECT_EQ(*later->samples(), *now->samples()) << e.path;
    // Checked last, after samples() has handed over the finished data.
    EXPECT_TRUE(later->ready());
  }
  EXPECT_EQ(GameSounds::MakeInBackground("Sounds/nothing"), nullptr);
}

TEST(ResourcesSound, EverySlotHasItsOwnSound) {
  const auto& entries = GameSounds::Entries();
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      auto a = GameSounds::Make(entries[i].path), b = GameSounds::Make(entries[j].path);
      EXPECT_NE(*a->samples(), *b->samples()) << entries[i].path << " " << entries[j].path;
    }
}

}  // namespace
}  // namespace vandrel
