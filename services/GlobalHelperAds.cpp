#include "services/GlobalHelper.h"

namespace vandrel {

void GlobalHelper::StartAdPlatform() {}

}  // namespace vandrel
