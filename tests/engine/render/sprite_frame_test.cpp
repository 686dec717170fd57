/*
 * Checks how a property-list sheet and its image become frames, and how the caches and the
 * missing-asset list behave when something is absent or broken. The sheet tests write real files
 * into the temporary package folder, load them through SpriteFrameCache and then look at the
 * frames, at TextureCache and at the missing assets. Those are process-wide, so the exact counts
 * and lists hold only because PackageTest empties them around each test. The two plain tests build
 * what they need in memory.
 */
#include "engine/sprite_frame.h"

#include "render_fixture.h"

namespace engine::test {
namespace {

// A 64 x 32 sheet: "gem" plain at the top left, "fin" stored turned, "shell" trimmed from 40 x 40.
constexpr const char* kSheet = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>gem.png</key><dict>
      <key>frame</key><string>{{0,0},{16,16}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{16,16}</string>
    </dict>
    <key>fin.png</key><dict>
      <key>frame</key><string>{{16,0},{20,10}}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{20,10}</string>
    </dict>
    <key>shell.png</key><dict>
      <key>textureRect</key><string>{{40,0},{20,30}}</string>
      <key>spriteOffset</key><string>{-4,3}</string>
      <key>spriteSourceSize</key><string>{40,40}</string>
    </dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>reef.png</string></dict>
</dict></plist>)";

class SheetTest : public PackageTest {
 protected:
  void SetUp() override {
    // Must come first: it creates the folder and the search path that the two writes below rely
    // on.
    PackageTest::SetUp();
    // Opaque all over, so an alpha of 0 read from a frame can only come from its trimmed margin.
    writeImage("sheets/reef.png", Image::filled(64, 32, {255, 255, 255, 255}));
    writeFile("sheets/reef.plist", kSheet);
  }
};

TEST_F(SheetTest, LoadsFramesWithRotationTrimAndTexturePath) {
  auto& cache = SpriteFrameCache::get();
  ASSERT_TRUE(cache.addSheet("sheets/reef.plist"));
  EXPECT_TRUE(cache.hasSheet("sheets/reef.plist"));
  EXPECT_EQ(cache.size(), 3u);

  SpriteFramePtr gem = cache.frame("gem.png");
  ASSERT_TRUE(gem);
  // The sheet names just reef.png; the texture is looked up beside the sheet, hence the sheets/
  // prefix.
  EXPECT_EQ(gem->texture(), TextureCache::get().find("sheets/reef.png"));
  EXPECT_EQ(gem->rect(), (Rect{0, 0, 16, 16}));
  EXPECT_EQ(gem->texCoord(1, 1), (Vec2{16.0f / 64, 16.0f / 32}));

  SpriteFramePtr fin = cache.frame("fin.png");
  ASSERT_TRUE(fin);
  EXPECT_TRUE(fin->isRotated());
  EXPECT_EQ(fin->originalSize(), (Size{20, 10}));
  // Stored turned clockwise in 10 x 20 pixels at x 16: the picture's top left is the stored top right.
  EXPECT_EQ(fin->texCoord(0, 0), (Vec2{26.0f / 64, 0}));
  // Along the picture's top edge the stored position runs down the sheet, from y 0 to y 20, while
  // x stays at 16 + 10 = 26.
  EXPECT_EQ(fin->texCoord(1, 0), (Vec2{26.0f / 64, 20.0f / 32}));
  EXPECT_EQ(fin->texCoord(0, 1), (Vec2{16.0f / 64, 0}));

  // This entry spells its keys textureRect, spriteOffset and spriteSourceSize and has no rotated
  // key, so it covers the second set of names.
  SpriteFramePtr shell = cache.frame("shell.png");
  ASSERT_TRUE(shell);
  EXPECT_EQ(shell->originalSize(), (Size{40, 40}));
  // Centred in 40 x 40, then moved by the offset (y up).
  EXPECT_EQ(shell->trimmedRect(), (Rect{6, 8, 20, 30}));
  // The picture starts at x (40 - 20) / 2 - 4 = 6 and y (40 - 30) / 2 + 3 = 8, so (7, 9) is just
  // inside it and (2, 2) in the margin.
  EXPECT_EQ(shell->alphaAt({7, 9}), 255);
  EXPECT_EQ(shell->alphaAt({2, 2}), 0);
  EXPECT_TRUE(missingAssets().empty());
}

// A frame whose rectangle lies far outside its texture (a garbled sheet) reads the nearest pixel of the texture's edge
// rather than casting a huge position to a pixel.
TEST(SpriteFrameAlpha, AFarRectangleReadsTheNearestEdge) {
  Image image = Image::filled(4, 4, {0, 0, 0, 0});
  // Only the last column is opaque, so 255 below proves that the read ended at x 3.
  for (int y = 0; y < 4; ++y) image.setPixel(3, y, {255, 255, 255, 255});
  const auto texture = std::make_shared<Texture>(image);
  // 3e9 is beyond a 32-bit int, and casting such a float to int is undefined in C++.
  const SpriteFramePtr far = SpriteFrame::create(texture, {3e9f, 0, 4, 4});
  EXPECT_EQ(far->alphaAt({1, 1}), 255);
}

TEST_F(SheetTest, MissingFrameIsNullAndReportedOnce) {
  ASSERT_TRUE(SpriteFrameCache::get().addSheet("sheets/reef.plist"));
  EXPECT_EQ(SpriteFrameCache::get().frame("nope.png"), nullptr);
  EXPECT_EQ(SpriteFrameCache::get().frame("nope.png"), nullptr);
  // Unlike frame(), find() leaves no entry in the missing list.
  EXPECT_EQ(SpriteFrameCache::get().find("quiet.png"), nullptr);
  EXPECT_EQ(missingAssets(), (std::vector<std::string>{"frame: nope.png"}));
}

TEST_F(SheetTest, PurgingKeepsSheetFramesAndRemoveSheetDropsThem) {
  auto& cache = SpriteFrameCache::get();
  ASSERT_TRUE(cache.addSheet("sheets/reef.plist"));
  // The cache holds the only reference to this frame. The test holds none to gem.png either, so
  // that one survives the purge by belonging to a loaded sheet.
  cache.addFrame("loose", SpriteFrame::create(std::make_shared<Texture>(Image::filled(2, 2, {}))));
  cache.removeUnusedFrames();
  TextureCache::get().removeUnused();
  EXPECT_FALSE(cache.has("loose"));
  ASSERT_TRUE(cache.has("gem.png"));
  EXPECT_TRUE(TextureCache::get().find("sheets/reef.png"));

  // Loading again is a no-op; removing drops every frame of the sheet.
  EXPECT_TRUE(cache.addSheet("sheets/reef.plist"));
  cache.removeSheet("sheets/reef.plist");
  EXPECT_FALSE(cache.hasSheet("sheets/reef.plist"));
  EXPECT_EQ(cache.size(), 0u);
}

TEST_F(SheetTest, BrokenSheetsFailWithALogAndNoCrash) {
  writeFile("sheets/bad.plist", "<plist><dict><key>frames</key><dict>");
  writeFile("sheets/notex.plist",
            "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>textureFileName</key>"
            "<string>gone.png</string></dict></dict></plist>");
  writeFile("sheets/noframes.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>");
  writeFile("sheets/junk.png", "garbage");
  // Without metadata the texture name comes from the sheet's own name.
  writeFile("sheets/junk.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
  auto& cache = SpriteFrameCache::get();
  EXPECT_FALSE(cache.addSheet("sheets/bad.plist"));
  EXPECT_FALSE(cache.addSheet("sheets/notex.plist"));
  EXPECT_FALSE(cache.addSheet("sheets/noframes.plist"));
  EXPECT_FALSE(cache.addSheet("sheets/junk.plist"));  // its texture is sheets/junk.png
  EXPECT_FALSE(cache.addSheet("sheets/absent.plist"));
  EXPECT_TRUE(logged("malformed property list"));
  // The order follows the calls above. The sheet without frames adds no entry, so it is refused
  // before a texture is looked for.
  EXPECT_EQ(missingAssets(),
            (std::vector<std::string>{"file: sheets/gone.png", "image: sheets/junk.png", "file: sheets/absent.plist"}));
  EXPECT_EQ(cache.size(), 0u);
}

TEST(SheetStrings, ParseBracedNumbers) {
  EXPECT_EQ(rectFromString("{{1,2},{3.5,-4}}"), (Rect{1, 2, 3.5f, -4}));
  EXPECT_EQ(vecFromString("{ 7 , 8 }"), (Vec2{7, 8}));
  // A missing second number reads as 0.
  EXPECT_EQ(vecFromString("{5}"), (Vec2{5, 0}));
  EXPECT_EQ(rectFromString(""), (Rect{}));
}

}  // namespace
}  // namespace engine::test
