#pragma once

#include <memory>
#include <vector>

#include "localisation/I18NAssetComponent.h"
#include "localisation/I18NSounds.h"
#include "platform/audio/AudioSource.h"

namespace vandrel {

// Gives the audio source on its object the clip of the current language, from a list set in the scene;
// the clip is only assigned, never played or stopped.
class I18NAudioSource : public I18NAssetComponent<I18NAudioSource, AudioSource, AudioClip, I18NSounds> {
 public:
  I18NAudioSource() = default;
  I18NAudioSource(const I18NAudioSource& o) : I18NAssetComponent(o), _defaultClip(o._defaultClip), _clips(o._clips) {}

  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> _defaultClip;
  std::vector<I18NSounds> _clips;

  static constexpr auto kElement = &I18NAudioSource::audioSource;
  static constexpr auto kDefault = &I18NAudioSource::_defaultClip;
  static constexpr auto kRecords = &I18NAudioSource::_clips;
  static constexpr auto kAsset = &AudioSource::clip;
  static constexpr auto kRecordAsset = &I18NSounds::clip;
};

}  // namespace vandrel
