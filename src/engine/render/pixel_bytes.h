// The bytes of a picture in memory: one block from the C heap, so that the block the PNG decoder fills becomes the
// picture's own without a copy (a copy would hold two whole pictures at once, 64 MiB more for a 4096 x 4096 sheet).
// It reads like a vector of bytes; a copy of it copies the bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace engine {

class PixelBytes {
 public:
  using value_type = std::uint8_t;
  using iterator = std::uint8_t*;
  using const_iterator = const std::uint8_t*;

  PixelBytes() = default;
  PixelBytes(const PixelBytes& other) { *this = other; }
  PixelBytes(PixelBytes&& other) noexcept : bytes_(std::move(other.bytes_)), size_(other.size_) { other.size_ = 0; }
  PixelBytes& operator=(const PixelBytes& other) {
    if (this == &other) return *this;
    resize(other.size_);
    if (size_ > 0) std::memcpy(data(), other.data(), size_);
    return *this;
  }
  PixelBytes& operator=(PixelBytes&& other) noexcept {
    bytes_ = std::move(other.bytes_);
    size_ = other.size_;
    other.size_ = 0;
    return *this;
  }
  ~PixelBytes() = default;

  // Takes over `size` bytes at `block`, which came from std::malloc (or a decoder that allocates with it).
  static PixelBytes adopt(std::uint8_t* block, std::size_t size) {
    PixelBytes bytes;
    bytes.bytes_.reset(block);
    bytes.size_ = block ? size : 0;
    return bytes;
  }

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::uint8_t* data() { return bytes_.get(); }
  const std::uint8_t* data() const { return bytes_.get(); }
  std::uint8_t* begin() { return data(); }
  std::uint8_t* end() { return data() + size_; }
  const std::uint8_t* begin() const { return data(); }
  const std::uint8_t* end() const { return data() + size_; }
  std::uint8_t& operator[](std::size_t i) { return bytes_.get()[i]; }
  const std::uint8_t& operator[](std::size_t i) const { return bytes_.get()[i]; }

  // Keeps the first bytes; new ones take `fill`.
  void resize(std::size_t size, std::uint8_t fill = 0) {
    if (size == size_) return;
    if (size == 0) {
      bytes_.reset();
      size_ = 0;
      return;
    }
    // NOLINTNEXTLINE(cppcoreguidelines-owning-memory): the block is owned by bytes_ at once
    auto* grown = static_cast<std::uint8_t*>(std::realloc(bytes_.get(), size));
    if (!grown) throw std::bad_alloc();
    (void)bytes_.release();
    bytes_.reset(grown);
    if (size > size_) std::memset(grown + size_, fill, size - size_);
    size_ = size;
  }
  void assign(std::size_t size, std::uint8_t value) {
    resize(size);
    if (size > 0) std::memset(data(), value, size);
  }

  friend bool operator==(const PixelBytes& a, const PixelBytes& b) {
    return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data(), b.data(), a.size_) == 0);
  }

 private:
  struct Free {
    void operator()(std::uint8_t* block) const { std::free(block); }  // NOLINT(cppcoreguidelines-owning-memory)
  };
  std::unique_ptr<std::uint8_t, Free> bytes_;
  std::size_t size_ = 0;
};

}  // namespace engine
