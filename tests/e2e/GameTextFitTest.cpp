#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
#include "localisation/I18NText.h"
#include "menus/LoadSceneManager.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/GameScenes.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// Every caption of the boot scene and "MainScene", in every language, measured with the faces the
// window draws with: no line wider than its label, no block taller (a label wraps, and a word that
// does not fit is broken in the middle).
class GameTextFit : public WorldFixture {
 protected:
  GameTextFit() : measurer_(SdlFontLibrary::Shared()) {
    PlayerController::ResetRunState();
    GlobalHelper::coinsCache() = -1;
    GlobalHelper::playTimesCache() = -1;
    MainController::playTimeAccumulator() = 0;
    RegisterGameScenes(world());
  }
  ~GameTextFit() override { PlayerController::ResetRunState(); }

  void ExpectFit(const std::vector<Text*>& labels, GameLanguage lang) {
    for (const Text* label : labels) {
      const Rect box = RectTransform::LocalRectOf(label->gameObject());
      const TextLayoutResult laid = label->Layout(measurer_);
      const float widest =
          laid.lineWidths.empty() ? 0.0f : *std::max_element(laid.lineWidths.begin(), laid.lineWidths.end());
      EXPECT_LE(widest, box.width + 0.5f) << GameLanguageName(lang) << " " << label->gameObject()->name() << ": "
                                          << label->text;
      EXPECT_LE(laid.bounds.height, box.height + 0.5f)
          << GameLanguageName(lang) << " " << label->gameObject()->name() << ": " << label->text;
      EXPECT_FALSE(BreaksAWord(label->text, laid))
          << GameLanguageName(lang) << " " << label->gameObject()->name() << ": " << label->text;
    }
  }

  // Whether a line ends inside a word of an alphabetic script (scripts written without spaces may
  // break anywhere).
  static bool BreaksAWord(const std::string& text, const TextLayoutResult& laid) {
    std::vector<std::string> lines(static_cast<std::size_t>(std::max(laid.lineCount, 0)));
    for (const LaidRun& run : laid.runs)
      if (run.line >= 0 && run.line < laid.lineCount) lines[static_cast<std::size_t>(run.line)] += run.text;
    std::size_t pos = 0;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
      const std::size_t at = text.find(lines[i], pos);
      if (lines[i].empty() || at == std::string::npos) continue;
      pos = at + lines[i].size();
      if (pos >= text.size() || pos == 0) continue;
      if (Letter(text, PreviousStart(text, pos)) && Letter(text, pos)) return true;
    }
    return false;
  }
  static std::size_t PreviousStart(const std::string& s, std::size_t pos) {
    std::size_t p = pos - 1;
    while (p > 0 && (static_cast<unsigned char>(s[p]) & 0xC0) == 0x80) --p;
    return p;
  }
  // A letter or digit of a script below the CJK blocks (Latin, Greek, Cyrillic and the like).
  static bool Letter(const std::string& s, std::size_t at) {
    const auto c = static_cast<unsigned char>(s[at]);
    if (c < 0x80) return std::isalnum(c) != 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0 && at + 1 < s.size()) cp = ((c & 0x1F) << 6) | (s[at + 1] & 0x3F);
    else if ((c & 0xF0) == 0xE0 && at + 2 < s.size())
      cp = ((c & 0x0F) << 12) | ((s[at + 1] & 0x3F) << 6) | (s[at + 2] & 0x3F);
    else return false;
    return cp >= 0xC0 && cp < 0x2000;
  }

  // Each language in turn; `labels` gives the captions to measure as they read then.
  template <typename Labels>
  void ForEachLanguage(Labels labels) {
    I18N* i18n = I18N::GetInstance();
    ASSERT_NE(i18n, nullptr);
    const std::vector<GameLanguage> languages = i18n->availableLanguages;
    ASSERT_EQ(languages.size(), 13u);
    for (GameLanguage lang : languages) {
      i18n->SetLanguage(lang);
      Step();
      ExpectFit(labels(), lang);
    }
  }

  // Every object of the scene shown once, so each label has taken its key; the scene's roots.
  std::vector<Object*> ShowEverything() {
    std::vector<Object*> roots = world().activeScene()->rootObjects();
    for (Object* root : roots)
      for (auto* rect : root->GetComponentsInChildren<RectTransform>(true)) rect->gameObject()->SetActive(true);
    Step();
    return roots;
  }

  SdlTextMeasurer measurer_;
};

std::vector<Text*> LocalisedUnder(const std::vector<Object*>& roots) {
  std::vector<Text*> out;
  for (Object* root : roots)
    for (I18NText* tr : root->GetComponentsInChildren<I18NText>(true))
      if (Text* t = tr->gameObject()->GetComponent<Text>()) out.push_back(t);
  return out;
}

TEST_F(GameTextFit, PlaySceneCaptionsFitInEveryLanguage) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->available());
  world().LoadSceneNow("MainScene");
  Step(2);
  const std::vector<Object*> roots = ShowEverything();
  const std::vector<Text*> captions = LocalisedUnder(roots);
  ASSERT_GT(captions.size(), 40u);
  ForEachLanguage([&] {
    // The language buttons show each language's own name.
    MainController::instance->EnterUiState(UiState::LanguageList);
    std::vector<Text*> all = captions;
    Object* list = MainController::instance->panels[6].get();
    for (int i = 0; i < list->childCount(); ++i)
      if (list->GetChild(i)->name().find("LangBtn") != std::string::npos)
        all.push_back(list->GetChild(i)->GetComponentInChildren<Text>(true));
    return all;
  });
}

TEST_F(GameTextFit, LoadingScreenCaptionsFitInEveryLanguage) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->available());
  world().LoadSceneNow("BootScene");
  Step();
  ASSERT_TRUE(LoadSceneManager::instance && LoadSceneManager::instance->loadingPanel);
  const Ref<Object> panel = LoadSceneManager::instance->loadingPanel;
  const std::vector<Text*> captions = LocalisedUnder({panel.get()});
  ASSERT_GE(captions.size(), 3u);
  // The languages are switched without letting the load run on, so the panel stays.
  I18N* i18n = I18N::GetInstance();
  ASSERT_NE(i18n, nullptr);
  const std::vector<GameLanguage> languages = i18n->availableLanguages;
  for (GameLanguage lang : languages) {
    i18n->SetLanguage(lang);
    ASSERT_TRUE(panel);
    ExpectFit(captions, lang);
  }
}

TEST_F(GameTextFit, CharacterStoreAndAboutCaptionsFitInEveryLanguage) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->available());
  for (const char* scene : {"StickScene", "StoreScene", "IntroScene"}) {
    SCOPED_TRACE(scene);
    world().LoadSceneNow(scene);
    Step(2);
    const std::vector<Object*> roots = ShowEverything();
    const std::vector<Text*> captions = LocalisedUnder(roots);
    ASSERT_GE(captions.size(), 7u);
    ForEachLanguage([&] { return captions; });
  }
}

// The level scene (with its first items and the popup) and the sticker gallery.
TEST_F(GameTextFit, LevelSceneAndGalleryCaptionsFitInEveryLanguage) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->available());
  for (const char* scene : {"LevelScene", "StickerGallery"}) {
    SCOPED_TRACE(scene);
    world().LoadSceneNow(scene);
    Step(4);  // the first pages and their items
    const std::vector<Text*> captions = LocalisedUnder(ShowEverything());
    ASSERT_GE(captions.size(), std::string(scene) == "LevelScene" ? 12u : 2u);
    ForEachLanguage([&] { return captions; });
  }
}

}  // namespace
}  // namespace vandrel::test
