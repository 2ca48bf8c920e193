#pragma once

#include <memory>
#include <vector>

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NSounds.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/audio/AudioSource.h"

namespace vandrel {

// Gives the audio source on its object the clip of the current language, from a list set in the scene;
// the clip is only assigned, never played or stopped.
class I18NAudioSource : public Component {
 public:
  I18NAudioSource() = default;
  // A copy takes the scene values and initialises on its own first enable.
  I18NAudioSource(const I18NAudioSource& o) : Component(o), _defaultClip(o._defaultClip), _clips(o._clips) {}

  bool initialized = false;
  Ref<AudioSource> audioSource;
  std::shared_ptr<AudioClip> _defaultClip;
  std::vector<I18NSounds> _clips;

  void Initialize();
  // Assigns the language's clip; an empty list leaves the element alone.
  void UpdateTranslation(GameLanguage lang);
  void OnLanguageChanged(GameLanguage lang);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  I18NListenerId languageListener_ = 0;
};

}  // namespace vandrel
