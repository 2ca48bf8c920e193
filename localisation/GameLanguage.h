#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Application.h"

namespace vandrel {

// The languages the game knows. The member names are data: they head the language file's columns
// and are what "game_language" stores.
enum class GameLanguage : std::int32_t { EN = 0, ZH, PL, DE, FR, ES, JP, KO, RU, PT, IT, SE, GR };

inline constexpr int kGameLanguageCount = 13;

[[nodiscard]] constexpr bool IsGameLanguage(GameLanguage lang) noexcept {
  return static_cast<std::int32_t>(lang) >= 0 && static_cast<std::int32_t>(lang) < kGameLanguageCount;
}

// "EN", "ZH", ...; "?" for a value outside the enumeration.
[[nodiscard]] std::string_view GameLanguageName(GameLanguage lang) noexcept;
// The member named exactly (case-sensitive) by `name`.
[[nodiscard]] std::optional<GameLanguage> GameLanguageFromName(std::string_view name) noexcept;
// The member name the device's language picks: only the languages listed here; Korean, Russian and
// the rest start in English.
[[nodiscard]] std::string_view LanguageCodeForSystemLanguage(SystemLanguage language) noexcept;

}  // namespace vandrel
