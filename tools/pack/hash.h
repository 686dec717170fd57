// A 64-bit FNV-1a content hash: stable across runs and machines, which is all the cache needs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pack {

class Hash {
 public:
  void add(std::string_view bytes) {
    for (unsigned char c : bytes) state_ = (state_ ^ c) * 0x100000001b3ull;
    // A separator, so that ("ab", "c") and ("a", "bc") differ.
    state_ = (state_ ^ 0xff) * 0x100000001b3ull;
  }
  void add(std::uint64_t n) { add(std::to_string(n)); }
  std::uint64_t value() const { return state_; }
  std::string hex() const;

 private:
  std::uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace pack
