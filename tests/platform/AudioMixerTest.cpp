/*
 * Checks how an AudioSource keeps time for its main clip and its one-shots, and what the
 * AudioMixer writes for them. Two separate steps are at work: Advance moves the world clock, which
 * ends clips and moves time(), while Mix fills a buffer with samples on request. Most tests need
 * only the clock and use silent clips; those that look at samples use constant values, so the
 * expected output is plain arithmetic on volume and sample.
 */
#include <gtest/gtest.h>

#include <future>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "support/ToneClip.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class AudioMixerTest : public test::WorldFixture {
 protected:
  AudioMixerTest() {
    source = Object::Create("speaker")->AddComponent<AudioSource>();
    second = AudioClip::CreateSilent("beep", 1.0f);
  }
  // Whole frames of 0.05 s, so the clock lands on the test's numbers.
  void Advance(double seconds) {
    // Adding 0.5 rounds to the nearest frame count, so 0.7 s gives 14 frames even if the division
    // lands just under 14.
    for (int i = 0; i < static_cast<int>(seconds / 0.05 + 0.5); ++i) world().Step(0.05);
  }
  // A mono clip of one constant sample value.
  static std::shared_ptr<AudioClip> Constant(float value, float seconds) {
    return test::ToneClip(seconds, value);
  }
  // The buffer starts at -9, a value no test expects, so a mix that writes nothing cannot pass for
  // silence.
  float MixFirstSample(int channels = 1) {
    std::vector<float> out(static_cast<std::size_t>(16 * channels), -9.0f);
    world().GetModule<AudioMixer>().Mix(out.data(), 16, channels, 8000);
    return out[0];
  }

  AudioSource* source = nullptr;
  std::shared_ptr<AudioClip> second;
};

TEST_F(AudioMixerTest, ClipLengthComesFromItsFrames) {
  EXPECT_FLOAT_EQ(second->length(), 1.0f);
  // 13 samples in two channels make 6 frames with one sample left over, which is not counted; 6
  // frames at 4 per second last 1.5 s.
  auto stereo = AudioClip::Create("s", 4, 2, std::vector<float>(13, 0.0f));  // 6 whole frames
  EXPECT_EQ(stereo->frameCount(), 6u);
  EXPECT_FLOAT_EQ(stereo->length(), 1.5f);
}

TEST_F(AudioMixerTest, OneShotPlaysUntilItsClipEnds) {
  source->PlayOneShot(second, 1.0f);
  Advance(0.7);
  EXPECT_EQ(source->oneShotCount(), 1);
  // 0.95 s in, still short of the 1.0 s clip; the next single frame reaches its end.
  Advance(0.25);
  EXPECT_EQ(source->oneShotCount(), 1);
  Advance(0.05);
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_FALSE(source->isPlaying());  // one-shots are not the main clip
}

TEST_F(AudioMixerTest, OneShotsOverlapAndLeaveTheMainClipAlone) {
  source->clip = AudioClip::CreateSilent("music", 5.0f);
  source->Play();
  source->PlayOneShot(second);
  Advance(0.5);
  source->PlayOneShot(second);
  EXPECT_EQ(source->oneShotCount(), 2);
  // At 1.0 s the first one-shot is over, while the second, begun at 0.5 s, has half its length
  // left.
  Advance(0.5);
  EXPECT_EQ(source->oneShotCount(), 1);
  Advance(0.5);
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 1.5f, 1e-4f);
}

TEST_F(AudioMixerTest, MuteSilencesButKeepsTime) {
  source->clip = Constant(0.5f, 2.0f);
  source->volume = 0.5f;
  source->Play();
  Advance(0.1);
  EXPECT_FLOAT_EQ(MixFirstSample(), 0.25f);
  source->mute = true;
  // Begun while muted, this one-shot must still be counted and be heard once the mute is lifted.
  // The source's volume of 0.5 applies to it as well.
  source->PlayOneShot(Constant(0.5f, 2.0f));
  Advance(0.4);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(MixFirstSample(), 0.0f);
  source->mute = false;
  Advance(0.05);
  EXPECT_FLOAT_EQ(MixFirstSample(), 0.5f);  // main 0.25 plus the one-shot 0.25
}

// A clip whose samples are still being made plays at once with its full length, silent, and sounds
// from where its time has got to once they come.
TEST_F(AudioMixerTest, APendingClipKeepsTimeInSilenceUntilItsSamplesCome) {
  // The test holds the promise, so it decides when the samples arrive; until then the clip knows
  // only its format and length.
  std::promise<AudioClip::Samples> made;
  auto clip = AudioClip::CreatePending("later", 8000, 1, 8000, made.get_future().share());
  EXPECT_FALSE(clip->ready());
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  source->clip = clip;
  source->Play();
  Advance(0.1);
  EXPECT_TRUE(source->isPlaying());
  std::vector<float> out(800, -9.0f);
  AudioMixer& mixer = world().GetModule<AudioMixer>();
  mixer.Mix(out.data(), 800, 1, 8000);  // 0.1 s of silence
  for (float v : out) ASSERT_EQ(v, 0.0f);
  std::vector<float> ramp(8000);
  // Each sample equals its own time in seconds, so a mixed value tells which position was read.
  for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 8000.0f;
  made.set_value(std::make_shared<const std::vector<float>>(std::move(ramp)));
  EXPECT_TRUE(clip->ready());
  mixer.Mix(out.data(), 4, 1, 8000);
  // The clock stands at 0.1 s and the silent mix covered another 0.1 s, so the sample should be
  // near 0.2; a restart would give about 0.
  EXPECT_NEAR(out[0], source->time() + 0.1f, 0.02f) << "picks up 0.1 s further on, not from the start";
  EXPECT_GT(out[0], 0.05f);
  Advance(1.0);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixerTest, MixSpreadsMonoOverChannels) {
  source->PlayOneShot(Constant(0.4f, 1.0f), 0.5f);
  std::vector<float> out(8, -9.0f);
  world().GetModule<AudioMixer>().Mix(out.data(), 4, 2, 16000);
  // 0.4 at volume 0.5 is 0.2, in both channels of all four frames.
  for (float v : out) EXPECT_FLOAT_EQ(v, 0.2f);
}

TEST_F(AudioMixerTest, PauseHoldsThePosition) {
  source->clip = second;
  source->Play();
  Advance(0.4);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // Longer than the clip itself, so a source that kept counting while paused would have run out
  // here.
  Advance(1.0);
  EXPECT_NEAR(source->time(), 0.4f, 1e-4f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Advance(0.4);
  EXPECT_NEAR(source->time(), 0.8f, 1e-4f);
  Advance(0.2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioMixerTest, LoopWrapsAndStopEndsEverything) {
  source->clip = second;
  source->loop = true;
  source->Play();
  source->PlayOneShot(second);
  // 1.5 s into a 1.0 s loop is 0.5 s. The first one-shot does not loop and has ended, so another
  // is started to give Stop one to end.
  Advance(1.5);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.5f, 1e-4f);
  source->PlayOneShot(second);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioMixerTest, DisabledOrInactiveSourceIsNotPlaying) {
  source->clip = AudioClip::CreateSilent("music", 5.0f);
  source->Play();
  source->SetEnabled(false);
  EXPECT_FALSE(source->isPlaying());
  source->Play();  // refused while disabled
  // Enabling the source again neither resumes the earlier playback nor makes up for the refused
  // Play.
  source->SetEnabled(true);
  EXPECT_FALSE(source->isPlaying());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  source->gameObject()->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(world().GetModule<AudioMixer>().voiceCount(), 0);
}

TEST_F(AudioMixerTest, PlayOnAwakeStartsWhenEnabled) {
  Object* o = Object::Create("radio");
  // Inactive first, so that the clip and playOnAwake are set before the source is enabled for the
  // first time.
  o->SetActive(false);
  auto* s = o->AddComponent<AudioSource>();
  s->clip = second;
  s->playOnAwake = true;
  o->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // The copy is made from an active object and starts by itself, which gives the mixer two voices.
  Object* copy = Object::Instantiate(*o);
  auto* c = copy->GetComponent<AudioSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip, second);
  EXPECT_TRUE(c->isPlaying());
  EXPECT_EQ(world().GetModule<AudioMixer>().voiceCount(), 2);
}

}  // namespace
}  // namespace vandrel
