#include <SDL.h>
#include <gtest/gtest.h>

#include "SdlRenderFixture.h"
#include "localisation/I18NFonts.h"
#include "platform/core/Object.h"
#include "platform/sdl/SdlFontLibrary.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTextMeasurer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiUtf8.h"

namespace vandrel::test {
namespace {

class SdlTextTest : public SdlRenderFixture {
 protected:
  void SetUp() override {
    if (!renderer().fonts()->available()) GTEST_SKIP() << "no font files (fonts-dejavu-core, fonts-noto-cjk)";
  }
  // A black label in a white box covering canvas [x, x + w] x [y, y + h].
  Text* AddLabel(const std::string& text, std::shared_ptr<Font> font, float x, float y, float w, float h, int size) {
    AddImage(x, y, w, h, Color::white());
    Object* o = Object::Create("Label", CanvasRoot());
    auto* rt = RectTransform::Require(o);
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x, y});
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->font = std::move(font);
    t->fontSize = size;
    t->color = Color::black();
    t->alignment = TextAnchor::MiddleLeft;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    return t;
  }
  // Dark pixels inside canvas [x, x + w] x [y, y + h], and the rightmost column that has one.
  static int DarkPixels(const PixelImage& img, float x, float y, float w, float h, int* rightmost = nullptr) {
    int count = 0;
    int right = -1;
    for (int py = PixelYFromTop(y + h); py <= PixelYFromTop(y); ++py)
      for (int px = PixelX(x); px < PixelX(x + w); ++px)
        if (img.GetPixel(px, py).r < 0.5f) {
          ++count;
          right = std::max(right, px);
        }
    if (rightmost) *rightmost = right;
    return count;
  }
};

std::shared_ptr<Font> FontOf(GameLanguage lang) {
  for (const I18NFonts& set : I18NFonts::GameFontSets())
    if (set.lang == lang) return set.font;
  return nullptr;
}

TEST_F(SdlTextTest, EveryScriptDrawsWithTheFaceOfItsFontSet) {
  struct Case {
    GameLanguage lang;
    const char* text;
    const char* face;
  } cases[] = {
      {GameLanguage::EN, "Hello world", I18NFonts::kTextFontName},
      {GameLanguage::GR, "Καλημέρα κόσμε", I18NFonts::kTextFontName},
      {GameLanguage::RU, "Привет, мир", I18NFonts::kTextFontName},
      {GameLanguage::ZH, "你好世界", I18NFonts::kChineseFontName},
      {GameLanguage::JP, "こんにちは世界", I18NFonts::kCjkFontName},
      {GameLanguage::KO, "안녕하세요 세계", I18NFonts::kCjkFontName},
  };
  AddCamera(Color::white());
  float y = 100;
  for (const Case& c : cases) {
    std::shared_ptr<Font> font = FontOf(c.lang);
    ASSERT_NE(font, nullptr);
    AddLabel(c.text, font, 40, y, 940, 200, 90);
    y += 260;
  }
  PixelImage screen = Frame();
  SdlFontLibrary& fonts = *renderer().fonts();
  y = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string_view text = c.text;
    for (std::size_t pos = 0; pos < text.size();) {
      char32_t cp = UiUtf8::Next(text, pos);
      if (cp == U' ' || cp == U',') continue;
      EXPECT_EQ(fonts.FaceName(fonts.FaceFor(FontOf(c.lang).get(), false, cp)), c.face) << "U+" << std::hex
                                                                                     << static_cast<int>(cp);
    }
    // Real glyphs leave ink; a missing glyph box or nothing at all would leave far less.
    EXPECT_GT(DarkPixels(screen, 40, y, 940, 200), 400);
    y += 260;
  }
}

// Han characters such as these are written differently in China and Japan: a Chinese label must
// not show the Japanese shapes.
TEST_F(SdlTextTest, ChineseTextDrawsWithTheChineseShapesOfTheSharedCharacters) {
  AddCamera(Color::white());
  Text* label = AddLabel("骨直角", FontOf(GameLanguage::ZH), 100, 800, 800, 300, 200);
  PixelImage chinese = Frame();
  label->font = FontOf(GameLanguage::JP);
  PixelImage japanese = Frame();
  EXPECT_GT(DarkPixels(chinese, 100, 800, 800, 300), 2000);
  EXPECT_GT(DarkPixels(japanese, 100, 800, 800, 300), 2000);
  int differing = 0;
  for (int py = PixelYFromTop(1100); py <= PixelYFromTop(800); ++py)
    for (int px = PixelX(100); px < PixelX(900); ++px)
      if ((chinese.GetPixel(px, py).r < 0.5f) != (japanese.GetPixel(px, py).r < 0.5f)) ++differing;
  EXPECT_GT(differing, 300);
  // Japanese keeps the collection's first cut; Chinese picks its own.
  SdlFontLibrary& fonts = *renderer().fonts();
  EXPECT_EQ(fonts.FaceName(fonts.FaceFor(FontOf(GameLanguage::ZH).get(), false, U'骨')), "NotoSansCJK SC");
  EXPECT_EQ(fonts.FaceName(fonts.FaceFor(FontOf(GameLanguage::JP).get(), false, U'骨')), "NotoSansCJK");
}

TEST_F(SdlTextTest, DrawnTextEndsWhereTheLayoutMeasuredIt) {
  AddCamera(Color::white());
  const std::string text = "Wavy Lines";
  Text* label = AddLabel(text, Font::Make(I18NFonts::kTextFontName), 100, 800, 900, 200, 100);
  PixelImage screen = Frame();
  int right = -1;
  ASSERT_GT(DarkPixels(screen, 100, 800, 900, 200, &right), 0);
  float advance = renderer().measurer()->Advance(text, label->font.get(), 100, false);
  float endPx = (100 + advance) * 540.0f / 1024.0f;
  EXPECT_LE(static_cast<float>(right), endPx + 2);
  EXPECT_GE(static_cast<float>(right), endPx - 0.12f * advance * 540.0f / 1024.0f);
}

TEST_F(SdlTextTest, WrappedTextStaysInItsRectangle) {
  AddCamera(Color::white());
  Text* label = AddLabel("The quick brown fox jumps over the lazy dog again and again", nullptr, 300, 600, 400,
                         600, 50);
  label->horizontalOverflow = HorizontalWrapMode::Wrap;
  label->alignment = TextAnchor::UpperLeft;
  PixelImage screen = Frame();
  // Ink inside the box, none beside it, and on several lines.
  EXPECT_GT(DarkPixels(screen, 300, 600, 400, 600), 500);
  EXPECT_EQ(DarkPixels(screen, 700, 600, 300, 600), 0);
  EXPECT_EQ(DarkPixels(screen, 0, 600, 300, 600), 0);
  int rowsWithInk = 0;
  for (int py = PixelYFromTop(1200); py <= PixelYFromTop(600); ++py) {
    bool any = false;
    for (int px = PixelX(300); px < PixelX(700) && !any; ++px) any = screen.GetPixel(px, py).r < 0.5f;
    rowsWithInk += any;
  }
  // More than three lines of 50-unit type (about 26 pixels each) carry ink.
  EXPECT_GT(rowsWithInk, 3 * 20);
}

TEST_F(SdlTextTest, ItalicTextLeansRight) {
  AddCamera(Color::white());
  Text* upright = AddLabel("I", nullptr, 100, 1000, 300, 300, 200);
  Text* leaning = AddLabel("I", nullptr, 500, 1000, 300, 300, 200);
  leaning->fontStyle = FontStyle::Italic;
  (void)upright;
  PixelImage screen = Frame();
  // Mean x of the ink in a row near the top and one near the bottom of the letter.
  auto lean = [&](float x0) {
    auto meanX = [&](int py) {
      float sum = 0;
      int n = 0;
      for (int px = PixelX(x0); px < PixelX(x0 + 300); ++px)
        if (screen.GetPixel(px, py).r < 0.5f) {
          sum += static_cast<float>(px);
          ++n;
        }
      return n ? sum / static_cast<float>(n) : -1000.0f;
    };
    int top = -1, bottom = -1;
    for (int py = PixelYFromTop(1300); py <= PixelYFromTop(1000); ++py)
      if (meanX(py) > -1000) {
        if (top < 0) top = py;
        bottom = py;
      }
    return meanX(top + 3) - meanX(bottom - 3);
  };
  EXPECT_NEAR(lean(100), 0, 1.0f);
  EXPECT_GT(lean(500), 8.0f);
}

TEST_F(SdlTextTest, GlyphAtlasStartsAfreshBeyondItsLimitBetweenFrames) {
  AddCamera(Color::white());
  Text* label = AddLabel("Score", nullptr, 20, 900, 984, 400, 60);
  Frame();
  SdlFontLibrary& fonts = *renderer().fonts();
  SDL_Renderer* r = renderer().sdlRenderer();
  int face = fonts.FaceFor(nullptr, false, U'W');
  // Big glyphs of many sizes, as a label under a scale tween would ask for.
  for (int size = 100; size <= 512 && fonts.atlasPageCount() <= SdlFontLibrary::kMaxPages; size += 8)
    for (char32_t cp = U'A'; cp <= U'Z'; ++cp) (void)fonts.GlyphFor(r, face, cp, size);
  ASSERT_GT(fonts.atlasPageCount(), SdlFontLibrary::kMaxPages);
  // The next frame starts with an empty atlas and still draws its text.
  label->text = "Again";
  PixelImage screen = Frame();
  EXPECT_EQ(fonts.atlasPageCount(), 1);
  EXPECT_GT(DarkPixels(screen, 20, 900, 984, 400), 300);
}

TEST(SdlFontLibrary, RasterSizesAreExactForSmallTypeAndStepAbove) {
  struct Case {
    int want, got;
  } cases[] = {{1, 2}, {13, 13}, {24, 24}, {25, 26}, {63, 64}, {65, 64}, {67, 68}, {130, 128}, {133, 136}, {900, 512}};
  for (const Case& c : cases) EXPECT_EQ(SdlFontLibrary::RasterSize(c.want), c.got) << c.want;
}

TEST_F(SdlTextTest, MeasurerFollowsTheFaceAndScalesWithSize) {
  SdlTextMeasurer m(renderer().fonts());
  auto text = Font::Make(I18NFonts::kTextFontName);
  float narrow = m.Advance("iiii", text.get(), 50, false);
  float wide = m.Advance("WWWW", text.get(), 50, false);
  EXPECT_LT(narrow, wide);
  EXPECT_NEAR(m.Advance("WWWW", text.get(), 100, false), 2 * wide, 0.01f);
  EXPECT_GT(m.Advance("WWWW", text.get(), 50, true), wide);
  // A CJK ideograph is about a full em, whichever font the label asked for.
  EXPECT_NEAR(m.Advance("世", text.get(), 100, false), 100, 8);
  EXPECT_GT(m.LineHeight(text.get(), 100), 100);
  // Kerned pairs sit closer than their letters measured apart.
  float pair = m.Advance("AV", text.get(), 100, false);
  float apart = m.Advance("A", text.get(), 100, false) + m.Advance("V", text.get(), 100, false);
  EXPECT_LT(pair, apart);
}

TEST_F(SdlTextTest, GlyphsAreRasterisedOnceAndReused) {
  AddCamera(Color::white());
  AddLabel("Same text", nullptr, 100, 800, 900, 200, 80);
  Frame();
  SdlFontLibrary& fonts = *renderer().fonts();
  auto glyph = fonts.GlyphFor(renderer().sdlRenderer(), fonts.FaceFor(nullptr, false, U'S'), U'S', 42);
  int pages = fonts.atlasPageCount();
  Frame();
  Frame();
  auto again = fonts.GlyphFor(renderer().sdlRenderer(), fonts.FaceFor(nullptr, false, U'S'), U'S', 42);
  EXPECT_EQ(fonts.atlasPageCount(), pages);
  EXPECT_EQ(glyph.page, again.page);
  EXPECT_EQ(glyph.x, again.x);
  EXPECT_EQ(glyph.y, again.y);
  EXPECT_GT(glyph.width, 0);
}

}  // namespace
}  // namespace vandrel::test
