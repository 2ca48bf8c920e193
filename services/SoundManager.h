#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Task.h"
#include "services/MusicMode.h"
#include "services/SoundSetting.h"

namespace vandrel {

// Subscribers of SoundManager::soundSettingChanged: true when the new setting is AllOff.
using SoundSettingChangedHandler = std::function<void(bool)>;

// Subscribe and unsubscribe by id; raised only when someone listens.
class SoundSettingChangedEvent {
 public:
  int Subscribe(SoundSettingChangedHandler handler);
  void Unsubscribe(int id);
  void Clear() { handlers_.clear(); }
  [[nodiscard]] bool HasSubscribers() const noexcept { return !handlers_.empty(); }
  void Raise(bool allOff) const;

 private:
  std::vector<std::pair<int, SoundSettingChangedHandler>> handlers_;
  int nextId_ = 0;
};

// The one long-lived sound service: a source for effects, a source for music, the named sounds of the
// scene, one-shots with a per-sound overlap limit, and the three-state sound setting.
class SoundManager : public Component {
 public:
  // A named sound and the number of its one-shots playing now.
  struct Sound {
    std::shared_ptr<AudioClip> clip;
    int simultaneousPlayCount = 0;
  };

  static constexpr const char* soundSettingKey = "Sound";

  int maxSimultaneous = 12;
  Sound clickSound;
  Sound launchSound;
  Sound scoreSound;
  Sound eatenSound;
  Sound biteSurvivedSound;
  Sound grendoKilledSound;
  Sound backSound;
  Sound loseSound;
  Sound winSound;
  Sound menuMusic;
  Sound gameMusic;
  int musicMode = MusicMode::Off;
  int soundSetting = SoundSetting::AllOn;
  Ref<AudioSource> effectsSource;
  Ref<AudioSource> musicSource;

  static inline Ref<SoundManager> instance;
  static inline SoundSettingChangedEvent soundSettingChanged;

  // The sound must be one of this manager's slots: its count is kept by the task.
  void PlaySound(Sound& sound, bool ignoreLimit, bool divideVolume, float volume);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();
  void PlayMusic(const Sound& sound, bool loop);
  [[nodiscard]] bool IsMusicPlaying() const;
  void SetMuted(bool muted);
  // Stores the value (saved with the next save of the store) and mutes on AllOff; the field is the caller's.
  void SetSoundSetting(int value);
  [[nodiscard]] static bool IsSoundOff();

  // One accepted PlaySound: counts the copy, plays it and frees its slot after 0.7 of the clip's length.
  [[nodiscard]] Task PlayOneShot(Sound& sound, bool ignoreLimit, bool divideVolume, float volume);

 protected:
  void OnWake() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace vandrel
