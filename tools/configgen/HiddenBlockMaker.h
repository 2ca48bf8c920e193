#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vandrel::configgen {

// Holds the private key and makes the public-key blob and the enciphered blocks the game deciphers.
class HiddenBlockMaker {
 public:
  static constexpr std::size_t blockSize = 128;
  static constexpr std::size_t keyBlobSize = 20 + blockSize;
  using Block = std::array<std::uint8_t, blockSize>;
  using KeyBlob = std::array<std::uint8_t, keyBlobSize>;

  HiddenBlockMaker(HiddenBlockMaker&&) noexcept;
  HiddenBlockMaker& operator=(HiddenBlockMaker&&) noexcept;
  ~HiddenBlockMaker();

  // Accepts only a 1024-bit RSA key whose public exponent fits the blob's three bytes.
  [[nodiscard]] static std::optional<HiddenBlockMaker> FromPemFile(const std::string& path, std::string& error);

  // A CryptoAPI public-key blob: header, exponent in bytes 16..19, modulus least significant byte first.
  [[nodiscard]] const KeyBlob& PublicKeyBlob() const { return keyBlob; }

  // text^d mod n as 128 big-endian bytes; none when the text's integer is not below the modulus.
  [[nodiscard]] std::optional<Block> Encipher(std::string_view text) const;

 private:
  struct Key;
  explicit HiddenBlockMaker(std::unique_ptr<Key> key);

  std::unique_ptr<Key> key;
  KeyBlob keyBlob{};
};

}  // namespace vandrel::configgen
