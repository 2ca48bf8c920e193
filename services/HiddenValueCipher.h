#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vandrel {

// Deciphers the hidden configuration blocks: textbook RSA with the public key built into the program.
class HiddenValueCipher {
 public:
  static constexpr int blockSize = 128;
  static constexpr std::size_t keyBlobSize = 20 + blockSize;
  static constexpr int storedBlockCount = 4;
  using KeyBlob = std::array<std::uint8_t, keyBlobSize>;
  using Modulus = std::array<std::uint8_t, blockSize>;

  // A CryptoAPI public-key blob: 20-byte header, then the modulus least significant byte first.
  static const KeyBlob keyBlob;
  // Bytes 16..18 of keyBlob, little-endian; byte 19 is not read.
  static const std::uint32_t publicExponent;
  // Bytes 20..147 of keyBlob reversed: the modulus as big-endian bytes.
  static const Modulus modulus;

  [[nodiscard]] static constexpr std::uint32_t ExponentOf(const KeyBlob& blob) noexcept {
    return static_cast<std::uint32_t>(blob[16]) | static_cast<std::uint32_t>(blob[17]) << 8 |
           static_cast<std::uint32_t>(blob[18]) << 16;
  }
  [[nodiscard]] static constexpr Modulus ModulusOf(const KeyBlob& blob) noexcept {
    Modulus m{};
    for (std::size_t i = 0; i < m.size(); ++i) m[i] = blob[keyBlobSize - 1 - i];
    return m;
  }

  // Deciphers consecutive 128-byte blocks and joins their texts; a trailing partial block is ignored.
  [[nodiscard]] static std::string DecipherBlocks(std::span<const std::uint8_t> bytes);
  // The same under another public key.
  [[nodiscard]] static std::string DecipherBlocks(std::span<const std::uint8_t> bytes, const KeyBlob& blob);
  // The UTF-8 text of the bytes after the leading zero bytes; each invalid sequence becomes U+FFFD.
  [[nodiscard]] static std::string BytesToText(std::span<const std::uint8_t> bytes);

  // The built-in blocks in their order: first name, its value, second name, its value.
  // Empty for an index outside 0..3.
  [[nodiscard]] static std::span<const std::uint8_t> StoredBlock(int index) noexcept;
};

}  // namespace vandrel
