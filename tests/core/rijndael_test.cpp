/*
 * Checks the Rijndael cipher against published AES vectors, then by round trips for wider blocks,
 * and last for its refusals, its handling of partial blocks and its chaining modes. An object gets
 * its key, an optional chain block and both sizes through MakeKey and then encrypts or decrypts
 * with that state. In CBC and CFB the chain moves on with each call, so those tests use separate
 * objects for encrypting and decrypting.
 */
#include "core/rijndael.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorvy {
namespace {

// Takes two digits at a time, so an odd last digit is dropped: "abc" gives the single byte 0xab.
std::vector<std::uint8_t> fromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return out;
}

// Returns n bytes that rise by one from the given start. The cast would wrap past 255, but the
// highest run used here, 96 bytes from 100, ends at 195.
std::vector<std::uint8_t> counting(int n, int from = 0) {
  std::vector<std::uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(from + i);
  return v;
}

// The three byte strings are hex text, and rounds is the number that MakeKey should choose for the
// key's length.
struct Vector {
  const char* name;
  const char* key;
  const char* plain;
  const char* cipher;
  int rounds;
};

// The worked example of FIPS-197 appendix B and the three example vectors of appendix C.
const Vector kFips197[] = {
    {"B", "2b7e151628aed2a6abf7158809cf4f3c", "3243f6a8885a308d313198a2e0370734", "3925841d02dc09fbdc118597196a0b32",
     10},
    {"C.1 AES-128", "000102030405060708090a0b0c0d0e0f", "00112233445566778899aabbccddeeff",
     "69c4e0d86a7b0430d8cdb78070b4c55a", 10},
    {"C.2 AES-192", "000102030405060708090a0b0c0d0e0f1011121314151617", "00112233445566778899aabbccddeeff",
     "dda97ca4864cdfe06eaf70a0ec0d7191", 12},
    {"C.3 AES-256", "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f",
     "00112233445566778899aabbccddeeff", "8ea2b7ca516745bfeafc49904b496089", 14},
};

TEST(Rijndael, ReproducesTheFips197Vectors) {
  for (const Vector& v : kFips197) {
    SCOPED_TRACE(v.name);
    const auto key = fromHex(v.key);
    CRijndael aes;
    // The key size follows from the hex length: 48 digits give 24 bytes and so 12 rounds. Single
    // blocks need no chain, so the chain block may be null.
    ASSERT_TRUE(aes.MakeKey(key.data(), nullptr, static_cast<int>(key.size()), 16));
    EXPECT_EQ(aes.rounds(), v.rounds);
    const auto plain = fromHex(v.plain);
    std::vector<std::uint8_t> out(16), back(16);
    aes.EncryptBlock(plain.data(), out.data());
    EXPECT_EQ(out, fromHex(v.cipher));
    aes.DecryptBlock(out.data(), back.data());
    EXPECT_EQ(back, plain);
  }
}

TEST(Rijndael, WideBlocksChooseTheirRoundsAndComeBack) {
  const struct {
    // The rounds follow the larger of the two sizes, counted in 4-byte words, plus 6: key 16 with
    // block 24 gives 6 + 6 = 12, and key 32 with block 24 gives 8 + 6 = 14.
    int key, block, rounds;
  } sizes[] = {{16, 24, 12}, {16, 32, 14}, {24, 24, 12}, {24, 32, 14}, {32, 24, 14}, {32, 32, 14}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(testing::Message() << "key " << s.key << " block " << s.block);
    const auto key = counting(s.key, 7);
    CRijndael r;
    ASSERT_TRUE(r.MakeKey(key.data(), nullptr, s.key, s.block));
    EXPECT_EQ(r.rounds(), s.rounds);
    // Three blocks of rising bytes, so that no two plain blocks are alike.
    const auto plain = counting(s.block * 3, 100);
    std::vector<std::uint8_t> enc(plain.size()), dec(plain.size());
    r.Encrypt(plain.data(), enc.data(), plain.size());
    EXPECT_NE(enc, plain);
    // Each block is a different permutation input, so equal plain blocks would show; these differ and must stay so.
    EXPECT_NE(std::vector(enc.begin(), enc.begin() + s.block),
              std::vector(enc.begin() + s.block, enc.begin() + std::ptrdiff_t{2} * s.block));
    r.Decrypt(enc.data(), dec.data(), enc.size());
    EXPECT_EQ(dec, plain);
  }
}

TEST(Rijndael, RefusesOddSizesAndStaysUnkeyed) {
  const auto key = counting(32);
  CRijndael r;
  EXPECT_FALSE(r.MakeKey(key.data(), nullptr, 20, 16));
  EXPECT_FALSE(r.MakeKey(key.data(), nullptr, 16, 8));
  EXPECT_FALSE(r.isKeyed());
  // The filler makes a write visible: without a key EncryptBlock must leave the output as it was.
  std::vector<std::uint8_t> out(16, 0xee);
  r.EncryptBlock(key.data(), out.data());
  EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xee));
}

TEST(Rijndael, EncryptWritesWholeBlocksOnly) {
  const auto key = counting(16);
  CRijndael r;
  r.MakeKey(key.data(), nullptr, 16, 16);
  // Two blocks and one byte over.
  const auto plain = counting(33, 50);
  std::vector<std::uint8_t> out(33, 0xab);
  // Fifteen bytes are less than a block, so nothing is written.
  r.Encrypt(plain.data(), out.data(), 15);
  EXPECT_EQ(out, std::vector<std::uint8_t>(33, 0xab));
  r.Encrypt(plain.data(), out.data(), 33);
  EXPECT_NE(out[0], 0xab);
  // Bytes 0 to 31 are written as two blocks; the odd last byte is neither encrypted nor copied.
  EXPECT_EQ(out[32], 0xab);
}

TEST(Rijndael, ChainingModes) {
  const auto key = counting(16);
  const std::vector<std::uint8_t> iv(16, 0x42);
  std::vector<std::uint8_t> plain(32, 0x11);  // two equal blocks
  std::vector<std::uint8_t> out(32), back(32);
  // True when both 16-byte halves are equal, which for two equal plain blocks shows that no
  // chaining took place.
  auto halves = [](const std::vector<std::uint8_t>& v) {
    return std::vector(v.begin(), v.begin() + 16) == std::vector(v.begin() + 16, v.end());
  };

  CRijndael ecb;
  ecb.MakeKey(key.data(), iv.data(), 16, 16);
  // ECB encrypts each block by itself, so equal plain blocks give equal cipher blocks even though
  // a chain block was set.
  ecb.Encrypt(plain.data(), out.data(), 32, CRijndael::ECB);
  EXPECT_TRUE(halves(out));

  for (int mode : {CRijndael::CBC, CRijndael::CFB}) {
    SCOPED_TRACE(mode);
    // Each object starts its own chain from the same iv.
    CRijndael enc, dec, split;
    enc.MakeKey(key.data(), iv.data(), 16, 16);
    dec.MakeKey(key.data(), iv.data(), 16, 16);
    split.MakeKey(key.data(), iv.data(), 16, 16);
    enc.Encrypt(plain.data(), out.data(), 32, mode);
    EXPECT_FALSE(halves(out));
    // The chain carries over between calls: two calls of one block equal one call of two.
    std::vector<std::uint8_t> parts(32);
    split.Encrypt(plain.data(), parts.data(), 16, mode);
    split.Encrypt(plain.data() + 16, parts.data() + 16, 16, mode);
    EXPECT_EQ(parts, out);
    // dec has not run yet, so its chain still stands at iv. The chain of enc has already moved on
    // by two blocks.
    dec.Decrypt(out.data(), back.data(), 32, mode);
    EXPECT_EQ(back, plain);
    // In place works too.
    CRijndael inPlace;
    inPlace.MakeKey(key.data(), iv.data(), 16, 16);
    // Writing the first plain block destroys the cipher block that the second one is chained to,
    // so Decrypt must have kept that block beforehand.
    inPlace.Decrypt(out.data(), out.data(), 32, mode);
    EXPECT_EQ(out, plain);
  }
}

}  // namespace
}  // namespace dorvy
