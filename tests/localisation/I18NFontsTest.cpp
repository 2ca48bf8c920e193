/*
 * Checks font size arithmetic, the defaults of a font set and the sets the game builds for its
 * languages. GameFontSets takes a text font and a CJK font and returns one set per language, which
 * the last test checks row by row.
 */
#include "localisation/I18NFonts.h"

#include <gtest/gtest.h>

#include <set>

namespace vandrel {
namespace {

// The offset is truncated before it is added: 33 at -10 percent gives -3.3, so -3 and a result of
// 30, whereas truncating the sum 29.7 would give 29.
TEST(I18NFonts, SizeOffsetTruncatesTowardZero) {
  struct Row {
    int base, percent, expected;
  } rows[] = {{40, 15, 46}, {33, -10, 30}, {33, 0, 33}, {7, -50, 4}, {9, 12, 10}, {0, 50, 0}};
  for (const auto& r : rows) EXPECT_EQ(I18NFonts::OffsetFontSize(r.base, r.percent), r.expected) << r.base << " " << r.percent;
}

TEST(I18NFonts, RecordDefaults) {
  I18NFonts set;
  EXPECT_EQ(set.lineSpacing, 1.0f);
  EXPECT_FALSE(set.customLineSpacing || set.customFontSizeOffset || set.customAlignment);
  EXPECT_EQ(set.font, nullptr);
}

TEST(I18NFonts, GameSetsCoverEveryLanguageWithItsScriptsFont) {
  auto text = Font::Make("text");
  auto cjk = Font::Make("cjk");
  auto sets = I18NFonts::GameFontSets(text, cjk);
  std::set<GameLanguage> langs;
  for (const auto& s : sets) {
    langs.insert(s.lang);
    bool isCjk = s.lang == GameLanguage::ZH || s.lang == GameLanguage::JP || s.lang == GameLanguage::KO;
    EXPECT_EQ(s.font, isCjk ? cjk : text) << GameLanguageName(s.lang);
    // A flag left off would keep the previous language's size or spacing on a label.
    EXPECT_TRUE(s.customFontSizeOffset && s.customLineSpacing) << GameLanguageName(s.lang);
    EXPECT_FALSE(s.customAlignment);
    EXPECT_LE(s.fontSizeOffsetPercent, 0);
    EXPECT_GT(s.fontSizeOffsetPercent, -30);
  }
  // Both sizes are needed: the set shows that no language is absent, the list that none appears
  // twice.
  EXPECT_EQ(langs.size(), static_cast<std::size_t>(kGameLanguageCount));
  EXPECT_EQ(sets.size(), static_cast<std::size_t>(kGameLanguageCount));
  auto shipped = I18NFonts::GameFontSets();
  EXPECT_EQ(shipped.front().font->name(), I18NFonts::kTextFontName);
}

}  // namespace
}  // namespace vandrel
