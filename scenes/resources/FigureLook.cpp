/*
 * Derives a character's colours, shapes and proportions from its number by plain arithmetic, so
 * the same number gives the same look on every call without storing anything. Each trait steps
 * through its table at its own pace, which mixes the combinations. ForSticker starts from a
 * ForFigure look and replaces nearly all of it; ForRandomFigure is one fixed look.
 */
#include "scenes/resources/FigureLook.h"

#include <array>
#include <cstdio>

namespace vandrel {

namespace {

constexpr std::array<Color, 12> kPalette = {{
    {0.16f, 0.16f, 0.19f, 1},  // ink
    {0.90f, 0.22f, 0.21f, 1},  // red
    {0.98f, 0.55f, 0.12f, 1},  // orange
    {0.98f, 0.84f, 0.18f, 1},  // yellow
    {0.55f, 0.82f, 0.22f, 1},  // lime
    {0.13f, 0.62f, 0.34f, 1},  // green
    {0.10f, 0.70f, 0.70f, 1},  // teal
    {0.25f, 0.62f, 0.95f, 1},  // sky
    {0.20f, 0.30f, 0.80f, 1},  // blue
    {0.52f, 0.30f, 0.82f, 1},  // purple
    {0.95f, 0.45f, 0.70f, 1},  // pink
    {0.55f, 0.36f, 0.22f, 1},  // brown
}};

constexpr std::array<Color, 5> kHeadTones = {{
    {0.98f, 0.96f, 0.92f, 1},  // white
    {0.99f, 0.86f, 0.72f, 1},  // peach
    {0.86f, 0.66f, 0.48f, 1},  // tan
    {0.56f, 0.38f, 0.26f, 1},  // brown
    {0.99f, 0.93f, 0.55f, 1},  // lemon
}};

const Color kFace{0.10f, 0.09f, 0.12f, 1};

constexpr std::array<Color, 3> kTrousers = {{
    {0.16f, 0.16f, 0.19f, 1},  // ink
    {0.22f, 0.32f, 0.56f, 1},  // denim
    {0.72f, 0.62f, 0.42f, 1},  // khaki
}};

// Brings any integer into 0 to n - 1. The plain remainder is negative for a negative v: for v = -1
// and n = 12 it is -1, and the second step makes it 11. n must be above 0.
int Wrap(int v, int n) { return ((v % n) + n) % n; }

// A palette colour other than `avoid`.
Color PaletteApart(int index, int avoid) {
  int i = Wrap(index, static_cast<int>(kPalette.size()));
  // Five steps round a table of 12 cannot come back to the same entry. Sticker 5 has body colour 3
  // and asks for hat colour 39, which also wraps to 3, so it gets 8.
  if (i == avoid) i = Wrap(i + 5, static_cast<int>(kPalette.size()));
  return kPalette[static_cast<std::size_t>(i)];
}

}  // namespace

FigureLook FigureLook::ForFigure(int n) {
  if (n < 0) n = 0;
  FigureLook look;
  const int colours = static_cast<int>(kPalette.size());
  const int bodyIndex = Wrap(n, colours);
  look.body = kPalette[static_cast<std::size_t>(bodyIndex)];
  // Half the figures wear trousers of another colour.
  const int trousers = Wrap(n / 4 + n, 6);
  // Values 0 to 2 keep the body colour, 3 to 5 choose trousers: figure 4 gives 5 and wears khaki,
  // figure 5 wraps to 0 and stays in one colour.
  look.legs = trousers < 3 ? look.body : kTrousers[static_cast<std::size_t>(trousers - 3)];
  look.head = kHeadTones[static_cast<std::size_t>(Wrap(n / 3 + n, static_cast<int>(kHeadTones.size())))];
  // The hat steps by 7 with the number and by 1 per round of the palette, so figures that share a
  // body colour (12 apart) never share a hat as well.
  look.hatKind = static_cast<Hat>(Wrap(7 * n + n / colours, static_cast<int>(Hat::kCount)));
  look.accessory = static_cast<Accessory>(Wrap(3 * n + n / 6, static_cast<int>(Accessory::kCount)));
  look.headShape = static_cast<HeadShape>(Wrap(n + n / colours, static_cast<int>(HeadShape::kCount)));
  look.hat = PaletteApart(5 * n + 3, bodyIndex);
  look.accent = PaletteApart(7 * n + 9, bodyIndex);
  look.face = kFace;
  // Three builds: slim, plain and sturdy.
  switch (Wrap(n / 2, 3)) {
    case 0: look.limbRadius = 0.03f; look.legLength = 0.47f; break;
    case 1: look.limbRadius = 0.037f; break;
    default: look.limbRadius = 0.046f; look.legLength = 0.44f; look.headRadius = 0.14f; break;
  }
  // Comes last so that it overrides the choices above; the slim build stays. Negative numbers were
  // turned into 0 and end up here too.
  if (n == 0) {
    // The game's default character: the plain stick figure.
    look.body = kPalette[0];
    look.legs = kPalette[0];
    look.head = kHeadTones[0];
    look.hatKind = Hat::None;
    look.accessory = Accessory::None;
    look.headShape = HeadShape::Ball;
  }
  return look;
}

FigureLook FigureLook::ForRandomFigure() {
  FigureLook look;
  look.body = {0.85f, 0.85f, 0.88f, 1};
  look.legs = look.body;
  look.head = {0.98f, 0.96f, 0.92f, 1};
  look.hat = {0.98f, 0.84f, 0.18f, 1};
  look.accent = look.hat;
  look.face = kFace;
  // With this set, FigureBuilder colours the limbs from its rainbow and puts a question mark in
  // place of a hat, drawn in the hat colour.
  look.rainbow = true;
  look.smile = true;
  return look;
}

FigureLook FigureLook::ForSticker(int n) {
  if (n < 0) n = 0;
  // Only the head tone and the face colour survive from this look; the rest is set anew below.
  FigureLook look = ForFigure(Wrap(n * 5 + 1, 57));
  const int colours = static_cast<int>(kPalette.size());
  // 5 and 12 share no factor, so twelve stickers in a row have twelve different body colours.
  const int bodyIndex = Wrap(n * 5 + 2, colours);
  look.body = kPalette[static_cast<std::size_t>(bodyIndex)];
  look.legs = Wrap(n, 3) == 0 ? kTrousers[static_cast<std::size_t>(Wrap(n / 3, 3))] : look.body;
  look.hatKind = static_cast<Hat>(Wrap(3 * n + n / colours, static_cast<int>(Hat::kCount)));
  look.accessory = static_cast<Accessory>(Wrap(n + n / 8, static_cast<int>(Accessory::kCount)));
  look.headShape = static_cast<HeadShape>(Wrap(n / 2, static_cast<int>(HeadShape::kCount)));
  look.hat = PaletteApart(n * 7 + 4, bodyIndex);
  look.accent = PaletteApart(n * 3 + 8, bodyIndex);
  // Large head, short legs: with a ball head the figure is 0.30 + 0.24 + 0.025 + 0.38 = 0.945
  // high.
  look.headRadius = 0.19f;
  look.legLength = 0.30f;
  look.bodyLength = 0.24f;
  look.limbRadius = 0.04f;
  look.smile = true;
  return look;
}

// Leaves out accent, face, smile and the proportions, so looks that differ only in those give the
// same text.
std::string FigureLook::Describe() const {
  char buf[224];
  std::snprintf(buf, sizeof buf, "body %.2f %.2f %.2f legs %.2f %.2f %.2f head %.2f %.2f %.2f shape %d hat %d %.2f %.2f %.2f acc %d%s",
                static_cast<double>(body.r), static_cast<double>(body.g), static_cast<double>(body.b),
                static_cast<double>(legs.r), static_cast<double>(legs.g), static_cast<double>(legs.b),
                static_cast<double>(head.r), static_cast<double>(head.g), static_cast<double>(head.b),
                static_cast<int>(headShape), static_cast<int>(hatKind), static_cast<double>(hat.r),
                static_cast<double>(hat.g), static_cast<double>(hat.b), static_cast<int>(accessory),
                rainbow ? " rainbow" : "");
  return buf;
}

}  // namespace vandrel
