#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace vandrel {

// 32-bit xxHash with a fixed seed. Holds nothing but the seed, so one instance may be shared by threads.
class XxHash32 {
 public:
  static constexpr std::uint32_t prime1 = 0x9E3779B1u;
  static constexpr std::uint32_t prime2 = 0x85EBCA77u;

  explicit XxHash32(int seed) noexcept : seed(static_cast<std::uint32_t>(seed)) {}

  [[nodiscard]] std::uint32_t HashBytes(std::span<const std::uint8_t> bytes) const noexcept;
  // Hashes the UTF-8 bytes of text as they stand: no terminator, no byte-order mark.
  [[nodiscard]] std::uint32_t HashString(std::string_view text) const noexcept;
  // One integer, or an array of integers, hashed as little-endian 4-byte lanes.
  [[nodiscard]] std::uint32_t Hash(std::uint32_t value) const noexcept;
  [[nodiscard]] std::uint32_t Hash(std::span<const std::uint32_t> values) const;

  // The lane round and rotation the hash is built from.
  [[nodiscard]] static constexpr std::uint32_t RotateLeft(std::uint32_t x, int r) noexcept {
    return (x << (r & 31)) | (x >> ((32 - r) & 31));
  }
  [[nodiscard]] static constexpr std::uint32_t Round(std::uint32_t acc, std::uint32_t lane) noexcept {
    return RotateLeft(acc + lane * prime2, 13) * prime1;
  }

  const std::uint32_t seed;
};

}  // namespace vandrel
