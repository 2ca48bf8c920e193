#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "localisation/GameLanguage.h"

namespace vandrel {

// The asset a localised asset component shows for `lang`: none to leave the element alone (no
// per-language entries at all), else the first entry for the language, even an empty one, else the
// default.
template <typename Record, typename Asset>
[[nodiscard]] std::optional<std::shared_ptr<Asset>> ChooseLocalisedAsset(const std::vector<Record>& records,
                                                                          std::shared_ptr<Asset> Record::*member,
                                                                          GameLanguage lang,
                                                                          const std::shared_ptr<Asset>& fallback) {
  if (records.empty()) return std::nullopt;
  for (const Record& r : records)
    if (r.language == lang) return r.*member;
  return fallback;
}

}  // namespace vandrel
