// The particle files and skeletons of the built package: each must load, and every picture a skeleton names must be
// in its atlas. Skipped when the package has not been built.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/particles/particle_config.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton_cache.h"
#include "engine/sprite_frame.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PackageContent : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("DORVY_PACKAGE");
    if (!dir || !fs::is_directory(dir)) GTEST_SKIP() << "no built package";
    root_ = dir;
    saved_ = Files::get().searchPaths();
    Files::get().setSearchPaths({root_});
    clearMissingAssets();
  }
  void TearDown() override {
    if (root_.empty()) return;
    SkeletonCache::get().clear();
    SpriteFrameCache::get().clear();
    TextureCache::get().clear();
    clearMissingAssets();
    Files::get().setSearchPaths(saved_);
  }
  std::vector<std::string> files(const std::string& folder, const std::string& ext) const {
    std::vector<std::string> out;
    if (!fs::is_directory(root_ / folder)) return out;
    for (const auto& e : fs::directory_iterator(root_ / folder)) {
      if (e.path().extension() == ext) out.push_back(folder + "/" + e.path().filename().string());
    }
    return out;
  }

  fs::path root_;
  std::vector<fs::path> saved_;
};

TEST_F(PackageContent, EveryParticleFileIsADescriptionWithItsTexture) {
  for (const std::string& file : files("particles", ".plist")) {
    const auto map = readPlist(file);
    ASSERT_TRUE(map) << file;
    const auto config = ParticleConfig::fromValueMap(*map, file);
    ASSERT_TRUE(config) << file;
    EXPECT_TRUE(Files::get().exists(config->texture)) << file << " names " << config->texture;
  }
}

TEST_F(PackageContent, EverySkeletonLoadsAndFindsItsPictures) {
  for (const std::string& json : files("skeletons", ".json")) {
    SkeletonDataPtr data = SkeletonCache::get().load(json);  // with the atlas it names
    ASSERT_TRUE(data) << json;
    std::set<std::string> pictures;
    for (const SlotData& s : data->slots()) {
      if (!s.attachment.empty()) pictures.insert(s.attachment);
    }
    for (const Animation& a : data->animations()) {
      for (const SlotTimeline& t : a.slots) {
        for (const AttachmentKey& k : t.attachment) {
          if (k.name) pictures.insert(*k.name);
        }
      }
      EXPECT_GT(a.duration, 0) << json << " " << a.name;
    }
    for (const std::string& p : pictures) EXPECT_TRUE(SpriteFrameCache::get().has(p)) << json << " names " << p;
  }
  EXPECT_TRUE(missingAssets().empty());
}

// The tutorial hand's fingertip is its bone's origin. Its tap ("04", shown where one cell is to be tapped) presses in
// place, so that it cannot be read as a drag; its drags ("01" to "03") travel at least three cells.
TEST_F(PackageContent, TheTutorialHandTapsInPlaceAndDragsAcross) {
  SkeletonDataPtr data = SkeletonCache::get().load("skeletons/hand.json");
  ASSERT_TRUE(data);
  const int bone = data->findBone("hand");
  ASSERT_GE(bone, 0);
  auto travel = [&](const char* name) {
    const Animation* a = data->findAnimation(name);
    if (!a) return -1.0f;
    float most = 0;
    for (const BoneTimeline& t : a->bones) {
      if (t.bone != bone) continue;
      for (int i = 0; i <= 100; ++i) {
        float xy[2] = {0, 0};
        sampleKeys(t.translate, a->duration * static_cast<float>(i) / 100, 2, xy);
        most = std::max(most, std::hypot(xy[0], xy[1]));
      }
    }
    return most;
  };
  EXPECT_GE(travel("04"), 0);
  EXPECT_LE(travel("04"), 16) << "a tap that travels reads as a drag";
  for (const char* drag : {"01", "02", "03"}) EXPECT_GE(travel(drag), 3 * 76.0f) << drag;
}

}  // namespace
}  // namespace engine
