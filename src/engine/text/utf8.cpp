/*
 * Converts text between UTF-8, UTF-16 and code points, and sorts characters into the classes that
 * line breaking asks about. The functions share no state. Both decoders and encodeUtf16() put
 * U+FFFD in place of what they cannot convert and carry on, so a conversion does not fail as a
 * whole.
 */
#include "engine/text/utf8.h"

namespace engine {

std::u32string decodeUtf8(std::string_view text) {
  constexpr char32_t kReplacement = 0xFFFD;
  std::u32string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // The lead byte gives the length and the first payload bits, and the following bytes add six
    // bits apiece: E3 81 82 builds up 0x3, 0xC1, 0x3042.
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      c = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      c = lead & 0x1F, extra = 1;
    } else if ((lead & 0xF0) == 0xE0) {
      c = lead & 0x0F, extra = 2;
    } else if ((lead & 0xF8) == 0xF0) {
      c = lead & 0x07, extra = 3;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    // The last byte of the sequence must lie within the text, which keeps the loop from reading
    // past a cut end.
    bool ok = i + extra < text.size();
    for (int k = 1; ok && k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(text[i + k]);
      if ((b & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      c = (c << 6) | (b & 0x3F);
    }
    // The shortest form only: an overlong sequence (C0 80 for U+0000) is malformed.
    constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (!ok || c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      out.push_back(kReplacement);
      // One byte is skipped, not the whole sequence, so valid text after the damage survives: E3
      // 81 41 gives two U+FFFD and then A.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

std::string encodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::u16string encodeUtf16(std::u32string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c >= 0x10000 && c <= 0x10FFFF) {
      // U+1F600 leaves 0xF600, whose upper ten bits give D83D and lower ten DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c));
    }
  }
  return out;
}

std::u32string decodeUtf16(std::u16string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t u = text[i];
    // The length is tested before the next unit is looked at, so a high surrogate at the very end
    // falls through to U+FFFD. The ++i below consumes the low half of a pair.
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out.push_back(0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      out.push_back(0xFFFD);
    } else {
      out.push_back(u);
    }
  }
  return out;
}

// The ranges take in punctuation such as 。 and ！ too, so the rule against starting a line with
// them is applied separately, by cannotStartLine().
bool breaksAnywhere(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // hangul jamo
         (c >= 0x2E80 && c <= 0x303F) ||  // CJK radicals, symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
         (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, hangul compatibility jamo, kana extensions
         (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFF00 && c <= 0xFFEF) ||  // halfwidth and fullwidth forms
         (c >= 0x20000 && c <= 0x3FFFF);  // CJK extensions B and later
}

// U+2007, the figure space, interrupts the range because it does not allow a break; nor do U+00A0
// and U+202F, which are absent as well.
bool isBreakingSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200A) ||
         c == 0x200B || c == 0x205F || c == 0x3000;
}

// The carriage return counts here, so text with CR LF line ends is laid out like text with LF
// alone.
bool isInvisible(char32_t c) {
  return c == '\r' || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x2060 || c == 0xFEFF;
}

}  // namespace engine
