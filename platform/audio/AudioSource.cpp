/*
 * Turns play, stop and seek calls into voices of the world's mixer, remembering only the main
 * voice's id and a pause flag. An id of 0 means there is no main voice; the mixer resets it when
 * the clip ends and replaces it on a seek. Volume, mute, loop and pause are read by the mixer
 * whenever it publishes, so changing them needs no call.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace vandrel {

// mainVoice_ and paused_ keep their defaults; a copied id would let the copy stop or seek the
// original's voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), loop(o.loop), mute(o.mute), playOnAwake(o.playOnAwake) {}

// Only playing passes true, so stopping or asking about playback does not create a mixer. Without
// a current world the result is null.
AudioMixer* AudioSource::Mixer(bool create) const {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  return create ? &w->GetModule<AudioMixer>() : w->FindModule<AudioMixer>();
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("a disabled audio source cannot play (" + name() + ")");
    return;
  }
  AudioMixer* mixer = Mixer(true);
  if (!mixer) return;
  // Only the main voice is replaced; one-shots play on, and clearing the flag below resumes them
  // too if they were paused.
  if (mainVoice_ != 0) mixer->StopVoice(mainVoice_);
  mainVoice_ = 0;
  paused_ = false;
  if (!clip) {
    Log::Warning("the audio source has no clip to play (" + name() + ")");
    return;
  }
  mainVoice_ = mixer->StartVoice(*this, clip, 1.0f, false);
}

void AudioSource::Stop() {
  paused_ = false;
  mainVoice_ = 0;
  if (AudioMixer* mixer = Mixer(false)) mixer->StopVoicesOf(*this);
}

// The voices stay in the mixer; its next Advance stops counting their time and passes the pause on
// to the device.
void AudioSource::Pause() { paused_ = true; }

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    Log::Warning("a one-shot without a clip (" + name() + ")");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("a disabled audio source cannot play (" + name() + ")");
    return;
  }
  if (AudioMixer* mixer = Mixer(true)) mixer->StartVoice(*this, std::move(oneShotClip), std::max(0.0f, volumeScale), true);
}

bool AudioSource::isPlaying() const {
  if (paused_ || mainVoice_ == 0 || !isActiveAndEnabled()) return false;
  AudioMixer* mixer = Mixer(false);
  return mixer && mixer->HasVoice(mainVoice_);
}

int AudioSource::oneShotCount() const {
  AudioMixer* mixer = Mixer(false);
  return mixer ? mixer->OneShotCount(*this) : 0;
}

float AudioSource::time() const {
  AudioMixer* mixer = Mixer(false);
  if (!mixer || mainVoice_ == 0) return 0.0f;
  return static_cast<float>(mixer->VoicePosition(mainVoice_));
}

void AudioSource::SetTime(float seconds) {
  if (AudioMixer* mixer = Mixer(false); mixer && mainVoice_ != 0) mixer->SetVoicePosition(mainVoice_, seconds);
}

float AudioSource::effectiveVolume() const noexcept { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
  // Checking the clip first avoids the warning Play logs for a missing one.
  if (playOnAwake && clip) Play();
}

// A source that goes away falls silent and does not pick up where it was.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace vandrel
