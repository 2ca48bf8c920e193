#pragma once

#include "platform/core/Component.h"

namespace vandrel {

// Clips the drawing and the hit testing of the element's children (and itself) to its rectangle,
// as scrolling lists need.
class RectMask final : public Component {};

}  // namespace vandrel
