// Fuzz target: sprite sheets. Whatever the property list holds, the sheet loads or is refused; each frame it gives
// is read as the game reads frames (corners, texture coordinates, the alpha under a touch) and the sheet unloads
// again with all its frames.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/plist.h"
#include "engine/render/texture.h"
#include "engine/sprite_frame.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  engine::setLogSink([](std::string_view) {});
  static const engine::TexturePtr texture = [] {
    engine::Image image = engine::Image::filled(64, 32, {0, 0, 0, 0});
    for (int x = 0; x < 64; x += 3) image.setPixel(x, x / 2, {255, 255, 255, 255});
    return std::make_shared<engine::Texture>(image);
  }();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto plist = engine::parsePlist(text, "fuzz.plist");
  if (!plist) return 0;
  engine::SpriteFrameCache& cache = engine::SpriteFrameCache::get();
  if (!cache.addSheet("fuzz.plist", *plist, texture)) return 0;
  const std::vector<std::string>* names = cache.sheetFrames("fuzz.plist");
  require(names != nullptr, "a loaded sheet lists its frames");
  const std::vector<std::string> frames = *names;
  for (const std::string& name : frames) {
    const engine::SpriteFramePtr frame = cache.find(name);
    if (!frame) continue;  // a later sheet entry of the same name may have taken it
    std::array<engine::Vec2, 4> corners;
    frame->cornerTexCoords(corners);
    const engine::Rect trimmed = frame->trimmedRect();
    for (const float f : {0.0f, 0.5f, 0.999f}) {
      (void)frame->texCoord(f, 1 - f);
      volatile std::uint8_t a =
          frame->alphaAt({trimmed.origin.x + f * trimmed.size.width, trimmed.origin.y + f * trimmed.size.height});
      (void)a;
    }
  }
  cache.removeSheet("fuzz.plist");
  require(!cache.hasSheet("fuzz.plist"), "the sheet unloads");
  for (const std::string& name : frames) require(!cache.find(name), "its frames go with it");
  return 0;
}
