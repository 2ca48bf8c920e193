#include "ConfigSettings.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <string_view>

namespace vandrel::configgen {

namespace {

// Reads settings and remembers which ones were used, so an unknown (mistyped) one is an error.
class Reader {
 public:
  explicit Reader(const SettingsFile& f) : file(f) {}

  bool Text(const char* section, const char* name, std::string& out) {
    const SettingsFile::Entry* e = file.Find(section, name);
    if (e == nullptr) return Fail(std::string("missing [") + section + "] " + name);
    used.insert(e);
    if (e->value.empty()) return Fail(Where(*e) + "is empty");
    out = e->value;
    return true;
  }

  bool Link(const char* section, const char* name, std::string& out) {
    if (!Text(section, name, out)) return false;
    if (!out.starts_with("https://")) return Fail(Where(*file.Find(section, name)) + "must be an https:// link");
    return true;
  }

  bool Unsigned(const char* section, const char* name, std::uint64_t max, std::uint64_t& out) {
    std::string text;
    if (!Text(section, name, text)) return false;
    std::string_view digits = text;
    int base = 10;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
      digits.remove_prefix(2);
      base = 16;
    }
    const char* last = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), last, out, base);
    if (digits.empty() || ec != std::errc{} || ptr != last || out > max) {
      return Fail(Where(*file.Find(section, name)) + "must be a number from 0 to " + std::to_string(max));
    }
    return true;
  }

  // A section whose names are 0, 1, 2, ... in any order, read as a list.
  bool List(const char* section, std::vector<std::string>& out) {
    out.clear();
    for (std::size_t i = 0;; ++i) {
      const SettingsFile::Entry* e = file.Find(section, std::to_string(i));
      if (e == nullptr) break;
      used.insert(e);
      if (e->value.empty()) return Fail(Where(*e) + "is empty");
      out.push_back(e->value);
    }
    return true;
  }

  bool CheckAllUsed() {
    for (const SettingsFile::Entry& e : file.Entries()) {
      if (!used.contains(&e)) return Fail(Where(e) + "is not a known setting");
    }
    return true;
  }

  bool Fail(std::string message) {
    error = std::move(message);
    return false;
  }

  static std::string Where(const SettingsFile::Entry& e) {
    return "line " + std::to_string(e.line) + ": [" + e.section + "] " + e.name + " ";
  }

  std::string error;

 private:
  const SettingsFile& file;
  std::set<const SettingsFile::Entry*> used;
};

bool IsSecretCharacter(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::optional<ConfigSettings> ConfigSettings::FromFile(const SettingsFile& file, std::string& error) {
  Reader r(file);
  ConfigSettings s;
  std::uint64_t seed = 0;
  std::uint64_t port = 0;
  const bool read = r.Unsigned("peer", "hash_seed", 0xFFFFFFFFu, seed) &&
                    r.Text("peer", "shared_secret", s.peerSharedSecret) &&
                    r.Text("matchmaking", "host", s.serviceHost) &&
                    r.Unsigned("matchmaking", "port", 65535, port) &&
                    r.Text("hidden", "level_hash_name", s.levelHashName) &&
                    r.Text("hidden", "level_hash_salt", s.levelHashSalt) &&
                    r.Text("hidden", "ad_publisher_name", s.adPublisherName) &&
                    r.Text("hidden", "ad_publisher_id", s.adPublisherId) &&
                    r.Link("store", "android_url", s.androidStoreUrl) &&
                    r.Link("store", "apple_url", s.appleStoreUrl) && r.List("credits", s.creditUrls) &&
                    r.List("leaderboards", s.leaderboardIds) && r.List("achievements", s.achievementIds) &&
                    r.CheckAllUsed();
  if (!read) {
    error = r.error;
    return std::nullopt;
  }
  s.peerHashSeed = static_cast<std::uint32_t>(seed);
  s.servicePort = static_cast<int>(port);

  if (s.peerSharedSecret.size() != sharedSecretLength ||
      !std::all_of(s.peerSharedSecret.begin(), s.peerSharedSecret.end(), IsSecretCharacter)) {
    error = "[peer] shared_secret must be 11 lowercase letters and digits";
    return std::nullopt;
  }
  if (s.servicePort == 0) {
    error = "[matchmaking] port must be from 1 to 65535";
    return std::nullopt;
  }
  if (s.levelHashName != requiredLevelHashName) {
    error = std::string("[hidden] level_hash_name must be ") + requiredLevelHashName +
            ": the game looks the salt up by that name";
    return std::nullopt;
  }
  if (s.adPublisherName == s.levelHashName) {
    error = "[hidden] ad_publisher_name must differ from level_hash_name";
    return std::nullopt;
  }
  const std::pair<const char*, const std::string*> hidden[] = {{"level_hash_name", &s.levelHashName},
                                                              {"level_hash_salt", &s.levelHashSalt},
                                                              {"ad_publisher_name", &s.adPublisherName},
                                                              {"ad_publisher_id", &s.adPublisherId}};
  for (const auto& [name, text] : hidden) {
    if (text->size() > maxHiddenTextBytes) {
      error = std::string("[hidden] ") + name + " is longer than 128 bytes";
      return std::nullopt;
    }
  }
  if (s.creditUrls.size() != creditCount ||
      !std::all_of(s.creditUrls.begin(), s.creditUrls.end(), [](const std::string& u) { return u.starts_with("https://"); })) {
    error = "[credits] must hold the https:// links 0 and 1";
    return std::nullopt;
  }
  if (s.leaderboardIds.size() != leaderboardCount) {
    error = "[leaderboards] must hold the board ids 0, 1 and 2";
    return std::nullopt;
  }
  return s;
}

}  // namespace vandrel::configgen
