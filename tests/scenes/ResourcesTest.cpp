/*
 * Loads the game's art and sound through the static Resources calls and checks that known paths
 * give an object and that paths just outside the numbered ranges give null. The fixture registers
 * the game's resources with the world before a test body runs, and the lookups depend on that
 * registration. Some paths are spelled out by hand and others are built by the GameResources
 * helpers, so the literal names and the path builders are checked against the same registry. The
 * last two tests look at what a load returns: a repeated load gives the same object, and a
 * template can be cloned under a parent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Object.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "scenes/resources/GameResources.h"
#include "support/WorldFixture.h"

namespace vandrel {
namespace {

class ResourcesTest : public test::WorldFixture {
 protected:
  // Registration sits in the constructor so that it is done before any test body asks for a path.
  ResourcesTest() { RegisterGameResources(world().resources()); }
};

// Written out as the game code spells them, so a wrong constant cannot hide a wrong path.
const char* const kNamedTemplates[] = {
    "3rd/Stick/Stick_0",  "3rd/Stick/Stick_1",  "3rd/Stick/Stick_47",  "3rd/Stick/Stick_48",
    "3rd/Stick/Stick_56", "Omvu/Prefabs/StickRandom", "3rd/Grendo/grendo_1", "3rd/Grendo/grendo_6",
    "Stick/Tobrin00",     "Stick/Tobrin07",     "Stick/Tobrin95",      "Omvu/Prefabs/LoadScreenImage"};
const char* const kNamedSprites[] = {
    "Omvu/Images/Btn/Btn_SoundOn",  "Omvu/Images/Btn/Btn_SoundOff",     "Omvu/Images/Btn/Btn_MusicOff",
    "Omvu/Images/Btn/Btn_Done",     "Omvu/Images/Btn/Btn_WatchAd0",     "Omvu/Images/Btn/Btn_CoinContinue",
    "Omvu/Images/Btn/SpeedFast",    "Omvu/Images/Btn/SpeedNormal",      "Omvu/Images/Btn/Btn_Arcade"};

TEST_F(ResourcesTest, EveryPathTheGameNamesLoads) {
  for (const char* path : kNamedTemplates) EXPECT_NE(Resources::Load(path), nullptr) << path;
  for (const char* path : kNamedSprites) {
    // A missing sprite ends the test here because the next line dereferences it. The template loop
    // above uses EXPECT instead, so one run reports all the missing templates.
    auto sprite = Resources::LoadAsset<Sprite>(path);
    ASSERT_NE(sprite, nullptr) << path;
    EXPECT_TRUE(sprite->hasPixels()) << path;
  }
}

TEST_F(ResourcesTest, EveryNumberedModelLoadsAndNothingPastTheEnds) {
  for (int n = 0; n < GameResources::kFigureCount; ++n)
    EXPECT_NE(Resources::Load(GameResources::FigurePath(n)), nullptr) << n;
  // Figures and stickers count from 0, but this family counts from 1, hence the start at 1 and the
  // <= bound.
  for (int n = 1; n <= GameResources::kGrendoCount; ++n)
    EXPECT_NE(Resources::Load(GameResources::GrendoPath(n)), nullptr) << n;
  for (int m = 0; m < GameResources::kStickerCount; ++m)
    EXPECT_NE(Resources::Load(GameResources::StickerPath(m)), nullptr) << m;
  // Callers fall back to model 0 or leave a slot empty when a number is missing.
  EXPECT_EQ(Resources::Load("3rd/Stick/Stick_57"), nullptr);
  // A negative number must not resolve either, even if the part after the underscore would parse
  // as an integer.
  EXPECT_EQ(Resources::Load("3rd/Stick/Stick_-1"), nullptr);
  EXPECT_EQ(Resources::Load("3rd/Grendo/grendo_0"), nullptr);
  EXPECT_EQ(Resources::Load("3rd/Grendo/grendo_7"), nullptr);
  // Sticker numbers take two digits: Tobrin07 loads in the list above, so the unpadded Tobrin7 has
  // to be a different, unknown name.
  EXPECT_EQ(Resources::Load("Stick/Tobrin7"), nullptr);
}

TEST_F(ResourcesTest, EveryListedSpriteAndClipLoads) {
  std::vector<std::string> names;
  for (const char* n : GameResources::kGameSprites) names.push_back(n);
  for (const char* n : GameResources::kIconSprites) names.push_back(n);
  for (const char* n : GameResources::kFrameSprites) names.push_back(n);
  for (const std::string& n : names) {
    auto sprite = Resources::LoadAsset<Sprite>(GameResources::SpritePath(n));
    ASSERT_NE(sprite, nullptr) << n;
    // Without this check an empty image would slip through, since a width of 0 makes the expected
    // buffer size below 0 as well.
    EXPECT_GT(sprite->width(), 0) << n;
    ASSERT_TRUE(sprite->hasPixels()) << n;
    // Pixels are four bytes each with no row padding, so a 10 by 20 sprite must hold exactly 800
    // bytes.
    EXPECT_EQ(sprite->pixels()->size(), static_cast<std::size_t>(sprite->width() * sprite->height() * 4)) << n;
  }
  for (const char* path : {GameResources::kClickSound, GameResources::kBackSound, GameResources::kLaunchSound,
                           GameResources::kScoreSound, GameResources::kEatenSound, GameResources::kBiteSurvivedSound,
                           GameResources::kGrendoKilledSound, GameResources::kLoseSound, GameResources::kWinSound,
                           GameResources::kMenuMusic, GameResources::kGameMusic})
    EXPECT_NE(Resources::LoadAsset<AudioClip>(path), nullptr) << path;
}

TEST_F(ResourcesTest, ATemplateIsBuiltOnceAndServedAgain) {
  // The pointers are compared, not the contents: a second load that built an equal copy would
  // fail.
  Object* first = Resources::Load("3rd/Stick/Stick_3");
  EXPECT_EQ(Resources::Load("3rd/Stick/Stick_3"), first);
  EXPECT_EQ(Resources::LoadAsset<Sprite>("Omvu/Images/Btn/Btn_Done"),
            Resources::LoadAsset<Sprite>("Omvu/Images/Btn/Btn_Done"));
}

TEST_F(ResourcesTest, LoadScreenImageCoversItsParent) {
  Object* tmpl = Resources::Load("Omvu/Prefabs/LoadScreenImage");
  ASSERT_NE(tmpl, nullptr);
  Object* parent = Object::Create("Loading");
  // The parent gets its size before the clone is attached, so the size read back from the clone
  // further down can be compared with a known one.
  RectTransform::Require(parent)->SetSize({1024, 1820});
  Object* image = Object::Instantiate(*tmpl, parent, false);
  ASSERT_NE(image, nullptr);
  auto* rect = image->GetComponent<RectTransform>();
  ASSERT_NE(rect, nullptr);
  ASSERT_NE(image->GetComponent<Image>(), nullptr);
  EXPECT_FLOAT_EQ(rect->size().x, 1024);
  EXPECT_FLOAT_EQ(rect->size().y, 1820);
  // Matching the size is not enough to cover the parent; a vertical offset would leave a strip
  // bare, so the local y must be 0.
  EXPECT_FLOAT_EQ(image->transform()->localPosition().y, 0);
}

}  // namespace
}  // namespace vandrel
