#include "services/GlobalHelper.h"

namespace vandrel {

// The play scene's rewards arrive with its controllers.
void GlobalHelper::PayMainSceneReward(int /*kind*/, bool /*completed*/) {}

}  // namespace vandrel
