#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/core/Log.h"

namespace vandrel::fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A property the parser must keep; a broken one is a crash libFuzzer reports with its input.
inline void Check(bool holds) {
  if (!holds) std::abort();
}

// The parsers log every damaged input; millions of lines would only slow the run down.
inline void QuietLog() {
  static const bool once = [] {
    Log::SetConsoleLevel(LogLevel::Error);
    return true;
  }();
  (void)once;
}

}  // namespace vandrel::fuzz
