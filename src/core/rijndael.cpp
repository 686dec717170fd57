/*
 * Implements the Rijndael block cipher for keys and blocks of 16, 24 or 32 bytes, with ECB, CBC
 * and CFB on top. The lookup tables are computed at compile time from field arithmetic. MakeKey
 * must succeed first: it builds the round keys for both directions and resets the chain, and until
 * then the block and buffer calls return without writing. The buffer calls split their input into
 * blocks and pass each to the word-level rounds, while the chain lives in the object and carries
 * on from one call to the next.
 */
#include "core/rijndael.h"

#include <bit>
#include <cstring>

namespace dorvy {
namespace {

using u8 = std::uint8_t;
using u32 = std::uint32_t;

// Arithmetic in GF(2^8) modulo x^8 + x^4 + x^3 + x + 1.
constexpr u8 xtime(u8 a) { return static_cast<u8>((a << 1) ^ ((a & 0x80) ? 0x1b : 0)); }

// Shift-and-add multiplication in which addition is XOR: for 3 times 3, p becomes 3, then 3 ^ 6 =
// 5.
constexpr u8 gmul(u8 a, u8 b) {
  u8 p = 0;
  while (b) {
    if (b & 1) p ^= a;
    a = xtime(a);
    b >>= 1;
  }
  return p;
}

constexpr u8 ginverse(u8 a) {
  // a^254 is the multiplicative inverse (0 maps to 0).
  u8 result = 1;
  // Square and multiply: base runs through a, a^2, a^4 and so on, and the set bits of 254, all but
  // the lowest, choose which powers enter the product.
  u8 base = a;
  for (int e = 254; e; e >>= 1) {
    if (e & 1) result = gmul(result, base);
    base = gmul(base, base);
  }
  return a ? result : 0;
}

constexpr u8 rotl8(u8 v, int s) { return static_cast<u8>((v << s) | (v >> (8 - s))); }

struct Tables {
  std::array<u8, 256> s{};    // S-box
  std::array<u8, 256> si{};   // inverse S-box
  std::array<u32, 256> te{};  // SubBytes + MixColumns for the byte of row 0; rows 1-3 are byte rotations of it
  std::array<u32, 256> td{};  // inverse S-box + InvMixColumns for row 0
  std::array<u32, 256> u{};   // InvMixColumns alone for row 0 (decryption round keys)
  std::array<u8, 30> rcon{};
};

// Packs one column of the state, with row 0 in the top byte. The tables, key words and shifts
// below all depend on this order.
constexpr u32 word(u8 b0, u8 b1, u8 b2, u8 b3) { return (u32{b0} << 24) | (u32{b1} << 16) | (u32{b2} << 8) | u32{b3}; }

constexpr Tables makeTables() {
  Tables t;
  for (int i = 0; i < 256; ++i) {
    const u8 b = ginverse(static_cast<u8>(i));
    // The affine step of the S-box. For i = 0 the inverse is 0, which leaves 0x63.
    const u8 v = static_cast<u8>(b ^ rotl8(b, 1) ^ rotl8(b, 2) ^ rotl8(b, 3) ^ rotl8(b, 4) ^ 0x63);
    t.s[i] = v;
    t.si[v] = static_cast<u8>(i);
  }
  // A second loop is needed because si is filled in S-box order and is complete only after the
  // first one ends.
  for (int i = 0; i < 256; ++i) {
    const u8 s = t.s[i];
    t.te[i] = word(gmul(s, 2), s, s, gmul(s, 3));
    const u8 si = t.si[i];
    t.td[i] = word(gmul(si, 14), gmul(si, 9), gmul(si, 13), gmul(si, 11));
    const u8 x = static_cast<u8>(i);
    t.u[i] = word(gmul(x, 14), gmul(x, 9), gmul(x, 13), gmul(x, 11));
  }
  // Successive doublings in the field: 1, 2, 4 up to 0x80, then 0x1b. The longest schedule, 120
  // words from a 4-word key, reads up to index 28.
  u8 r = 1;
  for (auto& c : t.rcon) {
    c = r;
    r = xtime(r);
  }
  return t;
}

constexpr Tables kTables = makeTables();
// Stops the build if the computed S-box or its inverse misses these known entries.
static_assert(kTables.s[0x00] == 0x63 && kTables.s[0x53] == 0xed && kTables.si[0x63] == 0x00);

constexpr u32 ror(u32 v, int bits) { return std::rotr(v, bits); }
// The round tables of rows 1 to 3 are the row-0 table rotated by one, two and three bytes.
inline u32 te(int row, u32 byte) { return ror(kTables.te[byte], 8 * row); }
inline u32 td(int row, u32 byte) { return ror(kTables.td[byte], 8 * row); }
// Works on the raw bytes without the S-box, since round keys are XORed in after the substitution
// has been done.
inline u32 invMixColumn(u32 w) {
  return kTables.u[w >> 24] ^ ror(kTables.u[(w >> 16) & 0xff], 8) ^ ror(kTables.u[(w >> 8) & 0xff], 16) ^
         ror(kTables.u[w & 0xff], 24);
}
inline u32 subWord(u32 w) {
  return word(kTables.s[w >> 24], kTables.s[(w >> 16) & 0xff], kTables.s[(w >> 8) & 0xff], kTables.s[w & 0xff]);
}

inline u32 loadBE(const u8* p) { return word(p[0], p[1], p[2], p[3]); }
inline void storeBE(u32 w, u8* p) {
  p[0] = static_cast<u8>(w >> 24);
  p[1] = static_cast<u8>(w >> 16);
  p[2] = static_cast<u8>(w >> 8);
  p[3] = static_cast<u8>(w);
}

// Row shift offsets of rows 1 to 3 for 4, 6 and 8 columns.
constexpr int shiftsFor(int columns, int row) {
  if (columns == 8) return row == 1 ? 1 : row == 2 ? 3 : 4;
  return row;
}

constexpr int roundsFor(int keyLength, int blockSize) {
  // The larger of the two sizes decides: a 16-byte key with a 16-byte block takes 10 rounds, with
  // a 32-byte block 14.
  const int big = keyLength > blockSize ? keyLength : blockSize;
  return big == 16 ? 10 : big == 24 ? 12 : 14;
}

bool validSize(int n) { return n == 16 || n == 24 || n == 32; }

}  // namespace

bool CRijndael::MakeKey(const u8* key, const u8* chain, int keyLength, int blockSize) {
  // Cleared first, so a rejected call leaves the object unkeyed even if an earlier key had been
  // accepted.
  keyed_ = false;
  if (!key || !validSize(keyLength) || !validSize(blockSize)) return false;
  keyLength_ = keyLength;
  blockSize_ = blockSize;
  rounds_ = roundsFor(keyLength, blockSize);
  initialChain_.fill(0);
  // Reads blockSize bytes from chain; a null chain means a start from zeros.
  if (chain) std::memcpy(initialChain_.data(), chain, static_cast<std::size_t>(blockSize));
  chain_ = initialChain_;
  encKeys_ = {};
  decKeys_ = {};

  const int nk = keyLength / 4;
  const int nb = blockSize / 4;
  const int total = (rounds_ + 1) * nb;
  std::array<u32, std::size_t{15} * 8> w{};  // (rounds + 1) x words a block, at the most
  for (int i = 0; i < nk; ++i) w[i] = loadBE(key + std::ptrdiff_t{4} * i);
  for (int i = nk; i < total; ++i) {
    u32 temp = w[i - 1];
    // Each nk-th word is rotated left by one byte (right by 24 bits), substituted and mixed with a
    // round constant, which keeps the rounds from repeating a pattern.
    if (i % nk == 0) {
      temp = subWord(ror(temp, 24)) ^ (u32{kTables.rcon[i / nk - 1]} << 24);
    } else if (nk > 6 && i % nk == 4) {
      // Only 32-byte keys have nk above 6; they get an extra substitution halfway through each
      // group of eight words.
      temp = subWord(temp);
    }
    w[i] = w[i - nk] ^ temp;
  }
  for (int k = 0; k < total; ++k) {
    // Decryption uses the round keys in reverse. With 10 rounds and 4 columns, word 5 goes to
    // encKeys_[1][1] and decKeys_[9][1].
    encKeys_[k / nb][k % nb] = w[k];
    decKeys_[rounds_ - k / nb][k % nb] = w[k];
  }
  // The td tables apply InvMixColumns before the key is added, so the inner keys must be
  // transformed likewise. The first and last keys are used outside those rounds and stay as they
  // are.
  for (int r = 1; r < rounds_; ++r) {
    for (int j = 0; j < nb; ++j) decKeys_[r][j] = invMixColumn(decKeys_[r][j]);
  }
  keyed_ = true;
  return true;
}

void CRijndael::encryptWords(const u8* in, u8* out) const {
  const int nb = blockSize_ / 4;
  const int s1 = shiftsFor(nb, 1), s2 = shiftsFor(nb, 2), s3 = shiftsFor(nb, 3);
  std::array<u32, 8> a{}, t{};
  for (int j = 0; j < nb; ++j) a[j] = loadBE(in + std::ptrdiff_t{4} * j) ^ encKeys_[0][j];
  for (int r = 1; r < rounds_; ++r) {
    for (int j = 0; j < nb; ++j) {
      // Each new column takes one byte from four old columns, chosen by the row shifts. The
      // results go to t because a must stay unchanged until all columns are done.
      t[j] = te(0, a[j] >> 24) ^ te(1, (a[(j + s1) % nb] >> 16) & 0xff) ^ te(2, (a[(j + s2) % nb] >> 8) & 0xff) ^
             te(3, a[(j + s3) % nb] & 0xff) ^ encKeys_[r][j];
    }
    a = t;
  }
  for (int j = 0; j < nb; ++j) {
    // The last round has no MixColumns, so it uses the plain S-box instead of te. The input was
    // fully loaded before this first store, so in and out may be the same block.
    const u32 v = word(kTables.s[a[j] >> 24], kTables.s[(a[(j + s1) % nb] >> 16) & 0xff],
                       kTables.s[(a[(j + s2) % nb] >> 8) & 0xff], kTables.s[a[(j + s3) % nb] & 0xff]);
    storeBE(v ^ encKeys_[rounds_][j], out + std::ptrdiff_t{4} * j);
  }
}

// Mirrors encryptWords with the inverse tables and decKeys_ read from 0 upward. Using nb minus the
// shift keeps the indexes from going negative: with 4 columns, row 1 of column 0 comes from column
// 3.
void CRijndael::decryptWords(const u8* in, u8* out) const {
  const int nb = blockSize_ / 4;
  // Inverse row shifts: row r takes its byte from column j - shift(r).
  const int s1 = nb - shiftsFor(nb, 1), s2 = nb - shiftsFor(nb, 2), s3 = nb - shiftsFor(nb, 3);
  std::array<u32, 8> a{}, t{};
  for (int j = 0; j < nb; ++j) a[j] = loadBE(in + std::ptrdiff_t{4} * j) ^ decKeys_[0][j];
  for (int r = 1; r < rounds_; ++r) {
    for (int j = 0; j < nb; ++j) {
      t[j] = td(0, a[j] >> 24) ^ td(1, (a[(j + s1) % nb] >> 16) & 0xff) ^ td(2, (a[(j + s2) % nb] >> 8) & 0xff) ^
             td(3, a[(j + s3) % nb] & 0xff) ^ decKeys_[r][j];
    }
    a = t;
  }
  for (int j = 0; j < nb; ++j) {
    const u32 v = word(kTables.si[a[j] >> 24], kTables.si[(a[(j + s1) % nb] >> 16) & 0xff],
                       kTables.si[(a[(j + s2) % nb] >> 8) & 0xff], kTables.si[a[(j + s3) % nb] & 0xff]);
    storeBE(v ^ decKeys_[rounds_][j], out + std::ptrdiff_t{4} * j);
  }
}

void CRijndael::DefEncryptBlock(const u8* in, u8* out) const {
  // Does nothing for other block sizes; out is then left as it was.
  if (keyed_ && blockSize_ == 16) encryptWords(in, out);
}

void CRijndael::DefDecryptBlock(const u8* in, u8* out) const {
  if (keyed_ && blockSize_ == 16) decryptWords(in, out);
}

void CRijndael::EncryptBlock(const u8* in, u8* out) const {
  if (!keyed_) return;
  if (blockSize_ == 16) {
    DefEncryptBlock(in, out);
  } else {
    encryptWords(in, out);
  }
}

void CRijndael::DecryptBlock(const u8* in, u8* out) const {
  if (!keyed_) return;
  if (blockSize_ == 16) {
    DefDecryptBlock(in, out);
  } else {
    decryptWords(in, out);
  }
}

void CRijndael::Encrypt(const u8* in, u8* out, std::uint64_t n, int mode) {
  if (!keyed_) return;
  const auto bs = static_cast<std::size_t>(blockSize_);
  // Only whole blocks are processed: with 16-byte blocks, 40 bytes give two and the last 8 are
  // neither read nor written. Callers must pad beforehand.
  const std::uint64_t blocks = n / bs;
  std::array<u8, kMaxBlock> tmp{};
  for (std::uint64_t b = 0; b < blocks; ++b, in += bs, out += bs) {
    if (mode == CBC) {
      // The chain block doubles as scratch space: it takes in the plain block, is encrypted into
      // out, then receives the ciphertext for the next block.
      for (std::size_t i = 0; i < bs; ++i) chain_[i] ^= in[i];
      EncryptBlock(chain_.data(), out);
      std::memcpy(chain_.data(), out, bs);
    } else if (mode == CFB) {
      // CFB encrypts the previous ciphertext and XORs the result with the data, a whole block at a
      // time.
      EncryptBlock(chain_.data(), tmp.data());
      for (std::size_t i = 0; i < bs; ++i) out[i] = tmp[i] ^ in[i];
      std::memcpy(chain_.data(), out, bs);
    } else {
      EncryptBlock(in, out);
    }
  }
}

void CRijndael::Decrypt(const u8* in, u8* out, std::uint64_t n, int mode) {
  if (!keyed_) return;
  const auto bs = static_cast<std::size_t>(blockSize_);
  const std::uint64_t blocks = n / bs;
  std::array<u8, kMaxBlock> tmp{};
  std::array<u8, kMaxBlock> saved{};
  for (std::uint64_t b = 0; b < blocks; ++b, in += bs, out += bs) {
    if (mode == CBC) {
      std::memcpy(saved.data(), in, bs);  // the input may be the output
      DecryptBlock(in, tmp.data());
      for (std::size_t i = 0; i < bs; ++i) out[i] = tmp[i] ^ chain_[i];
      std::memcpy(chain_.data(), saved.data(), bs);
    } else if (mode == CFB) {
      std::memcpy(saved.data(), in, bs);
      // Decryption also runs the cipher forwards here, because it must rebuild the same mask that
      // was XORed in when encrypting.
      EncryptBlock(chain_.data(), tmp.data());
      for (std::size_t i = 0; i < bs; ++i) out[i] = tmp[i] ^ in[i];
      std::memcpy(chain_.data(), saved.data(), bs);
    } else {
      // Any mode value other than CBC or CFB ends up here, with each block handled on its own and
      // the chain untouched.
      DecryptBlock(in, out);
    }
  }
}

}  // namespace dorvy
