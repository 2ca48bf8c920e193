#pragma once

#include <string>

#include "platform/core/Math.h"

namespace vandrel {

// How one stick figure looks, worked out from its number alone: colours, head, hat, accessory and
// build. Neighbouring numbers differ in body colour and hat, so no two figures look alike.
struct FigureLook {
  enum class HeadShape { Ball, Cube, Egg, Wide, kCount };
  enum class Hat { None, Cap, TopHat, Cone, Crown, Beanie, Horns, Antenna, Mohawk, Halo, Bow, kCount };
  enum class Accessory { None, Glasses, Scarf, Cape, Backpack, Belt, BowTie, Skirt, kCount };

  Color body;
  Color legs;  // trousers: the body colour, ink, denim or khaki
  Color head;
  Color hat;
  Color accent;
  Color face;
  HeadShape headShape = HeadShape::Ball;
  Hat hatKind = Hat::None;
  Accessory accessory = Accessory::None;
  float limbRadius = 0.037f;
  float headRadius = 0.13f;
  float legLength = 0.46f;  // hip height
  float bodyLength = 0.34f; // hips to neck
  bool rainbow = false;     // the random character: every limb another colour, a "?" above the head
  bool smile = false;

  [[nodiscard]] static FigureLook ForFigure(int number);
  [[nodiscard]] static FigureLook ForRandomFigure();
  // Sticker models: big heads, short limbs and a smile.
  [[nodiscard]] static FigureLook ForSticker(int number);

  // A short text naming every choice (tests, logs).
  [[nodiscard]] std::string Describe() const;
  [[nodiscard]] float height() const noexcept { return legLength + bodyLength + headRadius * 2.0f; }
};

}  // namespace vandrel
