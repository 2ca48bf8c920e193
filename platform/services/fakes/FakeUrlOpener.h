#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace vandrel {

// Recording URL opener for tests.
class FakeUrlOpener : public UrlOpener {
 public:
  std::vector<std::string> opened;

  void OpenUrl(const std::string& url) override { opened.push_back(url); }
};

}  // namespace vandrel
