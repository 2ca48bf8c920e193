#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "localisation/GameLanguage.h"
#include "localisation/I18NFonts.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace vandrel {

using LanguageChangedHandler = std::function<void(GameLanguage)>;
// The set is none when the new language has no set of its own.
using FontChangedHandler = std::function<void(const I18NFonts*)>;
// Names one added handler, for its removal.
using I18NListenerId = std::uint64_t;

// The scene's localisation manager: the language file's texts per language, the current language,
// lookups with the English fallback, and the two events that tell localised labels to follow a
// language change. Not registered when it wakes: the first GetInstance of a scene finds it.
class I18N : public Component {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  I18N() = default;
  I18N(const I18N&) = default;

  std::map<GameLanguage, Table> languageTables;
  GameLanguage _gameLang = GameLanguage::EN;
  std::string missingFormat = "Translation missing for {0}";
  // The language file: a path inside the data folder (or an absolute path).
  std::string _languageFile = "lang/languages.tsv";
  std::vector<GameLanguage> availableLanguages;
  bool _useCustomFonts = false;
  std::optional<I18NFonts> currentFonts;
  std::vector<I18NFonts> _langFonts;

  static constexpr GameLanguage defaultLanguage = GameLanguage::EN;
  static constexpr const char* kLanguageKey = "game_language";
  static Ref<I18N> instance;

  // The current scene's manager, found and initialised on its first use; none (and an error in the
  // log) when the scene holds none.
  [[nodiscard]] static I18N* GetInstance();
  // The text of `key` through the scene's manager; without one, the missing-translation text.
  [[nodiscard]] static std::string Translate(const std::string& key, std::span<const std::string> args = {});

  // Reads the language file and chooses the language: the stored choice, else the device's, else English.
  void Initialize();
  // Fills availableLanguages from the header and returns one table for every language.
  [[nodiscard]] std::map<GameLanguage, Table> ParseLanguageFile(std::string_view text);

  [[nodiscard]] std::string GetValue(const std::string& key) const { return GetValueWithParams(key, {}); }
  [[nodiscard]] std::string GetValueWithParams(const std::string& key, std::span<const std::string> args) const;

  void SetLanguage(GameLanguage lang);
  // False when `code` is not exactly a member name.
  [[nodiscard]] bool SetLanguageByCode(std::string_view code);

  [[nodiscard]] GameLanguage GetGameLanguage() const noexcept { return _gameLang; }
  [[nodiscard]] const I18NFonts* GetCurrentFonts() const noexcept {
    return _useCustomFonts && currentFonts ? &*currentFonts : nullptr;
  }
  [[nodiscard]] bool GetUseCustomFonts() const noexcept { return _useCustomFonts; }

  // The events are static: they outlive the scene's manager. Handlers run in the order they were added.
  static I18NListenerId AddLanguageChangedListener(LanguageChangedHandler handler);
  static void RemoveLanguageChangedListener(I18NListenerId id);
  static I18NListenerId AddFontChangedListener(FontChangedHandler handler);
  static void RemoveFontChangedListener(I18NListenerId id);
  [[nodiscard]] static std::size_t LanguageChangedListenerCount();
  [[nodiscard]] static std::size_t FontChangedListenerCount();

 private:
  [[nodiscard]] std::string FormatText(const std::string& text, std::span<const std::string> args) const;
  [[nodiscard]] std::string LanguageFilePath() const;
};

}  // namespace vandrel
