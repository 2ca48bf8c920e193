#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "SettingsFile.h"

namespace vandrel::configgen {

// The checked build settings. The four hidden texts only ever leave this tool enciphered.
struct ConfigSettings {
  std::uint32_t peerHashSeed = 0;
  std::string peerSharedSecret;
  std::string serviceHost;
  int servicePort = 0;

  std::string levelHashName;
  std::string levelHashSalt;
  std::string adPublisherName;
  std::string adPublisherId;

  std::string androidStoreUrl;
  std::string appleStoreUrl;
  std::vector<std::string> creditUrls;
  std::vector<std::string> leaderboardIds;
  std::vector<std::string> achievementIds;

  // The name the game asks for the level-hash salt; the blocks must carry exactly this one.
  static constexpr const char* requiredLevelHashName = "zelkHash";
  static constexpr int sharedSecretLength = 11;
  static constexpr int creditCount = 2;
  static constexpr int leaderboardCount = 3;
  static constexpr std::size_t maxHiddenTextBytes = 128;

  [[nodiscard]] static std::optional<ConfigSettings> FromFile(const SettingsFile& file, std::string& error);
};

}  // namespace vandrel::configgen
