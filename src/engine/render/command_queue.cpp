#include "engine/render/command_queue.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/render/occlusion.h"
#include "engine/render/program.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// 16-bit indices: a batch holds at most this many vertices.
constexpr std::uint32_t kMaxBatchVertices = 65535;

constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Command::custom for draws of quads (indices implied) and of indexed triangles.
constexpr std::int32_t kQuadList = -2;
constexpr std::int32_t kIndexed = -1;
// Command::custom for the rectangles of coverOpaque: kept as quads, never drawn.
constexpr std::int32_t kOpaqueCover = -3;

bool transparent(const Vertex& v) { return v.color == Color4B{0, 0, 0, 0}; }

// Opaque rectangles smaller than this (design units squared) hide too little to be worth testing against, and a
// frame keeps at most this many of the largest.
constexpr float kSmallestHole = 48 * 48;
constexpr std::size_t kMaxHoles = 8;

// How far from a texel's centre a pixel's centre may fall, in texels, and still be drawn nearest: the colours
// filtering would mix in then weigh less than one step of 255.
constexpr float kTexelTolerance = 1.0f / 512;

bool near(float a, float b) { return std::abs(a - b) <= kTexelTolerance; }

// Whether `offset` is a whole number of texels, near enough.
bool whole(float offset) { return near(offset, std::round(offset)); }

// From how many texels a pixel on each axis a draw takes the half-size copy of its texture: a little under two,
// so that a picture shown at half its size keeps it through the last steps of a scaling.
constexpr float kHalfSizeFrom = 1.8f;
// A draw split from its neighbour only for its sampling must hold at least this many indices (16 quads): a
// smaller one joins its neighbour and samples as the two allow.
constexpr std::uint32_t kSmallestSplit = 96;

float area(const Box& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); }

// Whether a draw outputs its vertex colour as it is and keeps whatever it covers only by its alpha.
bool paintsItsColour(const Texture* texture, Program* program, BlendFunc blend) {
  return !texture && (!program || program == Program::builtin(BuiltinProgram::Solid).get()) &&
         (blend == blend::kPremultiplied || blend == blend::kDisabled);
}

// Whether a draw whose vertex colours are all zero leaves the frame as it was: the program multiplies its output by
// the vertex colour, so the source term is zero, and the destination keeps its colour under a zero source.
bool zeroColourDrawsNothing(Program* program, BlendFunc blend) {
  const bool multipliesByColour = !program || program == Program::builtin(BuiltinProgram::Textured).get() ||
                                  program == Program::builtin(BuiltinProgram::Solid).get();
  return multipliesByColour &&
         (blend.dst == blend::kOne || blend.dst == blend::kOneMinusSrcAlpha || blend.dst == blend::kOneMinusSrcColor);
}

}  // namespace

void CommandQueue::reset(const Rect& visibleWorld) {
  visible_ = visibleWorld;
  rawVertices_.clear();
  rawIndices_.clear();
  commands_.clear();
  groups_.clear();
  groups_.emplace_back();
  current_ = 0;
  customs_.clear();
  steps_.clear();
  vertices_.clear();
  indices_.clear();
  drawCalls_ = 0;
}

void CommandQueue::add(float z, std::int32_t command) {
  if (groups_.empty()) reset(visible_);
  Group& g = groups_[static_cast<std::size_t>(current_)];
  (g.clip && !g.inContent ? g.stencil : g.content).push_back({z, command, -1});
}

bool CommandQueue::drawingStencil() const {
  if (groups_.empty()) return false;
  const Group& g = groups_[static_cast<std::size_t>(current_)];
  return g.clip && !g.inContent;
}

void CommandQueue::quads(Texture* texture, BlendFunc blend, Program* program, std::span<const Quad> quads,
                         float globalZ) {
  if (quads.empty()) return;
  // Fully transparent quads (faded out, or at opacity 0) would cost the whole of their area to draw for nothing. A
  // stencil counts its shape whatever its colour, so it keeps them.
  if (!drawingStencil() && zeroColourDrawsNothing(program, blend)) {
    const auto invisible = [](const Quad& q) {
      return transparent(q.bl) && transparent(q.br) && transparent(q.tl) && transparent(q.tr);
    };
    if (std::any_of(quads.begin(), quads.end(), invisible)) {
      std::vector<Quad> visible;
      visible.reserve(quads.size());
      std::copy_if(quads.begin(), quads.end(), std::back_inserter(visible),
                   [&](const Quad& q) { return !invisible(q); });
      if (!visible.empty()) this->quads(texture, blend, program, visible, globalZ);
      return;
    }
  }
  // One command holds at most a batch's worth of vertices.
  constexpr std::size_t kMaxQuads = kMaxBatchVertices / 4;
  while (quads.size() > kMaxQuads) {
    this->quads(texture, blend, program, quads.first(kMaxQuads), globalZ);
    quads = quads.subspan(kMaxQuads);
  }
  // Quads store no indices: the pattern is made when they are emitted.
  Command c{texture,
            program,
            blend,
            static_cast<std::uint32_t>(rawVertices_.size()),
            static_cast<std::uint32_t>(quads.size() * 4),
            0,
            static_cast<std::uint32_t>(quads.size() * 6),
            kQuadList};
  const auto* first = reinterpret_cast<const Vertex*>(quads.data());
  rawVertices_.insert(rawVertices_.end(), first, first + quads.size() * 4);
  commands_.push_back(c);
  add(globalZ, static_cast<std::int32_t>(commands_.size() - 1));
}

void CommandQueue::triangles(Texture* texture, BlendFunc blend, Program* program, std::span<const Vertex> vertices,
                             std::span<const std::uint16_t> indices, float globalZ) {
  if (vertices.empty() || indices.empty() || vertices.size() > kMaxBatchVertices) return;
  if (!drawingStencil() && zeroColourDrawsNothing(program, blend) &&
      std::all_of(vertices.begin(), vertices.end(), transparent))
    return;
  Command c{texture,
            program,
            blend,
            static_cast<std::uint32_t>(rawVertices_.size()),
            static_cast<std::uint32_t>(vertices.size()),
            static_cast<std::uint32_t>(rawIndices_.size()),
            static_cast<std::uint32_t>(indices.size()),
            kIndexed};
  rawVertices_.insert(rawVertices_.end(), vertices.begin(), vertices.end());
  rawIndices_.insert(rawIndices_.end(), indices.begin(), indices.end());
  commands_.push_back(c);
  add(globalZ, static_cast<std::int32_t>(commands_.size() - 1));
}

void CommandQueue::lines(std::span<const Vertex> vertices, float width, float globalZ) {
  std::vector<Quad> segments;
  segments.reserve(vertices.size() / 2);
  const float half = std::max(width, 0.0f) / 2;
  for (std::size_t i = 0; i + 1 < vertices.size(); i += 2) {
    const Vertex& a = vertices[i];
    const Vertex& b = vertices[i + 1];
    const Vec2 d{b.x - a.x, b.y - a.y};
    const float len = d.length();
    if (len <= 0) continue;
    const Vec2 n{-d.y / len * half, d.x / len * half};
    Quad q;
    q.bl = {a.x - n.x, a.y - n.y, 0, 0, a.color};
    q.br = {b.x - n.x, b.y - n.y, 0, 0, b.color};
    q.tl = {a.x + n.x, a.y + n.y, 0, 0, a.color};
    q.tr = {b.x + n.x, b.y + n.y, 0, 0, b.color};
    segments.push_back(q);
  }
  quads(nullptr, BlendFunc{}, nullptr, segments, globalZ);
}

void CommandQueue::coverOpaque(std::span<const Rect> world, float globalZ) {
  if (world.empty() || drawingStencil()) return;
  Command c{nullptr,
            nullptr,
            {},
            static_cast<std::uint32_t>(rawVertices_.size()),
            static_cast<std::uint32_t>(world.size() * 4),
            0,
            0,
            kOpaqueCover};
  for (const Rect& r : world) {
    const Color4B opaque{255, 255, 255, 255};
    rawVertices_.insert(rawVertices_.end(),
                        {Vertex{r.minX(), r.minY(), 0, 0, opaque}, Vertex{r.maxX(), r.minY(), 0, 0, opaque},
                         Vertex{r.minX(), r.maxY(), 0, 0, opaque}, Vertex{r.maxX(), r.maxY(), 0, 0, opaque}});
  }
  commands_.push_back(c);
  add(globalZ, static_cast<std::int32_t>(commands_.size() - 1));
}

void CommandQueue::custom(std::function<void(Renderer&)> fn, float globalZ) {
  if (!fn) return;
  customs_.push_back(std::move(fn));
  commands_.push_back({nullptr, nullptr, {}, 0, 0, 0, 0, static_cast<std::int32_t>(customs_.size() - 1)});
  add(globalZ, static_cast<std::int32_t>(commands_.size() - 1));
}

void CommandQueue::openGroup(Group g, float z) {
  if (groups_.empty()) reset(visible_);
  g.parent = current_;
  groups_.push_back(std::move(g));
  const auto index = static_cast<std::int32_t>(groups_.size() - 1);
  Group& parent = groups_[static_cast<std::size_t>(current_)];
  (parent.clip && !parent.inContent ? parent.stencil : parent.content).push_back({z, -1, index});
  current_ = index;
}

void CommandQueue::beginClip(float alphaThreshold, bool inverted, float globalZ) {
  Group g;
  g.clip = true;
  g.alphaThreshold = alphaThreshold;
  g.inverted = inverted;
  openGroup(std::move(g), globalZ);
}

void CommandQueue::clipContent() {
  if (current_ > 0) groups_[static_cast<std::size_t>(current_)].inContent = true;
}

void CommandQueue::endClip() {
  if (current_ > 0 && groups_[static_cast<std::size_t>(current_)].clip) current_ = groups_[current_].parent;
}

void CommandQueue::pushScissor(const Rect& world, float globalZ) {
  // A scissor of the same rectangle and z opened right where the last one closed carries it on, so that siblings
  // cut by one edge (blocks coming in side by side under a rim) batch as one.
  if (!groups_.empty()) {
    Group& parent = groups_[static_cast<std::size_t>(current_)];
    const std::vector<Item>& items = parent.clip && !parent.inContent ? parent.stencil : parent.content;
    if (!items.empty() && items.back().group >= 0 && items.back().z == globalZ) {
      const Group& last = groups_[static_cast<std::size_t>(items.back().group)];
      if (!last.clip && last.scissor == world) {
        current_ = items.back().group;
        return;
      }
    }
  }
  Group g;
  g.scissor = world;
  openGroup(std::move(g), globalZ);
}

void CommandQueue::popScissor() {
  if (current_ > 0 && !groups_[static_cast<std::size_t>(current_)].clip) current_ = groups_[current_].parent;
}

void CommandQueue::finish() {
  steps_.clear();
  vertices_.clear();
  indices_.clear();
  drawCalls_ = 0;
  if (groups_.empty()) return;
  vertices_.reserve(rawVertices_.size());
  indices_.reserve(rawIndices_.size());
  current_ = 0;
  emit(0);
  mergeSmallSplits();
}

void CommandQueue::mergeSmallSplits() {
  std::vector<RenderStep> kept;
  kept.reserve(steps_.size());
  for (const RenderStep& s : steps_) {
    RenderStep* last = kept.empty() ? nullptr : &kept.back();
    const bool sameState = last && s.kind == RenderStep::Kind::Draw && last->kind == RenderStep::Kind::Draw &&
                           last->texture == s.texture && last->program == s.program && last->blend == s.blend &&
                           last->stencil == s.stencil;
    const bool small = last && std::min(last->indexCount, s.indexCount) < kSmallestSplit;
    if (!sameState || !small || last->vertexCount + s.vertexCount > kMaxBatchVertices) {
      kept.push_back(s);
      continue;
    }
    // The two are contiguous: the later one's indices count on from the earlier one's vertices.
    for (std::uint32_t i = 0; i < s.indexCount; ++i)
      indices_[s.firstIndex + i] = static_cast<std::uint16_t>(indices_[s.firstIndex + i] + last->vertexCount);
    last->vertexCount += s.vertexCount;
    last->indexCount += s.indexCount;
    last->nearest = last->nearest && s.nearest;
    last->halfSize = last->halfSize && s.halfSize;
    --drawCalls_;
  }
  steps_.swap(kept);
}

void CommandQueue::emit(std::int32_t index) {
  // Copies: emitting may not grow groups_, but keep references short anyway.
  Group& g = groups_[static_cast<std::size_t>(index)];
  if (index == 0) {
    emitItems(g.content, false);
    return;
  }
  if (g.clip) {
    RenderStep begin;
    begin.kind = RenderStep::Kind::ClipBegin;
    begin.alphaThreshold = g.alphaThreshold;
    begin.inverted = g.inverted;
    steps_.push_back(begin);
    emitItems(g.stencil, true);
    RenderStep content;
    content.kind = RenderStep::Kind::ClipContent;
    steps_.push_back(content);
    emitItems(groups_[static_cast<std::size_t>(index)].content, false);
    RenderStep end;
    end.kind = RenderStep::Kind::ClipEnd;
    steps_.push_back(end);
  } else {
    RenderStep push;
    push.kind = RenderStep::Kind::ScissorPush;
    push.scissor = g.scissor;
    steps_.push_back(push);
    emitItems(g.content, false);
    RenderStep pop;
    pop.kind = RenderStep::Kind::ScissorPop;
    steps_.push_back(pop);
  }
}

void CommandQueue::hideUnderOpaque(const std::vector<Item>& items) {
  std::vector<Box> holes;
  std::vector<Quad> kept;
  std::vector<std::uint16_t> keptIndices;
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    if (it->group >= 0) continue;
    Command& c = commands_[static_cast<std::size_t>(it->command)];
    if (c.custom >= 0 || c.vertexCount == 0) continue;
    if (!holes.empty() && c.custom != kOpaqueCover) {
      if (c.custom == kQuadList) {
        kept.clear();
        bool cut = false;
        for (std::uint32_t q = 0; q < c.vertexCount / 4; ++q) {
          Quad quad;
          std::copy_n(rawVertices_.begin() + c.firstVertex + static_cast<std::ptrdiff_t>(q) * 4, 4, &quad.bl);
          cut |= cutAway(quad, holes, kept);
        }
        if (cut) {
          c.firstVertex = static_cast<std::uint32_t>(rawVertices_.size());
          c.vertexCount = static_cast<std::uint32_t>(kept.size() * 4);
          c.indexCount = static_cast<std::uint32_t>(kept.size() * 6);
          for (const Quad& q : kept) rawVertices_.insert(rawVertices_.end(), {q.bl, q.br, q.tl, q.tr});
        }
      } else {
        keptIndices.clear();
        for (std::uint32_t i = 0; i + 2 < c.indexCount; i += 3) {
          const std::uint16_t* t = rawIndices_.data() + c.firstIndex + i;
          const Vertex* v = rawVertices_.data() + c.firstVertex;
          if (!hidden(v[t[0]], v[t[1]], v[t[2]], holes)) keptIndices.insert(keptIndices.end(), t, t + 3);
        }
        if (keptIndices.size() < c.indexCount) {
          c.firstIndex = static_cast<std::uint32_t>(rawIndices_.size());
          c.indexCount = static_cast<std::uint32_t>(keptIndices.size());
          rawIndices_.insert(rawIndices_.end(), keptIndices.begin(), keptIndices.end());
        }
      }
    }
    // An untextured draw of opaque upright rectangles hides what was drawn before it. It keeps its blend: drawn
    // without, in the software renderer, the leak checker of the sanitizer builds crashes as the program exits.
    // So do the rectangles a caller vouches for.
    const bool vouched = c.custom == kOpaqueCover;
    if (!vouched && (c.custom != kQuadList || !paintsItsColour(c.texture, c.program, c.blend))) continue;
    std::vector<Box> found;
    for (std::uint32_t q = 0; q < c.vertexCount / 4; ++q) {
      Quad quad;
      std::copy_n(rawVertices_.begin() + c.firstVertex + static_cast<std::ptrdiff_t>(q) * 4, 4, &quad.bl);
      const std::optional<Box> box = vouched ? std::optional<Box>(boxOf(quad)) : opaqueBox(quad);
      if (!box) {
        found.clear();
        break;
      }
      found.push_back(*box);
    }
    if (found.empty()) continue;
    for (const Box& b : found)
      if (area(b) >= kSmallestHole) holes.push_back(b);
    std::sort(holes.begin(), holes.end(), [](const Box& a, const Box& b) { return area(a) > area(b); });
    if (holes.size() > kMaxHoles) holes.resize(kMaxHoles);
  }
}

void CommandQueue::emitItems(std::vector<Item>& items, bool stencil) {
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.z < b.z; });
  if (&items == &groups_.front().content) hideUnderOpaque(items);
  for (const Item& item : items) {
    if (item.group >= 0) {
      emit(item.group);
      continue;
    }
    const Command& c = commands_[static_cast<std::size_t>(item.command)];
    if (c.custom < 0 && c.indexCount == 0) continue;  // all of it hidden
    if (c.custom >= 0) {                              // a custom command
      RenderStep s;
      s.kind = RenderStep::Kind::Custom;
      s.custom = static_cast<std::uint32_t>(c.custom);
      steps_.push_back(s);
      continue;
    }
    emitDraw(c, stencil);
  }
}

bool CommandQueue::texelForPixel(const Command& c) const {
  if (!grid_ || !c.texture || c.custom != kQuadList || c.vertexCount == 0) return false;
  const Size texels = c.texture->pixelSize();
  const PixelGrid& g = *grid_;
  for (std::uint32_t i = 0; i < c.vertexCount; i += 4) {
    const Vertex& bl = rawVertices_[c.firstVertex + i];
    const Vertex& br = rawVertices_[c.firstVertex + i + 1];
    const Vertex& tl = rawVertices_[c.firstVertex + i + 2];
    const Vertex& tr = rawVertices_[c.firstVertex + i + 3];
    // Upright, with u running along x alone and v along y alone.
    if (bl.y != br.y || tl.y != tr.y || bl.x != tl.x || br.x != tr.x) return false;
    if (bl.v != br.v || tl.u != bl.u) return false;
    const float x0 = bl.x * g.scaleX + g.originX, x1 = br.x * g.scaleX + g.originX;
    const float y0 = bl.y * g.scaleY + g.originY, y1 = tl.y * g.scaleY + g.originY;
    const float across = (br.u - bl.u) * texels.width, up = (tl.v - bl.v) * texels.height;
    if (x1 == x0 || y1 == y0 || !near(std::abs(across), std::abs(x1 - x0)) || !near(std::abs(up), std::abs(y1 - y0)))
      return false;
    // The texel coordinate at the first pixel centre of each axis must be a texel's centre.
    const float stepX = across / (x1 - x0), stepY = up / (y1 - y0);
    if (!whole(bl.u * texels.width + (0.5f - x0) * stepX - 0.5f)) return false;
    if (!whole(bl.v * texels.height + (0.5f - y0) * stepY - 0.5f)) return false;
  }
  return true;
}

bool CommandQueue::halfSizeOrLess(const Command& c) const {
  if (!grid_ || !c.texture || c.custom != kQuadList || c.vertexCount == 0) return false;
  const Size texels = c.texture->pixelSize();
  const PixelGrid& g = *grid_;
  // Texels along an edge of the quad over the pixels it spans.
  auto shrink = [&](const Vertex& a, const Vertex& b) {
    const float pixels = std::hypot((b.x - a.x) * g.scaleX, (b.y - a.y) * g.scaleY);
    return pixels > 0 ? std::hypot((b.u - a.u) * texels.width, (b.v - a.v) * texels.height) / pixels : 0.0f;
  };
  for (std::uint32_t i = 0; i < c.vertexCount; i += 4) {
    const Vertex* q = rawVertices_.data() + c.firstVertex + i;  // bottom left, bottom right, top left, top right
    if (shrink(q[0], q[1]) < kHalfSizeFrom || shrink(q[0], q[2]) < kHalfSizeFrom) return false;
  }
  return true;
}

void CommandQueue::emitDraw(const Command& c, bool stencil) {
  RenderStep* last = steps_.empty() ? nullptr : &steps_.back();
  const bool nearest = texelForPixel(c);
  const bool halfSize = !nearest && halfSizeOrLess(c);
  const bool merge = last && last->kind == RenderStep::Kind::Draw && last->texture == c.texture &&
                     last->program == c.program && last->blend == c.blend && last->stencil == stencil &&
                     last->nearest == nearest && last->halfSize == halfSize &&
                     last->vertexCount + c.vertexCount <= kMaxBatchVertices;
  if (!merge) {
    RenderStep s;
    s.kind = RenderStep::Kind::Draw;
    s.nearest = nearest;
    s.halfSize = halfSize;
    s.stencil = stencil;
    s.texture = c.texture;
    s.program = c.program;
    s.blend = c.blend;
    s.firstVertex = static_cast<std::uint32_t>(vertices_.size());
    s.firstIndex = static_cast<std::uint32_t>(indices_.size());
    steps_.push_back(s);
    last = &steps_.back();
    ++drawCalls_;
  }
  const auto base = last->vertexCount;
  vertices_.insert(vertices_.end(), rawVertices_.begin() + c.firstVertex,
                   rawVertices_.begin() + c.firstVertex + c.vertexCount);
  const std::size_t at = indices_.size();
  indices_.resize(at + c.indexCount);
  std::uint16_t* out = indices_.data() + at;
  if (c.custom == kQuadList) {
    for (std::uint32_t q = 0; q < c.vertexCount / 4; ++q) {
      const std::uint32_t v = base + q * 4;
      for (std::uint16_t i : kQuadIndices) *out++ = static_cast<std::uint16_t>(v + i);
    }
  } else {
    const std::uint16_t* in = rawIndices_.data() + c.firstIndex;
    for (std::uint32_t i = 0; i < c.indexCount; ++i) out[i] = static_cast<std::uint16_t>(in[i] + base);
  }
  last->vertexCount += c.vertexCount;
  last->indexCount += c.indexCount;
}

}  // namespace engine
