#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/headless/HeadlessHost.h"

namespace vandrel::test {

// A fresh temporary folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  [[nodiscard]] std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Captures log lines for the test's lifetime.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  [[nodiscard]] bool Contains(const std::string& part) const;
  [[nodiscard]] const std::vector<std::string>& lines() const noexcept { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Every test gets a fresh headless world with a temporary data folder.
class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture() : WorldFixture(WorldSettings{}) {}
  explicit WorldFixture(WorldSettings settings);
  ~WorldFixture() override;

  [[nodiscard]] World& world() { return host_->world(); }
  [[nodiscard]] HeadlessHost& host() { return *host_; }
  void Step(int frames = 1) { host_->StepFrames(frames); }
  void StepSeconds(double s) { host_->StepSeconds(s); }
  // Replaces the world (same data folder), as a restart of the program would.
  void Restart();
  [[nodiscard]] WorldSettings& settings() { return settings_; }

  TempDir dataDir_;
  WorldSettings settings_;
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace vandrel::test
