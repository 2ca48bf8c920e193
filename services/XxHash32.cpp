/*
 * Computes 32-bit xxHash values with the xxhash library's XXH32 and this object's seed. Integers
 * are first spelled out as bytes, low byte first, so their hashes do not depend on the host's byte
 * order.
 */
#include "services/XxHash32.h"

#include <xxhash.h>

#include <array>
#include <vector>

namespace vandrel {

namespace {

// Shifts, not a memory copy, fix the order: 0x01020304 gives 04 03 02 01 on every host.
std::array<std::uint8_t, 4> LittleEndian(std::uint32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

}  // namespace

std::uint32_t XxHash32::HashBytes(std::span<const std::uint8_t> bytes) const noexcept {
  return XXH32(bytes.data(), bytes.size(), seed);
}

std::uint32_t XxHash32::HashString(std::string_view text) const noexcept {
  return XXH32(text.data(), text.size(), seed);
}

std::uint32_t XxHash32::Hash(std::uint32_t value) const noexcept {
  const auto bytes = LittleEndian(value);
  return HashBytes(bytes);
}

std::uint32_t XxHash32::Hash(std::span<const std::uint32_t> values) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(values.size() * 4);
  // One value here hashes the same as Hash(value); an empty array hashes zero bytes.
  for (const std::uint32_t v : values) {
    const auto lane = LittleEndian(v);
    bytes.insert(bytes.end(), lane.begin(), lane.end());
  }
  return HashBytes(bytes);
}

}  // namespace vandrel
