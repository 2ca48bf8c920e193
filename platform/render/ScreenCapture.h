#pragma once

#include <string>

namespace vandrel {

// Screen captures as the game asks for them.
struct ScreenCapture {
  // Asks for a PNG of the screen. A relative name is taken inside the persistent data folder (in the
  // development editor, inside the working folder); a full path is used as it is. The file is written
  // at the end of this frame (see RenderModule), never within the call. False, with an error logged,
  // when no renderer is installed.
  static bool CaptureToFile(const std::string& pathOrName);
  // The full path a name would be written to.
  [[nodiscard]] static std::string ResolvePath(const std::string& pathOrName);
};

}  // namespace vandrel
