#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vandrel {

// Where a line may end in a text, by the Unicode line-breaking rules with a dictionary for the scripts
// written without spaces: never inside a word (Chinese and Japanese words included), never before
// closing punctuation such as "。" or "」".
class LineBreaks {
 public:
  // For each code point of `text`, whether a line may start with it (the first is never marked).
  [[nodiscard]] static std::vector<std::uint8_t> Opportunities(std::u32string_view text);
  // Whether a line may start with `cp`, by its own class alone: closing punctuation and the marks
  // that cling to what comes before them may not.
  [[nodiscard]] static bool MayStartALine(char32_t cp);
};

}  // namespace vandrel
