/*
 * Checks how the sound manager starts effects and music on two audio sources, how it limits and
 * weakens overlapping copies of one effect, and how it keeps the sound setting. Volumes are
 * measured by mixing: the clips hold one constant sample, so the first mixed value divided by that
 * sample is the sum of the playing volumes. Time moves only when a test steps the world. The
 * setting lives in two places, the manager's field and the stored preference, and several tests
 * show which of them controls what. The manager is a single static instance, so a test must
 * destroy one or restart the world before it makes another.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "services/SoundManager.h"
#include "support/ToneClip.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Small enough to stay far below full scale: the loudest mix here is about 4.2 volumes, or 0.042.
constexpr float kSample = 0.01f;

class SoundManagerTest : public test::WorldFixture {
 protected:
  // Frames of 0.05 s are fine enough to stop shortly before and shortly after the moment a slot
  // frees.
  SoundManagerTest() { world().SetFrameTime(0.05); }
  // The event is static and outlives the fixture. A subscriber left behind would still refer to a
  // finished test's local variables.
  ~SoundManagerTest() override { SoundManager::soundSettingChanged.Clear(); }

  // The manager's object carries the effects source first and the music source second.
  SoundManager* MakeManager(const char* name = "Sound") {
    Object* obj = Object::Create(name);
    obj->AddComponent<AudioSource>();
    obj->AddComponent<AudioSource>();
    // Added after the two sources because the manager looks them up as it wakes, within this call.
    // The clips can follow later, since they are needed only when something plays.
    SoundManager* sm = obj->AddComponent<SoundManager>();
    sm->clickSound.clip = Tone(1.0f);
    sm->winSound.clip = Tone(2.0f);
    sm->menuMusic.clip = Tone(30.0f);
    sm->gameMusic.clip = Tone(30.0f);
    return sm;
  }
  // A constant small sample, so a mix is the sum of the playing copies' volumes.
  static std::shared_ptr<AudioClip> Tone(float seconds) {
    return test::ToneClip(seconds, kSample);
  }
  float MixedVolume() {
    std::vector<float> out(4, 0.0f);
    world().GetModule<AudioMixer>().Mix(out.data(), 4, 1, 8000);
    // For example, a mixed sample of 0.015 means a total volume of 1.5.
    return out[0] / kSample;
  }
};

TEST_F(SoundManagerTest, WakeTakesSourcesInOrderAndStoredSetting) {
  // The stored -1 reads back as MusicOff. That setting mutes neither source, as the checks after
  // the first frame show.
  Preferences::SetInt("Sound", -1);
  SoundManager* sm = MakeManager();
  auto sources = sm->gameObject()->GetComponents<AudioSource>();
  EXPECT_EQ(SoundManager::instance.get(), sm);
  EXPECT_EQ(sm->effectsSource.get(), sources[0]);
  EXPECT_EQ(sm->musicSource.get(), sources[1]);
  EXPECT_EQ(sm->soundSetting, SoundSetting::MusicOff);
  EXPECT_EQ(sm->maxSimultaneous, 12);
  Step();
  EXPECT_FALSE(sources[0]->mute);
  EXPECT_FALSE(sources[1]->mute);
}

TEST_F(SoundManagerTest, FreshInstallIsAllOnAndStoredAllOffMutesAtStart) {
  SoundManager* sm = MakeManager();
  EXPECT_EQ(sm->soundSetting, SoundSetting::AllOn);
  EXPECT_FALSE(SoundManager::IsSoundOff());
  Step();
  EXPECT_FALSE(sm->effectsSource->mute);
  // The first manager has to go before the next is made, or the new one would be treated as a
  // second copy and lose its object.
  Object::DestroyNow(sm->gameObject());

  Preferences::SetInt("Sound", 1);
  SoundManager* off = MakeManager();
  EXPECT_TRUE(SoundManager::IsSoundOff());
  // The stored setting reaches the field on waking, but the sources are muted only in the first
  // frame.
  EXPECT_FALSE(off->effectsSource->mute);  // not before its start
  Step();
  EXPECT_TRUE(off->effectsSource->mute);
  EXPECT_TRUE(off->musicSource->mute);
}

TEST_F(SoundManagerTest, SecondCopyLosesItsObjectAndFirstCarriesOn) {
  SoundManager* sm = MakeManager();
  sm->PlaySound(sm->clickSound, false, true, 1.0f);
  // The Ref becomes empty when its object is destroyed. No frame is stepped before the check, so
  // the copy must be gone by the time AddComponent returns.
  Ref<Object> second = Object::Create("Sound copy");
  second->AddComponent<AudioSource>();
  second->AddComponent<SoundManager>();
  EXPECT_FALSE(second);
  EXPECT_EQ(SoundManager::instance.get(), sm);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 1);
}

TEST_F(SoundManagerTest, ReRegistersFromItsFrameWhenTheStaticWasLost) {
  SoundManager* sm = MakeManager();
  // Imitates a lost static while the object lives on. A single frame is enough for the manager to
  // register itself again.
  SoundManager::instance = nullptr;
  Step();
  EXPECT_EQ(SoundManager::instance.get(), sm);
}

TEST_F(SoundManagerTest, OverlappingCopiesDivideTheVolumeAndFreeAfterSevenTenths) {
  SoundManager* sm = MakeManager();
  sm->PlaySound(sm->clickSound, false, true, 1.0f);
  sm->PlaySound(sm->clickSound, false, true, 1.0f);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 2);
  // The first copy plays at 1 and the second at 1/2.
  EXPECT_NEAR(MixedVolume(), 1.5f, 1e-4f);
  // 0.7 of the 1 s clip: the slots are free while the clips still sound.
  StepSeconds(0.65);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 2);
  // 0.65 s is still short of 0.7 s, and 0.75 s is past it. Both one-shots go on, because the clip
  // lasts a full second.
  StepSeconds(0.1);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 0);
  EXPECT_EQ(sm->effectsSource->oneShotCount(), 2);
  sm->PlaySound(sm->clickSound, false, false, 0.5f);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 1);
  EXPECT_NEAR(MixedVolume(), 2.0f, 1e-4f);  // 1 + 0.5 still sounding, + 0.5 undivided
}

TEST_F(SoundManagerTest, LimitRefusesTheThirteenthUnlessIgnored) {
  SoundManager* sm = MakeManager();
  float expected = 0.0f;
  for (int i = 1; i <= 12; ++i) {
    sm->PlaySound(sm->clickSound, false, true, 1.0f);
    // Copy i plays at 1/i, so twelve copies add up to about 3.10.
    expected += 1.0f / static_cast<float>(i);
  }
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 12);
  sm->PlaySound(sm->clickSound, false, true, 1.0f);
  // A refused copy leaves no trace: neither the count nor the number of one-shots changes.
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 12);
  EXPECT_EQ(sm->effectsSource->oneShotCount(), 12);
  EXPECT_NEAR(MixedVolume(), expected, 1e-3f);
  // The second argument skips the limit but not the counting, so this copy is number 13 and plays
  // at 1/13.
  sm->PlaySound(sm->clickSound, true, true, 1.0f);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 13);
  EXPECT_NEAR(MixedVolume(), expected + 1.0f / 13.0f, 1e-3f);
  // The limit is per sound: another slot starts at the full volume.
  sm->PlaySound(sm->winSound, false, true, 1.0f);
  EXPECT_EQ(sm->winSound.simultaneousPlayCount, 1);
  EXPECT_NEAR(MixedVolume(), expected + 1.0f / 13.0f + 1.0f, 1e-3f);
}

TEST_F(SoundManagerTest, SettingFieldGatesOneShotsNotTheStoredValue) {
  SoundManager* sm = MakeManager();
  // The call stores the value and mutes the sources but leaves the field alone, and PlaySound goes
  // by the field. That is why the next effect still starts and takes a slot although nothing is
  // heard.
  sm->SetSoundSetting(SoundSetting::AllOff);
  EXPECT_EQ(Preferences::GetInt("Sound"), 1);
  EXPECT_EQ(sm->soundSetting, SoundSetting::AllOn);
  EXPECT_TRUE(sm->effectsSource->mute);
  sm->PlaySound(sm->clickSound, false, true, 1.0f);  // still starts, muted
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 1);
  EXPECT_EQ(MixedVolume(), 0.0f);

  sm->soundSetting = SoundSetting::AllOff;
  // Ignoring the limit does not help once the field says AllOff: no slot is taken and no one-shot
  // starts.
  sm->PlaySound(sm->clickSound, true, true, 1.0f);
  EXPECT_EQ(sm->clickSound.simultaneousPlayCount, 1);
  EXPECT_EQ(sm->effectsSource->oneShotCount(), 1);
  // Music operations still act, on the muted source.
  sm->PlayMusic(sm->menuMusic, true);
  EXPECT_TRUE(sm->IsMusicPlaying());
  EXPECT_TRUE(sm->musicSource->mute);
}

TEST_F(SoundManagerTest, MusicOffStoresAndUnmutesButLeavesMusicAndField) {
  SoundManager* sm = MakeManager();
  // Muted first, so that the unmuting done by MusicOff can be seen.
  sm->SetMuted(true);
  sm->PlayMusic(sm->menuMusic, true);
  sm->SetSoundSetting(SoundSetting::MusicOff);
  EXPECT_EQ(Preferences::GetInt("Sound"), -1);
  EXPECT_FALSE(sm->effectsSource->mute);
  EXPECT_FALSE(sm->musicSource->mute);
  EXPECT_TRUE(sm->IsMusicPlaying());
  EXPECT_EQ(sm->soundSetting, SoundSetting::AllOn);
  // Not saved by the call itself.
  Restart();
  EXPECT_FALSE(Preferences::HasKey("Sound"));
}

TEST_F(SoundManagerTest, SettingEventRaisesOnlyForSubscribersWithAllOff) {
  SoundManager* sm = MakeManager();
  std::vector<bool> seen;
  const int id = SoundManager::soundSettingChanged.Subscribe([&seen](bool off) { seen.push_back(off); });
  sm->SetSoundSetting(SoundSetting::AllOff);
  sm->SetSoundSetting(SoundSetting::MusicOff);
  sm->SetSoundSetting(SoundSetting::AllOn);
  // The event carries true for AllOff and false for the other two settings, MusicOff included.
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false}));
  SoundManager::soundSettingChanged.Unsubscribe(id);
  EXPECT_FALSE(SoundManager::soundSettingChanged.HasSubscribers());
  sm->SetSoundSetting(SoundSetting::AllOff);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(SoundManagerTest, EachStepOfTheSettingCycleMutesPlaysAndIsReadBackAfterARestart) {
  const struct {
    int setting;
    bool muted;
    bool oneShots;
  } cycle[] = {
      {SoundSetting::MusicOff, false, true}, {SoundSetting::AllOff, true, false}, {SoundSetting::AllOn, false, true}};
  // Each round sets one setting, saves it, restarts, and reads it back through a new manager. The
  // saved value stays, so every round after the first wakes with the setting of the round before.
  for (const auto& step : cycle) {
    SoundManager* sm = MakeManager();
    Step();
    // The sound button writes the field first, then the setting.
    sm->soundSetting = step.setting;
    sm->SetSoundSetting(step.setting);
    EXPECT_EQ(sm->effectsSource->mute, step.muted) << step.setting;
    EXPECT_EQ(sm->musicSource->mute, step.muted) << step.setting;
    sm->PlaySound(sm->clickSound, false, true, 1.0f);
    EXPECT_EQ(sm->clickSound.simultaneousPlayCount, step.oneShots ? 1 : 0) << step.setting;
    EXPECT_EQ(SoundManager::IsSoundOff(), step.setting == SoundSetting::AllOff);
    // Without the save the restart would lose the value and the next manager would not read it
    // back.
    ASSERT_TRUE(Preferences::Save());
    Restart();
    world().SetFrameTime(0.05);
    SoundManager* next = MakeManager();
    EXPECT_EQ(next->soundSetting, step.setting);
    Step();
    EXPECT_EQ(next->effectsSource->mute, step.muted);
    // Removes the second manager, so that the one made in the next round is not dropped as a copy.
    Restart();
    world().SetFrameTime(0.05);
  }
}

TEST_F(SoundManagerTest, MusicOperationsDriveTheSecondSource) {
  SoundManager* sm = MakeManager();
  EXPECT_FALSE(sm->IsMusicPlaying());
  sm->PlayMusic(sm->gameMusic, false);
  EXPECT_EQ(sm->musicSource->clip, sm->gameMusic.clip);
  EXPECT_FALSE(sm->musicSource->loop);
  EXPECT_TRUE(sm->IsMusicPlaying());
  EXPECT_EQ(sm->effectsSource->clip, nullptr);
  StepSeconds(1.0);
  sm->PauseMusic();
  EXPECT_FALSE(sm->IsMusicPlaying());
  // Remembered while paused. The second that passes before ResumeMusic must not move the position.
  const float held = sm->musicSource->time();
  StepSeconds(1.0);
  sm->ResumeMusic();
  EXPECT_TRUE(sm->IsMusicPlaying());
  EXPECT_NEAR(sm->musicSource->time(), held, 1e-4f);
  // Music is already playing here, and PlayMusic still starts again from zero instead of carrying
  // on.
  sm->PlayMusic(sm->menuMusic, true);  // from the start
  EXPECT_TRUE(sm->musicSource->loop);
  EXPECT_NEAR(sm->musicSource->time(), 0.0f, 1e-4f);
  sm->musicSource->SetEnabled(false);
  EXPECT_FALSE(sm->IsMusicPlaying());
  sm->musicSource->SetEnabled(true);
  // Played again so that StopMusic has something to stop and the last check means something.
  sm->PlayMusic(sm->menuMusic, true);
  sm->StopMusic();
  EXPECT_FALSE(sm->IsMusicPlaying());
}

TEST_F(SoundManagerTest, SurvivesSceneLoadsWithItsCounts) {
  world().RegisterScene("Other", [] {});
  SoundManager* sm = MakeManager();
  sm->PlaySound(sm->winSound, true, true, 1.0f);
  world().LoadScene("Other");
  Step();
  ASSERT_EQ(SoundManager::instance.get(), sm);
  EXPECT_EQ(sm->winSound.simultaneousPlayCount, 1);
  // The slot of a 2 s clip frees after 1.4 s, so 1.5 s is enough. The count can fall only if its
  // timer also lives through the scene load.
  StepSeconds(1.5);
  EXPECT_EQ(sm->winSound.simultaneousPlayCount, 0);
}

TEST_F(SoundManagerTest, SlotWithoutClipOrSourcesPlaysNothingAndDoesNotCrash) {
  Object* bare = Object::Create("bare");
  // This object has no audio source and the slots have no clips, so each call meets a missing
  // part. A count left above zero would mean a slot taken for a sound that never played.
  SoundManager* sm = bare->AddComponent<SoundManager>();
  sm->PlaySound(sm->backSound, false, true, 1.0f);
  sm->PlayMusic(sm->menuMusic, true);
  sm->SetMuted(true);
  EXPECT_FALSE(sm->IsMusicPlaying());
  Step();
  EXPECT_EQ(sm->backSound.simultaneousPlayCount, 0);
}

}  // namespace
}  // namespace vandrel
