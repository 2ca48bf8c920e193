#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vandrel {

// The key-value store of the game's settings and progress. Writes stay in memory until Save, which
// hands a snapshot of the whole store to the save writer (the file is replaced atomically there).
class PreferenceStore {
 public:
  explicit PreferenceStore(std::string filePath = {});
  // Reads the file; a missing file reads as empty, a damaged line is skipped and reported in the log.
  // Lines may end in LF or CR LF, and a UTF-8 byte-order mark may lead; Save writes LF lines and no mark.
  // A file that cannot be read is reported and left alone: the values start empty and Save refuses
  // to write over it.
  void Load();
  // False when the file is left alone (it could not be read); else the snapshot is on its way. With
  // `after`, it lands only once the writes of those files handed over before it are on disk.
  bool Save(std::vector<std::string> after = {});
  [[nodiscard]] bool readFailed() const noexcept { return readFailed_; }
  // The file's text for the values held now, and the reverse: the values read from such a text.
  [[nodiscard]] std::string Serialize() const;
  void Parse(std::string_view text);

  [[nodiscard]] int GetInt(const std::string& key, int fallback = 0) const;
  void SetInt(const std::string& key, int value) { values_[key] = value; }
  [[nodiscard]] std::string GetString(const std::string& key, const std::string& fallback = {}) const;
  void SetString(const std::string& key, const std::string& value) { values_[key] = value; }
  [[nodiscard]] bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key) { values_.erase(key); }
  void DeleteAll() { values_.clear(); }
  [[nodiscard]] const std::string& filePath() const noexcept { return path_; }

 private:
  std::string path_;
  bool readFailed_ = false;
  std::map<std::string, std::variant<int, std::string>> values_;
};

// The game's view of the current world's preferences.
struct Preferences {
  [[nodiscard]] static int GetInt(const std::string& key, int fallback = 0);
  static void SetInt(const std::string& key, int value);
  [[nodiscard]] static std::string GetString(const std::string& key, const std::string& fallback = {});
  static void SetString(const std::string& key, const std::string& value);
  [[nodiscard]] static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  static bool Save(std::vector<std::string> after = {});
  [[nodiscard]] static std::string FilePath();
  // The preferences file could not be read at start (nothing from it is known, and it is not written).
  [[nodiscard]] static bool ReadFailed();
};

}  // namespace vandrel
