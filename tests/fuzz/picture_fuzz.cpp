// Fuzz target: picture decoding. Whatever the bytes hold, they decode to a picture of at most 8192 pixels a side and
// kMostPictureBytes with every pixel premultiplied, or to nothing; a picture encodes to PNG and decodes back the
// same size. The decoder never asks for more memory than the bytes could give: deflate yields at most 1032 bytes a
// byte, and a 1-bit pixel becomes 32 bits.
#include <cstdint>

#include "engine/render/texture.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  engine::resetDecoderRequests();
  const auto image = engine::Image::decode(data, size);
  const std::uint64_t most = 32 * (std::uint64_t{size} * 1032 + 1024) + (1u << 16);
  require(engine::largestDecoderRequest() <= most, "an allocation the bytes could not fill");
  if (!image) return 0;
  require(image->width > 0 && image->height > 0 && image->width <= 8192 && image->height <= 8192, "a texture's size");
  require(image->rgba.size() == static_cast<std::size_t>(image->width) * image->height * 4, "four bytes a pixel");
  require(image->rgba.size() <= engine::kMostPictureBytes, "no larger than the largest texture");
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    const std::uint8_t a = image->rgba[i + 3];
    require(image->rgba[i] <= a && image->rgba[i + 1] <= a && image->rgba[i + 2] <= a, "premultiplied");
  }
  if (image->rgba.size() > 1u << 20) return 0;
  const auto png = image->encodePng();
  const auto again = engine::Image::decode(png.data(), png.size());
  require(again && again->width == image->width && again->height == image->height, "a written PNG reads back");
  return 0;
}
