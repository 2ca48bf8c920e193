#include "platform/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace vandrel {

void SdlUrlOpener::OpenUrl(const std::string& url) {
  opened_.push_back(url);
  if (url.empty()) {
    Log::Warning("url: nothing to open");
    return;
  }
  if (!openInBrowser_) {
    Log::Info("url: would open " + url);
    return;
  }
  Log::Info("url: opening " + url);
  if (SDL_OpenURL(url.c_str()) != 0) Log::Warning(std::string("url: cannot open it: ") + SDL_GetError());
}

}  // namespace vandrel
