// What the rendering tests share: a temporary package folder on the search path, captured log lines, and one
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

#include "engine/director.h"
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

// At the binary's exit the context goes and the GL driver shuts down with it, its threads joined.
struct SharedGlEnd {
  void operator()(GlContext* gl) const {
    delete gl;  // NOLINT(cppcoreguidelines-owning-memory)
    GlContext::releaseDriver();
  }
};

inline GlContext* sharedGl(std::string* why = nullptr) {
  static std::string error;
  static std::unique_ptr<GlContext, SharedGlEnd> gl{GlContext::create(kShotWidth, kShotHeight, &error).release()};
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

// A running scene of the given design size on a fresh director, on top of PackageTest.
class SceneRenderTest : public PackageTest {
 protected:
  void SetUp() override {
    PackageTest::SetUp();
    Director::reset();
    Director::get().setFrameSize({kShotWidth, kShotHeight});
    Director::get().setDesignResolution({kShotWidth, kShotHeight}, FitPolicy::ShowAll);
    Director::get().runWithScene(Scene::create());
  }
  void TearDown() override {
    Director::reset();
    PackageTest::TearDown();
  }
  Scene& scene() { return *Director::get().scene(); }
};

// The test sheet "test_sheet", 128 x 64, made in memory and loaded into the frame cache, 2 px between pictures
// (as the packer leaves them) so that filtering takes nothing from a neighbour:
//   disc.png    32 x 32  an orange disc of radius 15, transparent around it
//   panel.png   24 x 24  navy border 4 px wide around cream; insets {4, 4, 16, 16}
//   arrow.png   32 x 16  white top 4 rows; below, red left half and green right half; stored turned
//   gem.png     magenta 16 x 16, trimmed from 32 x 32 with offset (4, 4)
//   square.png  16 x 16  white
inline constexpr Color4B kOrange{255, 128, 0, 255}, kNavy{0, 0, 128, 255}, kCream{255, 240, 200, 255},
    kMagenta{255, 0, 255, 255}, kWhite{255, 255, 255, 255}, kRedPx{255, 0, 0, 255}, kGreenPx{0, 255, 0, 255};

inline TexturePtr loadTestSheet() {
  Image img = Image::filled(128, 64, {0, 0, 0, 0});
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 16, dy = static_cast<float>(y) + 0.5f - 16;
      if (dx * dx + dy * dy <= 15 * 15) img.setPixel(x, y, kOrange);
    }
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const bool border = x < 4 || y < 4 || x >= 20 || y >= 20;
      img.setPixel(34 + x, y, border ? kNavy : kCream);
    }
  // The arrow's picture pixel (px, py) is stored at (60 + 15 - py, px).
  for (int py = 0; py < 16; ++py)
    for (int px = 0; px < 32; ++px) {
      const Color4B c = py < 4 ? kWhite : (px < 16 ? kRedPx : kGreenPx);
      img.setPixel(60 + 15 - py, px, c);
    }
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      img.setPixel(78 + x, y, kMagenta);
      img.setPixel(x, 34 + y, kWhite);
    }
  auto texture = std::make_shared<Texture>(std::move(img), "test_sheet.png");
  const auto frame = [](std::string rect, bool rotated = false, std::string offset = "{0,0}",
                        std::string source = "{0,0}") {
    return Value(ValueMap{{"frame", Value(std::move(rect))},
                          {"rotated", Value(rotated)},
                          {"offset", Value(std::move(offset))},
                          {"sourceSize", Value(std::move(source))}});
  };
  ValueMap frames{{"disc.png", frame("{{0,0},{32,32}}")},
                  {"panel.png", frame("{{34,0},{24,24}}")},
                  {"arrow.png", frame("{{60,0},{32,16}}", true)},
                  {"gem.png", frame("{{78,0},{16,16}}", false, "{4,4}", "{32,32}")},
                  {"square.png", frame("{{0,34},{16,16}}")}};
  ValueMap sheet{{"frames", Value(std::move(frames))}};
  TextureCache::get().add("test_sheet.png", texture);
  SpriteFrameCache::get().addSheet("test_sheet", sheet, texture);
  return texture;
}

// A scene on the test sheet, drawn by the real renderer into the offscreen context and read back as one shot.
class SceneShotFixture : public SceneRenderTest {
 protected:
  void SetUp() override {
    SceneRenderTest::SetUp();
    REQUIRE_GL();
    loadTestSheet();
    renderer = std::make_unique<Renderer>();
    Director::get().setRenderer(renderer.get());
  }
  void TearDown() override {
    Director::get().setRenderer(nullptr);
    renderer.reset();
    SceneRenderTest::TearDown();
  }
  template <class T>
  T* put(std::unique_ptr<T> node, Vec2 at, float scale = 1, int z = 0) {
    T* n = scene().addChild(std::move(node), z);
    n->setPosition(at);
    n->setScale(scale);
    return n;
  }
  // Draws a frame and reads it back; the shot is also written to the temporary folder as `file`, for a look when
  // something is off.
  void shoot(const std::string& file) {
    Director::get().drawFrame();
    shot = renderer->readPixels();
    shot.writePng(std::filesystem::temp_directory_path() / file);
  }
  // The colour at a design point, y up (design and frame are the same size here).
  Color4B at(float x, float y) const {
    return shot.pixelAt(static_cast<int>(x), kShotHeight - 1 - static_cast<int>(y));
  }

  std::unique_ptr<Renderer> renderer;
  Image shot;
};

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
