#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel {

// File access for the game's data. Paths are plain file-system paths; game code builds them from
// Application::persistentDataPath().
struct Files {
  [[nodiscard]] static bool Exists(const std::string& path);
  [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
  // Replaces the file as a whole: the content goes to a temporary file that is flushed and renamed
  // over the old one, so a crash leaves either the old or the new file, never half of one.
  [[nodiscard]] static bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
  [[nodiscard]] static bool WriteText(const std::string& path, const std::string& text) {
    return WriteAtomic(path, text.data(), text.size());
  }
  [[nodiscard]] static bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteAtomic(path, bytes.data(), bytes.size());
  }
  [[nodiscard]] static bool CreateDirectories(const std::string& path);
  [[nodiscard]] static bool Remove(const std::string& path);
  [[nodiscard]] static std::string Join(const std::string& dir, const std::string& name);
  // Test hook: called after the temporary file is written and before it is renamed.
  static void SetBeforeRenameHookForTests(void (*hook)(const std::string& tempPath));
};

// The per-user data folder: $XDG_DATA_HOME/vandrel, else ~/.local/share/vandrel.
[[nodiscard]] std::string DefaultPersistentDataPath();

}  // namespace vandrel
