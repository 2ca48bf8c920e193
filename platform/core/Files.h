#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vandrel {

// File access for the game's data. Paths are plain file-system paths; game code builds them from
// Application::persistentDataPath().
struct Files {
  // What reading a whole file gave: its bytes, no file there, or a read error (logged, with the
  // reason in `error`). Content handed to the save writer and not written yet reads as the file's.
  struct Read {
    enum class Status { Ok, Missing, Failed };
    Status status = Status::Missing;
    std::string text;
    std::string error;
    [[nodiscard]] bool ok() const noexcept { return status == Status::Ok; }
    [[nodiscard]] bool failed() const noexcept { return status == Status::Failed; }
  };
  [[nodiscard]] static Read ReadFile(const std::string& path);

  [[nodiscard]] static bool Exists(const std::string& path);
  // None for a missing file and for a read error alike; callers that must tell them apart use ReadFile.
  [[nodiscard]] static std::optional<std::string> ReadText(const std::string& path);
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path);
  // Replaces the file as a whole: the content goes to a temporary file that is synced and renamed
  // over the old one, so a crash leaves either the old or the new file, never half of one. Waits for
  // the save writer first when it still holds a write of the same file.
  [[nodiscard]] static bool WriteAtomic(const std::string& path, const void* data, std::size_t size);
  // The same write without that wait (the save writer's own). With `error`, a failure's reason goes
  // there instead of the log. With `spare`, the file's old content is kept under a temporary name
  // (`path` + *spare, ".tmp-XXXXXX") once the new one is on disk, and the next write with that
  // suffix is written into it instead of a new file: no file is made or freed per write. The caller
  // removes the spare (RemoveSpare) once it is done writing that file.
  [[nodiscard]] static bool WriteDurable(const std::string& path, const void* data, std::size_t size,
                                         std::string* error = nullptr, std::string* spare = nullptr);
  static void RemoveSpare(const std::string& path, const std::string& spare);
  // Hands the whole new content to the save writer and returns at once; with `after`, it lands only
  // once the writes of those files handed over before it are on disk.
  static void WriteLater(const std::string& path, std::string text, std::vector<std::string> after = {});
  // Removes the temporary files ("NAME.tmp-XXXXXX") that saves cut short by a kill left in `dir`.
  static int RemoveLeftoverTemporaries(const std::string& dir);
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
