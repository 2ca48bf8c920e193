#pragma once

#include <string>
#include <vector>

#include "platform/services/UrlOpener.h"

namespace vandrel {

// Opens addresses in the desktop's browser through SDL. Without a display (off-screen runs, tests)
// it only logs them, so a scripted run never starts a browser.
class SdlUrlOpener final : public UrlOpener {
 public:
  explicit SdlUrlOpener(bool openInBrowser) : openInBrowser_(openInBrowser) {}
  void OpenUrl(const std::string& url) override;
  [[nodiscard]] const std::vector<std::string>& opened() const noexcept { return opened_; }

 private:
  bool openInBrowser_;
  std::vector<std::string> opened_;
};

}  // namespace vandrel
