/*
 * Checks that the level cipher turns bytes, text and whole files into their stored form and back.
 * Most tests use the shared instance, which runs in AES mode on blocks of 16 bytes; the reversing
 * Xor mode gets an instance of its own. The buffer tests pin the zero bytes that padding and
 * decoding add, and the file tests encode and decode the same path in place. The last test
 * compares the results with the openssl command, using the key that the class reports as hex.
 */
#include "core/level_cipher.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/temp_dir.h"

namespace dorvy {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytes(std::string_view s) { return Bytes(s.begin(), s.end()); }

std::string readFile(const std::filesystem::path& p) { return engine::readWholeFile(p).value_or("<missing>"); }

TEST(LevelCipher, KeyIsTheSixteenByteBuildSetting) {
  EXPECT_EQ(QZWXMLEncryptHelper::levelKey().size(), 16u);
  const std::string hex = QZWXMLEncryptHelper::levelKeyHex();
  ASSERT_EQ(hex.size(), 32u);
  // The first two hex digits must spell the first key byte. The cast makes a byte of 0x80 or more
  // compare as 128 to 255, whatever the sign of the key's element type.
  EXPECT_EQ(std::stoul(hex.substr(0, 2), nullptr, 16), static_cast<unsigned char>(QZWXMLEncryptHelper::levelKey()[0]));
  EXPECT_EQ(QZWXMLEncryptHelper::_instance.mode(), QZWXMLEncryptHelper::Mode::Aes);
}

TEST(LevelCipher, DecodeBufferAddsAZeroAndLeavesTheTailZero) {
  const auto& cipher = QZWXMLEncryptHelper::_instance;
  // Decoded output is one byte longer than the image, so even an empty image gives a single zero.
  EXPECT_EQ(cipher.decodeBuffer({}), Bytes{0});

  const Bytes plain = bytes("0123456789abcdef");
  // Sixteen bytes fill a block exactly, and no extra padding block is added.
  Bytes image = cipher.encodeBuffer(plain);
  ASSERT_EQ(image.size(), 16u);
  image.insert(image.end(), {1, 2, 3, 4});  // 20 bytes: one block and a tail of four
  const Bytes decoded = cipher.decodeBuffer(image);
  ASSERT_EQ(decoded.size(), 21u);
  EXPECT_EQ(Bytes(decoded.begin(), decoded.begin() + 16), plain);
  // The tail 1, 2, 3, 4 is not decoded: its four places come out as zeros and the added zero makes
  // five.
  EXPECT_EQ(Bytes(decoded.begin() + 16, decoded.end()), Bytes(5, 0));
}

TEST(LevelCipher, TextEndsAtThePadding) {
  const auto& cipher = QZWXMLEncryptHelper::_instance;
  // Each of the two lines has 8 bytes, so the text fills one block exactly and decodeText must
  // return all of it with no padding byte to mark its end.
  const std::string text = "Area\t0\r\n1\t2\t3\t\r\n";
  const Bytes image = cipher.encodeBuffer(bytes(text));
  EXPECT_EQ(image.size() % 16, 0u);
  EXPECT_EQ(cipher.decodeText(image), text);
  EXPECT_EQ(cipher.decodeText({}), "");
}

TEST(LevelCipher, WholeFilesGoBothWays) {
  engine::TempDir dir;
  const auto& cipher = QZWXMLEncryptHelper::_instance;
  // An empty file, less than a block, one and two exact blocks, and two blocks with 13 bytes left
  // over.
  for (std::size_t size : {0u, 5u, 16u, 32u, 45u}) {
    SCOPED_TRACE(size);
    std::string plain(size, 'x');
    for (std::size_t i = 0; i < size; ++i) plain[i] = static_cast<char>('a' + i % 26);
    const auto file = dir / ("f" + std::to_string(size));
    ASSERT_TRUE(engine::writeFileAtomic(file, plain));
    ASSERT_TRUE(cipher.encodeAES(file));
    // Rounds up to whole blocks: 5 gives 20 / 16 * 16 = 16, 45 gives 48, and 0 and 32 stay as they
    // are.
    const std::size_t padded = (size + 15) / 16 * 16;
    EXPECT_EQ(std::filesystem::file_size(file), padded);
    ASSERT_TRUE(cipher.decodeFile(file));
    // The plain size is not kept, so the zeros that filled the last block stay in the file: 11 of
    // them for size 5, 3 for size 45. Unlike decodeBuffer, decodeFile adds no further zero.
    EXPECT_EQ(readFile(file), plain + std::string(padded - size, '\0'));
  }
  EXPECT_FALSE(cipher.encodeAES(dir / "absent"));
}

TEST(LevelCipher, XorModeReversesAndComesBack) {
  engine::TempDir dir;
  const QZWXMLEncryptHelper xorCipher(QZWXMLEncryptHelper::Mode::Xor);
  const Bytes plain = bytes("level text with an odd length!");
  const Bytes encoded = xorCipher.encodeBuffer(plain);
  ASSERT_EQ(encoded.size(), plain.size());
  EXPECT_NE(encoded, plain);
  // The first encoded byte comes from the last plain byte.
  EXPECT_EQ(encoded[0], plain.back() ^ xorCipher.encodeBuffer(Bytes{0})[0]);
  // Xor mode keeps the length when encoding, but decoding still appends its zero, which has to go
  // before the comparison.
  Bytes decoded = xorCipher.decodeBuffer(encoded);
  EXPECT_EQ(decoded.back(), 0);
  decoded.pop_back();
  EXPECT_EQ(decoded, plain);

  const auto file = dir / "x.txt";
  ASSERT_TRUE(engine::writeFileAtomic(file, "abcdefghijklmnopqrstuvwxyz"));
  ASSERT_TRUE(xorCipher.encode(file));
  EXPECT_NE(readFile(file), "abcdefghijklmnopqrstuvwxyz");
  ASSERT_TRUE(xorCipher.decodeFile(file));
  // All 26 bytes return with no padding and no appended zero.
  EXPECT_EQ(readFile(file), "abcdefghijklmnopqrstuvwxyz");
}

// Files made by the game's cipher open with a standard AES tool and the other way round, with the same key.
TEST(LevelCipher, InteroperatesWithOpenssl) {
  if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not on PATH";
  engine::TempDir dir;
  const auto& cipher = QZWXMLEncryptHelper::_instance;
  std::string plain = "Target_Type_0\tTarget_Count_0\r\n20\t5\t1\t30\t0\t0\r\n";
  // With -nopad openssl takes whole blocks only, so the 45 bytes of text are filled with zeros to
  // 48 beforehand.
  plain.resize((plain.size() + 15) / 16 * 16, '\0');
  const auto plainFile = dir / "plain.txt";
  const auto oursFile = dir / "ours.bin";
  const auto theirsFile = dir / "theirs.bin";
  const auto backFile = dir / "back.txt";
  ASSERT_TRUE(engine::writeFileAtomic(plainFile, plain));
  const Bytes ours = cipher.encodeBuffer(bytes(plain));
  ASSERT_TRUE(engine::writeFileAtomic(oursFile, std::string(ours.begin(), ours.end())));

  const std::string key = QZWXMLEncryptHelper::levelKeyHex();
  const std::string enc = "openssl enc -aes-128-ecb -nopad -K " + key + " -in '" + plainFile.string() + "' -out '" +
                          theirsFile.string() + "'";
  const std::string dec = "openssl enc -d -aes-128-ecb -nopad -K " + key + " -in '" + oursFile.string() + "' -out '" +
                          backFile.string() + "'";
  ASSERT_EQ(std::system(enc.c_str()), 0);
  ASSERT_EQ(std::system(dec.c_str()), 0);
  EXPECT_EQ(readFile(theirsFile), std::string(ours.begin(), ours.end()));
  EXPECT_EQ(readFile(backFile), plain);
  const std::string theirs = readFile(theirsFile);
  // decodeText stops at the first zero, so it is compared with the text before the padding.
  EXPECT_EQ(cipher.decodeText(bytes(theirs)), plain.substr(0, plain.find('\0')));
}

}  // namespace
}  // namespace dorvy
