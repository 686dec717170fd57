/*
 * Converts text between UTF-8 and UTF-16 by way of UTF-32, checking both directions for equality,
 * and checks that values which are not valid characters turn into U+FFFD.
 */
#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace engine {
namespace {

TEST(Utf16, CharactersBeyondTheBasicPlaneBecomeSurrogatePairsAndBack) {
  struct Case {
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"Quolla v1", u"Quolla v1"},
      {"한국어 é", u"한국어 é"},
      {"🦦🎁", u"\U0001F9A6\U0001F381"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encodeUtf16(decodeUtf8(c.utf8)), c.utf16) << c.utf8;
    EXPECT_EQ(encodeUtf8(decodeUtf16(c.utf16)), c.utf8) << c.utf8;
  }
  EXPECT_EQ(encodeUtf16(decodeUtf8("🦦")).size(), 2u);
}

TEST(Utf16, LoneSurrogatesBecomeTheReplacementCharacter) {
  // The two halves would make one character side by side (U+1F9A6); the letter between them leaves
  // each half alone.
  const std::u16string lone{static_cast<char16_t>(0xD83E), u'a', static_cast<char16_t>(0xDDA6)};
  EXPECT_EQ(decodeUtf16(lone), (std::u32string{0xFFFD, U'a', 0xFFFD}));
  const std::u16string reversed{static_cast<char16_t>(0xDDA6), static_cast<char16_t>(0xD83E)};
  EXPECT_EQ(decodeUtf16(reversed), (std::u32string{0xFFFD, 0xFFFD}));
  // A surrogate value and the first number past U+10FFFF.
  EXPECT_EQ(encodeUtf16(std::u32string{0xD800, 0x110000}), (std::u16string{0xFFFD, 0xFFFD}));
}

}  // namespace
}  // namespace engine
