// Checks the shipped language file against every key the game's code and scenes use.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "localisation/I18N.h"
#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

// Keys the code looks up by name.
const char* const kCodeKeys[] = {"^success", "^game_over", "^high_score", "^high_score_now", "^language_name",
                                 "^winner",  "^failed",    "^room_404",   "^room_id",        "^play_with_me"};

// Resolves a path against the source tree named by the VANDREL_SOURCE_DIR macro, not against the
// working directory.
std::string Source(const std::string& relative) { return std::string(VANDREL_SOURCE_DIR) + "/" + relative; }

// Keys of the scene builders' key list: table rows that begin with a key in backticks.
std::set<std::string> DocumentedKeys() {
  std::set<std::string> keys;
  auto text = Files::ReadText(Source("assets/lang/KEYS.md"));
  EXPECT_TRUE(text) << "KEYS.md";
  // The fatal gtest assertions cannot be used in a function that returns a value, so the failure
  // is recorded above and the caller gets an empty set.
  if (!text) return keys;
  // The multiline flag lets the leading anchor match at the start of each line, not just at the
  // start of the text.
  static const std::regex row(R"(^\| `(\^[A-Za-z0-9_]+)` \|)", std::regex::multiline);
  for (std::sregex_iterator it(text->begin(), text->end(), row), end; it != end; ++it) keys.insert((*it)[1]);
  return keys;
}

// Every "^key" literal in the game's and the scenes' sources, so keys that new code or scenes use are
// checked without touching this test.
std::map<std::string, std::string> KeysInSources() {
  // The emplace below keeps the first file found for a key, so a failure message names one user,
  // not all of them.
  std::map<std::string, std::string> keys;  // key -> a file that uses it
  // The cast matters: passing a negative char to isalnum is undefined, and the bytes of UTF-8 text
  // can be negative.
  auto isKeyChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (const char* dir : {"services", "localisation", "play", "menus", "multiplayer", "scenes"}) {
    fs::path root = Source(dir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root, ec)) {
      const auto ext = entry.path().extension();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      auto text = Files::ReadText(entry.path().string());
      if (!text) continue;
      // String literals of the form "^key".
      for (std::size_t at = text->find("\"^"); at != std::string::npos; at = text->find("\"^", at + 1)) {
        std::size_t end = at + 2;
        while (end < text->size() && isKeyChar((*text)[end])) ++end;
        // Needs at least one key character and a closing quote right after the last one. A bare
        // caret or a literal that continues with other characters is skipped.
        if (end > at + 2 && end < text->size() && (*text)[end] == '"')
          keys.emplace(text->substr(at + 1, end - at - 1), entry.path().lexically_relative(Source("")).string());
      }
    }
  }
  return keys;
}

// "{0}", "{1,5}" and the like, in order of appearance, and every "@"; doubled braces are no placeholders.
std::multiset<std::string> Placeholders(const std::string& text) {
  // A multiset ignores position but keeps counts, so a translation may reorder its placeholders
  // but not drop or double one.
  std::multiset<std::string> found;
  // Doubled braces stand first in the alternation so that they are consumed before a placeholder
  // can match: {{0}} yields nothing, while {{{0}}} yields {0}.
  static const std::regex ph(R"(\{\{|\}\}|\{[0-9]+[^{}]*\}|@)");
  for (std::sregex_iterator it(text.begin(), text.end(), ph), end; it != end; ++it) {
    std::string s = (*it)[0];
    if (s != "{{" && s != "}}") found.insert(s);
  }
  return found;
}

// Loads the shipped language file through a manager with its default path. A failed assertion in
// SetUp keeps the test body from running, so the tests can use manager_ without checking it.
class LanguageFileTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    Object* o = Object::Create("I18N");
    o->AddComponent<I18N>();  // the scenes' default: the shipped file in the data folder
    manager_ = I18N::GetInstance();
    ASSERT_NE(manager_, nullptr);
  }
  [[nodiscard]] const I18N::Table& Table(GameLanguage lang) { return manager_->languageTables[lang]; }

  // As a member it exists before SetUp runs, so it also captures what is logged while the file
  // loads.
  test::LogCapture log_;
  I18N* manager_ = nullptr;
};

TEST_F(LanguageFileTest, CarriesAllThirteenLanguagesInEnumerationOrder) {
  ASSERT_EQ(manager_->availableLanguages.size(), static_cast<std::size_t>(kGameLanguageCount));
  for (int i = 0; i < kGameLanguageCount; ++i)
    EXPECT_EQ(manager_->availableLanguages[i], static_cast<GameLanguage>(i));
  // The call to front() is reached only when the list has an entry, since gtest evaluates the
  // streamed message only on failure.
  EXPECT_TRUE(log_.lines().empty()) << log_.lines().front();  // no repeated key or column
}

TEST_F(LanguageFileTest, EveryUsedKeyHasATextInEveryLanguage) {
  std::map<std::string, std::string> required = KeysInSources();
  for (const char* k : kCodeKeys) required.emplace(k, "the code's key list");
  for (const auto& k : DocumentedKeys()) required.emplace(k, "KEYS.md");
  // A lower bound on the keys collected, so that a scan which finds next to nothing fails instead
  // of passing with little to check.
  EXPECT_GE(required.size(), 136u);
  for (const auto& [key, where] : required)
    for (GameLanguage lang : manager_->availableLanguages) {
      // Looks in the table directly, because GetValue would fall back to English and hide the gap.
      auto it = Table(lang).find(key);
      EXPECT_TRUE(it != Table(lang).end() && !it->second.empty())
          << key << " (used in " << where << ") has no " << GameLanguageName(lang) << " text";
    }
}

// Reads the raw file instead of the loaded tables, so that cell counts and empty cells can be seen
// as written.
TEST_F(LanguageFileTest, EveryRowIsCompleteAndDocumented) {
  auto text = Files::ReadText(Source("assets/lang/languages.tsv"));
  ASSERT_TRUE(text);
  std::set<std::string> documented = DocumentedKeys();
  std::size_t rows = 0;
  std::size_t start = 0;
  while (start < text->size()) {
    std::size_t end = text->find_first_of("\r\n", start);
    if (end == std::string::npos) end = text->size();
    std::string line = text->substr(start, end - start);
    // For a CR LF ending this stops between the two characters; the next pass then sees an empty
    // line and skips it.
    start = end + 1;
    if (line.empty() || line[0] != '^') continue;
    ++rows;
    std::vector<std::string> cells;
    // Splits at each tab and keeps empty cells, including one after a final tab, so a blank
    // translation shows up as an empty cell and not as a missing one.
    for (std::size_t p = 0;;) {
      std::size_t tab = line.find('\t', p);
      cells.push_back(line.substr(p, tab == std::string::npos ? std::string::npos : tab - p));
      if (tab == std::string::npos) break;
      p = tab + 1;
    }
    EXPECT_EQ(cells.size(), static_cast<std::size_t>(kGameLanguageCount + 1)) << cells[0];
    for (std::size_t c = 1; c < cells.size(); ++c) EXPECT_FALSE(cells[c].empty()) << cells[0] << " column " << c;
    EXPECT_TRUE(documented.count(cells[0])) << cells[0] << " is missing from KEYS.md";
  }
  // Each row was found in the key list above, so as long as no key repeats, equal counts also mean
  // that the list has no key without a row.
  EXPECT_EQ(rows, documented.size());
}

TEST_F(LanguageFileTest, PlaceholdersAgreeAcrossLanguages) {
  for (const auto& [key, english] : Table(GameLanguage::EN)) {
    auto expected = Placeholders(english);
    for (GameLanguage lang : manager_->availableLanguages) {
      auto it = Table(lang).find(key);
      // A missing text is skipped here, as the test for used keys reports it.
      if (it == Table(lang).end()) continue;
      EXPECT_EQ(Placeholders(it->second), expected) << key << " in " << GameLanguageName(lang) << ": " << it->second;
    }
  }
}

TEST_F(LanguageFileTest, EachLanguageNamesItselfDistinctly) {
  std::set<std::string> names;
  for (GameLanguage lang : manager_->availableLanguages) {
    // Set directly, since SetLanguage would also store a preference and raise events. A language
    // without a name of its own would fall back to the English one and leave the set a name short.
    manager_->_gameLang = lang;
    names.insert(manager_->GetValue("^language_name"));
  }
  EXPECT_EQ(names.size(), static_cast<std::size_t>(kGameLanguageCount));
}

}  // namespace
}  // namespace vandrel
