/*
 * Creates shared font handles that hold just a name at first.
 */
#include "platform/ui/Font.h"

namespace vandrel {

std::shared_ptr<Font> Font::Make(std::string name) { return std::make_shared<Font>(std::move(name)); }

}  // namespace vandrel
