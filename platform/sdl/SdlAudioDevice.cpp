/*
 * Opens SDL's default output and lets its audio thread pull samples from the mixer through
 * Callback. When a step fails, a warning is logged and device_ stays 0, which is what open() and
 * Close() test.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include "platform/audio/AudioMixer.h"
#include "platform/core/Log.h"

namespace vandrel {

SdlAudioDevice::SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio: no audio output: ") + SDL_GetError());
    return;
  }
  SDL_AudioSpec want{};
  want.freq = 48000;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only the sample rate may differ from the request; SDL converts the rest, so Callback can count
  // on float samples.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    Log::Warning(std::string("audio: cannot open the output: ") + SDL_GetError());
    return;
  }
  sampleRate_ = have.freq;
  channels_ = have.channels;
  // SDL opens a device paused, so no callback runs before sampleRate_ and channels_ are set.
  SDL_PauseAudioDevice(device_, 0);
}

SdlAudioDevice::~SdlAudioDevice() { Close(); }

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    // Closing waits for a running callback, so the mixer is not touched afterwards.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
  auto* dev = static_cast<SdlAudioDevice*>(self);
  // One frame is a sample for each channel: 8192 bytes / 4 / 2 channels = 1024 frames.
  int frames = bytes / static_cast<int>(sizeof(float)) / dev->channels_;
  dev->mixer_.Mix(reinterpret_cast<float*>(stream), frames, dev->channels_, dev->sampleRate_);
}

}  // namespace vandrel
