/*
 * Checks Md5 against known digests, through both the reusable hasher and the static Hex call. It
 * also checks that a hasher starts afresh for every text and that raw bytes hash like text of the
 * same bytes.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/crypto/Md5.h"

namespace vandrel {
namespace {

// Both views point at string literals, which live as long as the program.
struct Md5Case {
  std::string_view text;
  std::string_view hex;
};

// The test suite of RFC 1321, appendix A.5, then UTF-8 texts (digests from coreutils md5sum).
constexpr Md5Case md5Cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {"\xC3\xA9", "66ddcd97cfdeabb2f6fb8a999b4bc76f"},
    {"Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC", "d21ffb0ae14c27796c30e1cc23071015"},
};

TEST(Md5, MatchesPublishedDigestsInLowercaseHex) {
  Md5 md5;
  // One hasher serves all cases in turn. The 80-digit text is longer than MD5's 64-byte block, so
  // input that spans blocks is covered too.
  for (const Md5Case& c : md5Cases) {
    EXPECT_EQ(md5.ComputeHex(c.text), c.hex) << "text: " << c.text;
    EXPECT_EQ(Md5::Hex(c.text), c.hex) << "text: " << c.text;
  }
}

TEST(Md5, OneHasherGivesFreshDigestsInTurn) {
  // The second digest must not carry state from the first.
  Md5 md5;
  ASSERT_EQ(md5.ComputeHex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(md5.ComputeHex(""), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST(Md5, BytesAndTextOfTheSameBytesAgree) {
  constexpr std::array<std::uint8_t, 4> bytes = {0x00, 0xC3, 0xA9, 0xFF};
  Md5 md5;
  // The explicit length matters: without it the view would end at the leading zero byte.
  EXPECT_EQ(md5.ComputeHex(bytes), md5.ComputeHex(std::string_view("\0\xC3\xA9\xFF", 4)));
  // Dropping that zero must change the digest.
  EXPECT_NE(md5.ComputeHex(bytes), md5.ComputeHex(std::string_view("\xC3\xA9\xFF", 3)));
}

}  // namespace
}  // namespace vandrel
