#include "localisation/I18NFonts.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vandrel {

int I18NFonts::OffsetFontSize(int baseSize, int percent) noexcept {
  // C++ integer division truncates toward zero, as the sets are written for.
  std::int64_t size = baseSize + static_cast<std::int64_t>(baseSize) * percent / 100;
  return static_cast<int>(std::clamp<std::int64_t>(size, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::vector<I18NFonts> I18NFonts::GameFontSets(const std::shared_ptr<Font>& textFont,
                                               const std::shared_ptr<Font>& cjkFont) {
  struct Row {
    GameLanguage lang;
    bool cjk;
    int sizePercent;
  };
  // Sizes from the language file: a language whose texts are on average a fifth wider than the
  // English ones gets type about a fifth smaller. CJK faces sit tall in their line, hence the spacing.
  // Every set switches size and spacing on, even at 0 % and 1.0: a flag that is off would leave a
  // label at the previous language's values.
  static constexpr Row kRows[] = {
      {GameLanguage::EN, false, 0},  {GameLanguage::ZH, true, 0},    {GameLanguage::PL, false, -10},
      {GameLanguage::DE, false, -12}, {GameLanguage::FR, false, -12}, {GameLanguage::ES, false, -12},
      {GameLanguage::JP, true, -10}, {GameLanguage::KO, true, 0},    {GameLanguage::RU, false, -12},
      {GameLanguage::PT, false, -10}, {GameLanguage::IT, false, -12}, {GameLanguage::SE, false, 0},
      {GameLanguage::GR, false, -18},
  };
  std::vector<I18NFonts> sets;
  for (const Row& r : kRows) {
    I18NFonts set;
    set.lang = r.lang;
    set.font = r.cjk ? cjkFont : textFont;
    set.customLineSpacing = true;
    set.lineSpacing = r.cjk ? 1.15f : 1.0f;
    set.customFontSizeOffset = true;
    set.fontSizeOffsetPercent = r.sizePercent;
    sets.push_back(set);
  }
  return sets;
}

std::vector<I18NFonts> I18NFonts::GameFontSets() {
  std::vector<I18NFonts> sets = GameFontSets(Font::Make(kTextFontName), Font::Make(kCjkFontName));
  for (I18NFonts& set : sets)
    if (set.lang == GameLanguage::ZH) set.font = Font::Make(kChineseFontName);
  return sets;
}

}  // namespace vandrel
