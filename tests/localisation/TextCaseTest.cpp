#include "localisation/TextCase.h"

#include <gtest/gtest.h>

namespace vandrel {
namespace {

struct CaseRow {
  const char* text;
  const char* upper;
  const char* lower;
};

TEST(TextCase, MapsEveryScriptPerCodePoint) {
  const CaseRow rows[] = {
      {"Game over", "GAME OVER", "game over"},
      {"Ελληνικά", "ΕΛΛΗΝΙΚΆ", "ελληνικά"},
      {"Русский ёж", "РУССКИЙ ЁЖ", "русский ёж"},
      {"Français, Ñandú, Łódź", "FRANÇAIS, ÑANDÚ, ŁÓDŹ", "français, ñandú, łódź"},
      // No locale rules: the Greek final sigma is not chosen, the dotless i is not made, and the sharp
      // s has no single capital.
      {"ΟΔΟΣ", "ΟΔΟΣ", "οδοσ"},
      {"istanbul", "ISTANBUL", "istanbul"},
      {"Straße", "STRAßE", "straße"},
      {"简体中文 12 {0}", "简体中文 12 {0}", "简体中文 12 {0}"},
      {"", "", ""},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(ToUpperInvariant(r.text), r.upper) << r.text;
    EXPECT_EQ(ToLowerInvariant(r.text), r.lower) << r.text;
  }
}

TEST(TextCase, InvalidBytesBecomeReplacementCharacters) {
  EXPECT_EQ(ToUpperInvariant("a\xff" "b\xc3"), "A\xEF\xBF\xBD" "B\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vandrel
