/*
 * Turns RSA-encrypted 128-byte blocks into UTF-8 text, using OpenSSL big numbers for the
 * arithmetic and utf8proc for validation. A block is raised to the public exponent modulo the
 * key's modulus, and the resulting bytes go through BytesToText before being appended. Both
 * DecipherBlocks overloads end in Decipher and differ only in where the key comes from.
 * StoredBlock supplies the built-in input.
 */
#include "services/HiddenValueCipher.h"

#include <openssl/bn.h>
#include <utf8proc.h>

#include <memory>
#include <vector>

#include "vandrel/HiddenBlocks.h"

namespace vandrel {

// These checks tie the data in HiddenBlocks to the sizes that the key parsing and StoredBlock's
// range check rely on.
static_assert(HiddenBlocks::keyBlob.size() == HiddenValueCipher::keyBlobSize);
static_assert(HiddenBlocks::blocks.size() == HiddenValueCipher::storedBlockCount);
static_assert(HiddenBlocks::blocks[0].size() == HiddenValueCipher::blockSize);

// Constant-initialised, so any other static initialiser may already use them.
constinit const HiddenValueCipher::KeyBlob HiddenValueCipher::keyBlob = HiddenBlocks::keyBlob;
constinit const std::uint32_t HiddenValueCipher::publicExponent = ExponentOf(HiddenBlocks::keyBlob);
constinit const HiddenValueCipher::Modulus HiddenValueCipher::modulus = ModulusOf(HiddenBlocks::keyBlob);

namespace {

// OpenSSL objects need their own free functions; these deleters let every early return in Decipher
// release them.
struct BnFree {
  void operator()(BIGNUM* b) const { BN_free(b); }
};
struct BnCtxFree {
  void operator()(BN_CTX* c) const { BN_CTX_free(c); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn ToBn(std::span<const std::uint8_t> bigEndian) {
  return Bn(BN_bin2bn(bigEndian.data(), static_cast<int>(bigEndian.size()), nullptr));
}

// The numbers and the context are allocated once and reused for each block. If setup fails, the
// result is an empty string.
std::string Decipher(std::span<const std::uint8_t> bytes, std::uint32_t exponent, const HiddenValueCipher::Modulus& mod) {
  const std::unique_ptr<BN_CTX, BnCtxFree> ctx(BN_CTX_new());
  const Bn e(BN_new());
  const Bn n = ToBn(mod);
  const Bn c(BN_new());
  const Bn m(BN_new());
  // A zero modulus can only come from a broken key; it gives no text.
  if (!ctx || !e || !n || !c || !m || BN_is_zero(n.get()) || BN_set_word(e.get(), exponent) != 1) return {};
  std::string text;
  std::vector<std::uint8_t> plain;
  const std::size_t size = HiddenValueCipher::blockSize;
  // Only full blocks are taken: 300 bytes give blocks at 0 and 128, and the last 44 bytes are
  // left.
  for (std::size_t at = 0; at + size <= bytes.size(); at += size) {
    const std::span<const std::uint8_t> block = bytes.subspan(at, size);
    if (BN_bin2bn(block.data(), static_cast<int>(block.size()), c.get()) == nullptr ||
        BN_mod_exp(m.get(), c.get(), e.get(), n.get(), ctx.get()) != 1) {
      // A block that fails is skipped, and the texts of the others are still joined.
      continue;
    }
    // BN_num_bytes leaves out leading zero bytes, so the size varies from block to block and is 0
    // for a zero result.
    plain.resize(static_cast<std::size_t>(BN_num_bytes(m.get())));
    BN_bn2bin(m.get(), plain.data());
    // Each block is decoded on its own, so a character must not straddle two blocks.
    text += HiddenValueCipher::BytesToText(plain);
  }
  return text;
}

// True when the bytes are exactly one valid sequence; utf8proc_iterate returns the length it
// consumed, or a negative error.
bool DecodesWhole(std::span<const std::uint8_t> bytes) {
  utf8proc_int32_t codepoint = 0;
  const auto size = static_cast<utf8proc_ssize_t>(bytes.size());
  return utf8proc_iterate(bytes.data(), size, &codepoint) == size;
}

// Judges by the lead byte alone: 0xE2 announces 3 bytes. ASCII, stray continuation bytes and
// impossible leads give 1.
std::size_t SequenceLength(std::uint8_t lead) {
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// Length of the longest start of rest that a valid sequence could begin with (at least one byte),
// so that one U+FFFD stands for each maximal invalid part, as Unicode recommends.
std::size_t InvalidPartLength(std::span<const std::uint8_t> rest) {
  // Needs a non-empty rest. For E2 82 41 the probe E2 82 80 decodes, so the invalid part is 2
  // bytes and 41 is read next as a letter; for E2 41 the probe fails and the part is 1 byte.
  const std::size_t need = SequenceLength(rest[0]);
  std::size_t length = 1;
  for (std::size_t k = 2; k < need && k <= rest.size(); ++k) {
    // Completing with the lowest continuation byte shows whether the first k bytes can start a sequence.
    std::array<std::uint8_t, 4> probe{0x80, 0x80, 0x80, 0x80};
    std::copy(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(k), probe.begin());
    if (!DecodesWhole(std::span(probe).first(need))) break;
    length = k;
  }
  return length;
}

}  // namespace

std::string HiddenValueCipher::DecipherBlocks(std::span<const std::uint8_t> bytes) {
  return Decipher(bytes, publicExponent, modulus);
}

std::string HiddenValueCipher::DecipherBlocks(std::span<const std::uint8_t> bytes, const KeyBlob& blob) {
  return Decipher(bytes, ExponentOf(blob), ModulusOf(blob));
}

// Only zeros at the front are dropped: 00 41 00 42 keeps the zero between the two letters.
std::string HiddenValueCipher::BytesToText(std::span<const std::uint8_t> bytes) {
  std::size_t at = 0;
  while (at < bytes.size() && bytes[at] == 0) ++at;
  std::string text;
  text.reserve(bytes.size() - at);
  while (at < bytes.size()) {
    const std::span<const std::uint8_t> rest = bytes.subspan(at);
    utf8proc_int32_t codepoint = 0;
    // Both branches below advance by at least one byte, so the loop ends on malformed input too.
    const utf8proc_ssize_t length = utf8proc_iterate(rest.data(), static_cast<utf8proc_ssize_t>(rest.size()), &codepoint);
    if (length > 0) {
      text.append(reinterpret_cast<const char*>(rest.data()), static_cast<std::size_t>(length));
      at += static_cast<std::size_t>(length);
    } else {
      text += "\xEF\xBF\xBD";
      at += InvalidPartLength(rest);
    }
  }
  return text;
}

// The span views the built-in array and copies nothing; an empty span deciphers to an empty text.
std::span<const std::uint8_t> HiddenValueCipher::StoredBlock(int index) noexcept {
  if (index < 0 || index >= storedBlockCount) return {};
  return HiddenBlocks::blocks[static_cast<std::size_t>(index)];
}

}  // namespace vandrel
