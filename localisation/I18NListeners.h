#pragma once

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NFonts.h"
#include "platform/core/Ref.h"

namespace vandrel {

// A localised component's two manager listeners (language and font set), added and removed together.
// The handlers hold a weak reference: a component destroyed without its destroy callback is skipped.
class I18NListeners {
 public:
  template <typename C>
  void Add(C* owner) {
    Ref<C> self(owner);
    language_ = I18N::AddLanguageChangedListener([self](GameLanguage lang) {
      if (C* c = self.get()) c->OnLanguageChanged(lang);
    });
    font_ = I18N::AddFontChangedListener([self](const I18NFonts* set) {
      if (C* c = self.get()) c->OnFontChanged(set);
    });
  }
  void Remove() {
    I18N::RemoveLanguageChangedListener(language_);
    I18N::RemoveFontChangedListener(font_);
  }

 private:
  I18NListenerId language_ = 0;
  I18NListenerId font_ = 0;
};

}  // namespace vandrel
