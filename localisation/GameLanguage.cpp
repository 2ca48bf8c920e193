/*
 * Maps languages to their two-letter names and back, and picks a starting name from the device's
 * language, all from fixed data without mutable state.
 */
#include "localisation/GameLanguage.h"

#include <array>

namespace vandrel {

namespace {
// Indexed by the enum's value, so the order must match GameLanguage; a new member needs its name
// here and a higher kGameLanguageCount.
constexpr std::array<std::string_view, kGameLanguageCount> kNames = {
    "EN", "ZH", "PL", "DE", "FR", "ES", "JP", "KO", "RU", "PT", "IT", "SE", "GR"};
}

std::string_view GameLanguageName(GameLanguage lang) noexcept {
  // A value cast from an integer may lie outside the enum; the check keeps it from indexing past
  // the table.
  if (IsGameLanguage(lang)) return kNames[static_cast<std::size_t>(lang)];
  return "?";
}

std::optional<GameLanguage> GameLanguageFromName(std::string_view name) noexcept {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<GameLanguage>(i);
  return std::nullopt;
}

std::string_view LanguageCodeForSystemLanguage(SystemLanguage language) noexcept {
  switch (language) {
    case SystemLanguage::French: return "FR";
    case SystemLanguage::German: return "DE";
    case SystemLanguage::Greek: return "GR";
    case SystemLanguage::Italian: return "IT";
    case SystemLanguage::Japanese: return "JP";
    case SystemLanguage::Polish: return "PL";
    case SystemLanguage::Portuguese: return "PT";
    case SystemLanguage::Spanish: return "ES";
    case SystemLanguage::Swedish: return "SE";
    case SystemLanguage::Chinese:
    case SystemLanguage::ChineseSimplified:
    case SystemLanguage::ChineseTraditional: return "ZH";
    default: return "EN";
  }
}

}  // namespace vandrel
