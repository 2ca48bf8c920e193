#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Preferences.h"
#include "services/GlobalGameHelper.h"
#include "services/GlobalHelper.h"
#include "services/ParseDecimal.h"

namespace vandrel {

namespace {

constexpr std::int64_t kSlot = GlobalHelper::levelSlotSize;
// A million worlds; a write past this is taken for a broken caller rather than grown into gigabytes.
constexpr std::int64_t kMaxFileBytes = kSlot * 1'000'000;

std::string EncodeRecord(int level, int maxLevel, int attemptsAtMax) {
  return std::to_string(level) + "," + std::to_string(maxLevel) + "," + std::to_string(attemptsAtMax) + ",";
}

std::string HashOf(const std::string& fileText) {
  return GlobalHelper::ComputeMd5Hex(GlobalGameHelper::levelHashSalt() + fileText);
}

}  // namespace

// Everything after the third comma is an older record's tail or zero bytes, and is ignored.
LevelRecord GlobalHelper::DecodeLevelSlot(std::string_view slot) {
  std::array<std::string_view, 3> fields;
  for (auto& field : fields) {
    const auto comma = slot.find(',');
    if (comma == std::string_view::npos) return {};
    field = slot.substr(0, comma);
    slot.remove_prefix(comma + 1);
  }
  const auto level = ParseDecimal(fields[0]);
  const auto maxLevel = ParseDecimal(fields[1]);
  const auto attempts = ParseDecimal(fields[2]);
  if (!level || !maxLevel || !attempts) return {};
  return {*level, *maxLevel, *attempts};
}

LevelRecord GlobalHelper::ReadLevelRecord(int world) {
  if (world < 0) return {};
  const std::string& path = levelDataPath();
  Files::Read file = Files::ReadFile(path);
  if (!file.ok()) {
    if (!file.failed()) Log::Warning("level progress file missing: " + path);
    return {};
  }
  const std::uint64_t offset = static_cast<std::uint64_t>(kSlot) * static_cast<std::uint64_t>(world);
  if (offset >= file.text.size()) return {};
  // The slot as a 50-byte buffer: what the file holds of it, zero bytes after its end.
  std::array<char, kSlot> buffer{};
  const std::string_view rest = std::string_view(file.text).substr(static_cast<std::size_t>(offset), kSlot);
  std::copy(rest.begin(), rest.end(), buffer.begin());
  return DecodeLevelSlot(std::string_view(buffer.data(), buffer.size()));
}

void GlobalHelper::WriteLevelRecord(int world, int level, int maxLevel, int attemptsAtMax, bool rehash) {
  if (world < 0) {
    Log::Warning("level record of a negative world not written");
    return;
  }
  const std::string& path = levelDataPath();
  Files::Read old = Files::ReadFile(path);
  if (old.failed()) {
    Log::Error("level progress file unreadable, record not written: " + path);
    return;
  }
  std::string content = std::move(old.text);
  const std::string record = EncodeRecord(level, maxLevel, attemptsAtMax);
  const std::int64_t offset = kSlot * world;
  const std::int64_t end = offset + static_cast<std::int64_t>(record.size());
  if (end > kMaxFileBytes) {
    Log::Error("level record of world " + std::to_string(world) + " lies beyond the file's limit, not written");
    return;
  }
  if (static_cast<std::int64_t>(content.size()) < end) content.resize(static_cast<std::size_t>(end), '\0');
  std::copy(record.begin(), record.end(), content.begin() + offset);
  if (!rehash) {
    Files::WriteLater(path, std::move(content), {Preferences::FilePath()});
    return;
  }
  // The new hash reaches the disk as pending before the file does, and becomes the hash after it:
  // a kill at any moment leaves a file that matches one of the two. The save writer keeps that
  // order, and holds the file back while the preferences cannot be written (and the preferences
  // while the file cannot).
  const std::string hash = HashOf(content);
  Preferences::SetString(levelDataPendingHashKey, hash);
  if (!Preferences::Save()) {
    Preferences::DeleteKey(levelDataPendingHashKey);
    Log::Error("the level progress hash cannot be stored, record not written: " + path);
    return;
  }
  Files::WriteLater(path, std::move(content), {Preferences::FilePath()});
  Preferences::SetString(levelDataHashKey, hash);
  Preferences::DeleteKey(levelDataPendingHashKey);
  Preferences::Save({path});
}

void GlobalHelper::UpdateLevelDataHash() {
  Files::Read file = Files::ReadFile(levelDataPath());
  if (file.failed()) {
    Log::Error("level progress file unreadable, its hash is left as it is");
    return;
  }
  Preferences::SetString(levelDataHashKey, HashOf(file.text));
  Preferences::DeleteKey(levelDataPendingHashKey);
  Preferences::Save({levelDataPath()});
}

bool GlobalHelper::VerifyLevelData(bool wipe) {
  const std::string& path = levelDataPath();
  Files::Read file = Files::ReadFile(path);
  if (file.failed()) {
    Log::Error("level progress file unreadable, left as it is: " + path);
    return false;
  }
  if (Preferences::ReadFailed()) {
    Log::Error("the level progress hash is unknown (the preferences could not be read); the file is left as it is");
    return false;
  }
  const std::string hash = HashOf(file.text);
  const bool current = Preferences::GetString(levelDataHashKey, "") == hash;
  const bool pending = !current && Preferences::GetString(levelDataPendingHashKey, "") == hash;
  if (wipe && (current || pending) && Preferences::HasKey(levelDataPendingHashKey)) {
    // The last save was cut short after the file was written: its hash is the one now.
    if (pending) Preferences::SetString(levelDataHashKey, hash);
    Preferences::DeleteKey(levelDataPendingHashKey);
    Preferences::Save({path});
  }
  if (wipe && !current && !pending) {
    Log::Info("level progress does not match its hash; progress reset");
    Files::WriteLater(path, "");
    return false;
  }
  return current || pending;
}

void GlobalHelper::InitLevelDataFile() {
  const std::string& path = levelDataPath();
  if (Files::Exists(path)) {
    (void)VerifyLevelData(true);
  } else {
    Files::WriteLater(path, "");
  }
}

std::int64_t GlobalHelper::CountLevelSlots() {
  Files::Read file = Files::ReadFile(levelDataPath());
  if (!file.ok()) return 0;
  return (static_cast<std::int64_t>(file.text.size()) + kSlot - 1) / kSlot;
}

}  // namespace vandrel
