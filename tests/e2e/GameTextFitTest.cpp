#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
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
#include "platform/ui/Affine2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Text.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/GameScenes.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// Captions in every language, measured with the faces the window draws with: no line wider than its
// label, no block taller, type no smaller than reads, lines broken between words and never before
// closing punctuation, and a button's caption clear of its icon.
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
      const std::string where =
          std::string(GameLanguageName(lang)) + " " + label->gameObject()->name() + ": " + label->text;
      const Rect box = RectTransform::LocalRectOf(label->gameObject());
      const TextLayoutResult laid = label->Layout(measurer_);
      const float widest =
          laid.lineWidths.empty() ? 0.0f : *std::max_element(laid.lineWidths.begin(), laid.lineWidths.end());
      EXPECT_LE(widest, box.width + 0.5f) << where;
      EXPECT_LE(laid.bounds.height, box.height + 0.5f) << where;
      EXPECT_GE(label->fontSize, Text::kMinReadableSize) << where;
      ExpectLinesBreakWell(label->text, laid, where);
      ExpectClearOfItsIcon(*label, laid, where);
    }
  }

  // Every line after the first starts at a word boundary of the Unicode rules (dictionary words in
  // Chinese and Japanese) and not with closing punctuation.
  static void ExpectLinesBreakWell(const std::string& text, const TextLayoutResult& laid, const std::string& where) {
    std::vector<std::string> lines(static_cast<std::size_t>(std::max(laid.lineCount, 0)));
    for (const LaidRun& run : laid.runs)
      if (run.line >= 0 && run.line < laid.lineCount) lines[static_cast<std::size_t>(run.line)] += run.text;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> words(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    ASSERT_TRUE(U_SUCCESS(status));
    const icu::UnicodeString whole = icu::UnicodeString::fromUTF8(text);
    words->setText(whole);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::size_t at = text.find(lines[i], pos);
      if (lines[i].empty() || at == std::string::npos) continue;
      if (i > 0) {
        const auto offset = icu::UnicodeString::fromUTF8(text.substr(0, at)).length();
        EXPECT_TRUE(words->isBoundary(offset)) << where << " (line " << i << " starts inside a word)";
        const UChar32 first = icu::UnicodeString::fromUTF8(lines[i]).char32At(0);
        const auto kind = static_cast<ULineBreak>(u_getIntPropertyValue(first, UCHAR_LINE_BREAK));
        EXPECT_TRUE(kind != U_LB_CLOSE_PUNCTUATION && kind != U_LB_CLOSE_PARENTHESIS && kind != U_LB_EXCLAMATION &&
                    kind != U_LB_INFIX_NUMERIC && kind != U_LB_NONSTARTER)
            << where << " (line " << i << " starts with closing punctuation)";
      }
      pos = at + lines[i].size();
    }
  }

  // A caption on a button keeps off the button's icon.
  static void ExpectClearOfItsIcon(const Text& label, const TextLayoutResult& laid, const std::string& where) {
    Object* button = label.gameObject()->parent();
    if (!button || !button->GetComponent<Button>() || laid.runs.empty()) return;
    Affine2D toCanvas;
    Rect local;
    if (!UiLayout::Locate(*label.gameObject(), toCanvas, local)) return;
    const Rect words = toCanvas.Bounds(laid.bounds);
    for (int i = 0; i < button->childCount(); ++i) {
      Object* icon = button->GetChild(i);
      if (!icon->activeSelf() || (icon->name() != "Icon" && icon->name() != "Image") || !icon->GetComponent<Image>())
        continue;
      const Rect r = icon->GetComponent<RectTransform>()->canvasRect();
      const bool apart = words.x >= r.x + r.width || r.x >= words.x + words.width || words.y >= r.y + r.height ||
                         r.y >= words.y + words.height;
      EXPECT_TRUE(apart) << where << " (runs into " << icon->name() << ")";
    }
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

// Every scene the game registers, each object shown once so each label has taken its key: the
// captions fit, read at a readable size, break well and keep off their icons in every language.
TEST_F(GameTextFit, EverySceneReadsInEveryLanguage) {
  ASSERT_TRUE(SdlFontLibrary::Shared()->available());
  const std::vector<std::string> scenes = world().SceneNames();
  ASSERT_GE(scenes.size(), 2u);
  for (const std::string& name : scenes) {
    // The boot scene moves on to the menu by itself; its loading screen has a test of its own.
    if (name == "BootScene") continue;
    SCOPED_TRACE(name);
    world().LoadSceneNow(name);
    Step(4);  // paged lists fill their first pages
    ASSERT_NE(world().activeScene(), nullptr);
    const std::vector<Object*> roots = ShowEverything();
    const std::vector<Text*> captions = LocalisedUnder(roots);
    if (name == "MainScene") {
      ASSERT_GT(captions.size(), 40u);
    }
    const Scene* shown = world().activeScene();
    ForEachLanguage([&] {
      EXPECT_EQ(world().activeScene(), shown) << "the scene must stay while its captions are read";
      std::vector<Text*> all = captions;
      // The play scene's language buttons show each language's own name.
      if (name == "MainScene" && MainController::instance) {
        MainController::instance->EnterUiState(UiState::LanguageList);
        Object* list = MainController::instance->panels[6].get();
        for (int i = 0; i < list->childCount(); ++i)
          if (list->GetChild(i)->name().find("LangBtn") != std::string::npos)
            all.push_back(list->GetChild(i)->GetComponentInChildren<Text>(true));
      }
      return all;
    });
  }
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
