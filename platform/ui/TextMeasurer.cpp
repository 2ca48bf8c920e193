/*
 * Holds one shared default measurer, built on first use and read-only.
 */
#include "platform/ui/TextMeasurer.h"

#include "platform/ui/DefaultTextMeasurer.h"

namespace vandrel {

const TextMeasurer& TextMeasurer::Default() {
  static const DefaultTextMeasurer measurer;
  return measurer;
}

}  // namespace vandrel
