/*
 * Feeds draws straight into a CommandQueue, with no renderer behind it, and checks the steps,
 * vertices and indices that come out. Each frame goes in one order: reset() with the screen, a
 * pixel grid if the test needs one, draws with their z, then finish(), after which the result is
 * read. The tests cover batching and z order, clip and scissor groups, the leaving out of draws
 * that would not show, and the choice of texture sampling. Most compare step counts or summed
 * areas, so a change in how draws merge or are cut shows up as a different number.
 */
#include "engine/render/command_queue.h"

#include <cmath>
#include <functional>

#include "engine/render/texture.h"
#include "render_fixture.h"

namespace engine::test {
namespace {

// Fake textures and programs: the queue only compares their addresses.
// Distinct fake texture addresses: the queue compares them and never reads through them.
Texture* tex(int i) {
  // Tests count i from 1, because 0 would give the null texture, which stands for an untextured
  // draw.
  return reinterpret_cast<Texture*>(  // NOLINT(performance-no-int-to-ptr)
      static_cast<std::uintptr_t>(0x1000 * i));
}

// Reduces the finished steps to their kinds, so that one comparison checks both their order and
// their number.
std::vector<RenderStep::Kind> kinds(const CommandQueue& q) {
  std::vector<RenderStep::Kind> k;
  for (const RenderStep& s : q.steps()) k.push_back(s.kind);
  return k;
}

class CommandQueueTest : public ::testing::Test {
 protected:
  void SetUp() override { q.reset({0, 0, 100, 100}); }
  // All these quads lie on the same 10 x 10 square. None is lost, because a textured quad does not
  // hide what is under it; a null texture with an opaque colour would.
  void quad(Texture* t, float z = 0, Color4B c = {}, BlendFunc b = {}) {
    const Quad one = rectQuad({0, 0, 10, 10}, c);
    // The span points at a local, so the queue has to take the vertices before quads() returns.
    q.quads(t, b, nullptr, std::span<const Quad>(&one, 1), z);
  }
  CommandQueue q;
};

TEST_F(CommandQueueTest, SameTextureBlendAndProgramMakeOneDrawCall) {
  for (int i = 0; i < 1000; ++i) quad(tex(1));
  q.finish();
  EXPECT_EQ(q.drawCalls(), 1);
  // A quad takes four vertices and six indices, being two triangles: 1000 x 4 and 1000 x 6.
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
  // The same state as the first two quads, yet a new batch: at equal z the draw order is kept, so
  // this quad cannot join them across the tex(2) draws between.
  quad(tex(1));
  // A made-up address, like those of tex(): it only has to differ from null.
  Program* program = reinterpret_cast<Program*>(0x77);
  const Quad one = rectQuad({0, 0, 1, 1}, {});
  q.quads(tex(1), {}, program, std::span<const Quad>(&one, 1), 0);  // program
  q.finish();
  // The first pair is one call; the new texture, the new blend, the return to tex(1) and the
  // program add one each.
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
  // The red channel numbers the quads in the order they were queued. All four corners share the
  // colour, so one vertex in four reads that order back.
  for (std::size_t v = 0; v < q.vertices().size(); v += 4) order.push_back(q.vertices()[v].color.r);
  EXPECT_EQ(order, (std::vector<int>{2, 4, 1, 3}));
}

TEST_F(CommandQueueTest, ClipsAndScissorsAreGroupsSortedInside) {
  quad(tex(1), 0);
  // The group as a whole sorts by the z given here, 0, while the z of a draw inside only orders it
  // within its part of the group. What comes before clipContent() shapes the stencil, what comes
  // after is the clipped content.
  q.beginClip(0.5f, true, 0);
  quad(tex(2), 5);  // stencil
  q.clipContent();
  quad(tex(3), 9);  // content, high z: still inside the clip
  quad(tex(1), -1);
  q.endClip();
  q.pushScissor({1, 2, 3, 4});
  q.custom([](Renderer&) {}, 0);
  q.popScissor();
  // Matches the first quad in texture, blend and z, but the groups between them keep the two from
  // merging.
  quad(tex(1), 0);
  q.finish();
  using K = RenderStep::Kind;
  // The two content draws swap places, -1 before 9, but neither leaves the clip, and the stencil
  // draw with z 5 stays ahead of both.
  EXPECT_EQ(kinds(q), (std::vector<K>{K::Draw, K::ClipBegin, K::Draw, K::ClipContent, K::Draw, K::Draw, K::ClipEnd,
                                      K::ScissorPush, K::Custom, K::ScissorPop, K::Draw}));
  const auto& s = q.steps();
  EXPECT_TRUE(s[2].stencil);
  EXPECT_FLOAT_EQ(s[1].alphaThreshold, 0.5f);
  EXPECT_TRUE(s[1].inverted);
  EXPECT_EQ(s[4].texture, tex(1));  // z -1 before z 9 within the clip
  EXPECT_EQ(s[5].texture, tex(3));
  EXPECT_EQ(s[7].scissor, (Rect{1, 2, 3, 4}));
  // Draw steps 0, 2, 4, 5 and 10; the custom step is not counted.
  EXPECT_EQ(q.drawCalls(), 5);
}

// Scissors of one rectangle opened one after the other carry on as one group, so that what they hold batches; a
// draw between them, another rectangle or another z keeps them apart.
TEST_F(CommandQueueTest, BackToBackScissorsOfOneRectangleAreOneGroup) {
  // Gives the scissor group and the quad inside it the same z.
  auto cut = [&](Rect r, float z = 0) {
    q.pushScissor(r, z);
    quad(tex(1), z);
    q.popScissor();
  };
  cut({0, 0, 50, 50});
  cut({0, 0, 50, 50});
  cut({0, 0, 50, 50});
  q.finish();
  using K = RenderStep::Kind;
  EXPECT_EQ(kinds(q), (std::vector<K>{K::ScissorPush, K::Draw, K::ScissorPop}));
  EXPECT_EQ(q.drawCalls(), 1);

  // Starts a new frame, so the steps of the first half do not count below.
  q.reset({0, 0, 100, 100});
  cut({0, 0, 50, 50});
  quad(tex(1));
  cut({0, 0, 50, 50});
  cut({0, 0, 40, 50});
  cut({0, 0, 40, 50}, 1);
  q.finish();
  // Five runs: the first cut, the bare quad, the same cut again, the narrower one, and the
  // narrower one at z 1. Only neighbours with equal rectangle and z could have joined, and there
  // are none.
  EXPECT_EQ(kinds(q),
            (std::vector<K>{K::ScissorPush, K::Draw, K::ScissorPop, K::Draw, K::ScissorPush, K::Draw, K::ScissorPop,
                            K::ScissorPush, K::Draw, K::ScissorPop, K::ScissorPush, K::Draw, K::ScissorPop}));
}

TEST_F(CommandQueueTest, HugeBatchesSplitAtSixteenBitIndices) {
  // 20000 quads need 80000 vertices, more than a 16-bit index can reach. At most 16383 whole
  // quads, 65532 vertices, fit under the limit of 65535, so two batches are needed and enough.
  std::vector<Quad> many(20000, rectQuad({0, 0, 1, 1}, {}));
  q.quads(tex(1), {}, nullptr, many, 0);
  q.finish();
  EXPECT_EQ(q.drawCalls(), 2);
  for (const RenderStep& s : q.steps()) EXPECT_LE(s.vertexCount, 65535u);
}

TEST_F(CommandQueueTest, FullyTransparentDrawsAreLeftOutWhereTheyWouldChangeNothing) {
  // Every channel is zero, not just alpha: with premultiplied colour, a texel of zero alpha but
  // some red would still add light.
  constexpr Color4B kNone{0, 0, 0, 0};
  Program* custom = reinterpret_cast<Program*>(0x77);
  // quadsLeft is 1 when the clear draws are dropped and 3 when they are kept; it also tells
  // whether the clear triangle stays.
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
    // No clipContent() follows, so both draws below belong to the stencil, where their shape
    // counts even without colour.
    if (c.stencil) q.beginClip(1, false, 0);
    // The visible quad sits between two clear ones, so quads must be dropped one by one and not as
    // a whole span.
    const Quad some[3] = {rectQuad({0, 0, 10, 10}, kNone), rectQuad({0, 0, 10, 10}, {9, 9, 9, 9}),
                          rectQuad({5, 5, 10, 10}, kNone)};
    q.quads(tex(1), c.blend, c.program, some, 0);
    const Vertex none[3] = {{0, 0, 0, 0, kNone}, {9, 0, 0, 0, kNone}, {0, 9, 0, 0, kNone}};
    const std::uint16_t triangle[3] = {0, 1, 2};
    q.triangles(tex(1), c.blend, c.program, none, triangle, 0);
    q.finish();
    const bool triangleLeft = c.quadsLeft == 3;
    // Either the one visible quad, 4 vertices, or three quads and the triangle, 3 x 4 + 3 = 15.
    EXPECT_EQ(q.vertices().size(), static_cast<std::size_t>(c.quadsLeft * 4 + (triangleLeft ? 3 : 0)));
    if (c.quadsLeft == 1) {
      EXPECT_EQ(q.vertices()[0].color, (Color4B{9, 9, 9, 9}));
    }
  }
}

TEST_F(CommandQueueTest, LinesBecomeQuadsOfTheirWidthAndVisibilityTestsTheScreen) {
  const Vertex line[2] = {{0, 0, 0, 0, {}}, {10, 0, 0, 0, {}}};
  // A width of 2 along y = 0 puts the long edges at -1 and 1, half the width to each side.
  q.lines(line, 2, 0);
  q.finish();
  ASSERT_EQ(q.vertices().size(), 4u);
  EXPECT_FLOAT_EQ(q.vertices()[0].y, -1);
  EXPECT_FLOAT_EQ(q.vertices()[2].y, 1);
  // Lying partly on the screen is enough: 90..110 overlaps 0..100, while 101..106 starts past the
  // right edge.
  EXPECT_TRUE(q.isVisible({90, 90, 20, 20}));
  EXPECT_FALSE(q.isVisible({101, 0, 5, 5}));
}

// The area the finished frame covers, summed over its triangles.
float drawnArea(const CommandQueue& q) {
  // Overlapping triangles are counted twice, and the tests depend on it: a 100 x 100 backdrop
  // under a 60 x 40 board sums to 10000 if the hidden part was cut and to 12400 if it was kept.
  float area = 0;
  for (const RenderStep& s : q.steps()) {
    if (s.kind != RenderStep::Kind::Draw) continue;
    for (std::uint32_t i = 0; i < s.indexCount; i += 3) {
      // Indices count from the step's own first vertex, so both offsets are needed once there is
      // more than one batch.
      const Vertex& a = q.vertices()[s.firstVertex + q.indices()[s.firstIndex + i]];
      const Vertex& b = q.vertices()[s.firstVertex + q.indices()[s.firstIndex + i + 1]];
      const Vertex& c = q.vertices()[s.firstVertex + q.indices()[s.firstIndex + i + 2]];
      // Half the cross product of two edges; the absolute value makes the winding irrelevant.
      area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
  }
  return area;
}

TEST_F(CommandQueueTest, WhatAnOpaqueRectangleDrawnLaterCoversIsLeftOut) {
  constexpr Color4B kOpaque{10, 20, 30, 255}, kHalf{5, 10, 15, 128};
  const Quad backdrop = rectQuad({0, 0, 100, 100}, {255, 255, 255, 255});
  const Quad board = rectQuad({20, 30, 60, 40}, kOpaque);
  Quad turned = rectQuad({0, 0, 40, 40}, {255, 255, 255, 255});
  turned.tr.x += 5;  // not upright: cannot be cut
  // Lies wholly under the board, which spans 20..80 x 30..70, so its area of 200 must vanish. The
  // next triangle starts at x 10, outside the board, and must keep its whole 400.
  const Vertex inside[3] = {{30, 40, 0, 0, {}}, {50, 40, 0, 0, {}}, {30, 60, 0, 0, {}}};
  const Vertex across[3] = {{10, 40, 0, 0, {}}, {50, 40, 0, 0, {}}, {30, 60, 0, 0, {}}};
  const std::uint16_t tri[3] = {0, 1, 2};
  struct Case {
    const char* what;
    std::function<void()> draw;
    float area;  // drawn in the end
  };
  const float boardArea = 60 * 40;
  for (const Case& c : {
           Case{"the backdrop keeps what lies around the board",
                [&] {
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
                  q.quads(nullptr, {}, nullptr, std::span<const Quad>(&board, 1), 1);
                },
                100 * 100},
           Case{"a translucent board hides nothing",
                [&] {
                  const Quad half = rectQuad({20, 30, 60, 40}, kHalf);
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
                  q.quads(nullptr, {}, nullptr, std::span<const Quad>(&half, 1), 1);
                },
                100 * 100 + boardArea},
           Case{"a textured board may have holes: it hides nothing",
                [&] {
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
                  q.quads(tex(2), {}, nullptr, std::span<const Quad>(&board, 1), 1);
                },
                100 * 100 + boardArea},
           Case{"a textured board vouched opaque hides what lies under it, and is not cut itself",
                [&] {
                  // This rectangle is gone once the lambda returns, before finish() runs, so the
                  // queue must not hold on to the span.
                  const Rect covered{20, 30, 60, 40};
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
                  // Comes before the board at the same z: a cover hides only what is drawn ahead
                  // of it, so the board itself keeps its 2400.
                  q.coverOpaque(std::span<const Rect>(&covered, 1), 1);
                  q.quads(tex(2), {}, nullptr, std::span<const Quad>(&board, 1), 1);
                },
                100 * 100},
           Case{"what is drawn after the board stays",
                [&] {
                  q.quads(nullptr, {}, nullptr, std::span<const Quad>(&board, 1), 0);
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 1);
                },
                100 * 100 + boardArea},
           Case{"a turned quad is kept whole, triangles go only when wholly under",
                [&] {
                  // Pulling one corner out by 5 leaves triangles of 800 and 900. With the crossing
                  // triangle's 400 and the board's 2400, the sum is 4500.
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&turned, 1), 0);
                  q.triangles(tex(1), {}, nullptr, inside, tri, 0);
                  q.triangles(tex(1), {}, nullptr, across, tri, 0);
                  q.quads(nullptr, {}, nullptr, std::span<const Quad>(&board, 1), 1);
                },
                40 * 40 / 2.0f + 45 * 40 / 2.0f + 40 * 20 / 2.0f + boardArea},
           Case{"inside a clip nothing is cut: the clip may hide the board",
                [&] {
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
                  q.beginClip(1, false, 1);
                  q.clipContent();
                  q.quads(nullptr, {}, nullptr, std::span<const Quad>(&board, 1), 1);
                  q.endClip();
                },
                100 * 100 + boardArea},
           Case{"nor does a vouched rectangle inside a clip",
                [&] {
                  const Rect covered{20, 30, 60, 40};
                  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
                  q.beginClip(1, false, 1);
                  q.clipContent();
                  q.coverOpaque(std::span<const Rect>(&covered, 1), 1);
                  q.quads(tex(2), {}, nullptr, std::span<const Quad>(&board, 1), 1);
                  q.endClip();
                },
                100 * 100 + boardArea},
       }) {
    SCOPED_TRACE(c.what);
    q.reset({0, 0, 100, 100});
    c.draw();
    q.finish();
    EXPECT_NEAR(drawnArea(q), c.area, 0.01f);
  }
}

TEST_F(CommandQueueTest, TheCutPartsShowTheSameTexelsInTheSameColour) {
  // A flipped picture over 0..100 under a board at 20..80 x 30..70.
  Quad backdrop = rectQuad({0, 0, 100, 100}, {200, 200, 200, 255});
  // Swapping u between left and right mirrors the picture, so u falls from 1 to 0 as x grows. A
  // cut that assumed the usual direction would fail here.
  std::swap(backdrop.bl.u, backdrop.br.u);
  std::swap(backdrop.tl.u, backdrop.tr.u);
  const Quad board = rectQuad({20, 30, 60, 40}, {10, 20, 30, 255});
  q.quads(tex(1), {}, nullptr, std::span<const Quad>(&backdrop, 1), 0);
  q.quads(nullptr, {}, nullptr, std::span<const Quad>(&board, 1), 1);
  q.finish();
  ASSERT_EQ(q.steps().size(), 2u);
  EXPECT_EQ(q.steps()[0].vertexCount, 4u * 4u);  // below, above, left and right of the board
  for (std::uint32_t i = 0; i < q.steps()[0].vertexCount; ++i) {
    const Vertex& v = q.vertices()[i];
    // Cut corners take their place along the original quad: at the board's left edge, x = 20, u
    // must be 0.8, and at its lower edge, y = 30, v must be 0.7.
    EXPECT_NEAR(v.u, 1 - v.x / 100, 1e-6f);
    EXPECT_NEAR(v.v, 1 - v.y / 100, 1e-6f);
    EXPECT_EQ(v.color, (Color4B{200, 200, 200, 255}));
    // Corners may lie on the board's edge but not inside it.
    EXPECT_FALSE(v.x > 20 && v.x < 80 && v.y > 30 && v.y < 70);
  }
}

TEST_F(CommandQueueTest, DrawsThatShowTexelForPixelAreMarkedNearest) {
  // A real texture, not a tex() address, because the queue has to know its size to compare texels
  // with pixels.
  Texture picture(Image::filled(64, 32, {255, 255, 255, 255}));
  // Two pixels a unit, the design's origin 10 pixels right and 3 up of the frame's.
  constexpr CommandQueue::PixelGrid kGrid{2, 2, 10, 3};
  // A quad that shows the picture's texels 8..40 across and 4..20 down.
  auto texels = [](Rect r, float u0, float v0, float texelsPerUnit) {
    Quad quad = rectQuad(r, {255, 255, 255, 255});
    // With 16 x 8 units at 2 texels a unit, u runs from 0.125 to 0.125 + 32/64 = 0.625 and v from
    // 0.125 to 0.125 + 16/32 = 0.625.
    const float u1 = u0 + r.size.width * texelsPerUnit / 64, v1 = v0 + r.size.height * texelsPerUnit / 32;
    quad.bl.u = quad.tl.u = u0;
    quad.br.u = quad.tr.u = u1;
    quad.tl.v = quad.tr.v = v0;
    quad.bl.v = quad.br.v = v1;
    return quad;
  };
  // After the swap u changes up the quad instead of across it, so one pixel to the right is no
  // longer one texel to the right, though the size still fits.
  Quad turnedInSheet = texels({0, 0, 16, 8}, 8.0f / 64, 4.0f / 32, 2);
  std::swap(turnedInSheet.br.u, turnedInSheet.tl.u);
  struct Case {
    const char* what;
    Quad quad;
    bool grid;
    bool nearest;
  };
  for (const Case& c : {
           // Whole pixels are judged after scale and origin: x 2.5 lands on 2.5 x 2 + 10 = 15, but
           // 0.25 lands on 10.5. The magnified case spreads 16 texels over 32 pixels.
           Case{"one texel a pixel on whole pixels", texels({0, 0, 16, 8}, 8.0f / 64, 4.0f / 32, 2), true, true},
           Case{"on half units, still whole pixels", texels({2.5f, 1.5f, 16, 8}, 8.0f / 64, 4.0f / 32, 2), true, true},
           Case{"a quarter unit off: half a pixel", texels({0.25f, 0, 16, 8}, 8.0f / 64, 4.0f / 32, 2), true, false},
           Case{"magnified", texels({0, 0, 16, 8}, 8.0f / 64, 4.0f / 32, 1), true, false},
           Case{"a frame turned in its sheet", turnedInSheet, true, false},
           Case{"without a pixel grid", texels({0, 0, 16, 8}, 8.0f / 64, 4.0f / 32, 2), false, false},
       }) {
    SCOPED_TRACE(c.what);
    // A new queue for each case, so that the last one truly has no pixel grid.
    CommandQueue queue;
    queue.reset({0, 0, 100, 100});
    if (c.grid) queue.setPixelGrid(kGrid);
    queue.quads(&picture, {}, nullptr, std::span<const Quad>(&c.quad, 1), 0);
    queue.finish();
    ASSERT_EQ(queue.steps().size(), 1u);
    EXPECT_EQ(queue.steps()[0].nearest, c.nearest);
  }
}

TEST_F(CommandQueueTest, PicturesAtHalfTheirSizeTakeTheHalfSizeCopyAndSmallSplitsJoinTheirNeighbours) {
  Texture picture(Image::filled(64, 64, {255, 255, 255, 255}));
  constexpr CommandQueue::PixelGrid kGrid{2, 2, 0, 0};
  // A quad showing the whole picture `units` design units wide, turned by `turn`.
  auto shown = [](float units, float turn = 0) {
    Quad quad = rectQuad({0, 0, units, units}, {255, 255, 255, 255});
    const float c = std::cos(turn), s = std::sin(turn);
    for (Vertex* v : {&quad.bl, &quad.br, &quad.tl, &quad.tr}) {
      // Both old coordinates are saved first, since the new y needs the x from before the turn.
      const float x = v->x, y = v->y;
      v->x = 50 + x * c - y * s;
      v->y = 50 + x * s + y * c;
    }
    return quad;
  };
  struct Case {
    const char* what;
    float units, turn;
    bool halfSize;
  };
  for (const Case& c : {
           // At 2 pixels a unit, 16 units show 64 texels on 32 pixels, exactly half; 21 units give
           // 42 pixels, too many. Turned by 0.5, the 16-unit quad has an upright box of about 43
           // pixels and still qualifies, so the size must come from its sides.
           Case{"half its size", 16, 0, true},
           Case{"a quarter of its size", 8, 0, true},
           Case{"half its size, turned", 16, 0.5f, true},
           Case{"two thirds of its size", 21, 0, false},
           Case{"its whole size", 32, 0, false},
       }) {
    SCOPED_TRACE(c.what);
    CommandQueue queue;
    queue.reset({0, 0, 100, 100});
    queue.setPixelGrid(kGrid);
    std::vector<Quad> many(20, shown(c.units, c.turn));
    queue.quads(&picture, {}, nullptr, many, 0);
    queue.finish();
    ASSERT_EQ(queue.steps().size(), 1u);
    EXPECT_EQ(queue.steps()[0].halfSize, c.halfSize);
  }

  // Twenty quads at half size, one at its whole size, twenty more at half size: the lone one joins the first run,
  // which then takes the whole picture; the second run keeps the half-size copy.
  CommandQueue queue;
  queue.reset({0, 0, 100, 100});
  queue.setPixelGrid(kGrid);
  std::vector<Quad> run(20, shown(16));
  const Quad whole = shown(32);
  queue.quads(&picture, {}, nullptr, run, 0);
  queue.quads(&picture, {}, nullptr, std::span<const Quad>(&whole, 1), 0);
  queue.quads(&picture, {}, nullptr, run, 0);
  queue.finish();
  // Two steps instead of three, as the lone quad no longer splits the runs into a draw of its own.
  ASSERT_EQ(queue.steps().size(), 2u);
  EXPECT_EQ(queue.drawCalls(), 2);
  EXPECT_FALSE(queue.steps()[0].halfSize);
  EXPECT_EQ(queue.steps()[0].indexCount, 21u * 6u);
  EXPECT_TRUE(queue.steps()[1].halfSize);
  // The joined draw's indices count on from its first vertex: the lone quad uses vertices 80..83.
  EXPECT_EQ(queue.indices()[20 * 6], 80);
  // The lone quad's six indices are numbers 120 to 125, so this is its last one.
  EXPECT_EQ(queue.indices()[21 * 6 - 1], 83);
}

}  // namespace
}  // namespace engine::test
