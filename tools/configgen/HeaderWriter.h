#pragma once

#include <array>
#include <string>

#include "ConfigSettings.h"
#include "HiddenBlockMaker.h"

namespace vandrel::configgen {

// Writes the generated headers as text.
class HeaderWriter {
 public:
  // The plain settings; holds none of the hidden texts.
  [[nodiscard]] static std::string BuildSettingsHeader(const ConfigSettings& settings);
  // The public-key blob and the four blocks: first name, its value, second name, its value.
  [[nodiscard]] static std::string HiddenBlocksHeader(const HiddenBlockMaker::KeyBlob& keyBlob,
                                                      const std::array<HiddenBlockMaker::Block, 4>& blocks);
  // The two hidden values in the clear, for tests only; the game never includes it.
  [[nodiscard]] static std::string PlainValuesHeader(const ConfigSettings& settings);

  // A C++ string literal holding exactly the bytes of text.
  [[nodiscard]] static std::string Literal(std::string_view text);
};

}  // namespace vandrel::configgen
