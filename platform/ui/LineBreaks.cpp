#include "platform/ui/LineBreaks.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>
#include <unordered_map>

namespace vandrel {

namespace {

bool IsKana(char32_t cp) { return (cp >= 0x3040 && cp <= 0x30FF) || (cp >= 0x31F0 && cp <= 0x31FF); }

// One of each iterator per thread, made on first use: making one reads the rules and dictionaries.
struct Iterators {
  std::unique_ptr<icu::BreakIterator> line, phrase, word;
  Iterators() {
    UErrorCode status = U_ZERO_ERROR;
    line.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) line.reset();
    // Japanese keeps its phrases (a word with its particles) together, as headings and buttons want.
    status = U_ZERO_ERROR;
    phrase.reset(icu::BreakIterator::createLineInstance(icu::Locale("ja@lw=phrase"), status));
    if (U_FAILURE(status)) phrase.reset();
    status = U_ZERO_ERROR;
    word.reset(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) word.reset();
  }
};

Iterators& ThreadIterators() {
  static thread_local Iterators iterators;
  return iterators;
}

// Boundaries of `it` over `utf16`, as code point indices.
std::vector<std::uint8_t> Boundaries(icu::BreakIterator& it, const icu::UnicodeString& utf16,
                                     const std::vector<std::int32_t>& pointOf, std::size_t count) {
  std::vector<std::uint8_t> out(count, 0);
  it.setText(utf16);
  for (std::int32_t b = it.first(); b != icu::BreakIterator::DONE; b = it.next()) {
    if (b <= 0 || static_cast<std::size_t>(b) >= pointOf.size()) continue;
    const std::int32_t point = pointOf[static_cast<std::size_t>(b)];
    if (point >= 0 && static_cast<std::size_t>(point) < count) out[static_cast<std::size_t>(point)] = 1;
  }
  return out;
}

std::vector<std::uint8_t> Compute(std::u32string_view text) {
  std::vector<std::uint8_t> out(text.size(), 0);
  Iterators& its = ThreadIterators();
  if (!its.line || !its.word || text.size() < 2) return out;
  icu::UnicodeString utf16;
  // Code unit index -> code point index (-1 inside a surrogate pair).
  std::vector<std::int32_t> pointOf;
  pointOf.reserve(text.size() + 1);
  bool kana = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto cp = static_cast<UChar32>(text[i]);
    kana = kana || IsKana(text[i]);
    pointOf.push_back(static_cast<std::int32_t>(i));
    if (cp > 0xFFFF) pointOf.push_back(-1);
    utf16.append(cp);
  }
  pointOf.push_back(static_cast<std::int32_t>(text.size()));
  icu::BreakIterator& line = kana && its.phrase ? *its.phrase : *its.line;
  const std::vector<std::uint8_t> lines = Boundaries(line, utf16, pointOf, text.size());
  const std::vector<std::uint8_t> words = Boundaries(*its.word, utf16, pointOf, text.size());
  for (std::size_t i = 1; i < text.size(); ++i) {
    out[i] = lines[i] && words[i] ? 1 : 0;
    // Japanese writes its compounds as runs of kanji ("再挑戦"), which the dictionary splits: a run
    // stays whole. Chinese (no kana) breaks between its dictionary words.
    if (kana && u_hasBinaryProperty(static_cast<UChar32>(text[i - 1]), UCHAR_IDEOGRAPHIC) &&
        u_hasBinaryProperty(static_cast<UChar32>(text[i]), UCHAR_IDEOGRAPHIC))
      out[i] = 0;
  }
  return out;
}

}  // namespace

std::vector<std::uint8_t> LineBreaks::Opportunities(std::u32string_view text) {
  // Labels are laid out again every frame: the last texts' answers are kept.
  static thread_local std::unordered_map<std::u32string, std::vector<std::uint8_t>> cache;
  if (auto it = cache.find(std::u32string(text)); it != cache.end()) return it->second;
  if (cache.size() >= 512) cache.clear();
  return cache.emplace(std::u32string(text), Compute(text)).first->second;
}

bool LineBreaks::MayStartALine(char32_t cp) {
  switch (u_getIntPropertyValue(static_cast<UChar32>(cp), UCHAR_LINE_BREAK)) {
    case U_LB_CLOSE_PUNCTUATION:
    case U_LB_CLOSE_PARENTHESIS:
    case U_LB_EXCLAMATION:
    case U_LB_INFIX_NUMERIC:
    case U_LB_NONSTARTER:
    case U_LB_CONDITIONAL_JAPANESE_STARTER:
    case U_LB_COMBINING_MARK:
    case U_LB_ZWJ:
      return false;
    default:
      return true;
  }
}

}  // namespace vandrel
