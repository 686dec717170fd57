// The cipher of the level files. The package stores every level file encrypted with AES-128 in ECB, zero-padded to
// a whole number of 16-byte blocks; the key is a build setting (DORVY_LEVEL_KEY) shared with the packer. A second,
// byte-reversing XOR mode exists for old tools and is never used by the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/rijndael.h"

namespace dorvy {

class QZWXMLEncryptHelper {
 public:
  enum class Mode : std::uint8_t { Aes = 0, Xor = 1 };
  static constexpr int kKeyLength = 16;

  // The cipher used by every level reader: AES with the level key.
  static QZWXMLEncryptHelper _instance;

  explicit QZWXMLEncryptHelper(Mode mode = Mode::Aes);
  // The same cipher with another 16-byte key (tools and tests).
  QZWXMLEncryptHelper(std::string_view key, Mode mode);

  // The 16 bytes of the level key, as configured for this build.
  static std::string_view levelKey();
  // The key as 32 lower-case hex digits, the form other tools take it in.
  static std::string levelKeyHex();

  Mode mode() const { return mode_; }

  // The decoded copy of a file image: data.size() + 1 bytes, the last one zero. In AES mode each whole 16-byte
  // block is decrypted and a tail shorter than a block stays zero.
  std::vector<std::uint8_t> decodeBuffer(std::span<const std::uint8_t> data) const;
  std::vector<std::uint8_t> decodeAES(std::span<const std::uint8_t> data) const;
  std::vector<std::uint8_t> decodeXOR(std::span<const std::uint8_t> data) const;
  // The plain text of a level file image: the decoded bytes up to the first zero byte.
  std::string decodeText(std::span<const std::uint8_t> data) const;

  // The encoded image of plain bytes. AES pads with zeros to a multiple of 16 bytes; XOR keeps the length.
  std::vector<std::uint8_t> encodeBuffer(std::span<const std::uint8_t> plain) const;
  std::vector<std::uint8_t> encodeAES(std::span<const std::uint8_t> plain) const;
  std::vector<std::uint8_t> encodeXOR(std::span<const std::uint8_t> plain) const;

  // Whole files, replaced safely (written beside, then renamed). Each returns false, and logs, when the file cannot
  // be read or written; the file then stays as it was.
  bool encode(const std::filesystem::path& path) const;
  bool encodeAES(const std::filesystem::path& path) const;
  bool encodeXOR(const std::filesystem::path& path) const;
  // Decodes an encoded file in the current mode; in AES mode the zero padding stays in the file.
  bool decodeFile(const std::filesystem::path& path) const;

 private:
  std::vector<std::uint8_t> xorReversed(std::span<const std::uint8_t> data) const;

  Mode mode_;
  // Only the CBC and CFB chain changes in use; ECB, which the level files use, leaves the cipher as it is.
  mutable CRijndael cipher_;
};

}  // namespace dorvy
