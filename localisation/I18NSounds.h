#pragma once

#include <memory>

#include "localisation/GameLanguage.h"
#include "platform/audio/AudioClip.h"

namespace vandrel {

// One language's clip for I18NAudioSource.
struct I18NSounds {
  GameLanguage language = GameLanguage::EN;
  std::shared_ptr<AudioClip> clip;
};

}  // namespace vandrel
