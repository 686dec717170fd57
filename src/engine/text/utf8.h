// UTF-8 to code points and back, and the character classes that line breaking needs.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decodes UTF-8; malformed bytes (overlong forms, surrogates, cut sequences) become U+FFFD, one for each byte that
// starts no valid character, so that a bad string still shows something.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
// Code points to UTF-16 (surrogate pairs above U+FFFF) and back; a lone surrogate becomes U+FFFD.
std::u16string encodeUtf16(std::u32string_view text);
std::u32string decodeUtf16(std::u16string_view text);

// Characters of scripts written without spaces (CJK ideographs, kana, hangul, fullwidth forms): a line may break
// before or after any of them.
bool breaksAnywhere(char32_t c);
// Spaces that a line may break at and that vanish at the end of a line (not the no-break space).
bool isBreakingSpace(char32_t c);
// Characters that take no room and draw nothing (joiners, marks of direction, the byte-order mark).
bool isInvisible(char32_t c);

}  // namespace engine
