#pragma once

#include <memory>
#include <vector>

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NAssetChoice.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace vandrel {

// What the three localised asset components share: on the first enable they cache their element, take
// its asset as the default when the scene set none and follow every language change from then on.
// Derived names its fields through four member pointers: kElement, kDefault, kRecords and kAsset (the
// element's asset), and kRecordAsset (the asset of one record).
template <typename Derived, typename Element, typename Asset, typename Record>
class I18NAssetComponent : public Component {
 public:
  bool initialized = false;

  void Initialize() {
    Derived& self = static_cast<Derived&>(*this);
    self.*Derived::kElement = GetComponent<Element>();
    if (!(self.*Derived::kDefault)) {
      if (Element* element = (self.*Derived::kElement).get()) self.*Derived::kDefault = element->*Derived::kAsset;
    }
    initialized = true;
    Ref<Derived> ref(&self);
    languageListener_ = I18N::AddLanguageChangedListener([ref](GameLanguage lang) {
      if (Derived* c = ref.get()) c->OnLanguageChanged(lang);
    });
  }

  // Assigns the language's asset; an empty list leaves the element alone.
  void UpdateTranslation(GameLanguage lang) {
    Derived& self = static_cast<Derived&>(*this);
    const auto chosen =
        ChooseLocalisedAsset(self.*Derived::kRecords, Derived::kRecordAsset, lang, self.*Derived::kDefault);
    if (!chosen) return;
    // Without its element the component has nothing to drive.
    if (Element* element = (self.*Derived::kElement).get()) element->*Derived::kAsset = *chosen;
  }

  void OnLanguageChanged(GameLanguage lang) { UpdateTranslation(lang); }

 protected:
  I18NAssetComponent() = default;
  // A copy initialises on its own first enable.
  I18NAssetComponent(const I18NAssetComponent& o) : Component(o) {}

  void OnEnable() override {
    if (!initialized) Initialize();
    if (I18N* manager = I18N::GetInstance()) UpdateTranslation(manager->_gameLang);
  }
  void OnDestroy() override {
    if (initialized) I18N::RemoveLanguageChangedListener(languageListener_);
  }

 private:
  I18NListenerId languageListener_ = 0;
};

}  // namespace vandrel
