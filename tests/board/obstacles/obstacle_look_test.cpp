// The obstacles' pictures in the built package: each damage stage must read apart from the next at a glance, at
// the size the board shows it. The pictures are sampled coarsely (a squint at the cell) and compared stage by
// stage; a strip of every series is written to the temporary folder (obstacle_stages.png) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"

namespace dorvy {
namespace {

namespace fs = std::filesystem;

struct Series {
  const char* what;
  std::vector<std::string> stages;  // first picture first
  int width, height;                // as shown on the board
};

const Series kSeries[] = {
    {"ice", {"tile_ice_a0003", "tile_ice_a0002", "tile_ice_a0001"}, 76, 75},
    {"weeds", {"tile_weeds_03", "tile_weeds_02", "tile_weeds_01"}, 76, 75},
    {"hidden tile", {"hidden_tiles_02", "hidden_tiles_01"}, 76, 75},
    {"stone", {"tile_stone_a0001", "tile_stone_a0002", "tile_stone_a0003", "tile_stone_a0004"}, 76, 75},
    {"butterfly stone",
     {"tile_special_a02", "tile_special_01+tile_special_02", "tile_special_01+tile_special_03+tile_special_04",
      "tile_special_05+tile_special_06"},
     76,
     75},
    {"strong box",
     {"block_special_strongbox_01", "block_special_strongbox_02", "block_special_strongbox_03",
      "block_special_strongbox_04", "block_special_strongbox_05"},
     152,
     150},
    {"bush",
     {"block_special_pinkbox_01", "block_special_pinkbox_02", "block_special_pinkbox_03", "block_special_pinkbox_04",
      "block_special_pinkbox_05"},
     152,
     150},
    {"white chocolate",
     {"block_special_whitechoco_01", "block_special_whitechoco_02", "block_special_whitechoco_03"},
     76,
     75},
    {"floor infections", {"map_bottom_infect_bad_10", "map_bottom_infect_good", "map_area_infect_a"}, 76, 75},
};

// Paints a frame, resampled to w x h (nearest sample), over `out` centred, scaled by `fraction` of the canvas.
void paint(engine::Image& out, const engine::SpriteFrame& f, float fraction) {
  const engine::Image* tex = f.texture() ? f.texture()->image() : nullptr;
  if (!tex) return;
  const engine::Size size = f.originalSize();
  const engine::Rect trim = f.trimmedRect();
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const float cx = ((static_cast<float>(x) + 0.5f) / static_cast<float>(out.width) - 0.5f) / fraction + 0.5f;
      const float cy = ((static_cast<float>(y) + 0.5f) / static_cast<float>(out.height) - 0.5f) / fraction + 0.5f;
      const float px = cx * size.width;
      const float py = (1 - cy) * size.height;
      if (px < trim.origin.x || py < trim.origin.y || px >= trim.origin.x + trim.size.width ||
          py >= trim.origin.y + trim.size.height)
        continue;
      const engine::Vec2 uv =
          f.texCoord((px - trim.origin.x) / trim.size.width, 1 - (py - trim.origin.y) / trim.size.height);
      const int tx = std::clamp(static_cast<int>(uv.x * static_cast<float>(tex->width)), 0, tex->width - 1);
      const int ty = std::clamp(static_cast<int>(uv.y * static_cast<float>(tex->height)), 0, tex->height - 1);
      const engine::Color4B p = tex->pixelAt(tx, ty);
      const engine::Color4B under = out.pixelAt(x, y);
      const auto over = [&](int top, int low) { return static_cast<std::uint8_t>(top + low * (255 - p.a) / 255); };
      out.setPixel(x, y, {over(p.r, under.r), over(p.g, under.g), over(p.b, under.b), over(p.a, under.a)});
    }
}

// A stage's picture at w x h: "base+part+part" paints the parts (named children at the base's centre) over it.
engine::Image stagePicture(const std::string& stage, int w, int h) {
  engine::Image out = engine::Image::filled(w, h, {0, 0, 0, 0});
  engine::SpriteFramePtr base;
  std::size_t from = 0;
  while (from <= stage.size()) {
    const std::size_t plus = stage.find('+', from);
    const std::string name = stage.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    const auto frame = engine::SpriteFrameCache::get().find(name + ".png");
    EXPECT_NE(frame, nullptr) << name;
    if (frame) {
      if (!base) base = frame;
      paint(out, *frame, frame->originalSize().width / base->originalSize().width);
    }
    if (plus == std::string::npos) break;
    from = plus + 1;
  }
  return out;
}

// The mean difference of two equal-sized pictures over the board's deep blue, 0..255.
double difference(const engine::Image& a, const engine::Image& b) {
  const engine::Color4B sea{30, 80, 140, 255};
  auto over = [&](engine::Color4B p, int c) {
    const int s = c == 0 ? sea.r : c == 1 ? sea.g : sea.b;
    const int v = c == 0 ? p.r : c == 1 ? p.g : p.b;
    return v + s * (255 - p.a) / 255;
  };
  double sum = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c) sum += std::abs(over(a.pixelAt(x, y), c) - over(b.pixelAt(x, y), c));
  return sum / (3.0 * a.width * a.height);
}

class ObstacleLook : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("DORVY_PACKAGE");
    if (!dir || !fs::is_directory(dir)) GTEST_SKIP() << "no built package";
    saved_ = engine::Files::get().searchPaths();
    engine::Files::get().setSearchPaths({dir});
    ASSERT_TRUE(engine::SpriteFrameCache::get().addSheet("play/blocks.plist"));
  }
  void TearDown() override {
    if (saved_.empty()) return;
    engine::SpriteFrameCache::get().clear();
    engine::TextureCache::get().clear();
    engine::Files::get().setSearchPaths(saved_);
  }
  std::vector<fs::path> saved_;
};

TEST_F(ObstacleLook, EveryDamageStageReadsApartFromTheNextAtCellSize) {
  constexpr int kGlance = 12;  // samples across a cell: the detail left to a glance
  constexpr double kApart = 6;
  engine::Image strip = engine::Image::filled(5 * 160, static_cast<int>(std::size(kSeries)) * 160, {30, 80, 140, 255});
  int row = 0;
  for (const Series& s : kSeries) {
    SCOPED_TRACE(s.what);
    std::vector<engine::Image> glances;
    for (std::size_t i = 0; i < s.stages.size(); ++i) {
      const int cellsWide = s.width > 100 ? 2 : 1;
      glances.push_back(stagePicture(s.stages[i], kGlance * cellsWide, kGlance * cellsWide));
      const engine::Image shown = stagePicture(s.stages[i], s.width, s.height);
      for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
          const engine::Color4B p = shown.pixelAt(x, y);
          const auto mix = [&](int v, int sea) { return static_cast<std::uint8_t>(v + sea * (255 - p.a) / 255); };
          strip.setPixel(static_cast<int>(i) * 160 + x + 4, row * 160 + y + 4,
                         {mix(p.r, 30), mix(p.g, 80), mix(p.b, 140), 255});
        }
      if (i > 0) {
        const double d = difference(glances[i - 1], glances[i]);
        EXPECT_GT(d, kApart) << s.stages[i - 1] << " and " << s.stages[i] << " look alike (" << d << ")";
      }
    }
    ++row;
  }
  strip.writePng(fs::temp_directory_path() / "obstacle_stages.png");
}

}  // namespace
}  // namespace dorvy
