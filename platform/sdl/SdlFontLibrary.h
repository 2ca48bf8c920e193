#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace vandrel {

class Font;
struct LaidRun;

// The TrueType faces behind the interface's font names, their metrics and a glyph texture cache.
// Metrics are read at one reference size and scaled, so layout (through SdlTextMeasurer) and drawing
// agree on every advance. A code point the chosen face lacks comes from the other face, so any label
// shows something readable whatever font set it was given.
class SdlFontLibrary {
 public:
  // One rasterised glyph: where it sits in an atlas page, its size in pixels at `pixelSize`.
  struct Glyph {
    SDL_Texture* page = nullptr;
    int x = 0, y = 0, width = 0, height = 0;
    int pixelSize = 0;
  };

  // A glyph of a laid-out run: its quad in the run's local units (bottom left, top left, top right,
  // bottom right) and where it lies in its atlas page (u, v from the top left, 0 to 1).
  struct GlyphQuad {
    SDL_Texture* page = nullptr;
    Vector2 corners[4];
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  SdlFontLibrary();
  ~SdlFontLibrary();
  SdlFontLibrary(const SdlFontLibrary&) = delete;
  SdlFontLibrary& operator=(const SdlFontLibrary&) = delete;

  // The library the backend and the measurer share; fonts are loaded on first use.
  [[nodiscard]] static std::shared_ptr<SdlFontLibrary> Shared();

  // The file a font name stands for ("DejaVuSans", "NotoSansCJK", or a path to a font file). A CJK
  // name ending in "SC", "KR", "TC" or "HK" draws with that region's cut of the collection.
  [[nodiscard]] static std::string FileFor(const std::string& fontName, bool bold);
  // False when not even the default face could be opened (no font packages installed).
  [[nodiscard]] bool available();

  // Index of the face that draws `cp` for this font (0 when the default face is asked for).
  [[nodiscard]] int FaceFor(const Font* font, bool bold, char32_t cp);
  // The face's name as the font sets use it ("DejaVuSans", "NotoSansCJK", "NotoSansCJK SC").
  [[nodiscard]] std::string FaceName(int face) const;
  // Advance of `cp` in ems of the face (advance in pixels over the pixel size).
  [[nodiscard]] float AdvanceEm(int face, char32_t cp);
  // Kerning between two neighbours of one face, in ems (0 across faces or without kerning).
  [[nodiscard]] float KerningEm(int face, char32_t previous, char32_t cp);
  // Advance of a UTF-8 run in ems, kerning included: what layout and drawing both use.
  [[nodiscard]] float RunAdvanceEm(const Font* font, bool bold, std::string_view utf8);
  // Line height (ascent + descent) and ascent in ems of a face.
  [[nodiscard]] float LineHeightEm(int face);
  [[nodiscard]] float AscentEm(int face);
  // The face a font names, before any fallback.
  [[nodiscard]] int PrimaryFace(const Font* font, bool bold);

  // The glyph drawn by `face` at `pixelSize`, rasterised into an atlas page of `renderer` on first
  // use. Null page when the glyph has no pixels (a space) or the renderer changed.
  [[nodiscard]] Glyph GlyphFor(SDL_Renderer* renderer, int face, char32_t cp, int pixelSize);
  // The glyphs of a run placed by the layout, rasterised at `pixelSize`, pen advancing by the same
  // metrics the measurer gave the layout; italic runs lean right. Appends to `out`.
  void PlaceRun(SDL_Renderer* renderer, const LaidRun& run, const Font* font, int pixelSize,
                std::vector<GlyphQuad>& out);
  // Drops the textures of the atlas (the renderer they belong to is going away).
  void ReleaseTextures();
  // Between frames: starts the atlas afresh once it holds more than kMaxPages pages, so text whose
  // size keeps changing (a scale tween) cannot make it grow without end.
  void TrimAtlas();
  // The pixel size a glyph is rasterised at for a wanted size: exact for small type, in steps above.
  [[nodiscard]] static int RasterSize(int pixelSize) noexcept;
  [[nodiscard]] int atlasPageCount() const noexcept { return static_cast<int>(pages_.size()); }
  // Counts the times the atlas pages went (a page's pixels never change while it lives).
  [[nodiscard]] std::uint64_t pagesGone() const noexcept { return pagesGone_; }

  static constexpr int kReferenceSize = 64;
  static constexpr int kPageSize = 1024;
  static constexpr int kMaxPages = 6;

 private:
  struct Face {
    std::string name;
    std::string file;
    bool bold = false;
    TTF_Font* metrics = nullptr;  // at kReferenceSize
    TTF_Font* raster = nullptr;   // resized for each glyph drawn
    int rasterSize = 0;
    float lineHeightEm = 1.15f;
    float ascentEm = 0.9f;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<char32_t, bool> provides;
    std::unordered_map<std::uint64_t, float> kerning;
    bool hasKerning = false;
  };
  struct Page {
    SDL_Texture* texture = nullptr;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
  };

  bool EnsureInit();
  int FaceIndex(const std::string& name, bool bold);
  bool Provides(int face, char32_t cp);
  bool Place(int width, int height, Page*& page, int& x, int& y);

  bool initTried_ = false;
  bool initOk_ = false;
  std::vector<Face> faces_;
  std::unordered_map<std::uint64_t, Glyph> glyphs_;
  std::vector<Page> pages_;
  std::uint64_t pagesGone_ = 0;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace vandrel
