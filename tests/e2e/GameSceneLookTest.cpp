#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "localisation/GameLanguage.h"
#include "localisation/I18NFonts.h"
#include "localisation/I18NText.h"
#include "platform/core/Object.h"
#include "platform/core/Preferences.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderModule.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiUtf8.h"
#include "play/MainController.h"
#include "play/PlayerController.h"
#include "scenes/GameScenes.h"
#include "scenes/MainScene.h"
#include "scenes/ScenePalette.h"
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

// The game's scenes drawn off screen as the player sees them; "MainScene": sky, sea, the figures on their jetty.
class GameSceneLook : public WorldFixture {
 protected:
  GameSceneLook() {
    PlayerController::ResetRunState();
    GlobalHelper::coinsCache() = -1;
    GlobalHelper::playTimesCache() = -1;
    MainController::playTimeAccumulator() = 0;
    SdlHostOptions options;
    options.offscreen = true;
    options.audio = false;
    sdl_ = std::make_unique<SdlHost>(world(), options);
    RegisterGameScenes(world());
  }
  ~GameSceneLook() override {
    sdl_.reset();
    PlayerController::ResetRunState();
  }

  [[nodiscard]] PixelImage Screen() {
    auto image = world().GetModule<RenderModule>().ReadPixels(
        {0, 0, static_cast<float>(settings().screenWidth), static_cast<float>(settings().screenHeight)});
    return image ? *image : PixelImage{};
  }
  // Share of the pixels in a band of rows (fractions of the height from the top) that pass `test`.
  template <typename Test>
  static float Share(const PixelImage& image, float top, float bottom, Test test) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(top * image.height); y < static_cast<int>(bottom * image.height); ++y)
      for (int x = 0; x < image.width; ++x, ++all)
        if (test(image.GetPixel(x, y))) ++hits;
    return all ? static_cast<float>(hits) / static_cast<float>(all) : 0.0f;
  }

  std::unique_ptr<SdlHost> sdl_;
};

TEST_F(GameSceneLook, ARoundShowsSkySeaAndTheQueueOfFigures) {
  ASSERT_TRUE(sdl_->ok());
  world().LoadSceneNow(MainScene::kName);
  Step(2);
  PlayerController::instance->StartRound();
  StepSeconds(1.0);  // the queue has slid in
  // The first round of a run opens the help; a touch puts it away (and launches the front figure).
  host().Tap({270, 480});
  StepSeconds(0.5);
  const PixelImage image = Screen();
  ASSERT_FALSE(image.empty());

  // The sky band in the first theme colour above the sea's far edge.
  const Color sky = ScenePalette::ThemeColors()[0];
  const float skyShare = Share(image, 0.12f, 0.22f, [&](Color c) {
    return std::abs(c.r - sky.r) < 0.06f && std::abs(c.g - sky.g) < 0.06f && std::abs(c.b - sky.b) < 0.06f;
  });
  EXPECT_GT(skyShare, 0.9f);
  // Below it the sea: blue well above red.
  const float seaShare = Share(image, 0.35f, 0.55f, [](Color c) { return c.b > c.r + 0.2f; });
  EXPECT_GT(seaShare, 0.85f);
  // Around the queue (a third up from the bottom): the jetty's wood and the dark figures lying on it.
  const float wood = Share(image, 0.64f, 0.74f, [](Color c) { return c.r > c.b + 0.1f; });
  const float figures = Share(image, 0.64f, 0.74f, [](Color c) { return c.r + c.g + c.b < 0.5f; });
  EXPECT_GT(wood, 0.1f);
  EXPECT_GT(figures, 0.01f);

  // The dark pixels there are the figures: with the play field emptied they go.
  Object* field = PlayerController::instance->playField.get();
  while (field->childCount() > 0) Object::DestroyNow(field->GetChild(field->childCount() - 1));
  Step();
  const PixelImage empty = Screen();
  ASSERT_FALSE(empty.empty());
  const float left = Share(empty, 0.64f, 0.74f, [](Color c) { return c.r + c.g + c.b < 0.5f; });
  EXPECT_LT(left, figures * 0.25f);
}

struct LookCase {
  const char* scene;
  GameLanguage lang;
};

// The menu scenes drawn off screen: a real picture, and every caption set in the
// face its language's font set names.
class MenuScenesLook : public GameSceneLook, public ::testing::WithParamInterface<LookCase> {};

TEST_P(MenuScenesLook, ShowsAPictureWithCaptionsInTheirLanguagesFace) {
  ASSERT_TRUE(sdl_->ok());
  SdlFontLibrary& fonts = *sdl_->renderer()->fonts();
  if (!fonts.available()) GTEST_SKIP() << "no font files";
  Preferences::SetString("game_language", std::string(GameLanguageName(GetParam().lang)));
  world().LoadSceneNow(GetParam().scene);
  Step(6);
  const PixelImage image = Screen();
  ASSERT_FALSE(image.empty());

  // Not one colour: the commonest colour covers well under the whole screen.
  std::map<std::uint32_t, int> counts;
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const Color c = image.GetPixel(x, y);
      ++counts[(static_cast<std::uint32_t>(c.r * 255) << 16) | (static_cast<std::uint32_t>(c.g * 255) << 8) |
               static_cast<std::uint32_t>(c.b * 255)];
    }
  int most = 0, all = 0;
  for (const auto& [colour, n] : counts) {
    most = std::max(most, n);
    all += n;
  }
  EXPECT_LT(static_cast<float>(most) / static_cast<float>(all), 0.8f);

  const char* face = GetParam().lang == GameLanguage::ZH ? I18NFonts::kChineseFontName : I18NFonts::kTextFontName;
  int checked = 0;
  for (Object* root : world().activeScene()->rootObjects())
    for (I18NText* tr : root->GetComponentsInChildren<I18NText>(false)) {
      const Text* label = tr->gameObject()->GetComponent<Text>();
      ASSERT_NE(label, nullptr);
      ASSERT_FALSE(label->text.empty());
      EXPECT_NE(label->text.front(), '^') << "untranslated: " << label->text;
      const std::string_view text = label->text;
      for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = UiUtf8::Next(text, pos);
        if (cp < 0x80 && !std::isalpha(static_cast<int>(cp))) continue;  // digits and marks are shared
        EXPECT_EQ(fonts.FaceName(fonts.FaceFor(label->font.get(), false, cp)), face)
            << label->gameObject()->name() << ": " << label->text;
      }
      ++checked;
    }
  EXPECT_GE(checked, 2);  // the sticker gallery has two: its title and its hint
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MenuScenesLook,
    ::testing::Values(LookCase{"StickScene", GameLanguage::EN}, LookCase{"StickScene", GameLanguage::ZH},
                      LookCase{"StickScene", GameLanguage::RU}, LookCase{"StickScene", GameLanguage::GR},
                      LookCase{"StoreScene", GameLanguage::EN}, LookCase{"StoreScene", GameLanguage::ZH},
                      LookCase{"StoreScene", GameLanguage::RU}, LookCase{"StoreScene", GameLanguage::GR},
                      LookCase{"IntroScene", GameLanguage::EN}, LookCase{"IntroScene", GameLanguage::ZH},
                      LookCase{"IntroScene", GameLanguage::RU}, LookCase{"IntroScene", GameLanguage::GR},
                      LookCase{"LevelScene", GameLanguage::EN}, LookCase{"LevelScene", GameLanguage::ZH},
                      LookCase{"LevelScene", GameLanguage::RU}, LookCase{"LevelScene", GameLanguage::GR},
                      LookCase{"StickerGallery", GameLanguage::EN}, LookCase{"StickerGallery", GameLanguage::ZH},
                      LookCase{"StickerGallery", GameLanguage::RU}, LookCase{"StickerGallery", GameLanguage::GR}),
    [](const ::testing::TestParamInfo<LookCase>& info) {
      return std::string(info.param.scene) + std::string(GameLanguageName(info.param.lang));
    });

}  // namespace
}  // namespace vandrel::test
