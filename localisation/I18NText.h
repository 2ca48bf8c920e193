#pragma once

#include <memory>
#include <string>
#include <vector>

#include "localisation/I18N.h"
#include "localisation/I18NFonts.h"
#include "localisation/I18NListeners.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Font.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace vandrel {

// Makes the label on its object show the translation of the key the label was laid out with, and
// follow every language change, with the language's font set when the manager uses them.
class I18NText : public Component {
 public:
  I18NText() = default;
  // A copy takes the scene values and initialises on its own first enable.
  I18NText(const I18NText& o);

  std::string key;
  Ref<Text> textComponent;
  bool initialized = false;
  bool keyKnown = false;
  std::shared_ptr<Font> baseFont;
  float baseLineSpacing = 1.0f;
  int baseFontSize = 0;
  TextAnchor baseAlignment = TextAnchor::UpperLeft;
  bool _dontOverwrite = false;
  std::vector<std::string> _params;
  // 0 as looked up, 1 upper case, 2 lower case; anything else counts as 0.
  int _textLetterStyle = 0;

  void Initialize();
  void UpdateTranslation();
  void OnLanguageChanged(GameLanguage lang);
  void OnFontChanged(const I18NFonts* set);
  // A set, or none to put the label's own values back.
  void ApplyFonts(const I18NFonts* set);
  [[nodiscard]] TextAnchor ConvertAlignmentToAnchor(TextAlignment alignment) const noexcept {
    return ConvertAlignmentToAnchor(baseAlignment, alignment);
  }
  // Keeps the row of `base` and moves only anchors of the left and right columns.
  [[nodiscard]] static TextAnchor ConvertAlignmentToAnchor(TextAnchor base, TextAlignment alignment) noexcept;
  // With `rereadKey` the key is taken again from the label's current text.
  void RefreshTranslation(bool rereadKey);

 protected:
  void OnEnable() override;
  void OnDestroy() override;

 private:
  [[nodiscard]] std::string PrintableName() const;

  I18NListeners listeners_;
};

}  // namespace vandrel
