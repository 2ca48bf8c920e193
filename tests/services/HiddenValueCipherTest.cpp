/*
 * Checks that 128-byte RSA blocks turn back into the text they hide, with the public exponent and
 * modulus read from a key blob. The stored blocks are compared with the build settings, and the
 * openssl command-line tool gives an independent reading of the key and makes fresh blocks. Those
 * openssl tests skip themselves when the tool cannot be run. The rest work on small hand-made
 * inputs: joined and partial blocks, a tiny key worked out by hand, and byte sequences that are
 * not valid UTF-8.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "services/HiddenValueCipher.h"
#include "vandrel/BuildSettings.h"
#include "vandrel/testing/ConfigTestPaths.h"
#include "vandrel/testing/HiddenPlainValues.h"

namespace vandrel {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testconfig::ConfigTestPaths;

Bytes ToBytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

// The parts are spans, so whole vectors and cut-off views can be mixed in one call. They are only
// read during the call, and the result owns its bytes.
Bytes Concat(std::initializer_list<std::span<const std::uint8_t>> parts) {
  Bytes out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// A scratch folder for the openssl command-line tool, removed afterwards.
class ScratchFolder {
 public:
  // mkdtemp overwrites the six X characters in place, so the real name is known only afterwards.
  // On failure path stays empty, and each test checks that before using it.
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vandrel-cipher-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  // The error_code overload reports a failed removal in ec instead of throwing a filesystem error
  // out of a destructor. An empty path means no folder was made.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// False for an unset path as well as for a tool that does not run or exits with an error, so
// callers need only this one check before they skip.
bool HaveOpenssl() {
  if (ConfigTestPaths::opensslCli.empty()) return false;
  const std::string probe = "'" + std::string(ConfigTestPaths::opensslCli) + "' version > /dev/null 2>&1";
  return std::system(probe.c_str()) == 0;
}

// arguments end with the option that names the key file.
std::string OpensslCommand(std::string_view arguments) {
  // The key path comes last, so a caller can still append more options after it, as the pkeyutl
  // test does with -in and -out. The single quotes keep paths with spaces in one piece.
  return "'" + std::string(ConfigTestPaths::opensslCli) + "' " + std::string(arguments) + " '" +
         std::string(ConfigTestPaths::hiddenKeyPem) + "'";
}

// A file that cannot be opened gives an empty vector, which the size and content checks of the
// callers then catch.
Bytes ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(HiddenValueCipher, StoredBlocksDecipherToTheNamesAndValuesOfTheSettings) {
  // The position in this list is the block index: blocks 0 and 2 hold names, blocks 1 and 3 the
  // values that belong to them.
  const std::string_view expected[] = {BuildSettings::levelHashName, testconfig::HiddenPlainValues::levelHashSalt,
                                       BuildSettings::adPublisherName, testconfig::HiddenPlainValues::adPublisherId};
  for (int i = 0; i < HiddenValueCipher::storedBlockCount; ++i) {
    ASSERT_EQ(HiddenValueCipher::StoredBlock(i).size(), 128u);
    EXPECT_EQ(HiddenValueCipher::DecipherBlocks(HiddenValueCipher::StoredBlock(i)), expected[i]) << "block " << i;
  }
  EXPECT_EQ(BuildSettings::levelHashName, "zelkHash");
  // An index just outside either end gives an empty span, not an error.
  EXPECT_TRUE(HiddenValueCipher::StoredBlock(-1).empty());
  EXPECT_TRUE(HiddenValueCipher::StoredBlock(4).empty());
}

TEST(HiddenValueCipher, ExponentAndModulusComeFromTheKeyBlob) {
  EXPECT_EQ(HiddenValueCipher::publicExponent, 65537u);
  // This would be the top byte of a four-byte little-endian exponent, but only bytes 16 to 18 are
  // read. 65537 is 0x010001 and fits in those three, so nothing is lost.
  EXPECT_EQ(HiddenValueCipher::keyBlob[19], 0);
  EXPECT_EQ(HiddenValueCipher::modulus, HiddenValueCipher::ModulusOf(HiddenValueCipher::keyBlob));
  // A 1024-bit modulus uses its top byte, and an RSA modulus is odd.
  EXPECT_GE(HiddenValueCipher::modulus.front(), 0x80);
  EXPECT_EQ(HiddenValueCipher::modulus.back() & 1, 1);
}

TEST(HiddenValueCipher, ModulusMatchesTheKeyFileAsOpensslReadsIt) {
  if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command-line tool";
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::filesystem::path out = scratch.path / "modulus.txt";
  // The shell redirect goes after the quoted key path. ASSERT stops the test here, since a failed
  // command would leave nothing useful to compare.
  ASSERT_EQ(std::system((OpensslCommand("rsa -noout -modulus -in") + " > '" + out.string() + "' 2>/dev/null").c_str()), 0);
  const Bytes text = ReadAll(out);
  std::string hex;
  for (const std::uint8_t b : HiddenValueCipher::modulus) {
    static constexpr char digits[] = "0123456789ABCDEF";
    // High half first and in capitals, because the result is compared character by character with
    // what openssl prints: 0xA5 becomes "A5".
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  EXPECT_EQ(std::string(text.begin(), text.end()), "Modulus=" + hex + "\n");
}

TEST(HiddenValueCipher, BlockMadeByOpensslFromTheSameKeyDeciphersToTheSameText) {
  if (!HaveOpenssl()) GTEST_SKIP() << "no openssl command-line tool";
  ScratchFolder scratch;
  ASSERT_FALSE(scratch.path.empty());
  // The literal is split before the "e" because a hex escape takes all the hex digits that follow
  // it, so "\x9Fe" would be read as one escape. The last text has 127 bytes, the longest that
  // still leaves a zero byte in front.
  const std::string texts[] = {"zelkHash", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x80\x93 \xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x98\x80",
                               std::string(127, 'x')};
  for (const std::string& text : texts) {
    // The text sits at the end of the block with zeros before it, so "zelkHash" gets 120 of them.
    // At least one leading zero keeps the number below the modulus, whose top byte is 0x80 or
    // more; a larger number would not come back unchanged.
    Bytes padded(128 - text.size(), 0);
    padded.insert(padded.end(), text.begin(), text.end());
    const std::filesystem::path in = scratch.path / "in.bin";
    const std::filesystem::path out = scratch.path / "out.bin";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // openssl opens the file.
    std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(padded.data()), 128);
    // The raw private-key operation, padded^d mod n: the textbook signature of the padded text.
    const std::string command = OpensslCommand("pkeyutl -decrypt -pkeyopt rsa_padding_mode:none -inkey") + " -in '" +
                                in.string() + "' -out '" + out.string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Bytes block = ReadAll(out);
    ASSERT_EQ(block.size(), 128u);
    EXPECT_EQ(HiddenValueCipher::DecipherBlocks(block), text);
  }
}

TEST(HiddenValueCipher, BlocksJoinAndATrailingPartialBlockIsIgnored) {
  // Begin and end come from two separate calls, so StoredBlock must return a view of lasting
  // storage and not a fresh container.
  const Bytes name(HiddenValueCipher::StoredBlock(0).begin(), HiddenValueCipher::StoredBlock(0).end());
  const Bytes value(HiddenValueCipher::StoredBlock(1).begin(), HiddenValueCipher::StoredBlock(1).end());
  const std::string joined = std::string(BuildSettings::levelHashName) + std::string(testconfig::HiddenPlainValues::levelHashSalt);
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(Concat({name, value})), joined);
  // 128 + 128 + 127 bytes hold two whole blocks, and the last 127 bytes add nothing. With fewer
  // than 128 bytes in all, the text is empty.
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(Concat({name, value, std::span(value).first(127)})), joined);
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(std::span(name).first(127)), "");
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(Bytes{}), "");
}

TEST(HiddenValueCipher, BlockOfZeroGivesTheEmptyText) {
  const Bytes zero(128, 0);
  const Bytes name(HiddenValueCipher::StoredBlock(2).begin(), HiddenValueCipher::StoredBlock(2).end());
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(zero), "");
  // Zero raised to any exponent stays zero, so such a block is nothing but leading zeros. They are
  // dropped for each block by itself; dropping them only at the front of the joined bytes would
  // leave 128 zeros after the name.
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(Concat({zero, name, zero})), BuildSettings::adPublisherName);
}

TEST(HiddenValueCipher, AnotherKeyBlobIsReadByItsLayout) {
  // Exponent 3 in bytes 16..18 little-endian with byte 19 set, which must be ignored;
  // modulus 0x1001 stored least significant byte first.
  HiddenValueCipher::KeyBlob blob{};
  blob[16] = 0x03;
  blob[19] = 0xFF;
  blob[20] = 0x01;
  blob[21] = 0x10;
  EXPECT_EQ(HiddenValueCipher::ExponentOf(blob), 3u);
  // The modulus comes out most significant byte first, the reverse of the blob, so blob[20] lands
  // at index 127 and blob[21] at 126.
  EXPECT_EQ(HiddenValueCipher::ModulusOf(blob)[126], 0x10);
  EXPECT_EQ(HiddenValueCipher::ModulusOf(blob)[127], 0x01);
  Bytes block(128, 0);
  // By hand: 65 * 65 = 4225, which is 128 mod 4097, and 128 * 65 = 8320, which is 126 mod 4097.
  block[127] = 'A';  // 65^3 mod 4097 = 126, the character '~'
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(block, blob), "~");
  block[127] = 2;  // 2^3 = 8
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(block, blob), "\x08");
}

TEST(HiddenValueCipher, BrokenKeyGivesNoText) {
  // With a modulus of zero there is nothing to reduce by, and the expected answer is empty text,
  // not a division by zero.
  HiddenValueCipher::KeyBlob zeroModulus{};
  zeroModulus[16] = 3;
  EXPECT_EQ(HiddenValueCipher::DecipherBlocks(Bytes(128, 7), zeroModulus), "");
}

struct TextCase {
  Bytes bytes;
  std::string text;
};

TEST(HiddenValueCipher, BytesToTextSkipsLeadingZerosAndReplacesInvalidUtf8) {
  const std::string fffd = "\xEF\xBF\xBD";
  const std::string twoFffd = fffd + fffd;
  const std::string threeFffd = twoFffd + fffd;
  // Only zeros before the first other byte are dropped. A zero between letters stays, which is why
  // that expected string is built with an explicit length of 3. E2 82 is a valid start and counts
  // as one replacement, while in ED A0 80 the second byte can never follow the first, so each of
  // the three bytes gets its own.
  const TextCase cases[] = {
      {{}, ""},
      {{0, 0, 0}, ""},
      {{0, 0, 'a', 'b'}, "ab"},
      {{'a', 0, 'b'}, std::string("a\0b", 3)},
      {ToBytes("\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"), "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {{0xFF}, fffd},
      {{'a', 0xC3}, "a\xEF\xBF\xBD"},
      // A cut sequence is one replacement; a broken one is one plus what follows.
      {{0xE2, 0x82}, fffd},
      {{0xE2, 0x82, 'A'}, "\xEF\xBF\xBD" "A"},
      {{0xF0, 0x9F, 0x98, 'x'}, "\xEF\xBF\xBDx"},
      // Overlong forms, surrogates and code points above U+10FFFF are never valid.
      {{0xC0, 0xAF}, twoFffd},
      {{0xED, 0xA0, 0x80}, threeFffd},
      {{0xF4, 0x90, 0x80, 0x80}, twoFffd + twoFffd},
      {{0x80, 'z'}, "\xEF\xBF\xBDz"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(HiddenValueCipher::BytesToText(c.bytes), c.text)
        << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

}  // namespace
}  // namespace vandrel
