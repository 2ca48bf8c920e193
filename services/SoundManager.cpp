/*
 * Plays effects and music through two audio sources and applies the stored sound setting to them.
 * OnWake claims the single instance, finds the sources and loads the setting, which OnStart then
 * turns into muting. Effects run as tasks that count overlapping copies per sound, while music
 * calls act on the second source directly. Setting changes are stored, announced to subscribers
 * and then applied as muting.
 */
#include "services/SoundManager.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/SingleInstance.h"

namespace vandrel {

// Ids start at 1 and Clear does not reset the counter, so a stale id cannot remove a later
// subscriber.
int SoundSettingChangedEvent::Subscribe(SoundSettingChangedHandler handler) {
  const int id = ++nextId_;
  handlers_.emplace_back(id, std::move(handler));
  return id;
}

void SoundSettingChangedEvent::Unsubscribe(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

void SoundSettingChangedEvent::Raise(bool allOff) const {
  // A copy, so a handler may unsubscribe while the event runs.
  const auto handlers = handlers_;
  // A handler removed by an earlier one is still called in this round, because the copy holds it.
  // Empty handlers are skipped, since calling one would throw.
  for (const auto& h : handlers) {
    if (h.second) h.second(allOff);
  }
}

void SoundManager::OnWake() {
  // A component that fails to claim the instance stops here, with its sources and setting not
  // loaded.
  if (!ClaimInstance(instance, *this)) return;
  Object::KeepAcrossLoads(gameObject());
  const std::vector<AudioSource*> sources = gameObject()->GetComponents<AudioSource>();
  // Component order decides the roles: first effects, second music. With a single source the music
  // methods do nothing.
  effectsSource = sources.empty() ? nullptr : sources[0];
  musicSource = sources.size() < 2 ? nullptr : sources[1];
  soundSetting = Preferences::GetInt(soundSettingKey, SoundSetting::AllOn);
}

void SoundManager::OnStart() { SetMuted(soundSetting == SoundSetting::AllOff); }

void SoundManager::OnUpdate() {
  if (!instance) instance = this;
}

void SoundManager::PlaySound(Sound& sound, bool ignoreLimit, bool divideVolume, float volume) {
  // MusicOff still lets effects through; the field is tested here, not the stored preference.
  if (soundSetting == SoundSetting::AllOff) return;
  StartTask(PlayOneShot(sound, ignoreLimit, divideVolume, volume));
}

Task SoundManager::PlayOneShot(Sound& sound, bool ignoreLimit, bool divideVolume, float volume) {
  const int count = sound.simultaneousPlayCount;
  // With the limit at 12, a thirteenth copy returns before touching the count, unless ignoreLimit
  // is set.
  if (count >= maxSimultaneous && !ignoreLimit) co_return;
  const int playing = count + 1;
  sound.simultaneousPlayCount = playing;
  float playVolume = volume;
  // The count includes this copy: a third overlapping copy at volume 0.9 plays at 0.3, and those
  // already playing keep theirs.
  if (divideVolume) playVolume /= static_cast<float>(playing);
  // A slot left without a clip plays nothing but still holds its place for no time.
  const float length = sound.clip ? sound.clip->length() : 0.0f;
  if (AudioSource* source = effectsSource.get(); source && sound.clip) source->PlayOneShot(sound.clip, playVolume);
  co_await WaitSeconds(0.7f * length);
  // Decremented instead of reset to the earlier count, because other copies may have started or
  // ended during the wait. A 2-second clip frees its place after 1.4 seconds.
  --sound.simultaneousPlayCount;
}

void SoundManager::StopMusic() {
  if (AudioSource* source = musicSource.get()) source->Stop();
}

void SoundManager::PauseMusic() {
  if (AudioSource* source = musicSource.get()) source->Pause();
}

void SoundManager::ResumeMusic() {
  if (AudioSource* source = musicSource.get()) source->UnPause();
}

// Does not consult the setting: a muted source still starts and runs silently.
void SoundManager::PlayMusic(const Sound& sound, bool loop) {
  AudioSource* source = musicSource.get();
  if (!source) return;
  source->clip = sound.clip;
  source->loop = loop;
  source->Play();
}

bool SoundManager::IsMusicPlaying() const {
  const AudioSource* source = musicSource.get();
  return source && source->isActiveAndEnabled() && source->isPlaying();
}

void SoundManager::SetMuted(bool muted) {
  if (AudioSource* source = effectsSource.get()) source->mute = muted;
  if (AudioSource* source = musicSource.get()) source->mute = muted;
}

void SoundManager::SetSoundSetting(int value) {
  // Stored before the event is raised, so a handler that calls IsSoundOff already sees the new
  // value.
  Preferences::SetInt(soundSettingKey, value);
  if (soundSettingChanged.HasSubscribers()) soundSettingChanged.Raise(value == SoundSetting::AllOff);
  SetMuted(value == SoundSetting::AllOff);
}

// Reads the store, not the field, and needs no instance. Only AllOff is 1, so MusicOff (-1) does
// not count as off.
bool SoundManager::IsSoundOff() { return Preferences::GetInt(soundSettingKey, 0) == 1; }

}  // namespace vandrel
