// Labels with real fonts: the game's font files, installed families found through fontconfig, stand-ins for
// scripts a font lacks, fallbacks for missing and broken files, shrinking to fit, and what a label hands to the
// renderer.
#include "engine/text/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/temp_dir.h"
#include "engine/text/font_cache.h"
#include "engine/text/system_fonts.h"
#include "engine/text/utf8.h"

namespace engine {
namespace {

const std::string kFredoka = std::string(DORVY_FONTS_DIR) + "/fredoka-one/FredokaOne_400Regular.ttf";

#define REQUIRE_GAME_FONT() \
  if (!std::filesystem::exists(kFredoka)) GTEST_SKIP() << "game fonts not installed (npm ci)"

// Collects what a label draws.
struct RecordingContext : DrawContext {
  struct Batch {
    Texture* texture;
    std::vector<Quad> quads;
    float globalZ;
  };
  std::vector<Batch> batches;
  void quads(Texture* t, BlendFunc, Program*, std::span<const Quad> q, float z) override {
    batches.push_back({t, {q.begin(), q.end()}, z});
  }
  void triangles(Texture*, BlendFunc, Program*, std::span<const Vertex>, std::span<const std::uint16_t>,
                 float) override {}
  void lines(std::span<const Vertex>, float, float) override {}
  void custom(std::function<void(Renderer&)>, float) override {}
  void beginClip(float, bool, float) override {}
  void clipContent() override {}
  void endClip() override {}
  void pushScissor(const Rect&, float) override {}
  void popScissor() override {}
  bool isVisible(const Rect&) const override { return true; }
};

TEST(Label, GameFontHasSizeWithoutAWindow) {
  REQUIRE_GAME_FONT();
  auto label = Label::createWithTTF("Level 12", kFredoka, 40);
  const Size s = label->contentSize();
  EXPECT_GT(s.width, 100);
  EXPECT_LT(s.width, 250);
  EXPECT_GT(s.height, 40);
  EXPECT_LT(s.height, 70);
  EXPECT_EQ(label->anchorPoint(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(label->missingGlyphCount(), 0);

  // A longer text is wider; a new string lays out again at once.
  label->setString("Level 12345");
  EXPECT_GT(label->contentSize().width, s.width);
  // An outline grows the box by its width on every side.
  const Size plain = label->contentSize();
  label->enableOutline({0, 0, 0, 255}, 3);
  EXPECT_EQ(label->contentSize(), Size(plain.width + 6, plain.height + 6));
}

TEST(Label, EveryLanguageFindsItsGlyphs) {
  const char* texts[] = {
      "こんにちは、世界！ステージ",    // Japanese
      "你好世界，开始游戏",            // Chinese
      "안녕하세요 게임을 시작합니다",  // Korean
      "Привет, мир! Уровень пройден",  // Russian
      "Ça va? Größe — 10€",
  };
  for (const char* text : texts) {
    auto system = Label::createWithSystemFont(text, "", 32);
    EXPECT_EQ(system->missingGlyphCount(), 0) << text;
    EXPECT_GT(system->layout().glyphs.size(), 5u) << text;
    EXPECT_EQ(missingCharacters(text), U"") << text;
    if (std::filesystem::exists(kFredoka)) {
      // The game font has Latin only; stand-ins draw the rest.
      auto game = Label::createWithTTF(text, kFredoka, 32);
      EXPECT_EQ(game->missingGlyphCount(), 0) << text;
      EXPECT_EQ(game->layout().glyphs.size(), system->layout().glyphs.size()) << text;
    }
  }
  // A private-use character is in no installed font.
  EXPECT_EQ(missingCharacters("ok \xEE\x80\x80 ok"), U"\uE000");
  auto label = Label::createWithSystemFont("a\xEE\x80\x80", "", 20);
  EXPECT_EQ(label->missingGlyphCount(), 1);
}

TEST(Label, SystemFamiliesAndUnknownOnes) {
  EXPECT_TRUE(findSystemFont("").has_value());
  const auto named = findSystemFont("Noto Sans CJK JP");
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(named->family, "Noto Sans CJK JP");
  const auto cjk = findFontFor(U'語');
  ASSERT_TRUE(cjk.has_value());
  EXPECT_NE(cjk->family.find("CJK"), std::string::npos) << cjk->family;
  // An unknown family shows the default sans, with the same metrics.
  auto unknown = Label::createWithSystemFont("Привет", "No Such Family", 30);
  auto sans = Label::createWithSystemFont("Привет", "", 30);
  EXPECT_EQ(unknown->contentSize(), sans->contentSize());
  EXPECT_EQ(unknown->missingGlyphCount(), 0);
}

// The game asks installed faces for their heaviest weight: the stand-in that draws a CJK character a package font
// lacks, and the face of a family that is not installed, are then heavier than the regular ones and put more ink
// into the same glyph.
TEST(Label, TheHeaviestInstalledWeightInksMoreThanTheRegular) {
  const auto regular = findFontFor(U'語', {}, FontWeight::Regular);
  const auto heavy = findFontFor(U'語', {}, FontWeight::Heaviest);
  ASSERT_TRUE(regular && heavy);
  if (regular->file == heavy->file && regular->index == heavy->index) GTEST_SKIP() << "one weight installed";
  auto ink = [](const FontFacePtr& face, char32_t c) {
    long sum = 0;
    for (std::uint8_t v : face->render(face->glyphIndex(c), 40, 0).coverage) sum += v;
    return sum;
  };
  const long thin = ink(FontFace::open(regular->file, regular->index), U'語');
  EXPECT_GT(ink(FontFace::open(heavy->file, heavy->index), U'語'), thin * 1.15);

  FontCache& cache = FontCache::get();
  cache.setInstalledWeight(FontWeight::Heaviest);
  const FontFacePtr standIn = cache.fallbackFace(U'語');
  const FontFacePtr family = cache.systemFace("No Such Family");
  cache.setInstalledWeight(FontWeight::Regular);
  ASSERT_TRUE(standIn && family);
  EXPECT_GT(ink(standIn, U'語'), thin * 1.15);
  EXPECT_GT(ink(family, U'A'), ink(cache.systemFace("No Such Family"), U'A'));
}

TEST(Label, KerningFromTheFontAndExtraLetterSpacing) {
  FontFacePtr sans = FontCache::get().systemFace("");
  auto label = Label::createWithSystemFont("AVAV", "", 40);
  const float kerned = label->contentSize().width;
  label->setKerningEnabled(false);
  const float plain = label->contentSize().width;
  if (sans->hasKerning()) {
    EXPECT_LT(kerned, plain) << sans->familyName();
  }
  label->setAdditionalKerning(5);
  EXPECT_EQ(label->contentSize().width, plain + 15);
}

TEST(Label, MissingOrBrokenFontFileFallsBackToTheDefaultSans) {
  std::vector<std::string> logged;
  setLogSink([&](std::string_view line) { logged.emplace_back(line); });
  const TempDir temp;
  const auto broken = temp / "broken.ttf";
  std::ofstream(broken) << "this is not a font";
  auto sans = Label::createWithSystemFont("Score 100", "", 30);
  for (const std::string& file : {std::string("fonts/NoSuchFont.ttf"), broken.string()}) {
    logged.clear();
    auto label = Label::createWithTTF("Score 100", file, 30);
    EXPECT_EQ(label->contentSize(), sans->contentSize()) << file;
    EXPECT_EQ(label->layout().glyphs.size(), 8u) << file;
    EXPECT_FALSE(logged.empty()) << file;
  }
  auto bitmap = Label::createWithBMFont("fonts/no_such.fnt", "123");
  EXPECT_EQ(bitmap->layout().glyphs.size(), 3u);
  setLogSink(nullptr);
  clearMissingAssets();
}

TEST(Label, WrapAndShrinkToFit) {
  auto label = Label::createWithSystemFont("A long sentence that needs several lines", "", 24, {200, 0});
  EXPECT_GT(label->lineCount(), 1);
  EXPECT_EQ(label->contentSize().width, 200);
  for (float w : label->layout().lineWidths) EXPECT_LE(w, 200);

  // Fit to width: one line, shrunk until it is no wider than the box.
  auto fit = Label::createWithSystemFont("A long sentence on one line", "", 40);
  const float natural = fit->contentSize().width;
  fit->fitToWidth(natural / 2);
  EXPECT_EQ(fit->lineCount(), 1);
  EXPECT_LE(fit->layout().textWidth, natural / 2 + 0.5f);
  EXPECT_GT(fit->layout().textWidth, natural / 2 * 0.85f);  // not much smaller than needed
  EXPECT_LT(fit->renderedFontSize(), 40);
  EXPECT_GT(fit->renderedFontSize(), 15);
  EXPECT_EQ(fit->fontSize(), 40);
  // A text that fits keeps its size, centred in the box.
  fit->setString("Short");
  EXPECT_EQ(fit->renderedFontSize(), 40);
  const float left = fit->layout().glyphs.front().pen.x;
  EXPECT_NEAR(left, (natural / 2 - fit->layout().textWidth) / 2, 4);

  // Wrapped text shrinks until its lines fit the height too.
  auto box = Label::createWithSystemFont("Collect all the shells before the moves run out", "", 40, {160, 80});
  box->setOverflow(LabelOverflow::Shrink);
  EXPECT_TRUE(box->layout().fits());
  EXPECT_LE(box->layout().textHeight, 80.5f);
  EXPECT_EQ(box->contentSize(), Size(160, 80));
}

TEST(Label, DrawsShadowOutlineAndFillInThatOrder) {
  auto label = Label::createWithSystemFont("Hi", "", 30);
  label->setTextColor({255, 200, 0, 255});
  label->enableOutline({0, 0, 128, 255}, 2);
  label->enableShadow({0, 0, 0, 255}, {3, -3});
  label->setGlobalZOrder(7);
  RecordingContext ctx;
  label->draw(ctx, Affine::translation({100, 50}), 128);
  ASSERT_EQ(ctx.batches.size(), 3u);
  for (const auto& b : ctx.batches) {
    EXPECT_EQ(b.quads.size(), 2u);
    EXPECT_EQ(b.globalZ, 7);
    EXPECT_NE(b.texture, nullptr);
  }
  // Colours are premultiplied by the displayed opacity; the outline and its shadow share the outline atlas.
  EXPECT_EQ(ctx.batches[0].quads[0].bl.color, (Color4B{0, 0, 0, 128}));
  EXPECT_EQ(ctx.batches[1].quads[0].bl.color, (Color4B{0, 0, 64, 128}));
  EXPECT_EQ(ctx.batches[2].quads[0].bl.color, (Color4B{128, 100, 0, 128}));
  EXPECT_EQ(ctx.batches[0].texture, ctx.batches[1].texture);
  EXPECT_NE(ctx.batches[1].texture, ctx.batches[2].texture);
  const Quad& shadow = ctx.batches[0].quads[0];
  const Quad& outline = ctx.batches[1].quads[0];
  EXPECT_EQ(shadow.tl.x - outline.tl.x, 3);
  EXPECT_EQ(shadow.tl.y - outline.tl.y, -3);
  // The fill sits inside its outline.
  const Quad& fill = ctx.batches[2].quads[0];
  EXPECT_GT(fill.tl.x, outline.tl.x);
  EXPECT_LT(fill.tl.y, outline.tl.y);
  EXPECT_LT(fill.tr.x, outline.tr.x);
}

TEST(Label, GlyphsAreRasterisedForTheScreenButLaidOutInDesignUnits) {
  auto label = Label::createWithSystemFont("Sharp text", "", 30);
  const TextLayout before = label->layout();
  // A window twice the design size: the same layout, glyph images of twice the pixels.
  Director::get().setDesignResolution({720, 1280}, FitPolicy::ShowAll);
  Director::get().setFrameSize({1440, 2560});
  RecordingContext ctx;
  label->draw(ctx, {}, 255);
  Director::reset();
  EXPECT_EQ(label->rasterScale(), 2);
  EXPECT_EQ(label->contentSize(), before.size);
  ASSERT_EQ(label->layout().glyphs.size(), before.glyphs.size());
  for (std::size_t i = 0; i < before.glyphs.size(); ++i) {
    const GlyphBox& a = before.glyphs[i].fill;
    const GlyphBox& b = label->layout().glyphs[i].fill;
    EXPECT_EQ(label->layout().glyphs[i].pen, before.glyphs[i].pen);
    EXPECT_NEAR(b.width, a.width, 1.5f);
    EXPECT_NEAR(b.pixels.size.width, 2 * a.pixels.size.width, 3);
  }
}

TEST(Label, AtlasesAreSharedAndGrow) {
  auto a = Label::createWithSystemFont("shared", "", 21);
  auto b = Label::createWithSystemFont("dehsar", "", 21);
  RecordingContext ctx;
  a->draw(ctx, {}, 255);
  b->draw(ctx, {}, 255);
  ASSERT_EQ(ctx.batches.size(), 2u);
  EXPECT_EQ(ctx.batches[0].texture, ctx.batches[1].texture);
  // Many large glyphs grow the page; texture coordinates follow its new height.
  std::string many;
  for (char32_t c = 0x4E00; c < 0x4E00 + 400; ++c) many += encodeUtf8(std::u32string(1, c));
  auto big = Label::createWithSystemFont(many, "", 64);
  ctx.batches.clear();
  big->draw(ctx, {}, 255);
  std::size_t quads = 0;
  for (const auto& batch : ctx.batches) {
    quads += batch.quads.size();
    EXPECT_GT(batch.texture->height(), GlyphAtlas::kFirstPageHeight);
    for (const Quad& q : batch.quads) {
      EXPECT_GE(q.tl.v, 0);
      EXPECT_LE(q.bl.v, 1);
    }
  }
  EXPECT_EQ(quads, 400u);
}

}  // namespace
}  // namespace engine
