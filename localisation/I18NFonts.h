#pragma once

#include <memory>
#include <vector>

#include "localisation/GameLanguage.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"

namespace vandrel {

// One language's font set: what a localised label changes, relative to its own values, when that
// language is chosen. A property whose flag is off is left as it is.
struct I18NFonts {
  GameLanguage lang = GameLanguage::EN;
  std::shared_ptr<Font> font;  // none: the label's own font
  bool customLineSpacing = false;
  float lineSpacing = 1.0f;
  bool customFontSizeOffset = false;
  int fontSizeOffsetPercent = 0;
  bool customAlignment = false;
  TextAlignment alignment = TextAlignment::Left;

  // base + base * percent / 100 in whole points, the division truncating toward zero.
  [[nodiscard]] static int OffsetFontSize(int baseSize, int percent) noexcept;

  // The game's sets, one per language: Latin, Greek and Cyrillic texts in `textFont`, Chinese,
  // Japanese and Korean texts in `cjkFont`; languages whose texts run longer than English get smaller
  // type, so a label laid out for English fits, and the CJK faces get room between lines. Line
  // spacing is set, not scaled: labels are laid out with spacing 1.0.
  [[nodiscard]] static std::vector<I18NFonts> GameFontSets(const std::shared_ptr<Font>& textFont,
                                                           const std::shared_ptr<Font>& cjkFont);
  // The same with the faces the game ships: DejaVu Sans and Noto Sans CJK (Chinese in its Simplified
  // Chinese cut).
  [[nodiscard]] static std::vector<I18NFonts> GameFontSets();
  static constexpr const char* kTextFontName = "DejaVuSans";
  static constexpr const char* kCjkFontName = "NotoSansCJK";
  // Chinese texts: the Simplified Chinese cut of the same family.
  static constexpr const char* kChineseFontName = "NotoSansCJK SC";
};

}  // namespace vandrel
