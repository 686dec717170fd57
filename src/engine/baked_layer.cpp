/*
 * Each visible frame drawn through a renderer with a pixel grid records the children into a
 * scratch queue and compares it with the copy kept from an earlier frame. A difference replaces
 * the copy, drops the picture and draws the children directly. The first repeat plans the
 * picture's area and asks for a bake after the frame, and later repeats show one textured quad. A
 * bake is only asked for once plan has succeeded, because bake and the quad both use the area and
 * target that plan sets.
 */
#include "engine/baked_layer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/render/occlusion.h"
#include "engine/render/program.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

bool sameStep(const RenderStep& a, const RenderStep& b) {
  return a.kind == b.kind && a.stencil == b.stencil && a.inverted == b.inverted &&
         a.alphaThreshold == b.alphaThreshold && a.nearest == b.nearest && a.halfSize == b.halfSize &&
         a.texture == b.texture && a.program == b.program && a.blend == b.blend && a.firstVertex == b.firstVertex &&
         a.vertexCount == b.vertexCount && a.firstIndex == b.firstIndex && a.indexCount == b.indexCount &&
         a.custom == b.custom;
}

bool sameVertices(const std::vector<Vertex>& a, const std::vector<Vertex>& b) {
  // The sizes are compared first because this form of std::equal reads as many elements of b as a
  // has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const Vertex& p, const Vertex& q) {
           return p.x == q.x && p.y == q.y && p.u == q.u && p.v == q.v && p.color == q.color;
         });
}

bool sameGrid(const CommandQueue::PixelGrid& a, const CommandQueue::PixelGrid& b) {
  return a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.originX == b.originX && a.originY == b.originY;
}

// Whether a draw paints its vertex colour as it is, so that its opaque upright quads hide what lies under them.
bool solid(const RenderStep& s) {
  // Quads come as 4 vertices and 6 indices each: 8 vertices with 12 indices pass, as 12 * 4 equals
  // 8 * 6.
  return s.kind == RenderStep::Kind::Draw && !s.texture &&
         (!s.program || s.program == Program::builtin(BuiltinProgram::Solid).get()) &&
         (s.blend == blend::kPremultiplied || s.blend == blend::kDisabled) && s.vertexCount % 4 == 0 &&
         s.indexCount * 4 == s.vertexCount * 6;
}

}  // namespace

std::unique_ptr<BakedLayer> BakedLayer::create() { return std::make_unique<BakedLayer>(); }

BakedLayer::BakedLayer() = default;
BakedLayer::~BakedLayer() = default;

bool BakedLayer::sameAsLast(const CommandQueue::PixelGrid& grid) const {
  // Equal vertices are not enough: under another grid or visible rectangle they fall on other
  // pixels, and the planned area would no longer fit.
  if (!haveLast_ || !sameGrid(grid, last_.grid) || !(scratch_.visibleWorld() == last_.visible)) return false;
  const auto& steps = scratch_.steps();
  if (steps.size() != last_.steps.size()) return false;
  for (std::size_t i = 0; i < steps.size(); ++i)
    if (!sameStep(steps[i], last_.steps[i])) return false;
  return scratch_.indices() == last_.indices && sameVertices(scratch_.vertices(), last_.vertices);
}

bool BakedLayer::plan(const CommandQueue::PixelGrid& grid) {
  opaque_.clear();
  // The bounds start inside out, so the first vertex sets both ends. With no vertices at all the
  // maximum stays below the minimum and the size test further down returns false.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  for (const RenderStep& s : scratch_.steps()) {
    // One step of another kind, such as a clip, rules out the picture for the whole list.
    if (s.kind != RenderStep::Kind::Draw) return false;
    for (std::uint32_t i = 0; i < s.vertexCount; ++i) {
      const Vertex& v = scratch_.vertices()[s.firstVertex + i];
      minX = std::min(minX, v.x);
      maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
      maxY = std::max(maxY, v.y);
    }
    if (!solid(s)) continue;
    for (std::uint32_t q = 0; q < s.vertexCount; q += 4) {
      Quad quad;
      // Fills the quad's four corners in a row from bl on, so the recorded vertices must come in
      // the order in which Quad declares them.
      std::copy_n(scratch_.vertices().begin() + s.firstVertex + q, 4, &quad.bl);
      if (const std::optional<Box> b = opaqueBox(quad))
        opaque_.push_back({b->minX, b->minY, b->maxX - b->minX, b->maxY - b->minY});
    }
  }
  const Rect& visible = scratch_.visibleWorld();
  // Only the visible part is baked. A change of the visible rectangle fails the comparison in
  // sameAsLast, so the cut is made anew.
  minX = std::max(minX, visible.minX());
  minY = std::max(minY, visible.minY());
  maxX = std::min(maxX, visible.maxX());
  maxY = std::min(maxY, visible.maxY());
  if (maxX <= minX || maxY <= minY || grid.scaleX <= 0 || grid.scaleY <= 0) return false;
  // Out to whole pixels of the frame, so that the picture's texels fall on the frame's pixels.
  const float x0 = std::floor(minX * grid.scaleX + grid.originX), x1 = std::ceil(maxX * grid.scaleX + grid.originX);
  const float y0 = std::floor(minY * grid.scaleY + grid.originY), y1 = std::ceil(maxY * grid.scaleY + grid.originY);
  // Back to world units. With scale 1.5 and origin 0, x from 3 to 9 is pixels 4.5 to 13.5, widened
  // to 4 to 14, so the area starts at about 2.67, is about 6.67 wide and needs 10 pixels.
  area_ = {(x0 - grid.originX) / grid.scaleX, (y0 - grid.originY) / grid.scaleY, (x1 - x0) / grid.scaleX,
           (y1 - y0) / grid.scaleY};
  const int width = static_cast<int>(x1 - x0), height = static_cast<int>(y1 - y0);
  // A target of the right size is used again. If none can be made, plan fails, the children go on
  // drawing directly and the next repeated frame tries again.
  if (!target_ || target_->width() != width || target_->height() != height)
    target_ = RenderTarget::create(width, height);
  return target_ != nullptr;
}

void BakedLayer::bake(Renderer& renderer, const Affine& parentWorld, std::uint8_t parentOpacity) {
  // Cleared before anything can fail, so that after a failed draw a later repeated frame can ask
  // again.
  pending_ = false;
  if (!target_) return;
  const auto visitChildren = [&](DrawContext& ctx, const Affine& toTarget) {
    // The base visit draws the children themselves, without the recording and comparing in visit.
    // toTarget is applied after parentWorld, taking world positions on into the picture.
    Node::visit(ctx, toTarget * parentWorld, parentOpacity);
  };
  if (target_->draw(renderer.offscreen(), visitChildren, area_)) {
    // Uploaded now, so that the frame that first shows the picture costs no more than the next.
    target_->texture()->glName();
    baked_ = true;
    ++bakes_;
  }
}

void BakedLayer::visit(DrawContext& ctx, const Affine& parentWorld, std::uint8_t parentOpacity) {
  // Reset before the early returns, so that a hidden or directly drawn frame reports false.
  showedBake_ = false;
  if (!isVisible()) return;
  auto* renderer = dynamic_cast<Renderer*>(&ctx);
  if (!renderer || !renderer->pixelGrid()) {
    Node::visit(ctx, parentWorld, parentOpacity);
    return;
  }
  const CommandQueue::PixelGrid grid = *renderer->pixelGrid();
  scratch_.reset(renderer->visibleWorld());
  scratch_.setPixelGrid(grid);
  // This pass runs even while the picture is shown, so a change is noticed in the very frame in
  // which it happens.
  Node::visit(scratch_, parentWorld, parentOpacity);
  scratch_.finish();
  if (!sameAsLast(grid)) {
    last_.steps = scratch_.steps();
    last_.vertices = scratch_.vertices();
    last_.indices = scratch_.indices();
    last_.grid = grid;
    last_.visible = scratch_.visibleWorld();
    haveLast_ = true;
    baked_ = pending_ = false;
    Node::visit(ctx, parentWorld, parentOpacity);
    return;
  }
  if (!baked_) {
    // The children drew the same two frames running: draw them into the picture once this frame is done.
    if (!pending_ && plan(grid)) {
      pending_ = true;
      // The callback runs after this visit has returned, so it holds the layer by handle and does
      // nothing if that has become null. The transform and opacity are captured by value.
      renderer->afterFrame([layer = Handle<BakedLayer>(this), renderer, parentWorld, parentOpacity] {
        if (BakedLayer* l = layer.get()) l->bake(*renderer, parentWorld, parentOpacity);
      });
    }
    Node::visit(ctx, parentWorld, parentOpacity);
    return;
  }
  // White at full alpha leaves the texels as they are; parentOpacity already went into the bake
  // and would count twice here.
  const Color4B white{255, 255, 255, 255};
  const Quad quad{{area_.minX(), area_.minY(), 0, 1, white},
                  {area_.maxX(), area_.minY(), 1, 1, white},
                  {area_.minX(), area_.maxY(), 0, 0, white},
                  {area_.maxX(), area_.maxY(), 1, 0, white}};
  // The cover goes first: the picture itself is not cut by it.
  ctx.coverOpaque(opaque_, globalZOrder());
  ctx.quads(target_->texture().get(), blend::kPremultiplied, nullptr, {&quad, 1}, globalZOrder());
  showedBake_ = true;
}

}  // namespace engine
