#pragma once

#include "platform/services/UrlOpener.h"

namespace vandrel {

// Stands in where no browser can be opened: logs the address.
class NullUrlOpener : public UrlOpener {
 public:
  void OpenUrl(const std::string& url) override;
};

}  // namespace vandrel
