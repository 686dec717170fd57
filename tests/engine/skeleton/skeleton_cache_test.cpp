/*
 * Checks that loading a skeleton brings in its atlas, that repeated loads share one object, and
 * that failures return null without sticking. The fixture writes a valid image, sheet and JSON for
 * each test, and the tests add broken or renamed variants beside them. SkeletonCache keeps its
 * entries between calls, so it is cleared around each test; otherwise a load could be answered
 * from an earlier test's files.
 */
#include "engine/skeleton/skeleton_cache.h"

#include "engine/render/render_fixture.h"
#include "engine/render/texture_region.h"

namespace engine::test {
namespace {

// A 32 x 16 sheet with a plain frame and one stored turned.
constexpr const char* kSheet = R"(<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>paw.png</key><dict><key>frame</key><string>{{0,0},{16,16}}</string></dict>
    <key>tail.png</key><dict><key>frame</key><string>{{16,0},{16,8}}</string><key>rotated</key><true/></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>critter.png</string></dict>
</dict></plist>)";

// "wave" states no duration, so the 1.5 s expected below comes from the time of its last key.
constexpr const char* kCritter = R"({ "bones": [ { "name": "root" } ],
  "slots": [ { "name": "paw", "bone": "root", "attachment": "paw.png" } ],
  "animations": { "wave": { "bones": { "root": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1.5, "value": 20 } ] } } } } })";

class SkeletonCacheTest : public PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    SkeletonCache::get().clear();
    writeImage("skeletons/critter.png", Image::filled(32, 16, {255, 255, 255, 255}));
    writeFile("skeletons/critter.plist", kSheet);
    writeFile("skeletons/critter.json", kCritter);
  }
  void TearDown() override {
    SkeletonCache::get().clear();
    PackageTest::TearDown();
  }
};

TEST_F(SkeletonCacheTest, LoadsOnceWithItsAtlasAndSharesTheData) {
  SkeletonDataPtr a = SkeletonCache::get().load("skeletons/critter.json", "skeletons/critter.plist");
  ASSERT_TRUE(a);
  EXPECT_FLOAT_EQ(a->animationDuration("wave"), 1.5f);
  // The same paths and scale give back the same object, not an equal copy; scale is part of what
  // tells entries apart.
  EXPECT_EQ(SkeletonCache::get().load("skeletons/critter.json", "skeletons/critter.plist"), a);
  EXPECT_NE(SkeletonCache::get().load("skeletons/critter.json", "skeletons/critter.plist", 2), a);  // another scale
  EXPECT_EQ(SkeletonCache::get().mixes("skeletons/critter.json"), SkeletonCache::get().mixes("skeletons/critter.json"));

  // Without an atlas path the one the JSON names is loaded from the JSON's folder.
  writeFile("skeletons/named.json", std::string(kCritter).insert(1, R"("skeleton": { "atlas": "critter.plist" }, )"));
  // The first loads already registered paw.png, so the frames are dropped here to prove that the
  // next load brings them in by itself.
  SpriteFrameCache::get().clear();
  EXPECT_TRUE(SkeletonCache::get().load("skeletons/named.json"));
  EXPECT_TRUE(SpriteFrameCache::get().has("paw.png"));

  // The atlas frames are now found by name, a turned one with its corners turned.
  const auto paw = findTextureRegion("paw.png");
  ASSERT_TRUE(paw);
  EXPECT_EQ(paw->size, (Size{16, 16}));
  const auto tail = findTextureRegion("tail.png");
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->size, (Size{16, 8}));
  // Stored upright, the frame at (16, 0) sized 16 x 8 would have its bottom-left corner at pixel
  // (16, 8), which is (0.5, 0.5) on the 32 x 16 sheet. Its size stays 16 x 8 although it is stored
  // turned.
  EXPECT_NE(tail->uvBL, (Vec2{0.5f, 0.5f}));
  EXPECT_TRUE(missingAssets().empty());
}

TEST_F(SkeletonCacheTest, BrokenOrMissingFilesGiveNullAndALogLine) {
  writeFile("skeletons/broken.json", "{ \"bones\": [ { \"name\": \"root\" } ");
  EXPECT_FALSE(SkeletonCache::get().load("skeletons/broken.json", "skeletons/critter.plist"));
  EXPECT_TRUE(logged("broken.json"));
  EXPECT_FALSE(SkeletonCache::get().load("skeletons/nobody.json", "skeletons/critter.plist"));
  EXPECT_TRUE(logged("nobody.json"));
  EXPECT_FALSE(SkeletonCache::get().load("skeletons/critter.json", "skeletons/nowhere.plist"));
  // A failure is not remembered: once the atlas is there the same call succeeds.
  writeFile("skeletons/nowhere.plist", kSheet);
  // The sheet names critter.png, which SetUp wrote, so the plist was the only piece lacking in the
  // failed call.
  EXPECT_TRUE(SkeletonCache::get().load("skeletons/critter.json", "skeletons/nowhere.plist"));
}

}  // namespace
}  // namespace engine::test
