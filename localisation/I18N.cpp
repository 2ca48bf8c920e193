/*
 * Loads the language file into one table per language, keeps the current language and answers text
 * lookups. The first GetInstance finds the scene's manager and runs Initialize, which parses the
 * file and then goes through SetLanguage. SetLanguage stores the choice, raises the language event
 * and, with custom fonts on, the font event. Lookups try the current language, then English, then
 * a missing-translation text. The listener lists are shared by all managers, so listeners must
 * remove themselves by id.
 */
#include "localisation/I18N.h"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "localisation/CompositeFormat.h"
#include "platform/core/Application.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace vandrel {

Ref<I18N> I18N::instance;

namespace {

template <typename Handler>
struct Event {
  struct Entry {
    I18NListenerId id;
    Handler handler;
  };
  std::vector<Entry> entries;
  // Incremented before use, so the first id is 1 and a listener field still at 0 matches no entry.
  I18NListenerId nextId = 0;

  I18NListenerId Add(Handler h) {
    entries.push_back({++nextId, std::move(h)});
    return nextId;
  }
  void Remove(I18NListenerId id) {
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
  }
  // Handlers may add or remove handlers while it runs: the ones added now wait for the next raise,
  // the ones removed now are not called any more.
  template <typename Arg>
  void Raise(Arg arg) {
    std::vector<I18NListenerId> ids;
    ids.reserve(entries.size());
    for (const auto& e : entries) ids.push_back(e.id);
    for (I18NListenerId id : ids) {
      // Looked up afresh for each id, because a handler that adds or removes entries invalidates
      // iterators into the vector.
      auto it = std::find_if(entries.begin(), entries.end(), [id](const Entry& e) { return e.id == id; });
      if (it == entries.end()) continue;
      Handler h = it->handler;  // a copy: the handler may remove itself
      if (h) h(arg);
    }
  }
};

// Function-local, so the list is built on first use and listeners can be added even during static
// initialisation.
Event<LanguageChangedHandler>& LanguageChangedEvent() {
  static Event<LanguageChangedHandler> e;
  return e;
}
Event<FontChangedHandler>& FontChangedEvent() {
  static Event<FontChangedHandler> e;
  return e;
}

// Splits at CR LF, LF and CR, dropping empty lines.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // Runs one step past the end so that a last line without a line break is still added. The views
  // point into `text`, which must outlive them.
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
    if (i > start) lines.push_back(text.substr(start, i - start));
    if (i + 1 < text.size() && text[i] == '\r' && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  return lines;
}

// Empty cells are kept, since a cell's position decides its language: "a\t\tb" gives three cells.
// Even an empty line gives one cell.
std::vector<std::string_view> SplitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string_view::npos) {
      cells.push_back(line.substr(start));
      return cells;
    }
    cells.push_back(line.substr(start, tab - start));
    start = tab + 1;
  }
}

I18N* FindManagerIn(const Scene* scene) {
  if (!scene) return nullptr;
  for (Object* root : scene->rootObjects())
    if (auto* m = root->GetComponentInChildren<I18N>()) return m;
  return nullptr;
}

}  // namespace

I18N* I18N::GetInstance() {
  if (I18N* live = instance.get()) return live;
  World& world = World::Current();
  I18N* found = FindManagerIn(world.activeScene());
  // The active scene's manager wins over one in the kept scene.
  if (!found) found = FindManagerIn(world.keptScene());
  if (!found) {
    Log::Error("No localisation manager in scene " + world.activeSceneName() + "!");
    return nullptr;
  }
  // Registered before it initialises, so handlers that look texts up during the first language
  // change find this manager.
  instance = found;
  found->Initialize();
  return found;
}

std::string I18N::Translate(const std::string& key, std::span<const std::string> args) {
  if (I18N* m = GetInstance()) return m->GetValueWithParams(key, args);
  // No manager means no tables, so `args` go unused and only the key is shown.
  const std::string arg[] = {key};
  return FormatComposite("Translation missing for {0}", arg);
}

std::string I18N::LanguageFilePath() const {
  if (!_languageFile.empty() && _languageFile.front() == '/') return _languageFile;
  return Files::Join(Application::dataPath(), _languageFile);
}

void I18N::Initialize() {
  // ParseLanguageFile appends to this list and takes a language already in it for a repeated
  // column; without the clear, a second Initialize would skip every column read before.
  availableLanguages.clear();
  std::string path = LanguageFilePath();
  auto text = Files::ReadText(path);
  if (!text) Log::Error("The language file " + path + " cannot be read; every text falls back.");
  // An unreadable file is parsed as empty text, which still yields an empty table per language.
  // The tables copy their strings, so the text may go afterwards.
  languageTables = ParseLanguageFile(text ? *text : std::string{});

  std::string code;
  if (Preferences::HasKey(kLanguageKey))
    code = Preferences::GetString(kLanguageKey);
  else
    code = std::string(LanguageCodeForSystemLanguage(Application::systemLanguage()));
  // Either path ends in SetLanguage, which writes the preference: a device language becomes the
  // stored choice, and an unknown code is replaced by the default.
  if (!SetLanguageByCode(code)) {
    Log::Warning("Stored language \"" + code + "\" is not one of the game's languages.");
    SetLanguage(defaultLanguage);
  }
}

std::map<GameLanguage, I18N::Table> I18N::ParseLanguageFile(std::string_view text) {
  std::map<GameLanguage, Table> tables;
  // Every language gets a table even without a column, so SetLanguage accepts it and its texts
  // fall back to English.
  for (int i = 0; i < kGameLanguageCount; ++i) tables[static_cast<GameLanguage>(i)];

  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty()) return tables;

  // The j-th language cell of the header names the language of cell j + 1 of every row. A repeated
  // language keeps its first column; its later one is read past.
  std::vector<std::optional<GameLanguage>> columns;
  for (std::string_view cell : SplitTabs(lines.front())) {
    auto lang = GameLanguageFromName(cell);
    // Cells that name no language, such as a heading over the keys, take no slot in `columns`.
    if (!lang) continue;
    if (std::find(availableLanguages.begin(), availableLanguages.end(), *lang) != availableLanguages.end()) {
      Log::Warning("The language file repeats the language column " + std::string(cell) + ".");
      // The empty slot keeps later columns aligned: with EN, DE, EN, FR, the FR texts are still
      // read from cells[4].
      columns.push_back(std::nullopt);
      continue;
    }
    availableLanguages.push_back(*lang);
    columns.push_back(lang);
  }

  std::unordered_set<std::string> keys;
  for (std::string_view line : lines) {
    // Only rows starting with '^' hold texts, and the '^' stays part of the key. SplitLines drops
    // empty lines, so front() has a character to read.
    if (line.front() != '^') continue;
    std::vector<std::string_view> cells = SplitTabs(line);
    std::string key(cells.front());
    // A repeated key keeps its first row.
    if (!keys.insert(key).second) {
      Log::Warning("The language file repeats the key " + key + ".");
      continue;
    }
    // A short row simply leaves the remaining languages without an entry; surplus cells are
    // ignored.
    for (std::size_t j = 0; j < columns.size() && j + 1 < cells.size(); ++j)
      if (columns[j]) tables[*columns[j]].emplace(key, cells[j + 1]);
  }
  return tables;
}

std::string I18N::FormatText(const std::string& text, std::span<const std::string> args) const {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A row cannot contain a real line break, so the file spells it as backslash and n. It is
    // converted before the arguments go in, leaving their own backslashes untouched.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += text[i];
    }
  }
  // Without arguments the text skips FormatComposite, so "{{" stays doubled and "{0}" stays
  // visible.
  if (args.empty()) return out;
  return FormatComposite(out, args);
}

std::string I18N::GetValueWithParams(const std::string& key, std::span<const std::string> args) const {
  auto lookup = [this, &key](GameLanguage lang) -> const std::string* {
    auto t = languageTables.find(lang);
    if (t == languageTables.end()) return nullptr;
    auto e = t->second.find(key);
    return e == t->second.end() ? nullptr : &e->second;
  };
  const std::string* text = lookup(_gameLang);
  if (text && !text->empty()) return FormatText(*text, args);
  if (key.empty()) return "";
  // When the current language is already the default, `text` keeps the first lookup's result, null
  // or empty, and the missing text follows.
  if (_gameLang != defaultLanguage) text = lookup(defaultLanguage);
  if (text && !text->empty()) return FormatText(*text, args);
  const std::string arg[] = {key};
  return FormatComposite(missingFormat, arg);
}

void I18N::SetLanguage(GameLanguage lang) {
  // The tables are empty until a file has been parsed, so an earlier call ends in the default
  // language.
  if (languageTables.count(lang)) {
    _gameLang = lang;
  } else {
    _gameLang = defaultLanguage;
    Log::Error("Language " + std::to_string(static_cast<std::int32_t>(lang)) +
               " not recognized! Using default language.");
  }
  Preferences::SetString(kLanguageKey, std::string(GameLanguageName(_gameLang)));
  // Language handlers already see the new language, but currentFonts still holds the previous set
  // until they have all run.
  LanguageChangedEvent().Raise(_gameLang);

  currentFonts.reset();
  if (!_useCustomFonts) return;
  auto set = std::find_if(_langFonts.begin(), _langFonts.end(), [this](const I18NFonts& f) { return f.lang == _gameLang; });
  // No matching set leaves currentFonts empty, and the font handlers then receive null.
  if (set != _langFonts.end()) currentFonts = *set;
  // Handlers get a copy, so a manager destroyed by one of them leaves the others a valid set.
  std::optional<I18NFonts> sent = currentFonts;
  FontChangedEvent().Raise(sent ? &*sent : static_cast<const I18NFonts*>(nullptr));
}

bool I18N::SetLanguageByCode(std::string_view code) {
  auto lang = GameLanguageFromName(code);
  // An unknown code changes nothing and raises no event, which leaves the fallback to the caller.
  if (!lang) return false;
  SetLanguage(*lang);
  return true;
}

I18NListenerId I18N::AddLanguageChangedListener(LanguageChangedHandler handler) {
  return LanguageChangedEvent().Add(std::move(handler));
}
void I18N::RemoveLanguageChangedListener(I18NListenerId id) { LanguageChangedEvent().Remove(id); }
I18NListenerId I18N::AddFontChangedListener(FontChangedHandler handler) {
  return FontChangedEvent().Add(std::move(handler));
}
void I18N::RemoveFontChangedListener(I18NListenerId id) { FontChangedEvent().Remove(id); }
std::size_t I18N::LanguageChangedListenerCount() { return LanguageChangedEvent().entries.size(); }
std::size_t I18N::FontChangedListenerCount() { return FontChangedEvent().entries.size(); }

}  // namespace vandrel
