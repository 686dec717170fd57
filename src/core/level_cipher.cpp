/*
 * Turns level data between plain and encoded form, in memory or in place on disk. The mode fixed
 * at construction selects AES or XOR, and the cipher is keyed once in the constructor. The path
 * versions read the whole file, hand it to the matching buffer version and write the result back.
 * Decoded buffers carry one extra zero byte, which text decoding relies on and file decoding
 * removes.
 */
#include "core/level_cipher.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/files.h"
#include "engine/log.h"
#include "level_key.h"

#ifndef DORVY_LEVEL_KEY
#error "DORVY_LEVEL_KEY must be defined by the build (the AES-128 key of the level files)"
#endif

namespace dorvy {
namespace {

constexpr std::string_view kLevelKey = DORVY_LEVEL_KEY;
static_assert(kLevelKey.size() == QZWXMLEncryptHelper::kKeyLength, "the level key must be 16 characters");

// The XOR mode's key, used cyclically.
constexpr std::array<std::uint8_t, 10> kXorKey = {0x5a, 0x13, 0xc7, 0x2e, 0x91, 0x68, 0xf4, 0x0b, 0xad, 0x37};

// MakeKey copies its starting chain block from here; the ECB calls below never read it.
constexpr std::array<std::uint8_t, CRijndael::kMaxBlock> kZeroChain{};

std::span<const std::uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

std::string_view textOf(const std::vector<std::uint8_t>& v) {
  return {reinterpret_cast<const char*>(v.data()), v.size()};
}

// Reads a file, transforms it and writes the result over it safely.
template <class Transform>
bool rewriteFile(const std::filesystem::path& path, const char* what, Transform transform) {
  // Only an absent value counts as a failed read; an empty file still goes through the transform.
  // The output is complete in memory before writing starts.
  const std::optional<std::string> plain = engine::readWholeFile(path);
  if (!plain) {
    engine::log("level cipher: cannot read {} to {} it", path.string(), what);
    return false;
  }
  const std::vector<std::uint8_t> out = transform(bytesOf(*plain));
  if (!engine::writeFileAtomic(path, textOf(out))) {
    engine::log("level cipher: cannot write {} after {}", path.string(), what);
    return false;
  }
  return true;
}

}  // namespace

// Built during static initialisation from compile-time constants, so it needs no other object
// first. Static initialisers in other source files cannot count on it being ready.
QZWXMLEncryptHelper QZWXMLEncryptHelper::_instance;

QZWXMLEncryptHelper::QZWXMLEncryptHelper(Mode mode) : QZWXMLEncryptHelper(kLevelKey, mode) {}

QZWXMLEncryptHelper::QZWXMLEncryptHelper(std::string_view key, Mode mode) : mode_(mode) {
  std::array<std::uint8_t, kKeyLength> k{};
  // A shorter key is filled up with zeros and a longer one is cut at 16 bytes, without an error.
  std::copy_n(key.begin(), std::min(key.size(), k.size()), k.begin());
  cipher_.MakeKey(k.data(), kZeroChain.data(), kKeyLength, 16);
}

std::string_view QZWXMLEncryptHelper::levelKey() { return kLevelKey; }

std::string QZWXMLEncryptHelper::levelKeyHex() {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // The unsigned type keeps c >> 4 within 0 to 15 for bytes of 0x80 and above, where a signed char
  // could index before the digits.
  for (unsigned char c : kLevelKey) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::decodeBuffer(std::span<const std::uint8_t> data) const {
  return mode_ == Mode::Aes ? decodeAES(data) : decodeXOR(data);
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::decodeAES(std::span<const std::uint8_t> data) const {
  // For 35 bytes the buffer has 36: two blocks fill the first 32 and the last 4 remain zero.
  std::vector<std::uint8_t> out(data.size() + 1, 0);
  cipher_.Decrypt(data.data(), out.data(), data.size(), CRijndael::ECB);
  return out;
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::xorReversed(std::span<const std::uint8_t> data) const {
  const std::size_t n = data.size();
  std::vector<std::uint8_t> out(n);
  // The key index follows the encoded position, not the plain one. With three bytes, data[0] ^
  // key[0] lands at out[2].
  for (std::size_t i = 0; i < n; ++i) out[n - 1 - i] = data[i] ^ kXorKey[i % kXorKey.size()];
  return out;
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::decodeXOR(std::span<const std::uint8_t> data) const {
  // Encoding put plain[n-1-i] ^ key[i] at i, so decoding puts encoded[i] ^ key[i] back at n-1-i.
  std::vector<std::uint8_t> out = xorReversed(data);
  out.push_back(0);
  return out;
}

std::string QZWXMLEncryptHelper::decodeText(std::span<const std::uint8_t> data) const {
  const std::vector<std::uint8_t> plain = decodeBuffer(data);
  const auto* begin = reinterpret_cast<const char*>(plain.data());
  // The search is bounded by the buffer, which holds at least the added zero even for empty input.
  // AES padding is dropped here, and so is any text after an embedded zero byte.
  return std::string(begin, ::strnlen(begin, plain.size()));
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::encodeBuffer(std::span<const std::uint8_t> plain) const {
  return mode_ == Mode::Aes ? encodeAES(plain) : encodeXOR(plain);
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::encodeAES(std::span<const std::uint8_t> plain) const {
  // Rounds up to whole blocks: 35 becomes 48, 32 stays 32 and 0 stays 0. The original length is
  // not recorded, so decoding cannot tell padding from zeros that belonged to the data.
  const std::size_t padded = (plain.size() + 15) / 16 * 16;
  std::vector<std::uint8_t> in(plain.begin(), plain.end());
  in.resize(padded, 0);
  std::vector<std::uint8_t> out(padded, 0);
  cipher_.Encrypt(in.data(), out.data(), padded, CRijndael::ECB);
  return out;
}

std::vector<std::uint8_t> QZWXMLEncryptHelper::encodeXOR(std::span<const std::uint8_t> plain) const {
  // encoded[i] = plain[n-1-i] ^ key[i]: the same reversal as decoding.
  std::vector<std::uint8_t> reversed(plain.rbegin(), plain.rend());
  std::vector<std::uint8_t> out(plain.size());
  // xorReversed cannot be used for this direction: it pairs the key with the input position, while
  // here the key must follow the output position.
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = reversed[i] ^ kXorKey[i % kXorKey.size()];
  return out;
}

// Nothing marks a file as encoded, so a second call encodes it again and one decode no longer
// restores it.
bool QZWXMLEncryptHelper::encode(const std::filesystem::path& path) const {
  return mode_ == Mode::Aes ? encodeAES(path) : encodeXOR(path);
}

bool QZWXMLEncryptHelper::encodeAES(const std::filesystem::path& path) const {
  // The span argument selects the buffer overload, so this does not call itself.
  return rewriteFile(path, "encrypt", [this](std::span<const std::uint8_t> p) { return encodeAES(p); });
}

bool QZWXMLEncryptHelper::encodeXOR(const std::filesystem::path& path) const {
  return rewriteFile(path, "encode", [this](std::span<const std::uint8_t> p) { return encodeXOR(p); });
}

bool QZWXMLEncryptHelper::decodeFile(const std::filesystem::path& path) const {
  return rewriteFile(path, "decode", [this](std::span<const std::uint8_t> p) {
    std::vector<std::uint8_t> plain = decodeBuffer(p);
    // decodeBuffer returns at least one byte, so this holds for an empty file too.
    plain.pop_back();  // the terminating zero is not part of the file
    return plain;
  });
}

}  // namespace dorvy
