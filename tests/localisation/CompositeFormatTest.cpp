/*
 * Pins down the text formatting used for translations: FormatComposite fills numbered placeholders
 * from a list of strings, and FormatDigits pads integers with zeros. Malformed or unmatched
 * placeholders are expected back as literal text, never as an error.
 */
#include "localisation/CompositeFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vandrel {
namespace {

struct FormatRow {
  const char* format;
  const char* expected;
};

TEST(CompositeFormat, FillsPlaceholdersAndNeverFails) {
  const std::vector<std::string> args{"5", "Ana"};
  // In `{1 , 4}` the spaces are ignored and Ana is padded to four; the `:D2` has no effect, as
  // arguments are already strings.
  const FormatRow rows[] = {
      {"{0} coins for {1}", "5 coins for Ana"},
      {"{1}{0}{1}", "Ana5Ana"},
      {"{{0}} is {0}", "{0} is 5"},
      {"}}{{", "}{"},
      {"[{1,5}] [{1,-5}] [{0,1}]", "[  Ana] [Ana  ] [5]"},
      {"{0:D2} {1 , 4}", "5  Ana"},
      // Without its argument a placeholder stays; so does every brace that starts none.
      {"{2} and {0}", "{2} and 5"},
      {"{ {x} {-1} {0", "{ {x} {-1} {0"},
      {"a } b {", "a } b {"},
      {"{99999999999999999999}", "{99999999999999999999}"},
      {"{0,9999999999}", "{0,9999999999}"},
  };
  for (const auto& r : rows) EXPECT_EQ(FormatComposite(r.format, args), r.expected) << r.format;
}

TEST(CompositeFormat, WidthCountsCharactersNotBytes) {
  const std::vector<std::string> args{"Ωμέγα"};
  // Five letters padded to six give one space; in UTF-8 they take more than six bytes, so a byte
  // count would add none.
  EXPECT_EQ(FormatComposite("[{0,6}]", args), "[ Ωμέγα]");
}

TEST(CompositeFormat, ArgumentsAreNotReadAsFormats) {
  const std::vector<std::string> args{"{1}", "x"};
  EXPECT_EQ(FormatComposite("{0}", args), "{1}");
}

TEST(CompositeFormat, DigitsPadWithTheSignInFront) {
  EXPECT_EQ(FormatDigits(15, 4), "0015");
  // The width counts digits only: four digits plus the sign make five characters.
  EXPECT_EQ(FormatDigits(-5, 4), "-0005");
  EXPECT_EQ(FormatDigits(123456, 4), "123456");
  EXPECT_EQ(FormatDigits(7, 0), "7");
  // The smallest value has no positive counterpart in 64 bits, so simply negating it would
  // overflow.
  EXPECT_EQ(FormatDigits(INT64_MIN, 2), "-9223372036854775808");
}

}  // namespace
}  // namespace vandrel
