/*
 * Keeps preferences as int or string values under string keys, and turns them into and out of a
 * text file with one tab-separated entry per line. Load fills the store through Parse, and Save
 * hands the text from Serialize to the file layer. A failed read sets readFailed_, which blocks
 * later saves so that the unread file is not overwritten with defaults. The static functions at
 * the end forward to the store of the current world.
 */
#include "platform/core/Preferences.h"

#include <charconv>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace vandrel {

namespace {
// First line of the file. Serialize writes it and Parse compares it exactly, but a mismatch only
// logs a warning and the lines after it are still read.
constexpr const char* kHeader = "vandrel-preferences 1";

// Appends `s` escaped; runs without a special character are copied whole.
void AppendEscaped(std::string& out, const std::string& s) {
  // Start of the part not yet copied. For a, tab, b the tab at 1 appends "a" and the escape and
  // moves this to 2; the final append adds "b".
  std::size_t from = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char* escaped = nullptr;
    switch (s[i]) {
      case '\\': escaped = "\\\\"; break;
      case '\t': escaped = "\\t"; break;
      case '\n': escaped = "\\n"; break;
      case '\r': escaped = "\\r"; break;
      // Continues the for loop, not the switch, so an ordinary character stays in the pending run.
      default: continue;
    }
    out.append(s, from, i - from);
    out += escaped;
    from = i + 1;
  }
  out.append(s, from, std::string::npos);
}

// Reverses AppendEscaped. A backslash at the very end or before an unknown letter gives nullopt,
// so the caller can reject the line and not store altered text.
std::optional<std::string> Unescape(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    if (++i >= s.size()) return std::nullopt;
    switch (s[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::nullopt;
    }
  }
  return out;
}
}  // namespace

// An empty path keeps the store in memory only: Load leaves it empty and Save reports success
// without writing.
PreferenceStore::PreferenceStore(std::string filePath) : path_(std::move(filePath)) {}

void PreferenceStore::Load() {
  values_.clear();
  readFailed_ = false;
  if (path_.empty()) return;
  Files::Read file = Files::ReadFile(path_);
  if (file.failed()) {
    readFailed_ = true;
    Log::Error("the preferences file " + path_ + " cannot be read (" + file.error +
               "); playing with defaults and leaving the file as it is");
    return;
  }
  // Having no file is not a failure: readFailed_ stays false, so a later Save can create it.
  if (!file.ok()) {
    Log::Debug("no preferences file yet at " + path_);
    return;
  }
  Parse(file.text);
}

void PreferenceStore::Parse(std::string_view rest) {
  values_.clear();
  // A file edited on another system may start with a byte-order mark and end its lines with CR LF.
  // A carriage return is never part of a value (the writer escapes it), so a trailing one is the
  // line end's.
  if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
  auto nextLine = [&rest]() -> std::optional<std::string_view> {
    if (rest.empty()) return std::nullopt;
    // A last line without a newline is still returned, because substr accepts npos as its length.
    auto nl = rest.find('\n');
    std::string_view line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
  };
  int lineNo = 1;
  // A damaged line costs that line only.
  auto damaged = [&](const char* why) {
    Log::Warning("the preferences file " + path_ + " has a damaged line " + std::to_string(lineNo) + " (" + why +
                 "); it is skipped");
  };
  auto header = nextLine();
  if (!header || *header != kHeader) damaged("bad header");
  while (auto line = nextLine()) {
    ++lineNo;
    if (line->empty()) continue;
    auto t1 = line->find('\t');
    // In "i", tab, "volume", tab, "80" the tabs are at 1 and 8, so the key is the 6 characters
    // from 2 and the value starts at 9. Tabs inside keys and values are written escaped, so the
    // first two are the separators.
    auto t2 = t1 == std::string_view::npos ? t1 : line->find('\t', t1 + 1);
    if (t2 == std::string_view::npos || t1 != 1) {
      damaged("bad line");
      continue;
    }
    char kind = (*line)[0];
    auto key = Unescape(line->substr(2, t2 - 2));
    std::string_view raw = line->substr(t2 + 1);
    if (!key) {
      damaged("bad key");
    } else if (kind == 'i') {
      int v = 0;
      auto [p, ec] = std::from_chars(raw.data(), raw.data() + raw.size(), v);
      // The entire text must be one number that fits an int: "80x" stops early and fails on p, and
      // a number too large fails on ec.
      if (ec != std::errc() || p != raw.data() + raw.size()) {
        damaged("bad number");
      } else {
        // When a key appears twice, the later line wins, whatever its kind.
        values_[*key] = v;
      }
    } else if (kind == 's') {
      if (auto v = Unescape(raw)) {
        values_[*key] = std::move(*v);
      } else {
        damaged("bad text");
      }
    } else {
      damaged("bad kind");
    }
  }
}

std::string PreferenceStore::Serialize() const {
  // Made once per save on the frame's thread: appended in place, no string per line.
  std::string out;
  out.reserve(32 + values_.size() * 32);
  out += kHeader;
  out += '\n';
  // The longest 32-bit value, -2147483648, needs 11 characters, so to_chars has room and ec goes
  // unchecked.
  char number[16];
  for (const auto& [key, value] : values_) {
    const int* i = std::get_if<int>(&value);
    out += i ? "i\t" : "s\t";
    AppendEscaped(out, key);
    out += '\t';
    if (i) {
      const auto [end, ec] = std::to_chars(number, number + sizeof number, *i);
      out.append(number, end);
    } else {
      AppendEscaped(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

bool PreferenceStore::Save(std::vector<std::string> after) {
  if (path_.empty()) return true;
  if (readFailed_) {
    Log::Warning("the preferences are not saved: " + path_ + " could not be read at start");
    return false;
  }
  // The text is made now, so changes after this call are not part of this write. The true below
  // means the write was handed over, not that it has succeeded.
  Files::WriteLater(path_, Serialize(), std::move(after));
  return true;
}

int PreferenceStore::GetInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const int* v = std::get_if<int>(&it->second);
  // A key that holds a string gives the fallback; "5" is not converted to 5. GetString treats a
  // stored int the same way.
  return v ? *v : fallback;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  if (it == values_.end()) return fallback;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}

// This and the functions below look the world up on every call, so they act on whichever one is
// current at that moment.
int Preferences::GetInt(const std::string& key, int fallback) { return World::Current().preferences().GetInt(key, fallback); }
void Preferences::SetInt(const std::string& key, int value) { World::Current().preferences().SetInt(key, value); }
std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  return World::Current().preferences().GetString(key, fallback);
}
void Preferences::SetString(const std::string& key, const std::string& value) {
  World::Current().preferences().SetString(key, value);
}
bool Preferences::HasKey(const std::string& key) { return World::Current().preferences().HasKey(key); }
void Preferences::DeleteKey(const std::string& key) { World::Current().preferences().DeleteKey(key); }
void Preferences::DeleteAll() { World::Current().preferences().DeleteAll(); }
bool Preferences::Save(std::vector<std::string> after) { return World::Current().preferences().Save(std::move(after)); }
std::string Preferences::FilePath() { return World::Current().preferences().filePath(); }
bool Preferences::ReadFailed() { return World::Current().preferences().readFailed(); }

}  // namespace vandrel
