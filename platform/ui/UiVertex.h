#pragma once

#include "platform/core/Math.h"

namespace vandrel {

// A corner of a drawn triangle: position (local or canvas units, y up) and texture coordinates over
// the sprite (u from the left, v from the top, both 0 to 1).
struct UiVertex {
  Vector2 position;
  Vector2 uv;
};

}  // namespace vandrel
