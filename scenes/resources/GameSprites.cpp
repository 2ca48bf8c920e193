/*
 * Paints the game's icons and frames from drawing recipes instead of image files. Recipes maps
 * each sprite name to a canvas size and a paint function, and Paint runs one recipe on a fresh
 * canvas and turns the result into a sprite. Register makes a sprite when it is loaded, while
 * PaintAhead starts one background task for all names and lets the loaders pick from its result.
 * Square canvases span 0 to 1 with y growing downwards, and later shapes cover earlier ones, so
 * the order of the calls is part of each picture.
 */
#include "scenes/resources/GameSprites.h"

#include <cmath>
#include <functional>
#include <future>
#include <map>

#include "platform/core/Resources.h"
#include "platform/ui/Sprite.h"
#include "scenes/resources/GameResources.h"
#include "scenes/resources/IconCanvas.h"

namespace vandrel {

namespace {

using V = Vector2;
const Color kGlyph{0.99f, 0.99f, 0.99f, 1};
const Color kGold{1.0f, 0.78f, 0.18f, 1};
const Color kGoldDark{0.85f, 0.55f, 0.08f, 1};
const Color kGoldLight{1.0f, 0.9f, 0.5f, 1};

// Scales the colour but not the alpha, so a shaded opaque colour stays opaque. There is no clamp:
// a factor above 1 could push a channel over 1.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// A round coloured button face with a darker rim below and a soft highlight on top.
void Badge(IconCanvas& c, Color color) {
  // The rim is larger but sits lower. At the top the face starts at 0.04 and hides the rim's 0.06;
  // at the bottom the rim reaches 0.98 against 0.92, so it shows just below.
  c.Circle({0.5f, 0.52f}, 0.46f, Shade(color, 0.7f));
  c.Circle({0.5f, 0.48f}, 0.44f, color);
  c.Ellipse({0.5f, 0.3f}, {0.3f, 0.14f}, {1, 1, 1, 0.18f});
}

// Box and cone overlap between x 0.34 and 0.36, which avoids a seam. Both are centred on y = 0.48,
// the centre of the badge face.
void Speaker(IconCanvas& c, Color col) {
  c.RoundRect({0.24f, 0.39f}, {0.36f, 0.57f}, 0.02f, col);
  c.Polygon({{0.34f, 0.40f}, {0.50f, 0.27f}, {0.50f, 0.69f}, {0.34f, 0.56f}}, col);
}

// The strokes share the corner point, so they join at any width.
void Check(IconCanvas& c, Color col, float w) {
  c.Line({0.28f, 0.5f}, {0.43f, 0.65f}, w, col);
  c.Line({0.43f, 0.65f}, {0.72f, 0.33f}, w, col);
}

// half is measured along each axis from the centre: 0.08 around x = 0.63 spans 0.55 to 0.71, clear
// of the speaker, which ends at 0.50.
void Cross(IconCanvas& c, V centre, float half, float w, Color col) {
  c.Line(centre - V{half, half}, centre + V{half, half}, w, col);
  c.Line(centre + V{-half, half}, centre + V{half, -half}, w, col);
}

void Note(IconCanvas& c, Color col) {
  c.Ellipse({0.40f, 0.64f}, {0.09f, 0.07f}, col);
  c.Line({0.48f, 0.63f}, {0.48f, 0.27f}, 0.045f, col);
  c.Polygon({{0.46f, 0.25f}, {0.66f, 0.33f}, {0.66f, 0.42f}, {0.50f, 0.36f}}, col);
}

// Every measure is a multiple of r, so the same coin works small, at 0.2 beside the triangle, and
// large, at 0.44 as an icon of its own. The dark disc reaches 1.08 r below the centre and the face
// 0.96 r, which leaves the visible edge.
void Coin(IconCanvas& c, V centre, float r) {
  c.Circle(centre + V{0, r * 0.08f}, r, kGoldDark);
  c.Circle(centre, r * 0.96f, kGold);
  c.Ring(centre, r * 0.72f, r * 0.1f, kGoldDark);
  c.RoundRect(centre - V{r * 0.14f, r * 0.42f}, centre + V{r * 0.14f, r * 0.42f}, r * 0.12f, kGoldLight);
  c.Ellipse(centre - V{r * 0.3f, r * 0.45f}, {r * 0.25f, r * 0.12f}, {1, 1, 1, 0.35f});
}

// size is the height. The tip lies 0.55 of it to the right and the base 0.4 to the left, so centre
// is not the middle of the width: at size 0.3 the triangle runs from -0.12 to 0.165 around it.
void PlayTriangle(IconCanvas& c, V centre, float size, Color col) {
  c.Polygon({centre + V{-size * 0.4f, -size * 0.5f}, centre + V{size * 0.55f, 0}, centre + V{-size * 0.4f, size * 0.5f}},
            col);
}

// Head and shoulders; the outline in the face colour keeps a person apart from one behind it.
void Person(IconCanvas& c, V centre, float s, Color col, Color outline) {
  // The outline grows with the person: 0.021 at s = 0.3. Its shapes must come first, or they would
  // cover the person.
  const float o = s * 0.07f;
  c.Circle(centre + V{0, -s * 0.38f}, s * 0.22f + o, outline);
  c.RoundRect(centre + V{-s * 0.42f - o, -s * 0.1f - o}, centre + V{s * 0.42f + o, s * 0.5f + o}, s * 0.3f, outline);
  c.Circle(centre + V{0, -s * 0.38f}, s * 0.22f, col);
  c.RoundRect(centre + V{-s * 0.42f, -s * 0.1f}, centre + V{s * 0.42f, s * 0.5f}, s * 0.28f, col);
}

using Painter = std::function<void(IconCanvas&)>;

struct Recipe {
  int width, height;
  Painter paint;
};

// The map is built on the first call and never changed afterwards. C++ runs the initialiser of a
// local static once even if several threads arrive together, so Paint may be called from the
// background task and from a loader at the same time.
const std::map<std::string, Recipe>& Recipes() {
  static const std::map<std::string, Recipe> recipes = [] {
    std::map<std::string, Recipe> r;
    const int S = GameSprites::kIconSize;
    // Assigning through r[name] means that a second recipe with the same name would silently
    // replace the first.
    auto icon = [&](const char* name, Painter p) { r[name] = Recipe{S, S, std::move(p)}; };

    // The ones the game code loads by name.
    icon("Btn_SoundOn", [](IconCanvas& c) {
      Badge(c, {0.25f, 0.72f, 0.38f, 1});
      Speaker(c, kGlyph);
      // Angles are in degrees with 0 to the right and 270 at the top, as y grows downwards. -50 to
      // 50 therefore opens to the right, away from the cone.
      c.Arc({0.5f, 0.48f}, 0.1f, 0.045f, -50, 50, kGlyph);
      c.Arc({0.5f, 0.48f}, 0.2f, 0.045f, -50, 50, kGlyph);
    });
    icon("Btn_SoundOff", [](IconCanvas& c) {
      Badge(c, {0.88f, 0.3f, 0.28f, 1});
      Speaker(c, kGlyph);
      Cross(c, {0.63f, 0.48f}, 0.08f, 0.05f, kGlyph);
    });
    icon("Btn_MusicOff", [](IconCanvas& c) {
      Badge(c, {0.96f, 0.6f, 0.18f, 1});
      Note(c, kGlyph);
      // The darker copy lies 0.02 lower and is drawn first; it separates the white slash from the
      // white note it crosses.
      c.Line({0.27f, 0.27f}, {0.73f, 0.71f}, 0.05f, Shade({0.96f, 0.6f, 0.18f, 1}, 0.75f));
      c.Line({0.27f, 0.25f}, {0.73f, 0.69f}, 0.04f, kGlyph);
    });
    icon("Btn_Done", [](IconCanvas& c) {
      Badge(c, {0.22f, 0.7f, 0.35f, 1});
      Check(c, kGlyph, 0.08f);
    });
    icon("Btn_WatchAd0", [](IconCanvas& c) {
      Badge(c, {0.55f, 0.32f, 0.85f, 1});
      c.RoundRect({0.24f, 0.3f}, {0.76f, 0.66f}, 0.06f, kGlyph);
      // Drawn in the badge's own colour, the triangle looks cut out of the white screen. The
      // colour is repeated by hand, so both must change together; other icons below do the same.
      PlayTriangle(c, {0.51f, 0.48f}, 0.2f, {0.55f, 0.32f, 0.85f, 1});
    });
    icon("Btn_CoinContinue", [](IconCanvas& c) {
      Badge(c, {0.2f, 0.6f, 0.9f, 1});
      // The coin ends at x = 0.62 and the triangle starts at about 0.65, so the two don't touch.
      Coin(c, {0.42f, 0.5f}, 0.2f);
      PlayTriangle(c, {0.72f, 0.5f}, 0.18f, kGlyph);
    });
    icon("SpeedFast", [](IconCanvas& c) {
      Badge(c, {1.0f, 0.7f, 0.15f, 1});
      PlayTriangle(c, {0.4f, 0.48f}, 0.3f, kGlyph);
      // The second triangle starts at 0.5, before the first one's tip at 0.565, so the pair reads
      // as one double arrow.
      PlayTriangle(c, {0.62f, 0.48f}, 0.3f, kGlyph);
    });
    icon("SpeedNormal", [](IconCanvas& c) {
      Badge(c, {0.55f, 0.6f, 0.68f, 1});
      PlayTriangle(c, {0.52f, 0.48f}, 0.3f, kGlyph);
    });
    icon("Btn_Arcade", [](IconCanvas& c) {
      Badge(c, {0.15f, 0.65f, 0.65f, 1});
      c.RoundRect({0.27f, 0.58f}, {0.73f, 0.72f}, 0.05f, kGlyph);
      c.Line({0.5f, 0.6f}, {0.44f, 0.36f}, 0.06f, kGlyph);
      c.Circle({0.43f, 0.32f}, 0.09f, {0.95f, 0.3f, 0.3f, 1});
      c.Circle({0.64f, 0.56f}, 0.04f, {0.95f, 0.3f, 0.3f, 1});
    });

    // Icons for the scenes.
    icon("Btn_Play", [](IconCanvas& c) {
      Badge(c, {0.25f, 0.75f, 0.35f, 1});
      PlayTriangle(c, {0.53f, 0.48f}, 0.36f, kGlyph);
    });
    icon("Btn_Back", [](IconCanvas& c) {
      Badge(c, {0.25f, 0.55f, 0.9f, 1});
      c.Line({0.34f, 0.48f}, {0.7f, 0.48f}, 0.08f, kGlyph);
      // The head reaches right to x = 0.46 and covers the start of the shaft at 0.34.
      c.Polygon({{0.24f, 0.48f}, {0.46f, 0.28f}, {0.46f, 0.68f}}, kGlyph);
    });
    icon("Btn_Close", [](IconCanvas& c) {
      Badge(c, {0.9f, 0.3f, 0.3f, 1});
      Cross(c, {0.5f, 0.48f}, 0.15f, 0.09f, kGlyph);
    });
    icon("Btn_Home", [](IconCanvas& c) {
      Badge(c, {0.25f, 0.55f, 0.9f, 1});
      c.Polygon({{0.5f, 0.22f}, {0.76f, 0.46f}, {0.24f, 0.46f}}, kGlyph);
      c.RoundRect({0.31f, 0.44f}, {0.69f, 0.7f}, 0.02f, kGlyph);
      // The door has the same lower edge as the wall, 0.7, so it stands on the ground.
      c.RoundRect({0.45f, 0.54f}, {0.55f, 0.7f}, 0.02f, {0.25f, 0.55f, 0.9f, 1});
    });
    icon("Btn_Share", [](IconCanvas& c) {
      Badge(c, {0.15f, 0.68f, 0.68f, 1});
      c.Line({0.34f, 0.5f}, {0.64f, 0.32f}, 0.045f, kGlyph);
      c.Line({0.34f, 0.5f}, {0.64f, 0.66f}, 0.045f, kGlyph);
      // The discs come after the lines and cover their ends.
      c.Circle({0.33f, 0.5f}, 0.09f, kGlyph);
      c.Circle({0.65f, 0.31f}, 0.09f, kGlyph);
      c.Circle({0.65f, 0.67f}, 0.09f, kGlyph);
    });
    icon("Btn_Hint", [](IconCanvas& c) {
      Badge(c, {0.98f, 0.72f, 0.15f, 1});
      c.Circle({0.5f, 0.42f}, 0.17f, kGlyph);
      c.Polygon({{0.4f, 0.5f}, {0.6f, 0.5f}, {0.57f, 0.64f}, {0.43f, 0.64f}}, kGlyph);
      // The gap between 0.64 and 0.66 lets the badge show through and sets the socket apart from
      // the bulb.
      c.RoundRect({0.42f, 0.66f}, {0.58f, 0.74f}, 0.03f, kGlyph);
    });
    // This one has no badge: the coin itself fills the icon, its dark edge reaching down to about
    // 0.955.
    icon("Btn_Coin", [](IconCanvas& c) { Coin(c, {0.5f, 0.48f}, 0.44f); });
    icon("Btn_Trophy", [](IconCanvas& c) {
      Badge(c, {0.5f, 0.35f, 0.8f, 1});
      // The handles come before the cup, which then covers their inner parts.
      c.Ring({0.32f, 0.38f}, 0.08f, 0.04f, kGold);
      c.Ring({0.68f, 0.38f}, 0.08f, 0.04f, kGold);
      c.Polygon({{0.3f, 0.24f}, {0.7f, 0.24f}, {0.64f, 0.46f}, {0.5f, 0.56f}, {0.36f, 0.46f}}, kGold);
      c.RoundRect({0.46f, 0.52f}, {0.54f, 0.64f}, 0.01f, kGold);
      c.RoundRect({0.34f, 0.63f}, {0.66f, 0.72f}, 0.02f, kGoldDark);
    });
    icon("Btn_Lock", [](IconCanvas& c) {
      Badge(c, {0.5f, 0.53f, 0.6f, 1});
      // The upper half circle ends at x 0.37 and 0.63. The two lines carry on from there down to
      // 0.5, into the body that starts at 0.47.
      c.Arc({0.5f, 0.42f}, 0.13f, 0.06f, 180, 360, kGlyph);
      c.Line({0.37f, 0.42f}, {0.37f, 0.5f}, 0.06f, kGlyph);
      c.Line({0.63f, 0.42f}, {0.63f, 0.5f}, 0.06f, kGlyph);
      c.RoundRect({0.3f, 0.47f}, {0.7f, 0.75f}, 0.05f, kGlyph);
      c.Circle({0.5f, 0.58f}, 0.04f, {0.5f, 0.53f, 0.6f, 1});
      c.Line({0.5f, 0.58f}, {0.5f, 0.66f}, 0.03f, {0.5f, 0.53f, 0.6f, 1});
    });
    icon("Btn_Star", [](IconCanvas& c) {
      c.Star({0.5f, 0.53f}, 0.46f, 0.2f, 5, kGoldDark);
      c.Star({0.5f, 0.5f}, 0.44f, 0.19f, 5, kGold);
      c.Star({0.47f, 0.45f}, 0.16f, 0.07f, 5, {1, 1, 1, 0.35f});
    });
    icon("Btn_StarEmpty", [](IconCanvas& c) {
      c.Star({0.5f, 0.5f}, 0.46f, 0.2f, 5, {0.45f, 0.47f, 0.55f, 1});
      c.Star({0.5f, 0.51f}, 0.34f, 0.145f, 5, {0.78f, 0.8f, 0.86f, 1});
    });
    icon("Btn_Restart", [](IconCanvas& c) {
      Badge(c, {0.96f, 0.55f, 0.18f, 1});
      // The arc covers 280 degrees and leaves a gap of 80 at the upper left. The arrowhead sits on
      // the end at -60, near (0.595, 0.325), so moving that angle means moving the triangle.
      c.Arc({0.5f, 0.49f}, 0.19f, 0.07f, -60, 220, kGlyph);
      c.Polygon({{0.6f, 0.2f}, {0.74f, 0.37f}, {0.53f, 0.4f}}, kGlyph);
    });
    icon("Btn_Stick", [](IconCanvas& c) {
      Badge(c, {0.95f, 0.42f, 0.65f, 1});
      c.Circle({0.5f, 0.28f}, 0.08f, kGlyph);
      c.Line({0.5f, 0.36f}, {0.5f, 0.56f}, 0.05f, kGlyph);
      c.Line({0.34f, 0.4f}, {0.5f, 0.45f}, 0.045f, kGlyph);
      c.Line({0.66f, 0.34f}, {0.5f, 0.45f}, 0.045f, kGlyph);
      c.Line({0.5f, 0.56f}, {0.38f, 0.74f}, 0.05f, kGlyph);
      c.Line({0.5f, 0.56f}, {0.62f, 0.74f}, 0.05f, kGlyph);
    });
    icon("Btn_World", [](IconCanvas& c) {
      Badge(c, {0.2f, 0.62f, 0.5f, 1});
      c.Ring({0.5f, 0.48f}, 0.24f, 0.045f, kGlyph);
      c.Line({0.26f, 0.48f}, {0.74f, 0.48f}, 0.04f, kGlyph);
      // A filled white ellipse with a smaller one in the badge colour on top leaves an outline
      // 0.04 wide, the globe's meridian.
      c.Ellipse({0.5f, 0.48f}, {0.11f, 0.24f}, kGlyph);
      c.Ellipse({0.5f, 0.48f}, {0.07f, 0.2f}, {0.2f, 0.62f, 0.5f, 1});
    });
    icon("Btn_Store", [](IconCanvas& c) {
      Badge(c, {0.55f, 0.32f, 0.85f, 1});
      c.Arc({0.5f, 0.4f}, 0.11f, 0.045f, 180, 360, kGlyph);
      c.RoundRect({0.28f, 0.4f}, {0.72f, 0.72f}, 0.05f, kGlyph);
      c.Circle({0.5f, 0.56f}, 0.05f, {0.55f, 0.32f, 0.85f, 1});
    });
    icon("Btn_Info", [](IconCanvas& c) {
      Badge(c, {0.25f, 0.55f, 0.9f, 1});
      c.Circle({0.5f, 0.28f}, 0.065f, kGlyph);
      c.RoundRect({0.44f, 0.4f}, {0.56f, 0.72f}, 0.04f, kGlyph);
    });
    icon("Btn_Language", [](IconCanvas& c) {
      Badge(c, {0.15f, 0.68f, 0.68f, 1});
      c.RoundRect({0.24f, 0.26f}, {0.76f, 0.62f}, 0.08f, kGlyph);
      c.Polygon({{0.34f, 0.6f}, {0.48f, 0.6f}, {0.32f, 0.74f}}, kGlyph);
      // Two slanted strokes meeting at the top and a crossbar form a letter A in the badge colour
      // on the white bubble.
      c.Line({0.42f, 0.54f}, {0.5f, 0.33f}, 0.04f, {0.15f, 0.68f, 0.68f, 1});
      c.Line({0.58f, 0.54f}, {0.5f, 0.33f}, 0.04f, {0.15f, 0.68f, 0.68f, 1});
      c.Line({0.45f, 0.47f}, {0.55f, 0.47f}, 0.035f, {0.15f, 0.68f, 0.68f, 1});
    });
    icon("Btn_Multiplayer", [](IconCanvas& c) {
      const Color face{0.93f, 0.4f, 0.25f, 1};
      Badge(c, face);
      // The person behind is painted first and slightly darker; the outline of the second then
      // cuts a gap in the badge colour between them.
      Person(c, {0.61f, 0.47f}, 0.3f, Shade(kGlyph, 0.85f), face);
      Person(c, {0.4f, 0.53f}, 0.32f, kGlyph, face);
    });
    icon("Btn_Video", [](IconCanvas& c) {
      Badge(c, {0.55f, 0.32f, 0.85f, 1});
      c.RoundRect({0.22f, 0.34f}, {0.6f, 0.62f}, 0.05f, kGlyph);
      c.Polygon({{0.6f, 0.48f}, {0.78f, 0.36f}, {0.78f, 0.6f}}, kGlyph);
    });
    icon("Btn_Cloud", [](IconCanvas& c) {
      Badge(c, {0.3f, 0.65f, 0.95f, 1});
      c.Circle({0.4f, 0.52f}, 0.12f, kGlyph);
      c.Circle({0.55f, 0.45f}, 0.15f, kGlyph);
      c.Circle({0.66f, 0.55f}, 0.1f, kGlyph);
      // The bar ends at 0.65, level with the lowest circle, and gives the merged white shapes a
      // flat base.
      c.RoundRect({0.3f, 0.52f}, {0.74f, 0.65f}, 0.06f, kGlyph);
    });
    icon("Btn_Check", [](IconCanvas& c) {
      Badge(c, {0.25f, 0.55f, 0.9f, 1});
      Check(c, kGlyph, 0.08f);
    });
    icon("Btn_Question", [](IconCanvas& c) {
      Badge(c, {0.55f, 0.32f, 0.85f, 1});
      // From 180 over the top to 400, which is 40 degrees past the right side: the hook of the
      // question mark, continued by the short line below.
      c.Arc({0.5f, 0.36f}, 0.12f, 0.07f, 180, 400, kGlyph);
      c.Line({0.55f, 0.47f}, {0.5f, 0.55f}, 0.07f, kGlyph);
      c.Circle({0.5f, 0.68f}, 0.05f, kGlyph);
    });
    icon("Btn_Grendo", [](IconCanvas& c) {
      Badge(c, {0.15f, 0.4f, 0.6f, 1});
      c.Ellipse({0.46f, 0.5f}, {0.22f, 0.14f}, kGlyph);
      // The tail's point lies inside the body, whose right edge is at 0.68, so the two join. The
      // eye and mouth on the left make it face left.
      c.Polygon({{0.64f, 0.5f}, {0.8f, 0.36f}, {0.8f, 0.64f}}, kGlyph);
      c.Circle({0.36f, 0.46f}, 0.035f, {0.15f, 0.4f, 0.6f, 1});
      c.Polygon({{0.25f, 0.53f}, {0.36f, 0.53f}, {0.3f, 0.58f}}, {0.15f, 0.4f, 0.6f, 1});
    });
    icon("Btn_Link", [](IconCanvas& c) {
      Badge(c, {0.4f, 0.5f, 0.62f, 1});
      c.RoundRect({0.26f, 0.34f}, {0.62f, 0.7f}, 0.04f, kGlyph);
      // The smaller square in the badge colour hollows out the white one and leaves a border 0.06
      // wide.
      c.RoundRect({0.32f, 0.4f}, {0.56f, 0.64f}, 0.02f, {0.4f, 0.5f, 0.62f, 1});
      // The wider stroke in the badge colour cuts a gap in the border, so the white arrow drawn
      // over it stays separate.
      c.Line({0.46f, 0.54f}, {0.72f, 0.28f}, 0.06f, {0.4f, 0.5f, 0.62f, 1});
      c.Line({0.46f, 0.54f}, {0.72f, 0.28f}, 0.045f, kGlyph);
      c.Polygon({{0.58f, 0.24f}, {0.76f, 0.24f}, {0.76f, 0.42f}}, kGlyph);
    });

    // Frames: white, tinted by the image's colour; a slightly darker lower lip gives them depth.
    auto frame = [&](const char* name, int w, int h, float radius) {
      // The radius is copied into the painter because the painter runs long after this helper has
      // returned; a reference would dangle.
      r[name] = Recipe{w, h, [radius](IconCanvas& c) {
                         // The corners are asked of the canvas because these sizes aren't all
                         // square, so 0 to 1 wouldn't fit both directions.
                         V tl = c.topLeft(), br = c.bottomRight();
                         const float inset = 0.01f;
                         c.RoundRect(tl + V{inset, inset}, br - V{inset, inset}, radius, {0.8f, 0.8f, 0.82f, 1});
                         // The white face stops 0.06 above the grey one, and that strip is the
                         // lip.
                         c.RoundRect(tl + V{inset, inset}, br - V{inset, inset + 0.06f}, radius, Color::white());
                       }};
    };
    frame("Frame_Panel", 256, 256, 0.12f);
    frame("Frame_Button", 192, 96, 0.4f);
    frame("Frame_ButtonWide", 384, 96, 0.4f);
    r["Frame_Round"] = Recipe{S, S, [](IconCanvas& c) {
                                c.Circle({0.5f, 0.51f}, 0.48f, {0.8f, 0.8f, 0.82f, 1});
                                c.Circle({0.5f, 0.48f}, 0.46f, Color::white());
                              }};
    r["Frame_Bar"] = Recipe{256, 32, [](IconCanvas& c) {
                              c.RoundRect(c.topLeft() + V{0.02f, 0.04f}, c.bottomRight() - V{0.02f, 0.04f}, 0.5f,
                                          Color::white());
                            }};
    // A ring with its upper left quarter open, from 180 to 270 degrees, so that a rotation can be
    // seen.
    r["Frame_Spinner"] = Recipe{S, S, [](IconCanvas& c) { c.Arc({0.5f, 0.5f}, 0.38f, 0.12f, -90, 180, Color::white()); }};
    r["Frame_Star"] = Recipe{S, S, [](IconCanvas& c) { c.Star({0.5f, 0.52f}, 0.48f, 0.21f, 5, Color::white()); }};
    // The rectangle reaches 1 beyond the canvas on each side, so none of its edges falls inside
    // and the whole sprite is white.
    r["Frame_White"] = Recipe{8, 8, [](IconCanvas& c) { c.RoundRect(c.topLeft() - V{1, 1}, c.bottomRight() + V{1, 1}, 0, Color::white()); }};
    return r;
  }();
  return recipes;
}

}  // namespace

std::shared_ptr<Sprite> GameSprites::Paint(const std::string& name) {
  const auto& recipes = Recipes();
  auto it = recipes.find(name);
  // find, unlike [], adds no entry for an unknown name, so the shared map stays unchanged. Each
  // successful call paints a new sprite; nothing is cached here.
  if (it == recipes.end()) return nullptr;
  IconCanvas canvas(it->second.width, it->second.height);
  it->second.paint(canvas);
  return canvas.ToSprite(name);
}

namespace {

// Walks the 9 game, 24 icon and 8 frame names, 41 in all. The names come from GameResources and
// not from the recipes, so a new sprite has to be added in both places: without a recipe its
// loader returns null.
template <typename Visit>
void ForEachName(Visit visit) {
  for (const char* n : GameResources::kGameSprites) visit(std::string(n));
  for (const char* n : GameResources::kIconSprites) visit(std::string(n));
  for (const char* n : GameResources::kFrameSprites) visit(std::string(n));
}

}  // namespace

void GameSprites::Register(ResourceRegistry& registry) {
  ForEachName([&registry](const std::string& n) {
    // The name is copied into the loader, because n refers to a temporary string that ends with
    // the visit.
    registry.RegisterAsset<Sprite>(GameResources::SpritePath(n), [n] { return Paint(n); });
  });
}

// Registers the same paths as Register, but the painting starts at once on another thread instead
// of at each load.
void GameSprites::PaintAhead(ResourceRegistry& registry) {
  using Painted = std::map<std::string, std::shared_ptr<Sprite>>;
  std::shared_future<std::shared_ptr<const Painted>> painted = std::async(std::launch::async, [] {
                                                                 auto all = std::make_shared<Painted>();
                                                                 ForEachName([&all](const std::string& n) {
                                                                   (*all)[n] = Paint(n);
                                                                 });
                                                                 // The map is handed on as const once it is complete.
                                                                 // From then on it is only read, so the loaders need
                                                                 // no lock.
                                                                 return std::shared_ptr<const Painted>(all);
                                                               }).share();
  ForEachName([&registry, &painted](const std::string& n) {
    // Each loader holds its own copy of the future and so keeps the result alive. A future from
    // std::async waits for its task when its last copy goes away, so without these copies this
    // function would block until the painting is finished.
    registry.RegisterAsset<Sprite>(GameResources::SpritePath(n), [n, painted] {
      // Waits for the whole batch, not just for this sprite, if the task is still running. Later
      // loads find the result ready.
      const auto& all = *painted.get();
      auto it = all.find(n);
      return it != all.end() ? it->second : Paint(n);
    });
  });
}

}  // namespace vandrel
