#include "engine/render/command_queue.h"

#include "render_fixture.h"

namespace engine::test {
namespace {

// Fake textures and programs: the queue only compares their addresses.
// Distinct fake texture addresses: the queue compares them and never reads through them.
Texture* tex(int i) {
  return reinterpret_cast<Texture*>(  // NOLINT(performance-no-int-to-ptr)
      static_cast<std::uintptr_t>(0x1000 * i));
}

std::vector<RenderStep::Kind> kinds(const CommandQueue& q) {
  std::vector<RenderStep::Kind> k;
  for (const RenderStep& s : q.steps()) k.push_back(s.kind);
  return k;
}

class CommandQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { q.reset({0, 0, 100, 100}); }
  void quad(Texture* t, float z = 0, Color4B c = {}, BlendFunc b = {}) {
    const Quad one = rectQuad({0, 0, 10, 10}, c);
    q.quads(t, b, nullptr, std::span<const Quad>(&one, 1), z);
  }
  CommandQueue q;
};

TEST_F(CommandQueueTest, SameTextureBlendAndProgramMakeOneDrawCall) {
  for (int i = 0; i < 1000; ++i) quad(tex(1));
  q.finish();
  EXPECT_EQ(q.drawCalls(), 1);
  EXPECT_EQ(q.vertices().size(), 4000u);
  EXPECT_EQ(q.indices().size(), 6000u);
  // Indices count from the batch's first vertex: the last quad uses vertices 3996..3999.
  EXPECT_EQ(q.indices().back(), 3999);
}

TEST_F(CommandQueueTest, ChangesOfStateSplitBatches) {
  quad(tex(1));
  quad(tex(1));
  quad(tex(2));                           // texture
  quad(tex(2), 0, {}, blend::kAdditive);  // blend
  quad(tex(1));
  Program* program = reinterpret_cast<Program*>(0x77);
  const Quad one = rectQuad({0, 0, 1, 1}, {});
  q.quads(tex(1), {}, program, std::span<const Quad>(&one, 1), 0);  // program
  q.finish();
  EXPECT_EQ(q.drawCalls(), 5);
}

TEST_F(CommandQueueTest, GlobalZSortsStablyAndLetsBatchesMerge) {
  // Tree order a(z 1) b(z 0) c(z 1) d(z 0): drawn b d a c, so same textures meet.
  quad(tex(1), 1, {1, 0, 0, 255});
  quad(tex(2), 0, {2, 0, 0, 255});
  quad(tex(1), 1, {3, 0, 0, 255});
  quad(tex(2), 0, {4, 0, 0, 255});
  q.finish();
  EXPECT_EQ(q.drawCalls(), 2);
  std::vector<int> order;
  for (std::size_t v = 0; v < q.vertices().size(); v += 4) order.push_back(q.vertices()[v].color.r);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(CommandQueueTest, ClipsAndScissorsAreGroupsSortedInside) {
  quad(tex(1), 0);
  q.beginClip(0.5f, true, 0);
  quad(tex(2), 5);  // stencil
  q.clipContent();
  quad(tex(3), 9);  // content, high z: still inside the clip
  quad(tex(1), -1);
  q.endClip();
  q.pushScissor({1, 2, 3, 4});
  q.custom([](Renderer&) {}, 0);
  q.popScissor();
  quad(tex(1), 0);
  q.finish();
  using K = RenderStep::Kind;
  EXPECT_EQ(kinds(q), (std::vector<K>{K::Draw, K::ClipBegin, K::Draw, K::ClipContent, K::Draw, K::Draw, K::ClipEnd,
                                      K::ScissorPush, K::Custom, K::ScissorPop, K::Draw}));
  const auto& s = q.steps();
  EXPECT_TRUE(s[2].stencil);
  EXPECT_FLOAT_EQ(s[1].alphaThreshold, 0.5f);
  EXPECT_TRUE(s[1].inverted);
  EXPECT_EQ(s[4].texture, tex(1));  // z -1 before z 9 within the clip
  EXPECT_EQ(s[5].texture, tex(3));
  EXPECT_EQ(s[7].scissor, (Rect{1, 2, 3, 4}));
  EXPECT_EQ(q.drawCalls(), 5);
}

TEST_F(CommandQueueTest, HugeBatchesSplitAtSixteenBitIndices) {
  std::vector<Quad> many(20000, rectQuad({0, 0, 1, 1}, {}));
  q.quads(tex(1), {}, nullptr, many, 0);
  q.finish();
  EXPECT_EQ(q.drawCalls(), 2);
  for (const RenderStep& s : q.steps()) EXPECT_LE(s.vertexCount, 65535u);
}

TEST_F(CommandQueueTest, FullyTransparentDrawsAreLeftOutWhereTheyWouldChangeNothing) {
  constexpr Color4B kNone{0, 0, 0, 0};
  Program* custom = reinterpret_cast<Program*>(0x77);
  struct Case {
    const char* what;
    BlendFunc blend;
    Program* program;
    bool stencil;
    int quadsLeft;
  };
  for (const Case& c : {
           Case{"premultiplied", blend::kPremultiplied, nullptr, false, 1},
           Case{"additive", blend::kAdditive, nullptr, false, 1},
           Case{"a custom program may ignore the colour", blend::kPremultiplied, custom, false, 3},
           Case{"without blending, zero is written", blend::kDisabled, nullptr, false, 3},
           Case{"a stencil counts the shape", blend::kPremultiplied, nullptr, true, 3},
       }) {
    SCOPED_TRACE(c.what);
    q.reset({0, 0, 100, 100});
    if (c.stencil) q.beginClip(1, false, 0);
    const Quad some[3] = {rectQuad({0, 0, 10, 10}, kNone), rectQuad({0, 0, 10, 10}, {9, 9, 9, 9}),
                          rectQuad({5, 5, 10, 10}, kNone)};
    q.quads(tex(1), c.blend, c.program, some, 0);
    const Vertex none[3] = {{0, 0, 0, 0, kNone}, {9, 0, 0, 0, kNone}, {0, 9, 0, 0, kNone}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    q.triangles(tex(1), c.blend, c.program, none, triangle, 0);
    q.finish();
    const bool triangleLeft = c.quadsLeft == 3;
    EXPECT_EQ(q.vertices().size(), static_cast<std::size_t>(c.quadsLeft * 4 + (triangleLeft ? 3 : 0)));
    if (c.quadsLeft == 1) {
      EXPECT_EQ(q.vertices()[0].color, (Color4B{9, 9, 9, 9}));
    }
  }
}

TEST_F(CommandQueueTest, LinesBecomeQuadsOfTheirWidthAndVisibilityTestsTheScreen) {
  const Vertex line[2] = {{0, 0, 0, 0, {}}, {10, 0, 0, 0, {}}};
  q.lines(line, 2, 0);
  q.finish();
  ASSERT_EQ(q.vertices().size(), 4u);
  EXPECT_FLOAT_EQ(q.vertices()[0].y, -1);
  EXPECT_FLOAT_EQ(q.vertices()[2].y, 1);
  EXPECT_TRUE(q.isVisible({90, 90, 20, 20}));
  EXPECT_FALSE(q.isVisible({101, 0, 5, 5}));
}

}  // namespace
}  // namespace engine::test
