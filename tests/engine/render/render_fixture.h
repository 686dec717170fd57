// Helpers for the rendering tests: a temporary package folder on the search path, captured log lines, and one
// offscreen GL context shared by the tests that draw.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"

namespace engine::test {

// A fresh folder that Files searches, with the caches and the missing-asset list emptied around each test.
class PackageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("render_test_" + std::to_string(::getpid()) + "_" +
                                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    savedPaths_ = Files::get().searchPaths();
    Files::get().setSearchPaths({dir_});
    TextureCache::get().clear();
    SpriteFrameCache::get().clear();
    clearMissingAssets();
    setLogSink([this](std::string_view line) { logLines_.emplace_back(line); });
  }
  void TearDown() override {
    setLogSink(nullptr);
    SpriteFrameCache::get().clear();
    TextureCache::get().clear();
    clearMissingAssets();
    Files::get().setSearchPaths(savedPaths_);
    std::filesystem::remove_all(dir_);
  }
  void writeFile(const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name, std::ios::binary) << bytes;
  }
  void writeImage(const std::string& name, const Image& img) {
    const auto png = img.encodePng();
    writeFile(name, std::string(png.begin(), png.end()));
  }
  bool logged(std::string_view part) const {
    for (const auto& l : logLines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir_;
  std::vector<std::filesystem::path> savedPaths_;
  std::vector<std::string> logLines_;
};

// One offscreen context of kShotWidth x kShotHeight for the whole test binary. Without one a drawing test skips and
// says why; under CI (where the context must work) it fails instead.
inline constexpr int kShotWidth = 480, kShotHeight = 360;

inline GlContext* sharedGl(std::string* why = nullptr) {
  static std::string error;
  static std::unique_ptr<GlContext> gl = GlContext::create(kShotWidth, kShotHeight, &error);
  if (why) *why = error;
  return gl.get();
}

#define REQUIRE_GL()                                                            \
  do {                                                                          \
    std::string why;                                                            \
    if (!::engine::test::sharedGl(&why)) {                                      \
      if (std::getenv("CI")) FAIL() << "no offscreen GL ES 2 context: " << why; \
      GTEST_SKIP() << "no offscreen GL ES 2 context: " << why;                  \
    }                                                                           \
    ::engine::test::sharedGl()->makeCurrent();                                  \
  } while (0)

// A quad covering a world rectangle, the whole texture, in one colour.
inline Quad rectQuad(Rect r, Color4B c) {
  Quad q;
  q.bl = {r.minX(), r.minY(), 0, 1, c};
  q.br = {r.maxX(), r.minY(), 1, 1, c};
  q.tl = {r.minX(), r.maxY(), 0, 0, c};
  q.tr = {r.maxX(), r.maxY(), 1, 0, c};
  return q;
}

}  // namespace engine::test
