// The Rijndael block cipher: AES as FIPS-197 defines it (16-byte blocks with 16-, 24- or 32-byte keys) and the wider
// 24- and 32-byte blocks of the original Rijndael proposal. The level files use AES-128 in ECB; the chaining modes
// are here for completeness of the cipher.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace dorvy {

class CRijndael {
 public:
  // Chaining modes of Encrypt and Decrypt; any other value is treated as ECB.
  enum Mode { ECB = 0, CBC = 1, CFB = 2 };
  static constexpr int kMaxBlock = 32;

  CRijndael() = default;
  virtual ~CRijndael() = default;

  // Expands the key and sets both chain blocks to the first blockSize bytes of chain (a null chain means zeros).
  // keyLength and blockSize are each 16, 24 or 32; other sizes leave the cipher unkeyed and return false.
  bool MakeKey(const std::uint8_t* key, const std::uint8_t* chain, int keyLength, int blockSize);
  bool isKeyed() const { return keyed_; }
  int blockSize() const { return blockSize_; }
  int keyLength() const { return keyLength_; }
  int rounds() const { return rounds_; }

  // One block of blockSize() bytes. An unkeyed cipher leaves the output untouched.
  void EncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  // The four-column (16-byte) block, as used by AES.
  void DefEncryptBlock(const std::uint8_t* in, std::uint8_t* out) const;
  void DefDecryptBlock(const std::uint8_t* in, std::uint8_t* out) const;

  // Whole blocks of n bytes in the given mode; a tail shorter than one block is not written. The CBC and CFB chain
  // carries over from one call to the next; only MakeKey resets it. ECB neither reads nor changes it.
  void Encrypt(const std::uint8_t* in, std::uint8_t* out, std::uint64_t n, int mode = ECB);
  void Decrypt(const std::uint8_t* in, std::uint8_t* out, std::uint64_t n, int mode = ECB);

 private:
  using RoundKeys = std::array<std::array<std::uint32_t, 8>, 15>;

  void encryptWords(const std::uint8_t* in, std::uint8_t* out) const;
  void decryptWords(const std::uint8_t* in, std::uint8_t* out) const;

  bool keyed_ = false;
  RoundKeys encKeys_{};
  RoundKeys decKeys_{};
  int keyLength_ = 0;
  int blockSize_ = 0;
  int rounds_ = 0;
  std::array<std::uint8_t, kMaxBlock> initialChain_{};
  std::array<std::uint8_t, kMaxBlock> chain_{};
};

}  // namespace dorvy
