#pragma once

#include <string>

#include "platform/services/PlatformService.h"

namespace vandrel {

// Opens a web address in the platform's browser or store app.
class UrlOpener : public PlatformService {
 public:
  virtual void OpenUrl(const std::string& url) = 0;
};

}  // namespace vandrel
