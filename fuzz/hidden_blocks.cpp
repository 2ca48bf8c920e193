// The hidden configuration blocks: any bytes decipher to valid UTF-8 text, under the built-in key
// and under a key whose modulus comes from the input.
#include <algorithm>
#include <span>

#include <utf8proc.h>

#include "fuzz/FuzzInput.h"
#include "services/HiddenValueCipher.h"

using namespace vandrel;

namespace {
bool ValidUtf8(const std::string& s) {
  const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(s.data());
  utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(s.size());
  while (left > 0) {
    utf8proc_int32_t c = 0;
    const utf8proc_ssize_t n = utf8proc_iterate(p, left, &c);
    if (n <= 0) return false;
    p += n;
    left -= n;
  }
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, std::min<std::size_t>(size, 4 * HiddenValueCipher::blockSize));
  fuzz::Check(ValidUtf8(HiddenValueCipher::DecipherBlocks(bytes)));
  fuzz::Check(ValidUtf8(HiddenValueCipher::BytesToText(bytes)));
  if (size >= HiddenValueCipher::keyBlobSize + HiddenValueCipher::blockSize) {
    HiddenValueCipher::KeyBlob blob{};
    std::copy_n(data, blob.size(), blob.begin());
    const auto block = std::span<const std::uint8_t>(data + blob.size(), HiddenValueCipher::blockSize);
    fuzz::Check(ValidUtf8(HiddenValueCipher::DecipherBlocks(block, blob)));
  }
  return 0;
}
