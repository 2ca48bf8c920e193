/*
 * Checks the 32-bit xxHash code against known vectors and checks that its entry points agree with
 * one another. Strings and integers must hash exactly like the bytes they stand for, so most tests
 * build those bytes by hand and compare the result with HashBytes. The rotation and the single
 * round are tested alone, so that a wrong vector can be traced to its step.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/XxHash32.h"

namespace vandrel {
namespace {

constexpr std::uint32_t primeSeed = 2654435761u;

// The sanity buffer of the xxHash test suite.
std::vector<std::uint8_t> SanityBuffer(std::size_t length) {
  // Each byte is the top eight bits of a 64-bit state that is multiplied with wrap-around. The
  // first byte is 0, because the starting state fits in 32 bits. A byte depends only on its
  // position, so a prefix of a long buffer equals a shorter buffer.
  std::vector<std::uint8_t> out(length);
  std::uint64_t gen = primeSeed;
  for (auto& b : out) {
    b = static_cast<std::uint8_t>(gen >> 56);
    gen *= 11400714785074694797ull;
  }
  return out;
}

struct Vector32 {
  std::size_t length;
  std::uint32_t seed;
  std::uint32_t hash;
};

// xxHash's own XXH32 vectors, covering the short path, the 16-byte stripes and the tails.
constexpr Vector32 sanityVectors[] = {
    {0, 0, 0x02CC5D05u},  {0, primeSeed, 0x36B78AE7u},  {1, 0, 0xCF65B03Eu},   {1, primeSeed, 0xB4545AA4u},
    {14, 0, 0x1208E7E2u}, {14, primeSeed, 0x6AF1D1FEu}, {16, 0, 0x93BA3759u},  {17, 0, 0x89FDC23Eu},
    {222, 0, 0x5BD11DBDu}, {222, primeSeed, 0x58803C5Fu},
};

TEST(XxHash32, MatchesPublishedVectors) {
  const std::vector<std::uint8_t> buffer = SanityBuffer(222);
  for (const Vector32& v : sanityVectors) {
    // The seed arrives as an int, so the prime seed comes in negative.
    const XxHash32 hasher(static_cast<int>(v.seed));
    // Converting to int and back must keep all 32 bits of the seed.
    EXPECT_EQ(hasher.seed, v.seed);
    EXPECT_EQ(hasher.HashBytes(std::span(buffer).first(v.length)), v.hash)
        << "length " << v.length << " seed " << v.seed;
  }
}

TEST(XxHash32, HashesStringsAsTheirBytesIncludingZeros) {
  const XxHash32 hasher(0);
  EXPECT_EQ(hasher.HashString(""), 0x02CC5D05u);
  // The text has 13 characters, and the explicit length of 14 takes in the zero after them. A
  // plain literal would stop before it.
  EXPECT_EQ(hasher.HashString(std::string_view("Hello, world!\0", 14)), 0x9E5E7E93u);
  EXPECT_EQ(hasher.HashString("*"), 0xE0FE705Fu);
}

TEST(XxHash32, NonAsciiLettersHashTheirUtf8Bytes) {
  const XxHash32 hasher(0x6B3F21D9);
  constexpr std::array<std::uint8_t, 2> eAcute = {0xC3, 0xA9};
  EXPECT_EQ(hasher.HashString("\u00E9"), hasher.HashBytes(eAcute));
  // Latin-1 would be the single byte E9.
  EXPECT_NE(hasher.HashString("\u00E9"), hasher.HashString("\xE9"));
}

TEST(XxHash32, SeedChangesTheHash) {
  EXPECT_NE(XxHash32(1).HashString("zelk"), XxHash32(2).HashString("zelk"));
}

TEST(XxHash32, IntegersHashAsLittleEndianLanes) {
  const XxHash32 hasher(7);
  // The least significant byte comes first: 0x12345678 is hashed as 78 56 34 12.
  constexpr std::array<std::uint8_t, 4> one = {0x78, 0x56, 0x34, 0x12};
  EXPECT_EQ(hasher.Hash(0x12345678u), hasher.HashBytes(one));

  // Five lanes are 20 bytes: one full 16-byte stripe and a tail of four, so both paths run.
  constexpr std::array<std::uint32_t, 5> lanes = {0x12345678u, 0u, 0xFFFFFFFFu, 0xA1B2C3D4u, 42u};
  std::vector<std::uint8_t> bytes;
  for (const std::uint32_t v : lanes) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  EXPECT_EQ(hasher.Hash(lanes), hasher.HashBytes(bytes));
  EXPECT_EQ(hasher.Hash(std::span<const std::uint32_t>{}), hasher.HashString(""));
}

TEST(XxHash32, RoundAndRotation) {
  // The top bit comes back in at the bottom, giving 3. Rotating by 0 must return the value
  // unchanged, although a plain shift by 32 is undefined in C++.
  EXPECT_EQ(XxHash32::RotateLeft(0x80000001u, 1), 0x00000003u);
  EXPECT_EQ(XxHash32::RotateLeft(0x12345678u, 0), 0x12345678u);
  EXPECT_EQ(XxHash32::RotateLeft(0x12345678u, 13), 0x8ACF0246u);
  EXPECT_EQ(XxHash32::Round(0x12345678u, 0x9ABCDEF0u), 0x940B3397u);
}

}  // namespace
}  // namespace vandrel
