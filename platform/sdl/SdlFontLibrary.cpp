/*
 * Measures text and turns it into textured quads, rasterising glyphs on demand into atlas pages.
 * PlaceRun decodes a run, picks a face for each character with FaceFor, moves a pen by kerning and
 * advance, and gets pixels from GlyphFor, which caches them by face, size and character. A face
 * opens its file twice: the metrics handle stays at kReferenceSize, so measurements do not depend
 * on the drawing size, while the raster handle is resized as needed. Faces survive a change of
 * renderer; pages and glyphs do not.
 */
#include "platform/sdl/SdlFontLibrary.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiUtf8.h"

namespace vandrel {
namespace {

constexpr const char* kTextFamily = "DejaVuSans";
constexpr const char* kCjkFamily = "NotoSansCJK";

bool IsCjkName(const std::string& name) {
  return name.find("CJK") != std::string::npos || name.find("Noto") != std::string::npos;
}

// The CJK collection holds one cut per region; a name ending in a region's code picks that cut
// ("NotoSansCJK SC" draws Han characters the way Simplified Chinese writes them), any other name
// the first cut (Japanese). The name keeps the code, so each cut is a face of its own.
struct CjkCut {
  const char* suffix;
  int index;
};
constexpr CjkCut kCjkCuts[] = {{"SC", 2}, {"KR", 1}, {"TC", 3}, {"HK", 4}};

const CjkCut* CutOf(const std::string& name) {
  for (const CjkCut& cut : kCjkCuts) {
    std::string_view suffix = cut.suffix;
    // The name must be longer than the suffix, so a bare "SC" picks no cut.
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
      return &cut;
  }
  return nullptr;
}

// Folds names into a few keys so that one face is not opened under several names: an empty name or
// "Arial" gives "DejaVuSans", and "Noto KR" gives "NotoSansCJK KR". A name with a slash is taken
// as a file path and kept.
std::string CanonicalName(const std::string& name) {
  if (name.empty()) return kTextFamily;
  if (name.find('/') != std::string::npos) return name;
  if (!IsCjkName(name)) return kTextFamily;
  const CjkCut* cut = CutOf(name);
  return cut ? std::string(kCjkFamily) + " " + cut->suffix : std::string(kCjkFamily);
}

}  // namespace

SdlFontLibrary::SdlFontLibrary() = default;

SdlFontLibrary::~SdlFontLibrary() {
  ReleaseTextures();
  for (Face& f : faces_) {
    if (f.metrics) TTF_CloseFont(f.metrics);
    if (f.raster) TTF_CloseFont(f.raster);
  }
  faces_.clear();
  // The fonts are closed above because SDL_ttf must still be initialised when they are.
  if (initOk_) TTF_Quit();
}

std::shared_ptr<SdlFontLibrary> SdlFontLibrary::Shared() {
  static std::shared_ptr<SdlFontLibrary> library = std::make_shared<SdlFontLibrary>();
  return library;
}

std::string SdlFontLibrary::FileFor(const std::string& fontName, bool bold) {
  if (fontName.find('/') != std::string::npos) return fontName;
  if (IsCjkName(fontName))
    return bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
                : "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

bool SdlFontLibrary::EnsureInit() {
  if (initTried_) return initOk_;
  // Set before the attempt, so a failure is logged once and later calls just return false.
  initTried_ = true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("fonts: TTF_Init failed: ") + TTF_GetError());
    return false;
  }
  initOk_ = true;
  return true;
}

bool SdlFontLibrary::available() {
  int face = FaceIndex(kTextFamily, false);
  return face >= 0 && faces_[static_cast<std::size_t>(face)].metrics != nullptr;
}

// Returns an index into faces_, opening the face on first use, and -1 only when SDL_ttf cannot
// start. A face whose file does not open is stored too, with null metrics, so the file is not
// tried and warned about again; callers must therefore check the handle as well as the index.
int SdlFontLibrary::FaceIndex(const std::string& name, bool bold) {
  if (!EnsureInit()) return -1;
  std::string canonical = CanonicalName(name);
  for (std::size_t i = 0; i < faces_.size(); ++i)
    if (faces_[i].name == canonical && faces_[i].bold == bold) return static_cast<int>(i);
  Face f;
  f.name = canonical;
  f.bold = bold;
  f.file = FileFor(canonical, bold);
  // A file path is not searched for a region code, so it opens the first face in its file.
  const CjkCut* cut = canonical.find('/') == std::string::npos && IsCjkName(canonical) ? CutOf(canonical) : nullptr;
  const long faceIndex = cut ? cut->index : 0;
  f.metrics = TTF_OpenFontIndex(f.file.c_str(), kReferenceSize, faceIndex);
  if (!f.metrics && bold) {
    // No bold file: embolden the regular face.
    f.file = FileFor(canonical, false);
    f.metrics = TTF_OpenFontIndex(f.file.c_str(), kReferenceSize, faceIndex);
    if (f.metrics) TTF_SetFontStyle(f.metrics, TTF_STYLE_BOLD);
  }
  if (f.metrics) {
    f.raster = TTF_OpenFontIndex(f.file.c_str(), kReferenceSize, faceIndex);
    if (f.raster && bold && f.file == FileFor(canonical, false)) TTF_SetFontStyle(f.raster, TTF_STYLE_BOLD);
    f.rasterSize = kReferenceSize;
    // Dividing by the reference size gives values per unit of text size, which PlaceRun multiplies
    // by the size it draws at.
    f.lineHeightEm = static_cast<float>(TTF_FontHeight(f.metrics)) / kReferenceSize;
    f.ascentEm = static_cast<float>(TTF_FontAscent(f.metrics)) / kReferenceSize;
    f.hasKerning = TTF_GetFontKerning(f.metrics) != 0;
  } else {
    Log::Warning("fonts: cannot open " + f.file + ": " + TTF_GetError());
  }
  faces_.push_back(std::move(f));
  return static_cast<int>(faces_.size() - 1);
}

int SdlFontLibrary::PrimaryFace(const Font* font, bool bold) {
  return FaceIndex(font ? font->name() : std::string(), bold);
}

bool SdlFontLibrary::Provides(int face, char32_t cp) {
  if (face < 0) return false;
  Face& f = faces_[static_cast<std::size_t>(face)];
  if (!f.metrics) return false;
  auto it = f.provides.find(cp);
  if (it != f.provides.end()) return it->second;
  bool has = TTF_GlyphIsProvided32(f.metrics, static_cast<Uint32>(cp)) != 0;
  // A "no" is cached as well, so a character the face lacks costs one query.
  f.provides.emplace(cp, has);
  return has;
}

int SdlFontLibrary::FaceFor(const Font* font, bool bold, char32_t cp) {
  int primary = PrimaryFace(font, bold);
  // Control characters stay with the primary face, so a tab or line break does not set off the
  // fallback search.
  if (cp < 0x20 || Provides(primary, cp)) return primary;
  for (const char* family : {kTextFamily, kCjkFamily}) {
    int other = FaceIndex(family, bold);
    if (Provides(other, cp)) return other;
  }
  // With no face providing the character, the primary one is still returned, so the result is -1
  // only when SDL_ttf is unavailable.
  return primary;
}

std::string SdlFontLibrary::FaceName(int face) const {
  if (face < 0 || face >= static_cast<int>(faces_.size())) return {};
  return faces_[static_cast<std::size_t>(face)].name;
}

// The width of 0.55 em stands in when the face did not open or the metrics query fails; a failed
// query is cached like a good one.
float SdlFontLibrary::AdvanceEm(int face, char32_t cp) {
  if (face < 0) return 0.55f;
  Face& f = faces_[static_cast<std::size_t>(face)];
  if (!f.metrics) return 0.55f;
  auto it = f.advances.find(cp);
  if (it != f.advances.end()) return it->second;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  float em = 0.55f;
  if (TTF_GlyphMetrics32(f.metrics, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
    em = static_cast<float>(advance) / kReferenceSize;
  f.advances.emplace(cp, em);
  return em;
}

float SdlFontLibrary::KerningEm(int face, char32_t previous, char32_t cp) {
  if (face < 0 || previous == 0) return 0;
  Face& f = faces_[static_cast<std::size_t>(face)];
  if (!f.metrics || !f.hasKerning) return 0;
  // The previous character fills the high 32 bits, so "AV" and "VA" have separate entries.
  std::uint64_t key = (static_cast<std::uint64_t>(previous) << 32) | static_cast<std::uint64_t>(cp);
  auto it = f.kerning.find(key);
  if (it != f.kerning.end()) return it->second;
  int k = TTF_GetFontKerningSizeGlyphs32(f.metrics, static_cast<Uint32>(previous), static_cast<Uint32>(cp));
  float em = static_cast<float>(k) / kReferenceSize;
  f.kerning.emplace(key, em);
  return em;
}

// Takes the same face, kerning and advance steps as PlaceRun, so the sum times the text size is
// how far the pen moves there. A change to one must be made in the other, or measured and drawn
// widths drift apart.
float SdlFontLibrary::RunAdvanceEm(const Font* font, bool bold, std::string_view utf8) {
  float ems = 0;
  int previousFace = -1;
  char32_t previous = 0;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    char32_t cp = UiUtf8::Next(utf8, pos);
    int face = FaceFor(font, bold, cp);
    // Kerning pairs exist only within one font, so none is applied where the run switches faces.
    if (face == previousFace) ems += KerningEm(face, previous, cp);
    ems += AdvanceEm(face, cp);
    previousFace = face;
    previous = cp;
  }
  return ems;
}

float SdlFontLibrary::LineHeightEm(int face) {
  if (face < 0) return 1.15f;
  return faces_[static_cast<std::size_t>(face)].lineHeightEm;
}

float SdlFontLibrary::AscentEm(int face) {
  if (face < 0) return 0.9f;
  return faces_[static_cast<std::size_t>(face)].ascentEm;
}

// Packs glyphs left to right on shelves, in the last page only; a full shelf starts a new one
// below it, and a full page leads to a new texture. Returns false for a glyph larger than a page
// or when the texture cannot be made.
bool SdlFontLibrary::Place(int width, int height, Page*& page, int& x, int& y) {
  if (width > kPageSize || height > kPageSize) return false;
  if (!pages_.empty()) {
    Page& p = pages_.back();
    if (p.shelfX + width > kPageSize) {
      p.shelfY += p.shelfHeight + 1;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + height <= kPageSize) {
      x = p.shelfX;
      y = p.shelfY;
      // A glyph 20 wide at shelfX 100 puts the next one at 121; the empty pixel keeps a
      // neighbour's edge out of filtered sampling.
      p.shelfX += width + 1;
      p.shelfHeight = std::max(p.shelfHeight, height);
      page = &p;
      return true;
    }
  }
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
  if (!tex) {
    Log::Error(std::string("fonts: cannot make a glyph page: ") + SDL_GetError());
    return false;
  }
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // SDL leaves a new texture's contents undefined, so it is cleared to transparent before the gaps
  // between glyphs can show.
  std::vector<Uint32> clear(static_cast<std::size_t>(kPageSize) * kPageSize, 0);
  SDL_UpdateTexture(tex, nullptr, clear.data(), kPageSize * 4);
  pages_.push_back(Page{tex, width + 1, 0, height});
  page = &pages_.back();
  x = 0;
  y = 0;
  return true;
}

SdlFontLibrary::Glyph SdlFontLibrary::GlyphFor(SDL_Renderer* renderer, int face, char32_t cp, int pixelSize) {
  if (face < 0 || !faces_[static_cast<std::size_t>(face)].raster) return {};
  // Textures belong to the renderer that made them, so a different renderer empties the atlas
  // before anything is looked up.
  if (renderer != renderer_) {
    ReleaseTextures();
    renderer_ = renderer;
  }
  pixelSize = RasterSize(pixelSize);
  // Packs the face from bit 40, the size from bit 24 and the character below. RasterSize keeps
  // sizes within 512, so the fields do not overlap: face 1, size 32 and 'A' give 0x10020000041.
  std::uint64_t key = (static_cast<std::uint64_t>(face) << 40) | (static_cast<std::uint64_t>(pixelSize) << 24) |
                      static_cast<std::uint64_t>(cp & 0xFFFFFF);
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) return it->second;

  Glyph g;
  g.pixelSize = pixelSize;
  Face& f = faces_[static_cast<std::size_t>(face)];
  // Resizing a font drops the glyphs SDL_ttf has cached for it, so it is done only when the size
  // differs.
  if (f.rasterSize != pixelSize) {
    TTF_SetFontSize(f.raster, pixelSize);
    f.rasterSize = pixelSize;
  }
  SDL_Surface* drawn = TTF_RenderGlyph32_Blended(f.raster, static_cast<Uint32>(cp), SDL_Color{255, 255, 255, 255});
  if (drawn) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    Page* page = nullptr;
    if (rgba && rgba->w > 0 && rgba->h > 0 && Place(rgba->w, rgba->h, page, g.x, g.y)) {
      SDL_Rect dst{g.x, g.y, rgba->w, rgba->h};
      SDL_UpdateTexture(page->texture, &dst, rgba->pixels, rgba->pitch);
      g.page = page->texture;
      g.width = rgba->w;
      g.height = rgba->h;
    }
    if (rgba) SDL_FreeSurface(rgba);
  }
  // Stored even when no pixels were placed, with a null page, so a blank or failed glyph is not
  // rasterised again on every request.
  glyphs_.emplace(key, g);
  return g;
}

// Appends one quad for each character that has pixels, with y pointing up and corners running
// bottom left, top left, top right, bottom right. `pixelSize` only sets the raster's detail; the
// layout follows run.style.size.
void SdlFontLibrary::PlaceRun(SDL_Renderer* renderer, const LaidRun& run, const Font* font, int pixelSize,
                              std::vector<GlyphQuad>& out) {
  constexpr float kItalicLean = 0.2f;  // horizontal shift per unit of glyph height
  const float size = run.style.size;
  const bool bold = run.style.bold;
  // The baseline comes from the primary face alone, so characters from fallback faces sit on the
  // same line.
  const float baseline = run.topLeft.y - AscentEm(PrimaryFace(font, bold)) * size;
  const float inv = 1.0f / kPageSize;
  float pen = run.topLeft.x;
  int previousFace = -1;
  char32_t previous = 0;
  std::size_t pos = 0;
  while (pos < run.text.size()) {
    char32_t cp = UiUtf8::Next(run.text, pos);
    int face = FaceFor(font, bold, cp);
    if (face == previousFace) pen += KerningEm(face, previous, cp) * size;
    previousFace = face;
    previous = cp;
    // Control characters take their advance but draw nothing (no missing-glyph boxes for tabs).
    Glyph g = cp < 0x20 ? Glyph{} : GlyphFor(renderer, face, cp, pixelSize);
    if (g.page) {
      // Scales raster pixels to layout units: a glyph rasterised at 32 for text of size 16 is
      // drawn at half its pixel size.
      float k = size / static_cast<float>(g.pixelSize);
      float top = baseline + AscentEm(face) * size;
      float bottom = top - static_cast<float>(g.height) * k;
      float right = pen + static_cast<float>(g.width) * k;
      // Lean about the baseline, so letters stay on their line.
      float leanTop = run.style.italic ? kItalicLean * (top - baseline) : 0.0f;
      // An edge 5 units below the baseline moves left by 1, while one 20 units above it moves
      // right by 4.
      float leanBottom = run.style.italic ? kItalicLean * (bottom - baseline) : 0.0f;
      GlyphQuad q;
      q.page = g.page;
      q.corners[0] = {pen + leanBottom, bottom};
      q.corners[1] = {pen + leanTop, top};
      q.corners[2] = {right + leanTop, top};
      q.corners[3] = {right + leanBottom, bottom};
      q.u0 = static_cast<float>(g.x) * inv;
      q.v0 = static_cast<float>(g.y) * inv;
      q.u1 = static_cast<float>(g.x + g.width) * inv;
      q.v1 = static_cast<float>(g.y + g.height) * inv;
      out.push_back(q);
    }
    // The pen moves even when no quad was added, so spaces and failed glyphs keep their room.
    pen += AdvanceEm(face, cp) * size;
  }
}

// Rounds to a grid that widens with size, so that close sizes share atlas entries: 37 becomes 38
// (step 2), 101 becomes 100 (step 4) and 130 becomes 128 (step 8).
int SdlFontLibrary::RasterSize(int pixelSize) noexcept {
  pixelSize = std::clamp(pixelSize, 2, 512);
  int step = pixelSize <= 24 ? 1 : pixelSize <= 64 ? 2 : pixelSize <= 128 ? 4 : 8;
  return (pixelSize + step / 2) / step * step;
}

// Empties the whole atlas once it has more than kMaxPages pages; glyphs are rasterised again when
// next asked for. Quads placed earlier point at destroyed textures afterwards, so they must be
// drawn before this call.
void SdlFontLibrary::TrimAtlas() {
  if (static_cast<int>(pages_.size()) <= kMaxPages) return;
  SDL_Renderer* renderer = renderer_;
  ReleaseTextures();
  // ReleaseTextures clears renderer_; restoring it keeps the next GlyphFor from taking the same
  // renderer for a new one.
  renderer_ = renderer;
}

void SdlFontLibrary::ReleaseTextures() {
  // Counts only releases that had pages to drop; an empty atlas leaves it unchanged.
  if (!pages_.empty()) ++pagesGone_;
  for (Page& p : pages_)
    if (p.texture) SDL_DestroyTexture(p.texture);
  pages_.clear();
  // Cached glyphs point at the textures just destroyed, so they must be cleared together with the
  // pages.
  glyphs_.clear();
  renderer_ = nullptr;
}

}  // namespace vandrel
