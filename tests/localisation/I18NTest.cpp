/*
 * Drives the localisation manager with small tab-separated files and checks the texts, languages
 * and events that come out. A test writes a file, creates a manager component and calls
 * GetInstance, which finds the component, reads its file and picks a language from the stored
 * preference or else from the device. SetLanguage then stores the new choice and raises the
 * language event, followed by the font event when custom fonts are on. The manager pointer is
 * static and preferences last from one manager to the next, so tests that create managers in a
 * loop reset both on each pass.
 */
#include "localisation/I18N.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Files.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/World.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

// Manager only creates the component, while Initialised also makes the first GetInstance call,
// which reads the file. Tests that have to clear the static pointer in between call Manager
// themselves.
class I18NTest : public test::WorldFixture {
 protected:
  // A scene manager reading `text` as its language file.
  I18N* Manager(const std::string& text) {
    std::string path = dataDir_.File("lang.tsv");
    // Loops that pass the same text again reuse the file already on disk.
    if (text != written_) {
      EXPECT_TRUE(Files::WriteText(path, text));
    }
    written_ = text;
    Object* o = Object::Create("I18N");
    auto* m = o->AddComponent<I18N>();
    // The path has to be set before the first GetInstance call, because that call reads the file.
    m->_languageFile = path;
    return m;
  }
  I18N* Initialised(const std::string& text) {
    I18N* m = Manager(text);
    EXPECT_EQ(I18N::GetInstance(), m);
    return m;
  }
  std::string written_;
};

constexpr const char* kEnDe = "KEY\tEN\tDE\n^hello\tHello\tHallo\n^only_en\tJust English\n";

TEST_F(I18NTest, HeaderAndRowsReadWithEveryLineEnding) {
  for (const char* eol : {"\r\n", "\n", "\r"}) {
    std::string text = std::string("KEY\tEN\tDE") + eol + eol + "# a comment" + eol + "^k\tone\ttwo" + eol +
                       "not a row\tx\ty" + eol + "^m\tthree\tfour";
    // The pass ends by storing German. Left in place, that choice would make the next manager
    // start in German and return "two" where "one" is expected.
    Preferences::DeleteAll();
    I18N* m = Manager(text);
    I18N::instance = nullptr;
    ASSERT_EQ(I18N::GetInstance(), m);
    EXPECT_EQ(m->availableLanguages, (std::vector<GameLanguage>{GameLanguage::EN, GameLanguage::DE}));
    // A table exists even for languages without a column: the header names two, yet there are
    // thirteen tables.
    EXPECT_EQ(m->languageTables.size(), 13u);
    // Only the two lines starting with a caret count as rows; the comment line and the "not a row"
    // line are dropped.
    EXPECT_EQ(m->languageTables[GameLanguage::EN].size(), 2u);
    EXPECT_EQ(m->GetValue("^k"), "one");
    EXPECT_EQ(m->languageTables[GameLanguage::DE]["^m"], "four");
    m->SetLanguage(GameLanguage::DE);
    EXPECT_EQ(m->GetValue("^k"), "two");
    // Destroyed at once, so that the next pass finds only its own manager in the scene.
    Object::DestroyNow(m->gameObject());
  }
}

TEST_F(I18NTest, HeaderCellsMapByOrderOfRecognisedLanguages) {
  // "en" and "Notes" are no members; the j-th language takes cell j + 1 wherever its header stands.
  I18N* m = Initialised("KEY\ten\tFR\tNotes\tGR\n^k\tfr-text\tgr-text\tnote\n");
  EXPECT_EQ(m->availableLanguages, (std::vector<GameLanguage>{GameLanguage::FR, GameLanguage::GR}));
  EXPECT_EQ(m->languageTables[GameLanguage::FR]["^k"], "fr-text");
  // GR is the second recognised language, so it reads cell 2, although its header stands in cell
  // 4. Cell 3, "note", belongs to no language.
  EXPECT_EQ(m->languageTables[GameLanguage::GR]["^k"], "gr-text");
}

TEST_F(I18NTest, EnglishFallbackAndMissingTranslation) {
  I18N* m = Initialised(kEnDe);
  m->SetLanguage(GameLanguage::DE);
  // The row ends before its German cell, so German gets no entry for the key and the lookup goes
  // on to English.
  EXPECT_FALSE(m->languageTables[GameLanguage::DE].count("^only_en"));
  EXPECT_EQ(m->GetValue("^only_en"), "Just English");
  EXPECT_EQ(m->GetValue("^nowhere"), "Translation missing for ^nowhere");
  // An empty key gives an empty text, not the message for a missing translation.
  EXPECT_EQ(m->GetValue(""), "");
  m->SetLanguage(GameLanguage::EN);
  EXPECT_EQ(m->GetValue("^nowhere"), "Translation missing for ^nowhere");
  EXPECT_EQ(m->GetValue(""), "");
}

TEST_F(I18NTest, EmptyCellFallsBackToEnglish) {
  I18N* m = Initialised("KEY\tEN\tDE\tFR\n^k\tEnglish\t\tFrancais\n^e\t\t\t\n");
  m->SetLanguage(GameLanguage::DE);
  // Unlike a cell cut off by a short row, an empty cell is stored as an entry. GetValue still has
  // to treat it as absent, and with English empty too the key counts as missing.
  EXPECT_TRUE(m->languageTables[GameLanguage::DE].count("^k"));
  EXPECT_EQ(m->GetValue("^k"), "English");
  EXPECT_EQ(m->GetValue("^e"), "Translation missing for ^e");
}

// A backslash followed by n in the file becomes a line break. With the argument 5, {{{0}}} reads
// as an escaped brace, a placeholder and another escaped brace, giving {5}, while {{0}} gives a
// literal {0}.
TEST_F(I18NTest, LineBreaksAndFormatArguments) {
  I18N* m = Initialised(
      "KEY\tEN\n"
      "^br\ta\\nb\n"
      "^one\tGet {0} coins\n"
      "^braces\t{{{0}}} and {{0}} and {1}\n");
  EXPECT_EQ(m->GetValue("^br"), "a\nb");
  const std::vector<std::string> five{"5"};
  EXPECT_EQ(m->GetValueWithParams("^one", five), "Get 5 coins");
  // An empty argument list skips formatting altogether, so the placeholder stays in the text.
  EXPECT_EQ(m->GetValueWithParams("^one", {}), "Get {0} coins");
  EXPECT_EQ(m->GetValue("^one"), "Get {0} coins");
  // Doubled braces are literal ones only when there are arguments; a placeholder without one stays.
  EXPECT_EQ(m->GetValueWithParams("^braces", five), "{5} and {0} and {1}");
  EXPECT_EQ(m->GetValue("^braces"), "{{{0}}} and {{0}} and {1}");
}

TEST_F(I18NTest, MissingTranslationTextTakesNoArgumentsOrBreaks) {
  I18N* m = Initialised(kEnDe);
  const std::vector<std::string> args{"x"};
  // The key holds both a backslash-n pair and a placeholder, and comes back unchanged inside the
  // message: neither replacement is applied to it.
  EXPECT_EQ(m->GetValueWithParams("^a\\n{0}", args), "Translation missing for ^a\\n{0}");
}

struct DeviceCase {
  SystemLanguage device;
  GameLanguage expected;
};

// The choice does not depend on the file's columns: a French device gets FR although the file has
// only EN and DE. Korean and Russian devices get EN even though the game has both languages.
TEST_F(I18NTest, DeviceLanguageChoosesWhenNothingIsStored) {
  const DeviceCase cases[] = {
      {SystemLanguage::French, GameLanguage::FR},     {SystemLanguage::German, GameLanguage::DE},
      {SystemLanguage::Greek, GameLanguage::GR},      {SystemLanguage::Italian, GameLanguage::IT},
      {SystemLanguage::Japanese, GameLanguage::JP},   {SystemLanguage::Polish, GameLanguage::PL},
      {SystemLanguage::Portuguese, GameLanguage::PT}, {SystemLanguage::Spanish, GameLanguage::ES},
      {SystemLanguage::Swedish, GameLanguage::SE},    {SystemLanguage::Chinese, GameLanguage::ZH},
      {SystemLanguage::ChineseSimplified, GameLanguage::ZH},
      {SystemLanguage::ChineseTraditional, GameLanguage::ZH},
      {SystemLanguage::Korean, GameLanguage::EN},     {SystemLanguage::Russian, GameLanguage::EN},
      {SystemLanguage::Dutch, GameLanguage::EN},      {SystemLanguage::Unknown, GameLanguage::EN},
  };
  for (const auto& c : cases) {
    // The previous pass stored its language, and a stored choice would win over the device set
    // below.
    Preferences::DeleteAll();
    world().settings().systemLanguage = c.device;
    I18N* m = Manager(kEnDe);
    I18N::instance = nullptr;
    ASSERT_EQ(I18N::GetInstance(), m);
    EXPECT_EQ(m->_gameLang, c.expected) << static_cast<int>(c.device);
    EXPECT_EQ(Preferences::GetString("game_language"), GameLanguageName(c.expected));
    Object::DestroyNow(m->gameObject());
  }
}

// Follows the two steps from a locale name to a language code. The region and encoding do not
// change the result here, and a locale that names no language, such as "C", ends at EN.
TEST_F(I18NTest, DesktopLocaleReachesTheGameLanguage) {
  EXPECT_EQ(LanguageCodeForSystemLanguage(SystemLanguageFromLocale("de_AT.UTF-8")), "DE");
  EXPECT_EQ(LanguageCodeForSystemLanguage(SystemLanguageFromLocale("zh_TW.UTF-8")), "ZH");
  EXPECT_EQ(LanguageCodeForSystemLanguage(SystemLanguageFromLocale("ko_KR.UTF-8")), "EN");
  EXPECT_EQ(LanguageCodeForSystemLanguage(SystemLanguageFromLocale("ru_RU.UTF-8")), "EN");
  EXPECT_EQ(LanguageCodeForSystemLanguage(SystemLanguageFromLocale("C")), "EN");
}

TEST_F(I18NTest, StoredChoiceWinsOverTheDevice) {
  world().settings().systemLanguage = SystemLanguage::German;
  Preferences::SetString("game_language", "FR");
  I18N* m = Initialised(kEnDe);
  EXPECT_EQ(m->_gameLang, GameLanguage::FR);
}

TEST_F(I18NTest, UnknownStoredLanguageFallsBackToEnglishAndIsStored) {
  world().settings().systemLanguage = SystemLanguage::German;
  // Stored codes must match exactly: "de" in lower case and "EN " with its trailing space are both
  // rejected. The fallback is English, not the device's German, and it overwrites the bad value.
  for (const char* stored : {"XX", "de", "", "EN "}) {
    Preferences::SetString("game_language", stored);
    I18N* m = Manager(kEnDe);
    I18N::instance = nullptr;
    ASSERT_EQ(I18N::GetInstance(), m);
    EXPECT_EQ(m->_gameLang, GameLanguage::EN) << stored;
    EXPECT_EQ(Preferences::GetString("game_language"), "EN");
    Object::DestroyNow(m->gameObject());
  }
}

TEST_F(I18NTest, StoredLanguageWithoutColumnShowsEnglish) {
  Preferences::SetString("game_language", "RU");
  I18N* m = Initialised(kEnDe);
  // RU is a valid language, so it stays selected without a column; only the texts come from
  // English.
  EXPECT_EQ(m->_gameLang, GameLanguage::RU);
  EXPECT_EQ(m->GetValue("^hello"), "Hello");
}

TEST_F(I18NTest, SetLanguageStoresWithoutSavingAndRejectsNonMembers) {
  I18N* m = Initialised(kEnDe);
  m->SetLanguage(GameLanguage::DE);
  EXPECT_EQ(Preferences::GetString("game_language"), "DE");
  Restart();  // no save happened: the choice is gone with the world
  EXPECT_FALSE(Preferences::HasKey("game_language"));

  m = Initialised(kEnDe);
  m->SetLanguage(GameLanguage::DE);
  test::LogCapture log;
  // A value outside the enumeration switches to English; the German chosen before is not kept.
  m->SetLanguage(static_cast<GameLanguage>(42));
  EXPECT_EQ(m->_gameLang, GameLanguage::EN);
  EXPECT_TRUE(log.Contains("Language 42 not recognized! Using default language."));
  // Codes are case-sensitive here too, and the result tells whether the code was accepted.
  EXPECT_FALSE(m->SetLanguageByCode("de"));
  EXPECT_TRUE(m->SetLanguageByCode("DE"));
  EXPECT_EQ(m->_gameLang, GameLanguage::DE);
}

// Each scene also holds a manager on an inactive object with an unreadable path. The search has to
// pass it over and still find the active one, which sits on a child object.
TEST_F(I18NTest, FoundOnFirstUseAndAgainInTheNextScene) {
  std::string path = dataDir_.File("lang.tsv");
  ASSERT_TRUE(Files::WriteText(path, kEnDe));
  for (const char* name : {"A", "B"}) {
    world().RegisterScene(name, [path] {
      Object* holder = Object::Create("holder");
      Object* inactive = Object::Create("inactive");
      inactive->SetActive(false);
      inactive->AddComponent<I18N>()->_languageFile = "/nonexistent";
      Object::Create("child", holder)->AddComponent<I18N>()->_languageFile = path;
    });
  }
  world().LoadSceneNow("A");
  I18N* a = I18N::GetInstance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->gameObject()->name(), "child");
  EXPECT_EQ(a->GetValue("^hello"), "Hello");
  EXPECT_EQ(I18N::GetInstance(), a);

  // The next scene's manager reads the file again and chooses the language again.
  a->SetLanguage(GameLanguage::DE);
  world().LoadSceneNow("B");
  // The static reference empties when its scene is unloaded, so the next GetInstance call searches
  // again.
  EXPECT_EQ(I18N::instance.get(), nullptr);
  I18N* b = I18N::GetInstance();
  ASSERT_NE(b, nullptr);
  EXPECT_NE(b, a);
  // German comes from the preference that the first scene's manager stored.
  EXPECT_EQ(b->_gameLang, GameLanguage::DE);
  EXPECT_EQ(b->GetValue("^hello"), "Hallo");
}

// Without a manager, GetInstance logs and returns null, while the static Translate still gives the
// usual missing text.
TEST_F(I18NTest, NoManagerInTheScene) {
  test::LogCapture log;
  EXPECT_EQ(I18N::GetInstance(), nullptr);
  EXPECT_TRUE(log.Contains("No localisation manager"));
  EXPECT_EQ(I18N::Translate("^hello"), "Translation missing for ^hello");
}

// Records every event with the font set it carried.
class EventLog {
 public:
  EventLog() {
    lang_ = I18N::AddLanguageChangedListener([this](GameLanguage l) {
      entries.push_back("lang " + std::string(GameLanguageName(l)));
    });
    font_ = I18N::AddFontChangedListener([this](const I18NFonts* f) {
      entries.push_back(f ? "font " + std::to_string(f->fontSizeOffsetPercent) : std::string("font none"));
    });
  }
  // The handlers capture this object, so they must be removed before it goes; a later event would
  // otherwise call into a dead object.
  ~EventLog() {
    I18N::RemoveLanguageChangedListener(lang_);
    I18N::RemoveFontChangedListener(font_);
  }
  std::vector<std::string> entries;

 private:
  I18NListenerId lang_, font_;
};

TEST_F(I18NTest, LanguageEventBeforeFontEvent) {
  I18N* m = Initialised(kEnDe);
  EventLog events;
  m->SetLanguage(GameLanguage::DE);
  // With custom fonts off, a language change raises no font event at all, which differs from a
  // font event that carries no set.
  EXPECT_EQ(events.entries, (std::vector<std::string>{"lang DE"}));
  EXPECT_FALSE(m->currentFonts);

  I18NFonts de;
  de.lang = GameLanguage::DE;
  de.fontSizeOffsetPercent = -10;
  // A second German set with another offset shows that the first match in the list is taken: -10,
  // not 7.
  I18NFonts deLater = de;
  deLater.fontSizeOffsetPercent = 7;
  m->_langFonts = {de, deLater};
  m->_useCustomFonts = true;
  events.entries.clear();
  m->SetLanguage(GameLanguage::DE);
  m->SetLanguage(GameLanguage::FR);  // no set for French: the font event carries none
  EXPECT_EQ(events.entries, (std::vector<std::string>{"lang DE", "font -10", "lang FR", "font none"}));
  EXPECT_FALSE(m->currentFonts);
  m->SetLanguage(GameLanguage::DE);
  ASSERT_NE(m->GetCurrentFonts(), nullptr);
  EXPECT_EQ(m->GetCurrentFonts()->fontSizeOffsetPercent, -10);
}

TEST_F(I18NTest, HandlersRunInOrderAndRemovalIsExact) {
  I18N* m = Initialised(kEnDe);
  std::vector<int> calls;
  std::size_t before = I18N::LanguageChangedListenerCount();
  I18NListenerId first = I18N::AddLanguageChangedListener([&calls](GameLanguage) { calls.push_back(1); });
  // Captured by reference, because the handler needs its own id and that is known only once the
  // registration has returned.
  I18NListenerId second = 0;
  second = I18N::AddLanguageChangedListener([&calls, &second](GameLanguage) {
    calls.push_back(2);
    I18N::RemoveLanguageChangedListener(second);  // removing itself while the event runs
  });
  I18NListenerId third = I18N::AddLanguageChangedListener([&calls](GameLanguage) { calls.push_back(3); });
  I18N::RemoveLanguageChangedListener(9999999);  // never added: nothing changes
  m->SetLanguage(GameLanguage::DE);
  m->SetLanguage(GameLanguage::EN);
  // The second handler removes itself during the first change, and the third still runs in that
  // same event. The second change then reaches only 1 and 3.
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3, 1, 3}));
  I18N::RemoveLanguageChangedListener(first);
  I18N::RemoveLanguageChangedListener(third);
  EXPECT_EQ(I18N::LanguageChangedListenerCount(), before);
}

// The repeated row is dropped as a whole, not merged: its German "zweite" is ignored even though
// the first row has no German cell.
TEST_F(I18NTest, RepeatedKeyKeepsItsFirstRow) {
  test::LogCapture log;
  I18N* m = Initialised("KEY\tEN\tDE\n^k\tfirst\n^k\tsecond\tzweite\n");
  EXPECT_EQ(m->GetValue("^k"), "first");
  EXPECT_FALSE(m->languageTables[GameLanguage::DE].count("^k"));
  EXPECT_TRUE(log.Contains("repeats the key ^k"));
}

TEST_F(I18NTest, UnreadableFileLeavesEveryKeyMissing) {
  test::LogCapture log;
  Object* o = Object::Create("I18N");
  auto* m = o->AddComponent<I18N>();
  m->_languageFile = dataDir_.File("absent.tsv");
  // A manager whose file cannot be read is still found and returned, only without languages or
  // texts.
  ASSERT_EQ(I18N::GetInstance(), m);
  EXPECT_TRUE(m->availableLanguages.empty());
  EXPECT_EQ(m->GetValue("^k"), "Translation missing for ^k");
  EXPECT_TRUE(log.Contains("cannot be read"));
}

}  // namespace
}  // namespace vandrel
