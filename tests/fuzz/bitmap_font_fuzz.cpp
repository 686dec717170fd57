// Fuzz target: bitmap font files. Whatever the text holds, the parse gives a font or nothing, with no more pages than
// page ids; a font lays out its own characters, the digits and the spaces (the no-break space among them), wrapped
// and not, at two scales, drawing from none of the pages it was not given.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "engine/text/bitmap_font.h"
#include "engine/text/text_layout.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using dorvy::fuzz::require;
  engine::setLogSink([](std::string_view) {});
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto parsed = engine::BitmapFontData::parse(text, "fuzz.fnt");
  if (!parsed) return 0;
  require(parsed->pageFiles.size() <= 256, "no more pages than page ids");
  std::u32string sample = U"0123456789 +\u00A0x\n\u3000";
  for (const auto& glyph : parsed->glyphs) {
    if (sample.size() > 96) break;
    sample.push_back(glyph.first);
  }
  const auto font = std::make_shared<engine::BitmapFont>(std::move(*parsed), std::vector<engine::TexturePtr>{});
  for (const float scale : {1.0f, 0.35f}) {
    engine::BitmapSource source(font, scale);
    for (const float width : {0.0f, 40.0f}) {
      engine::LayoutParams params;
      params.dimensions = {width, 0};
      const engine::TextLayout layout = engine::layoutText(source, sample, params);
      for (const engine::PlacedGlyph& g : layout.glyphs) {
        require(g.fill.sheet == nullptr || g.fill.sheet->texture() == nullptr, "pages given none have no texture");
      }
    }
  }
  return 0;
}
