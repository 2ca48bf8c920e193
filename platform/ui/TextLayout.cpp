/*
 * Turns text into placed runs in four passes: runs become glyphs with advances, glyphs become
 * lines, lines get heights and widths, and the kept lines are placed from the anchor. Lines hold
 * index ranges into the glyph list and glyphs hold byte ranges into their run, so the run texts
 * must stay unchanged until the last pass cuts the output from them. Size checks allow a small
 * tolerance so that rounding does not reject text that just fits.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/ui/LineBreaks.h"
#include "platform/ui/TextMeasurer.h"
#include "platform/ui/UiUtf8.h"

namespace vandrel {

namespace {

struct Glyph {
  char32_t cp = 0;
  std::size_t run = 0;
  std::size_t begin = 0, end = 0;  // bytes within the run's text
  float advance = 0;
};

struct Line {
  std::size_t begin = 0, end = 0;  // glyph range, trailing spaces trimmed
  float sizeHint = 0;              // size of an empty line
};

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == 0x3000; }

// Relies on the anchor's numbering, three to a row: LowerCenter is 7, so the row is 7 / 3 = 2 and
// ColumnOf gives 7 % 3 = 1.
int RowOf(TextAnchor a) { return static_cast<int>(a) / 3; }

}  // namespace

TextAlignment TextLayout::ColumnOf(TextAnchor anchor) noexcept {
  return static_cast<TextAlignment>(static_cast<int>(anchor) % 3);
}

TextLayoutResult TextLayout::Layout(std::string_view text, const TextLayoutSettings& settings, Rect box,
                                    const TextMeasurer& measurer) {
  if (settings.richText) return LayoutRuns(RichText::Parse(text, settings.style), settings, box, measurer);
  std::vector<TextRun> runs;
  if (!text.empty()) runs.push_back({std::string(text), settings.style});
  return LayoutRuns(runs, settings, box, measurer);
}

TextLayoutResult TextLayout::LayoutRuns(const std::vector<TextRun>& runs, const TextLayoutSettings& settings, Rect box,
                                        const TextMeasurer& measurer) {
  std::vector<Glyph> glyphs;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& t = runs[r].text;
    std::size_t pos = 0;
    while (pos < t.size()) {
      Glyph g;
      g.run = r;
      g.begin = pos;
      g.cp = UiUtf8::Next(t, pos);
      g.end = pos;
      // A carriage return gets no glyph, so CR LF ends one line, not two.
      if (g.cp == U'\r') continue;
      if (g.cp != U'\n') {
        g.advance = measurer.Advance(std::string_view(t).substr(g.begin, g.end - g.begin), settings.font,
                                     runs[r].style.size, runs[r].style.bold);
      }
      glyphs.push_back(g);
    }
  }

  const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap && box.width > 0;
  // Where a line may start: asked of the line-break rules only once a line is too long.
  std::vector<std::uint8_t> mayBreak;
  auto breakable = [&](std::size_t at) {
    if (mayBreak.empty()) {
      std::u32string points(glyphs.size(), U' ');
      for (std::size_t k = 0; k < glyphs.size(); ++k) points[k] = glyphs[k].cp;
      mayBreak = LineBreaks::Opportunities(points);
      // A line feed ends its paragraph whatever the rules say about what follows it.
      for (std::size_t k = 0; k + 1 < glyphs.size(); ++k)
        if (glyphs[k].cp == U'\n') mayBreak[k + 1] = 1;
    }
    return at < mayBreak.size() && mayBreak[at] != 0;
  };
  std::vector<Line> lines;
  // Trims only the stored range; callers still move lineStart on from the untrimmed end. A line of
  // nothing but spaces becomes empty and takes its height from sizeHint.
  auto pushLine = [&](std::size_t begin, std::size_t end, float sizeHint) {
    std::size_t e = end;
    while (e > begin && IsSpace(glyphs[e - 1].cp)) --e;
    lines.push_back({begin, e, sizeHint});
  };
  std::size_t lineStart = 0;
  float width = 0;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const Glyph& g = glyphs[i];
    if (g.cp == U'\n') {
      pushLine(lineStart, i, runs[g.run].style.size);
      lineStart = i + 1;
      width = 0;
      continue;
    }
    // Spaces hang past the edge; anything else that does not fit starts a new line at the last
    // place the rules allow, or, for a word wider than the whole box, right here.
    while (wrap && !IsSpace(g.cp) && i > lineStart && width + g.advance > box.width + 1e-4f) {
      // Walks back to the last allowed start but keeps at least one glyph on the line, so each
      // pass moves lineStart forward and the loop ends. With advances of 1, a box 4 wide and "aa
      // bb", the last b overflows at i = 4; if a line may start at 3, "aa" is pushed and the next
      // line begins with the first b.
      std::size_t cut = i;
      while (cut > lineStart + 1 && !breakable(cut)) --cut;
      if (!breakable(cut)) cut = i;
      pushLine(lineStart, cut, settings.style.size);
      lineStart = cut;
      while (lineStart < i && IsSpace(glyphs[lineStart].cp)) ++lineStart;
      // The glyphs carried over to the new line need their width counted again; if they still
      // overflow together with g, the loop cuts once more.
      width = 0;
      for (std::size_t k = lineStart; k < i; ++k) width += glyphs[k].advance;
    }
    width += g.advance;
  }
  // The last line, also when the text ends with a line feed (it then shows an empty line).
  if (!glyphs.empty()) pushLine(lineStart, glyphs.size(), runs[glyphs.back().run].style.size);

  // Line heights: the tallest run of each line.
  std::vector<float> heights(lines.size()), widths(lines.size());
  for (std::size_t l = 0; l < lines.size(); ++l) {
    float size = 0, w = 0;
    for (std::size_t k = lines[l].begin; k < lines[l].end; ++k) {
      size = std::max(size, runs[glyphs[k].run].style.size);
      w += glyphs[k].advance;
    }
    if (lines[l].begin == lines[l].end) size = lines[l].sizeHint;
    heights[l] = measurer.LineHeight(settings.font, size);
    widths[l] = w;
  }
  auto blockHeight = [&](std::size_t count) {
    float h = 0;
    for (std::size_t l = 0; l < count; ++l) h += l + 1 < count ? heights[l] * settings.lineSpacing : heights[l];
    return h;
  };
  // Lines are dropped whole from the bottom, and none remain if even the first is too tall.
  std::size_t kept = lines.size();
  if (settings.verticalOverflow == VerticalWrapMode::Truncate) {
    while (kept > 0 && blockHeight(kept) > box.height + 1e-4f) --kept;
  }

  TextLayoutResult result;
  result.lineCount = static_cast<int>(kept);
  result.lineWidths.assign(widths.begin(), widths.begin() + static_cast<std::ptrdiff_t>(kept));
  float blockW = 0;
  for (std::size_t l = 0; l < kept; ++l) blockW = std::max(blockW, widths[l]);
  float blockH = blockHeight(kept);

  TextAlignment column = ColumnOf(settings.anchor);
  float blockX = box.x;
  if (column == TextAlignment::Center) blockX = box.x + (box.width - blockW) * 0.5f;
  if (column == TextAlignment::Right) blockX = box.x + box.width - blockW;
  int row = RowOf(settings.anchor);
  // y points up, so the block hangs from its top edge. A block 20 high in a box from 0 to 100 has
  // its top at 100, 60 or 20 for the upper, middle and lower rows.
  float blockTop = box.y + box.height;
  if (row == 1) blockTop = box.y + (box.height + blockH) * 0.5f;
  if (row == 2) blockTop = box.y + blockH;
  result.bounds = {blockX, blockTop - blockH, blockW, blockH};

  TextAlignment align = settings.alignment.value_or(column);
  float top = blockTop;
  for (std::size_t l = 0; l < kept; ++l) {
    float x = blockX;
    if (align == TextAlignment::Center) x = blockX + (blockW - widths[l]) * 0.5f;
    if (align == TextAlignment::Right) x = blockX + blockW - widths[l];
    std::size_t k = lines[l].begin;
    while (k < lines[l].end) {
      std::size_t run = glyphs[k].run;
      std::size_t first = k;
      float w = 0;
      while (k < lines[l].end && glyphs[k].run == run) w += glyphs[k++].advance;
      LaidRun laid;
      // Byte offsets are relative to one run, so a slice must not cross into the next.
      laid.text = runs[run].text.substr(glyphs[first].begin, glyphs[k - 1].end - glyphs[first].begin);
      laid.style = runs[run].style;
      laid.height = measurer.LineHeight(settings.font, laid.style.size);
      // Smaller runs sit on the line's bottom so baselines roughly agree.
      laid.topLeft = {x, top - (heights[l] - laid.height)};
      laid.width = w;
      laid.line = static_cast<int>(l);
      result.runs.push_back(std::move(laid));
      x += w;
    }
    // The same step as in blockHeight, so the last line ends on the bottom edge of the bounds.
    top -= heights[l] * settings.lineSpacing;
  }
  return result;
}

}  // namespace vandrel
