#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Application.h"

namespace vandrel {

// What the player (or a script) asked the program for on its command line.
struct AppOptions {
  struct Screenshot {
    std::int64_t frame = 0;
    std::string path;
  };
  std::string dataDir;  // empty: the per-user default
  bool offscreen = false;
  std::int64_t frames = -1;  // below 0: until the window closes
  std::vector<Screenshot> screenshots;
  std::string scriptFile;
  RuntimePlatform platform = RuntimePlatform::Android;
  std::string scene;
  bool demo = false;
  std::string screenshotDir;
  bool software = false;
  bool mute = false;
  bool help = false;
  // "HOST:PORT" of a matchmaking service to use instead of the build's (development, tests).
  std::string matchmakerHost;
  int matchmakerPort = 0;
  int width = 540;
  int height = 960;

  // Parses argv; on a bad option returns none and sets `error`.
  [[nodiscard]] static std::optional<AppOptions> Parse(const std::vector<std::string>& args, std::string& error);
  [[nodiscard]] static std::string Usage();
  // $XDG_DATA_HOME/vandrel, else ~/.local/share/vandrel.
  [[nodiscard]] static std::string DefaultDataDir();
};

}  // namespace vandrel
