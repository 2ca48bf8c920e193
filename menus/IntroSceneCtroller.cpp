/*
 * Calls the shared screen metrics setup when the about page starts.
 */
#include "menus/IntroSceneCtroller.h"

#include "services/GlobalGameHelper.h"

namespace vandrel {

void IntroSceneCtroller::OnStart() { GlobalGameHelper::SetupScreenMetrics(true); }

}  // namespace vandrel
