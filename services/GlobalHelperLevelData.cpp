#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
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

// The whole file as it stands; "" (and a line in the log) when it cannot be read.
std::string ReadWholeFile(const std::string& path) {
  auto text = Files::ReadText(path);
  if (!text) {
    Log::Warning("level progress file missing or unreadable: " + path);
    return {};
  }
  return std::move(*text);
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
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("level progress file missing or unreadable: " + path);
    return {};
  }
  std::array<char, kSlot> buffer{};
  in.seekg(static_cast<std::streamoff>(kSlot * world));
  if (in) in.read(buffer.data(), kSlot);
  return DecodeLevelSlot(std::string_view(buffer.data(), buffer.size()));
}

void GlobalHelper::WriteLevelRecord(int world, int level, int maxLevel, int attemptsAtMax, bool rehash) {
  if (world < 0) {
    Log::Warning("level record of a negative world not written");
    return;
  }
  const std::string& path = levelDataPath();
  std::string content;
  if (Files::Exists(path)) {
    auto old = Files::ReadText(path);
    if (!old) {
      Log::Error("level progress file unreadable, record not written: " + path);
      return;
    }
    content = std::move(*old);
  }
  const std::string record = EncodeRecord(level, maxLevel, attemptsAtMax);
  const std::int64_t offset = kSlot * world;
  const std::int64_t end = offset + static_cast<std::int64_t>(record.size());
  if (end > kMaxFileBytes) {
    Log::Error("level record of world " + std::to_string(world) + " lies beyond the file's limit, not written");
    return;
  }
  if (static_cast<std::int64_t>(content.size()) < end) content.resize(static_cast<std::size_t>(end), '\0');
  std::copy(record.begin(), record.end(), content.begin() + offset);
  if (!Files::WriteText(path, content)) return;
  if (rehash) UpdateLevelDataHash();
}

void GlobalHelper::UpdateLevelDataHash() {
  Preferences::SetString(levelDataHashKey, HashOf(ReadWholeFile(levelDataPath())));
  Preferences::Save();
}

bool GlobalHelper::VerifyLevelData(bool wipe) {
  const std::string& path = levelDataPath();
  const bool match = Preferences::GetString(levelDataHashKey, "") == HashOf(ReadWholeFile(path));
  if (wipe && !match) {
    Log::Info("level progress does not match its hash; progress reset");
    (void)Files::WriteText(path, "");
    return false;
  }
  return match;
}

void GlobalHelper::InitLevelDataFile() {
  const std::string& path = levelDataPath();
  if (Files::Exists(path)) {
    (void)VerifyLevelData(true);
  } else {
    (void)Files::WriteText(path, "");
  }
}

std::int64_t GlobalHelper::CountLevelSlots() {
  std::error_code ec;
  const auto size = std::filesystem::file_size(levelDataPath(), ec);
  if (ec) return 0;
  return (static_cast<std::int64_t>(size) + kSlot - 1) / kSlot;
}

}  // namespace vandrel
