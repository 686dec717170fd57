// The one place where the image decoder and the PNG encoder are compiled. The package's pictures are all PNG, so the
// decoder reads PNG alone: other formats' decoders would only widen what a broken or hostile file can reach. A
// picture over 8192 pixels on a side, or whose pixels would take more than kMostPictureBytes, is refused from its
// header, and one whose chunks claim more bytes than the file holds, or more pixels than its compressed data could
// ever give, from a walk over its chunks: all before anything is allocated for it. Every allocation of the decoder goes
// through here, so that a test can see the largest one.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/texture.h"

namespace engine {
namespace {

std::atomic<std::size_t> gLargestRequest{0};

void noteRequest(std::size_t bytes) {
  std::size_t seen = gLargestRequest.load();
  while (bytes > seen && !gLargestRequest.compare_exchange_weak(seen, bytes)) {
  }
}

void* decoderMalloc(std::size_t bytes) {
  noteRequest(bytes);
  return std::malloc(bytes);  // NOLINT(cppcoreguidelines-owning-memory): freed by the decoder
}

void* decoderRealloc(void* old, std::size_t bytes) {
  noteRequest(bytes);
  return std::realloc(old, bytes);  // NOLINT(cppcoreguidelines-owning-memory): freed by the decoder
}

std::uint32_t bigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

bool chunkIs(const std::uint8_t* type, const char* name) {
  for (int i = 0; i < 4; ++i) {
    if (type[i] != static_cast<unsigned char>(name[i])) return false;
  }
  return true;
}

// Deflate gives at most 1032 bytes for each byte it is given; the slack covers the zlib header and a last block.
constexpr std::uint64_t kMostInflation = 1032;
constexpr std::uint64_t kInflationSlack = 1024;

// Channels of each PNG colour type (0 grey, 2 RGB, 3 palette, 4 grey and alpha, 6 RGBA); 0 for no such type.
unsigned channelsOf(std::uint8_t colourType) {
  switch (colourType) {
    case 0:
    case 3:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:
      return 0;
  }
}

}  // namespace

std::size_t largestDecoderRequest() { return gLargestRequest.load(); }
void resetDecoderRequests() { gLargestRequest = 0; }

bool pngChunksFit(const std::uint8_t* data, std::size_t size) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!data || size < sizeof kSignature) return false;
  for (std::size_t i = 0; i < sizeof kSignature; ++i) {
    if (data[i] != kSignature[i]) return false;
  }
  std::uint64_t rawBytes = 0;  // the filtered rows that IHDR asks for
  std::uint64_t compressed = 0;
  std::size_t at = sizeof kSignature;
  bool first = true;
  while (true) {
    // Length, type, the data, and a CRC.
    if (size - at < 12) return false;
    const std::uint64_t length = bigEndian32(data + at);
    const std::uint8_t* type = data + at + 4;
    if (length > size - at - 12) return false;
    const std::uint8_t* body = data + at + 8;
    if (first) {
      if (!chunkIs(type, "IHDR") || length < 13) return false;
      const std::uint64_t width = bigEndian32(body), height = bigEndian32(body + 4);
      const unsigned channels = channelsOf(body[9]);
      if (channels == 0 || width * height * 4 > kMostPictureBytes) return false;
      const std::uint64_t rowBits = width * channels * body[8];
      rawBytes = height * (1 + (rowBits + 7) / 8);
      first = false;
    } else if (chunkIs(type, "IDAT")) {
      compressed += length;
    } else if (chunkIs(type, "IEND")) {
      break;
    }
    at += 12 + static_cast<std::size_t>(length);
  }
  return rawBytes <= compressed * kMostInflation + kInflationSlack;
}

}  // namespace engine

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_MAX_DIMENSIONS 8192
#define STBI_NO_STDIO
#define STBI_MALLOC(bytes) engine::decoderMalloc(bytes)
#define STBI_REALLOC(old, bytes) engine::decoderRealloc(old, bytes)
#define STBI_FREE(p) std::free(p)  // NOLINT(cppcoreguidelines-owning-memory)
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO

#include <stb_image.h>
#include <stb_image_write.h>
