#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/DefaultTextMeasurer.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/TextMesh.h"

namespace vandrel {
namespace {

const DefaultTextMeasurer kMeasure;
constexpr float kEm = DefaultTextMeasurer::kNarrowAdvance;
constexpr float kLine = DefaultTextMeasurer::kLineHeight;

TextLayoutSettings Settings(float size, TextAnchor anchor = TextAnchor::UpperLeft, float spacing = 1) {
  TextLayoutSettings s;
  s.style.size = size;
  s.style.color = Color::black();
  s.anchor = anchor;
  s.lineSpacing = spacing;
  return s;
}

TEST(RichText, TagsGiveSizeColourAndBoldToTheirRuns) {
  TextStyle base;
  base.size = 20;
  base.color = {1, 1, 1, 0.5f};
  auto runs = RichText::Parse("Score <size=40><color=yellow>120</color></size> <b>best</b><color=#3366ccff>!</color>",
                              base);
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_EQ(runs[0].text, "Score ");
  EXPECT_EQ(runs[0].style, base);
  EXPECT_EQ(runs[1].text, "120");
  EXPECT_FLOAT_EQ(runs[1].style.size, 40);
  EXPECT_EQ(runs[1].style.color, (Color{1, 1, 0, 0.5f}));  // the label's alpha still fades the tag's colour
  EXPECT_EQ(runs[2].text, " ");
  EXPECT_EQ(runs[3].text, "best");
  EXPECT_TRUE(runs[3].style.bold);
  EXPECT_EQ(runs[4].text, "!");
  EXPECT_EQ(runs[4].style.color, (Color::FromBytes(0x33, 0x66, 0xcc, 0xff).WithAlpha(0.5f)));
}

TEST(RichText, BrokenMarkupShowsAsText) {
  struct Case {
    const char* text;
    const char* shown;
  };
  const Case cases[] = {
      {"<b>open", "<b>open"},
      {"a</b>", "a</b>"},
      {"<size=abc>x</size>", "<size=abc>x</size>"},
      {"<size=-3>x</size>", "<size=-3>x</size>"},
      {"<color=nocolour>x</color>", "<color=nocolour>x</color>"},
      {"<color=#12345>x</color>", "<color=#12345>x</color>"},
      {"<u>x</u>", "<u>x</u>"},
      {"<b>x<i>y</b></i>", "<b>xy</b>"},  // crossed tags: the inner pair holds, the rest is text
      {"1 < 2 > 0", "1 < 2 > 0"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const TextRun& r : RichText::Parse(c.text, TextStyle{})) shown += r.text;
    EXPECT_EQ(shown, c.shown) << c.text;
  }
  EXPECT_EQ(RichText::ParseColor("#FF000080"), (Color::FromBytes(255, 0, 0, 128)));
  EXPECT_EQ(RichText::ParseColor("Red"), (Color{1, 0, 0, 1}));
}

TEST(TextLayout, NineAnchorsPlaceTheBlockInTheBox) {
  const Rect box{0, 0, 100, 60};
  const float w = 2 * kEm * 10, h = kLine * 10;  // "ab" at size 10
  struct Case {
    TextAnchor anchor;
    float x, y;  // bottom left of the block
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 60 - h},          {TextAnchor::UpperCenter, 50 - w / 2, 60 - h},
      {TextAnchor::UpperRight, 100 - w, 60 - h},   {TextAnchor::MiddleLeft, 0, 30 - h / 2},
      {TextAnchor::MiddleCenter, 50 - w / 2, 30 - h / 2}, {TextAnchor::MiddleRight, 100 - w, 30 - h / 2},
      {TextAnchor::LowerLeft, 0, 0},               {TextAnchor::LowerCenter, 50 - w / 2, 0},
      {TextAnchor::LowerRight, 100 - w, 0},
  };
  for (const Case& c : cases) {
    TextLayoutResult r = TextLayout::Layout("ab", Settings(10, c.anchor), box, kMeasure);
    EXPECT_NEAR(r.bounds.x, c.x, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.bounds.y, c.y, 1e-4f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(r.bounds.width, w, 1e-4f);
    ASSERT_EQ(r.runs.size(), 1u);
    EXPECT_NEAR(r.runs[0].topLeft.x, c.x, 1e-4f);
  }
}

TEST(TextLayout, LineBreaksSpacingAndWrapping) {
  // Two lines, spaced twice the line height; the block is one spacing plus one line high.
  TextLayoutResult r = TextLayout::Layout("ab\ncd", Settings(10, TextAnchor::UpperLeft, 2), {0, 0, 500, 100}, kMeasure);
  ASSERT_EQ(r.lineCount, 2);
  ASSERT_EQ(r.runs.size(), 2u);
  EXPECT_NEAR(r.runs[0].topLeft.y, 100, 1e-4f);
  EXPECT_NEAR(r.runs[1].topLeft.y, 100 - 2 * kLine * 10, 1e-4f);
  EXPECT_NEAR(r.bounds.height, 3 * kLine * 10, 1e-4f);

  // A box 14 characters wide wraps at the spaces, never inside a word that fits.
  TextLayoutResult wrapped =
      TextLayout::Layout("tap to launch figures", Settings(10), {0, 0, 14 * kEm * 10 + 0.01f, 200}, kMeasure);
  ASSERT_EQ(wrapped.lineCount, 2);
  EXPECT_EQ(wrapped.runs[0].text, "tap to launch");
  EXPECT_EQ(wrapped.runs[1].text, "figures");

  // A bigger run makes its line taller, and the smaller run sits on the line's bottom.
  TextLayoutResult mixed = TextLayout::Layout("a<size=30>B</size>", Settings(10), {0, 0, 500, 100}, kMeasure);
  ASSERT_EQ(mixed.runs.size(), 2u);
  EXPECT_NEAR(mixed.bounds.height, kLine * 30, 1e-4f);
  EXPECT_NEAR(mixed.runs[1].topLeft.x, kEm * 10, 1e-4f);
  EXPECT_NEAR(mixed.runs[0].topLeft.y - mixed.runs[0].height, mixed.runs[1].topLeft.y - mixed.runs[1].height, 1e-4f);
}

std::vector<std::string> Lines(const TextLayoutResult& r) {
  std::vector<std::string> lines(static_cast<std::size_t>(r.lineCount));
  for (const LaidRun& run : r.runs) lines[static_cast<std::size_t>(run.line)] += run.text;
  return lines;
}

// Scripts without spaces break between words, never inside one, and never put closing punctuation
// at the start of a line; a word wider than the whole box still breaks where it must.
TEST(TextLayout, LinesBreakBetweenWordsInEveryScript) {
  struct Case {
    const char* text;
    float ems;  // box width in wide characters
    std::vector<std::string> lines;
  } cases[] = {
      {"ヘルプ付きで再挑戦", 7, {"ヘルプ付きで", "再挑戦"}},
      {"ヘルプ付きで再挑戦", 4, {"ヘルプ", "付きで", "再挑戦"}},
      {"グレンドがいない時にタップ。", 13, {"グレンドがいない時に", "タップ。"}},
      {"点击发射人物。", 6, {"点击发射", "人物。"}},
      {"tap to launch", 2, {"tap", "to", "lau", "nch"}},
  };
  for (const Case& c : cases) {
    const TextLayoutResult r =
        TextLayout::Layout(c.text, Settings(10), {0, 0, c.ems * 10 * DefaultTextMeasurer::kWideAdvance + 0.01f, 500}, kMeasure);
    EXPECT_EQ(Lines(r), c.lines) << c.text;
  }
}

TEST(TextMesh, AlignmentLinesUpTheLinesOfTheBlock) {
  struct Case {
    TextAlignment alignment;
    float shortLineX;  // where "ab" starts under "abcd", in local units
  };
  const Case cases[] = {{TextAlignment::Left, 0}, {TextAlignment::Center, 1}, {TextAlignment::Right, 2}};
  for (const Case& c : cases) {
    TextMesh mesh;
    mesh.text = "abcd\nab";
    mesh.fontSize = 20;
    mesh.characterSize = 1.0f / (kEm * 20 * TextMesh::kUnitsPerPoint);  // one character a local unit
    mesh.anchor = TextAnchor::UpperLeft;
    mesh.alignment = c.alignment;
    TextLayoutResult r = mesh.Layout(kMeasure);
    ASSERT_EQ(r.runs.size(), 2u);
    EXPECT_NEAR(r.runs[0].topLeft.x, 0, 1e-4f);
    EXPECT_NEAR(r.runs[0].width, 4, 1e-4f);
    EXPECT_NEAR(r.runs[1].topLeft.x, c.shortLineX, 1e-4f) << static_cast<int>(c.alignment);
  }
  // The anchor puts the middle of the block at the origin.
  TextMesh centred;
  centred.text = "abcd";
  centred.anchor = TextAnchor::MiddleCenter;
  TextLayoutResult r = centred.Layout(kMeasure);
  EXPECT_NEAR(r.bounds.x + r.bounds.width / 2, 0, 1e-4f);
  EXPECT_NEAR(r.bounds.y + r.bounds.height / 2, 0, 1e-4f);
}

}  // namespace
}  // namespace vandrel
