#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel::configgen {

// A settings file of "[section]" headers and "name = value" lines; "#" or ";" starts a comment line.
class SettingsFile {
 public:
  struct Entry {
    std::string section;
    std::string name;
    std::string value;
    int line = 0;
  };

  // Errors name the line and the setting, never its value: some values are secrets.
  [[nodiscard]] static std::optional<SettingsFile> Parse(std::string_view text, std::string& error);

  [[nodiscard]] const Entry* Find(std::string_view section, std::string_view name) const;
  [[nodiscard]] const std::vector<Entry>& Entries() const { return entries; }

 private:
  std::vector<Entry> entries;
};

}  // namespace vandrel::configgen
