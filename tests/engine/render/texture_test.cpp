#include "engine/render/texture.h"

#include <malloc.h>
#include <stb/stb_image_write.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "render_fixture.h"

namespace engine::test {
namespace {

using TextureTest = PackageTest;

TEST_F(TextureTest, PngRoundTripPremultipliesAlpha) {
  Image src = Image::filled(3, 2, {0, 0, 0, 0});
  src.setPixel(0, 0, {255, 0, 0, 255});   // opaque red, top left
  src.setPixel(2, 1, {100, 50, 0, 128});  // premultiplied half-transparent orange, bottom right
  const auto png = src.encodePng();
  ASSERT_FALSE(png.empty());
  const std::optional<Image> img = Image::decode(png.data(), png.size());
  ASSERT_TRUE(img);
  EXPECT_EQ(img->width, 3);
  EXPECT_EQ(img->height, 2);
  EXPECT_EQ(img->pixelAt(0, 0), (Color4B{255, 0, 0, 255}));
  EXPECT_EQ(img->pixelAt(1, 0), (Color4B{0, 0, 0, 0}));
  const Color4B half = img->pixelAt(2, 1);
  EXPECT_EQ(half.a, 128);
  EXPECT_NEAR(half.r, 100, 1);
  EXPECT_NEAR(half.g, 50, 1);
  EXPECT_EQ(img->alphaAt(2, 1), 128);
}

TEST_F(TextureTest, BrokenBytesDoNotDecode) {
  const std::uint8_t junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(Image::decode(junk, sizeof junk));
  EXPECT_FALSE(Image::decode(nullptr, 0));
}

// The package holds only PNG: a JPEG, whole or cut short, is refused, as is a PNG whose header claims a picture far
// larger than any texture.
TEST_F(TextureTest, OnlyPngOfTextureSizeDecodes) {
  std::vector<std::uint8_t> jpeg;
  const std::uint8_t red[4 * 4 * 3] = {255, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0};
  stbi_write_jpg_to_func(
      [](void* out, void* data, int size) {
        auto* bytes = static_cast<std::uint8_t*>(data);
        static_cast<std::vector<std::uint8_t>*>(out)->insert(static_cast<std::vector<std::uint8_t>*>(out)->end(), bytes,
                                                             bytes + size);
      },
      &jpeg, 4, 4, 3, red, 90);
  ASSERT_GT(jpeg.size(), 23u);
  const auto png = Image::filled(2, 2, {255, 255, 255, 255}).encodePng();
  ASSERT_TRUE(Image::decode(png.data(), png.size()));
  std::vector<std::uint8_t> huge = png;
  for (int i : {16, 20}) {  // IHDR width and height, 9000 each
    huge[i] = 0, huge[i + 1] = 0, huge[i + 2] = 0x23, huge[i + 3] = 0x28;
  }
  const std::vector<std::vector<std::uint8_t>> refused = {
      jpeg, std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 23), huge};
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(Image::decode(refused[i].data(), refused[i].size()));
    // A file is refused from its header, before a texture of the claimed size exists.
    const std::string name = "pics/refused" + std::to_string(i) + ".png";
    writeFile(name, std::string(refused[i].begin(), refused[i].end()));
    EXPECT_EQ(TextureCache::get().load(name), nullptr);
  }
}

// The byte offset of a PNG's first chunk of the given type.
std::size_t chunkAt(const std::vector<std::uint8_t>& png, const char* type) {
  for (std::size_t at = 8; at + 8 <= png.size();) {
    if (std::equal(type, type + 4, png.begin() + static_cast<std::ptrdiff_t>(at) + 4)) return at;
    at += 12 + ((std::size_t{png[at]} << 24) | (std::size_t{png[at + 1]} << 16) | (std::size_t{png[at + 2]} << 8) |
                png[at + 3]);
  }
  return png.size();
}

void setBigEndian(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
}

// A PNG whose chunks claim more than the file holds, or whose few compressed bytes could never fill the rows its
// header asks for, is refused before the decoder reserves anything of the claimed size.
TEST_F(TextureTest, LyingChunksAreRefusedBeforeAnythingIsAllocated) {
  Image picture = Image::filled(40, 30, {0, 0, 0, 0});
  for (int i = 0; i < 40; ++i) picture.setPixel(i, i % 30, {200, 100, 50, 255});
  const auto png = picture.encodePng();
  const std::size_t idat = chunkAt(png, "IDAT");
  ASSERT_LT(idat, png.size());

  auto claimed = png;  // an IDAT of 2 GB in a file of a few hundred bytes
  setBigEndian(claimed, idat, 0x7F000000u);
  auto cut = std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(idat + 20));
  auto extra = png;  // an ancillary chunk before the data, as long as a gigabyte
  const std::uint8_t text[] = {0x40, 0, 0, 0, 't', 'E', 'X', 't'};
  extra.insert(extra.begin() + static_cast<std::ptrdiff_t>(idat), std::begin(text), std::end(text));
  auto wide = png;  // 8192 x 8192 from the same few compressed bytes
  setBigEndian(wide, 16, 8192);
  setBigEndian(wide, 20, 8192);
  auto noEnd = std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(chunkAt(png, "IEND")));

  const std::vector<std::vector<std::uint8_t>> refused = {claimed, cut, extra, wide, noEnd};
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    resetDecoderRequests();
    EXPECT_FALSE(pngChunksFit(refused[i].data(), refused[i].size()));
    EXPECT_FALSE(Image::decode(refused[i].data(), refused[i].size()));
    EXPECT_LT(largestDecoderRequest(), 1u << 16);
  }
  resetDecoderRequests();
  EXPECT_TRUE(pngChunksFit(png.data(), png.size()));
  const auto back = Image::decode(png.data(), png.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixelAt(3, 3), (Color4B{200, 100, 50, 255}));
  EXPECT_GT(largestDecoderRequest(), 0u);
}

// A black 1-bit grey PNG of w x h pixels: a few kilobytes that decode to w x h x 4 bytes. Bytes past the end of
// the compressed stream, which the decoder never reads, keep the check of the compressed size out of the way.
std::vector<std::uint8_t> oneBitPng(std::uint32_t w, std::uint32_t h) {
  const std::vector<Bytef> rows(static_cast<std::size_t>(h) * (1 + (w + 7) / 8), 0);
  uLongf packed = compressBound(rows.size());
  std::vector<std::uint8_t> idat(packed);
  EXPECT_EQ(compress2(idat.data(), &packed, rows.data(), rows.size(), Z_BEST_COMPRESSION), Z_OK);
  idat.resize(packed + rows.size() / 512);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  auto chunk = [&png](const char* type, const std::vector<std::uint8_t>& body) {
    std::vector<std::uint8_t> bytes(4);
    setBigEndian(bytes, 0, static_cast<std::uint32_t>(body.size()));
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    const uLong crc = crc32(0, bytes.data() + 4, static_cast<uInt>(body.size() + 4));
    bytes.resize(bytes.size() + 4);
    setBigEndian(bytes, bytes.size() - 4, static_cast<std::uint32_t>(crc));
    png.insert(png.end(), bytes.begin(), bytes.end());
  };
  std::vector<std::uint8_t> header(13, 0);
  setBigEndian(header, 0, w);
  setBigEndian(header, 4, h);
  header[8] = 1;  // one bit a pixel, colour type 0 (grey)
  chunk("IHDR", header);
  chunk("IDAT", idat);
  chunk("IEND", {});
  return png;
}

// A picture whose pixels would take more than the largest texture is refused from its header, however small the
// file: an 8192 x 8192 one of a few kilobytes once decoded to 516 MiB.
TEST_F(TextureTest, APictureLargerThanATextureIsRefusedBeforeDecoding) {
  struct Case {
    std::uint32_t w, h;
    bool decodes;
  };
  for (const Case c : {Case{8192, 8192, false}, Case{4096, 4097, false}, Case{8192, 2049, false}, Case{64, 48, true}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    const auto png = oneBitPng(c.w, c.h);
    EXPECT_LT(png.size(), 64u * 1024);
    resetDecoderRequests();
    const auto image = Image::decode(png.data(), png.size());
    ASSERT_EQ(image.has_value(), c.decodes);
    if (!image) {
      EXPECT_LT(largestDecoderRequest(), 1u << 16);
      continue;
    }
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->rgba.size(), std::size_t{64} * 48 * 4);
    EXPECT_EQ(image->pixelAt(63, 47), (Color4B{0, 0, 0, 255}));
  }
}

// The bytes the decoder fills become the picture's: decoding never holds two whole pictures at once. Run in a child
// whose data segment may grow by one and a half pictures only (the sanitizers' own memory does not fit that), and
// where every large block is a mapping of its own, so that free memory left in the heap by earlier work is not
// what the picture lands in.
TEST_F(TextureTest, DecodingHoldsThePicturesBytesOnce) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the address sanitizer reserves memory of its own";
#endif
  const auto png = oneBitPng(2048, 2048);
  constexpr std::size_t kPictureBytes = std::size_t{2048} * 2048 * 4;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::mallopt(M_MMAP_THRESHOLD, 1 << 20);
    ::malloc_trim(0);
    std::size_t dataKb = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmData:")) dataKb = std::stoul(line.substr(7));
    }
    const rlimit limit{dataKb * 1024 + kPictureBytes * 3 / 2, RLIM_INFINITY};
    if (dataKb == 0 || ::setrlimit(RLIMIT_DATA, &limit) != 0) ::_exit(2);
    try {
      const auto image = Image::decode(png.data(), png.size());
      ::_exit(image && image->rgba.size() == kPictureBytes ? 0 : 1);
    } catch (...) {
      ::_exit(1);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the decoded picture did not fit in 1.5 times its size; 2: no limit set";
}

TEST_F(TextureTest, CacheLoadsOnceAndReportsMissingAndBrokenFiles) {
  writeImage("pics/dot.png", Image::filled(5, 7, {10, 20, 30, 255}));
  writeFile("pics/broken.png", "not a picture");

  TexturePtr dot = TextureCache::get().load("pics/dot.png");
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->pixelSize(), (Size{5, 7}));
  EXPECT_EQ(dot->glName(), Texture::glAvailable() ? dot->glName() : 0u);
  EXPECT_EQ(TextureCache::get().load("pics/dot.png"), dot);

  EXPECT_EQ(TextureCache::get().load("pics/none.png"), nullptr);
  EXPECT_EQ(TextureCache::get().load("pics/broken.png"), nullptr);
  EXPECT_EQ(TextureCache::get().load("pics/broken.png"), nullptr);  // reported once
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"file: pics/none.png", "image: pics/broken.png"}));
  EXPECT_TRUE(logged("cannot decode image 'pics/broken.png'"));

  // Unused textures go; held ones stay.
  writeImage("pics/other.png", Image::filled(1, 1, {}));
  TextureCache::get().load("pics/other.png");
  TextureCache::get().removeUnused();
  EXPECT_EQ(TextureCache::get().find("pics/other.png"), nullptr);
  EXPECT_EQ(TextureCache::get().find("pics/dot.png"), dot);
}

TEST_F(TextureTest, FileTexturesDecodeOnFirstNeedAndAGarbledBodyDrawsAsNothing) {
  Image dot = Image::filled(5, 7, {0, 0, 0, 0});
  dot.setPixel(4, 6, {10, 20, 30, 255});
  writeImage("pics/dot.png", dot);
  TexturePtr t = TextureCache::get().load("pics/dot.png");
  ASSERT_TRUE(t);
  EXPECT_FALSE(t->holdsPixels());  // the size comes from the header alone
  EXPECT_EQ(t->pixelSize(), (Size{5, 7}));
  ASSERT_TRUE(t->image());
  EXPECT_EQ(t->image()->pixelAt(4, 6), (Color4B{10, 20, 30, 255}));

  // A sound header over a broken body: the texture has its size, no pixels, and says so once.
  std::vector<std::uint8_t> png = dot.encodePng();
  constexpr std::size_t kHeader = 33;  // signature and the size chunk
  ASSERT_GT(png.size(), kHeader + 8);
  for (std::size_t i = kHeader + 8; i < png.size(); ++i) png[i] ^= 0x5a;
  writeFile("pics/torn.png", std::string(png.begin(), png.end()));
  TexturePtr torn = TextureCache::get().load("pics/torn.png");
  ASSERT_TRUE(torn);
  EXPECT_EQ(torn->pixelSize(), (Size{5, 7}));
  EXPECT_EQ(torn->image(), nullptr);
  EXPECT_EQ(torn->image(), nullptr);
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"image: pics/torn.png"}));
  EXPECT_TRUE(logged("cannot decode image 'pics/torn.png'"));
}

TEST_F(TextureTest, UpdateReplacesPixelsAndSize) {
  Texture t(Image::filled(2, 2, {}), "atlas");
  t.update(Image::filled(4, 8, {1, 2, 3, 4}));
  EXPECT_EQ(t.width(), 4);
  EXPECT_EQ(t.height(), 8);
  ASSERT_TRUE(t.image());
  EXPECT_EQ(t.image()->pixelAt(3, 7), (Color4B{1, 2, 3, 4}));
}

TEST_F(TextureTest, TheHalfSizeCopyAveragesEachFourTexelsAndDropsAnOddEdge) {
  Image img = Image::filled(5, 3, {0, 0, 0, 0});
  img.setPixel(0, 0, {255, 0, 0, 255});
  img.setPixel(1, 0, {0, 255, 0, 255});
  img.setPixel(0, 1, {0, 0, 255, 255});
  img.setPixel(1, 1, {1, 1, 1, 1});
  img.setPixel(2, 0, {200, 200, 200, 200});
  img.setPixel(4, 2, {255, 255, 255, 255});  // the odd column and row go
  const Image half = halfSize(img);
  EXPECT_EQ(half.width, 2);
  EXPECT_EQ(half.height, 1);
  EXPECT_EQ(half.pixelAt(0, 0), (Color4B{64, 64, 64, 192}));
  EXPECT_EQ(half.pixelAt(1, 0), (Color4B{50, 50, 50, 50}));
}

}  // namespace
}  // namespace engine::test
