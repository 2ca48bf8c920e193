/*
 * Loads three menu scenes in four languages each, draws them off screen and checks both the pixels
 * and the live labels. The language goes into the preferences before the scene loads, and a few
 * steps pass before the screen is read. The pixel check rules out a nearly blank picture; the
 * label check asks the renderer's own font library which face it picks for each character. Without
 * font files a case is skipped, not failed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "localisation/GameLanguage.h"
#include "localisation/I18N.h"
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
#include "services/GlobalHelper.h"
#include "support/WorldFixture.h"

namespace vandrel::test {
namespace {

struct LookCase {
  const char* scene;
  GameLanguage lang;
};

// The character, store and about scenes drawn off screen: a real picture, and every caption set in the
// face its language's font set names.
class MenuScenesLook : public WorldFixture, public ::testing::WithParamInterface<LookCase> {
 protected:
  // The static run state and caches may hold values from an earlier case, so they are reset before
  // a scene can load.
  MenuScenesLook() {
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
  ~MenuScenesLook() override {
    sdl_.reset();
    PlayerController::ResetRunState();
  }
  // Gives an empty image when the pixels cannot be read, which the test turns into a failure
  // before it counts colours.
  [[nodiscard]] PixelImage Screen() {
    auto image = world().GetModule<RenderModule>().ReadPixels(
        {0, 0, static_cast<float>(settings().screenWidth), static_cast<float>(settings().screenHeight)});
    return image ? *image : PixelImage{};
  }
  std::unique_ptr<SdlHost> sdl_;
};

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
  // Every second pixel of every second row is enough: a 540x960 image gives 270 * 480 = 129600
  // samples.
  for (int y = 0; y < image.height; y += 2)
    for (int x = 0; x < image.width; x += 2) {
      const Color c = image.GetPixel(x, y);
      // Packs the colour into one key, eight bits a channel: (1, 0.5, 0) becomes 0xFF7F00. This
      // relies on channels from 0 to 1, as a larger value would spill into its neighbour's bits.
      ++counts[(static_cast<std::uint32_t>(c.r * 255) << 16) | (static_cast<std::uint32_t>(c.g * 255) << 8) |
               static_cast<std::uint32_t>(c.b * 255)];
    }
  int most = 0, all = 0;
  for (const auto& [colour, n] : counts) {
    most = std::max(most, n);
    all += n;
  }
  // A screen of one colour gives 1.0 and fails. Of 129600 samples the commonest colour must hold
  // fewer than 103680. The image is not empty, so the divisor is above zero.
  EXPECT_LT(static_cast<float>(most) / static_cast<float>(all), 0.8f);

  // Only ZH expects the Chinese face; EN, RU and GR all expect the text face.
  const char* face = GetParam().lang == GameLanguage::ZH ? I18NFonts::kChineseFontName : I18NFonts::kTextFontName;
  int checked = 0;
  for (Object* root : world().activeScene()->rootObjects())
    for (I18NText* tr : root->GetComponentsInChildren<I18NText>(false)) {
      const Text* label = tr->gameObject()->GetComponent<Text>();
      ASSERT_NE(label, nullptr);
      ASSERT_FALSE(label->text.empty());
      // front() needs a non-empty string, which the assertion before it ensures.
      EXPECT_NE(label->text.front(), '^') << "untranslated: " << label->text;
      const std::string_view text = label->text;
      // The loop has no step of its own: Next moves pos past the whole character, which may be
      // several bytes, as Cyrillic letters are two in UTF-8.
      for (std::size_t pos = 0; pos < text.size();) {
        const char32_t cp = UiUtf8::Next(text, pos);
        // The range test comes first because isalpha is defined only for unsigned char values and
        // EOF. '7' is skipped, while 'A' and any character from 0x80 up are checked.
        if (cp < 0x80 && !std::isalpha(static_cast<int>(cp))) continue;  // digits and marks are shared
        // Asked for each character, so a single letter taken from another face fails the caption.
        EXPECT_EQ(fonts.FaceName(fonts.FaceFor(label->font.get(), false, cp)), face)
            << label->gameObject()->name() << ": " << label->text;
      }
      ++checked;
    }
  // Keeps a scene without captions from passing just because the loops had nothing to check.
  EXPECT_GE(checked, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, MenuScenesLook,
    ::testing::Values(LookCase{"StickScene", GameLanguage::EN}, LookCase{"StickScene", GameLanguage::ZH},
                      LookCase{"StickScene", GameLanguage::RU}, LookCase{"StickScene", GameLanguage::GR},
                      LookCase{"StoreScene", GameLanguage::EN}, LookCase{"StoreScene", GameLanguage::ZH},
                      LookCase{"StoreScene", GameLanguage::RU}, LookCase{"StoreScene", GameLanguage::GR},
                      LookCase{"IntroScene", GameLanguage::EN}, LookCase{"IntroScene", GameLanguage::ZH},
                      LookCase{"IntroScene", GameLanguage::RU}, LookCase{"IntroScene", GameLanguage::GR}),
    [](const ::testing::TestParamInfo<LookCase>& info) {
      // GoogleTest wants unique names of letters and digits, so a scene name added above must have
      // no spaces or dashes, and no scene and language pair may repeat.
      return std::string(info.param.scene) + std::string(GameLanguageName(info.param.lang));
    });

}  // namespace
}  // namespace vandrel::test
