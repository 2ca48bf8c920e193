/*
 * Gives tests scratch folders, captured log lines and a headless world whose settings, once
 * pointed at a temporary data folder, are kept to build its successor on restart.
 */
#include "support/WorldFixture.h"

#include <cstdlib>
#include <filesystem>

namespace vandrel::test {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "vandrel-test-XXXXXX").string();
  char* made = mkdtemp(tmpl.data());
  path_ = made ? made : tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

LogCapture::LogCapture() {
  Log::SetSink([this](LogLevel, std::string_view m) { lines_.emplace_back(m); });
}

// The sink holds `this`, so it must be unset before lines_ goes away.
LogCapture::~LogCapture() { Log::SetSink(nullptr); }

bool LogCapture::Contains(const std::string& part) const {
  for (const auto& l : lines_)
    if (l.find(part) != std::string::npos) return true;
  return false;
}

WorldFixture::WorldFixture(WorldSettings settings) : settings_(std::move(settings)) {
  Log::SetConsoleLevel(LogLevel::Error);
  settings_.persistentDataPath = dataDir_.path() + "/data";
  if (settings_.dataPath == "assets") settings_.dataPath = std::string(VANDREL_SOURCE_DIR) + "/assets";
  host_ = std::make_unique<HeadlessHost>(settings_);
}

WorldFixture::~WorldFixture() { host_.reset(); }

void WorldFixture::Restart() {
  // Destroying the old host first keeps two worlds from using the data folder at once.
  host_.reset();
  host_ = std::make_unique<HeadlessHost>(settings_);
}

}  // namespace vandrel::test
