/*
 * Feeds bytes to OpenSSL's EVP digest and spells the result in hex; the text overload and the
 * static Hex both end in the byte-span ComputeHex, which uses the one context that State owns.
 */
#include "platform/crypto/Md5.h"

#include <openssl/evp.h>

namespace vandrel {

struct Md5::State {
  struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
  };
  std::unique_ptr<EVP_MD_CTX, CtxFree> ctx{EVP_MD_CTX_new()};
};

Md5::Md5() : state(std::make_unique<State>()) {}
Md5::Md5(Md5&&) noexcept = default;
Md5& Md5::operator=(Md5&&) noexcept = default;
Md5::~Md5() = default;

std::string Md5::ComputeHex(std::span<const std::uint8_t> bytes) {
  EVP_MD_CTX* ctx = state ? state->ctx.get() : nullptr;
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // Init starts the kept context afresh, so an earlier input has no effect on this digest. A null
  // context, as in a moved-from instance, or a failed step gives an empty string.
  if (ctx == nullptr || EVP_DigestInit_ex(ctx, EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx, bytes.data(), bytes.size()) != 1 || EVP_DigestFinal_ex(ctx, digest, &length) != 1) {
    return {};
  }
  static constexpr char digits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(2 * length);
  for (unsigned int i = 0; i < length; ++i) {
    // High half first: byte 0x3A becomes "3" and then "a".
    hex += digits[digest[i] >> 4];
    hex += digits[digest[i] & 0x0F];
  }
  return hex;
}

std::string Md5::ComputeHex(std::string_view text) {
  return ComputeHex(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string Md5::Hex(std::string_view text) {
  Md5 md5;
  return md5.ComputeHex(text);
}

}  // namespace vandrel
