/*
 * Replaces a label's key text with its translation and restyles the label for the language. The
 * first enable records the label's own font, spacing, size, alignment and key, applies the
 * manager's current font set if custom fonts are in use, then registers for both kinds of change.
 * A language change looks the key up again, while a font change works from the recorded values, so
 * neither depends on the other having run first.
 */
#include "localisation/I18NText.h"

#include <algorithm>

#include "localisation/TextCase.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace vandrel {

// The copy's initialized stays false; carried over, it would make the first enable skip Initialize
// and leave the copy without listeners.
I18NText::I18NText(const I18NText& o)
    : Component(o), _dontOverwrite(o._dontOverwrite), _params(o._params), _textLetterStyle(o._textLetterStyle) {}

std::string I18NText::PrintableName() const {
  return (gameObject() ? gameObject()->name() : std::string()) + " (I18NText)";
}

void I18NText::OnEnable() {
  if (!initialized) Initialize();
  UpdateTranslation();
}

void I18NText::OnDestroy() {
  if (!initialized) return;
  listeners_.Remove();
}

void I18NText::Initialize() {
  textComponent = GetComponent<Text>();
  Text* label = textComponent.get();
  if (!label) {
    Log::Warning(PrintableName() + ": Text component was not found!");
    return;
  }
  // Recorded before ApplyFonts and UpdateTranslation write to the label; read later, a localised
  // size or a translated text would pass for the original.
  baseFont = label->font;
  baseLineSpacing = label->lineSpacing;
  baseFontSize = label->fontSize;
  baseAlignment = label->alignment;
  key = label->text;
  initialized = true;
  if (I18N* manager = I18N::GetInstance(); manager && manager->_useCustomFonts)
    ApplyFonts(manager->currentFonts ? &*manager->currentFonts : nullptr);

  listeners_.Add(this);

  keyKnown = key.starts_with('^');
  if (!keyKnown) Log::Warning(PrintableName() + ": Translation key was not found! Found " + key);
}

void I18NText::UpdateTranslation() {
  Text* label = textComponent.get();
  if (!label) return;
  // Once a key is known the label is no longer read, since by then it holds the translation.
  if (!keyKnown) {
    // A label whose text the game replaces by a key at run time is picked up here.
    key = label->text;
    keyKnown = key.starts_with('^');
  }
  I18N* manager = I18N::GetInstance();
  if (!manager) return;
  std::string shown = manager->GetValueWithParams(key, _params);
  if (_textLetterStyle == 1)
    shown = ToUpperInvariant(shown);
  else if (_textLetterStyle == 2)
    shown = ToLowerInvariant(shown);
  label->text = std::move(shown);
}

void I18NText::OnLanguageChanged(GameLanguage /*lang*/) { UpdateTranslation(); }

void I18NText::OnFontChanged(const I18NFonts* set) { ApplyFonts(set); }

void I18NText::ApplyFonts(const I18NFonts* set) {
  if (_dontOverwrite) return;
  Text* label = textComponent.get();
  if (!label) return;
  if (!set) {
    label->font = baseFont;
    label->lineSpacing = baseLineSpacing;
    label->fontSize = baseFontSize;
    label->alignment = baseAlignment;
    return;
  }
  label->font = set->font ? set->font : baseFont;
  // A property whose flag is off keeps what it has now, even from an earlier language's set.
  if (set->customLineSpacing) label->lineSpacing = set->lineSpacing;
  // A language's smaller type never goes below what reads; the layout gives the words room instead.
  if (set->customFontSizeOffset)
    label->fontSize = std::max(I18NFonts::OffsetFontSize(baseFontSize, set->fontSizeOffsetPercent),
                               std::min(baseFontSize, Text::kMinReadableSize));
  if (set->customAlignment) label->alignment = ConvertAlignmentToAnchor(set->alignment);
}

TextAnchor I18NText::ConvertAlignmentToAnchor(TextAnchor base, TextAlignment alignment) noexcept {
  const int b = static_cast<int>(base);
  if (b < 0 || b > 8) return base;
  // Anchors count row by row, three to a row: 5 is row 1, column 2, so Left gives 3 and Right
  // gives 5 again.
  const int row = b / 3;
  const int column = b % 3;
  if (column == 1) return base;
  switch (alignment) {
    case TextAlignment::Left: return static_cast<TextAnchor>(row * 3);
    case TextAlignment::Right: return static_cast<TextAnchor>(row * 3 + 2);
    default: return base;
  }
}

void I18NText::RefreshTranslation(bool rereadKey) {
  if (rereadKey) keyKnown = false;
  UpdateTranslation();
}

}  // namespace vandrel
