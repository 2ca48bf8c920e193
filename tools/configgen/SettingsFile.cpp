#include "SettingsFile.h"

namespace vandrel::configgen {

namespace {

std::string_view Trim(std::string_view s) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<SettingsFile> SettingsFile::Parse(std::string_view text, std::string& error) {
  SettingsFile file;
  std::string section;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = Trim(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    if (line.empty() || line.front() == '#' || line.front() == ';') continue;
    if (line.front() == '[') {
      if (line.back() != ']' || Trim(line.substr(1, line.size() - 2)).empty()) {
        error = where + "a section header is \"[name]\"";
        return std::nullopt;
      }
      section = std::string(Trim(line.substr(1, line.size() - 2)));
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "expected \"name = value\"";
      return std::nullopt;
    }
    const std::string name(Trim(line.substr(0, equals)));
    if (name.empty()) {
      error = where + "a setting needs a name";
      return std::nullopt;
    }
    if (section.empty()) {
      error = where + "\"" + name + "\" stands before any section";
      return std::nullopt;
    }
    if (file.Find(section, name) != nullptr) {
      error = where + "[" + section + "] " + name + " is set twice";
      return std::nullopt;
    }
    file.entries.push_back({section, name, std::string(Trim(line.substr(equals + 1))), lineNumber});
  }
  return file;
}

const SettingsFile::Entry* SettingsFile::Find(std::string_view section, std::string_view name) const {
  for (const Entry& e : entries) {
    if (e.section == section && e.name == name) return &e;
  }
  return nullptr;
}

}  // namespace vandrel::configgen
