#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vandrel {

// UTF-8 walking for the interface: labels measure and wrap by code point, fields cut by code point.
// Invalid bytes read as U+FFFD, one byte at a time, so a broken text still lays out.
class UiUtf8 {
 public:
  // Decodes the code point at `pos` and moves `pos` past it; U+FFFD for an invalid sequence.
  [[nodiscard]] static char32_t Next(std::string_view text, std::size_t& pos) noexcept;
  [[nodiscard]] static std::size_t CodePointCount(std::string_view text) noexcept;
  // The text without its last code point (empty stays empty).
  [[nodiscard]] static std::string WithoutLast(std::string_view text);
  // At most `count` code points from the start.
  [[nodiscard]] static std::string Prefix(std::string_view text, std::size_t count);
  // East Asian wide characters take a full em in the default metrics.
  [[nodiscard]] static bool IsWide(char32_t cp) noexcept;
};

}  // namespace vandrel
