#include "engine/render/texture.h"

#include <stb/stb_image_write.h>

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
