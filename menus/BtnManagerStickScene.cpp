// The character scene's block of the click dispatcher.
#include "menus/BtnManager.h"

namespace vandrel {

// Until the scene is built its buttons act only through their scene targets and sounds.
bool BtnManager::DispatchStickScene() { return false; }

}  // namespace vandrel
