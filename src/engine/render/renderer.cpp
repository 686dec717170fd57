/*
 * Draws the steps a CommandQueue has collected as OpenGL ES 2 calls. beginFrame() fixes the
 * projection and clears, the visit fills the queue, and endFrame() finishes the queue, has the
 * pictures decoded, executes the steps, paints the bars and then runs the tasks left for after the
 * frame. The bound... members mirror the GL state so that bind() and bindVertexLayout() can skip
 * repeated calls. That mirror holds only while other code leaves GL alone, hence the resetState()
 * calls around custom commands and drawNow().
 */
#include "engine/render/renderer.h"

#include <GLES2/gl2.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/log.h"
#include "engine/node.h"

namespace engine {
namespace {

// Level n owns stencil bit n - 1, so eight levels use up the eight bits that glStencilMask(0xFF)
// covers.
constexpr int kMaxClipLevels = 8;

// Decoded pictures pass through buffers of many megabytes that are freed once uploaded. Above this size a buffer is
// mapped on its own and goes back to the system when freed; left to the allocator's own judgement, the threshold
// rises after the first such free and later pictures stay resident in the heap after their upload.
constexpr int kOwnMappingBytes = 1 << 20;

// Projection versions are unique across renderers, so a program never keeps a stale matrix.
std::uint64_t nextProjectionVersion() {
  // The first version handed out is 1, so the 0 of a renderer that has not begun a frame equals no
  // real version.
  static std::uint64_t version = 0;
  return ++version;
}

}  // namespace

Renderer::Renderer() {
#ifdef __GLIBC__
  // The setting holds for the whole process, not just this renderer. A 512x512 picture at 4 bytes
  // a pixel is 1048576 bytes and just reaches it.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
  Texture::setGlAvailable(true);
  // Stands in for a missing texture in bind(), so a program that samples one gets white and the
  // vertex colours come through unchanged.
  white_ = std::make_unique<Texture>(Image::filled(1, 1, {255, 255, 255, 255}), "white");
  createGl();
}

// The buffers go first, then the members: white_ and the offscreen renderer delete their own GL
// objects, so the context must still be current here.
Renderer::~Renderer() { destroyGl(); }

void Renderer::createGl() {
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  resetState();
}

void Renderer::destroyGl() {
  if (!Texture::glAvailable()) return;
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  vbo_ = ibo_ = 0;
}

// Sets the mirror to values that force the next bind() and bindVertexLayout() to issue their
// calls, and binds this renderer's own buffers. Blending has to be switched on here because bind()
// enables it only when it leaves kDisabled, which the reset has just made it forget.
void Renderer::resetState() {
  boundProgram_ = nullptr;
  boundTexture_ = ~0u;
  boundBlend_ = {0, 0};
  boundFirstVertex_ = ~0u;
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glActiveTexture(GL_TEXTURE0);
  glEnable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  for (GLuint a = 0; a < 3; ++a) glEnableVertexAttribArray(a);
}

void Renderer::drawTree(Node& root, Size design, Rect viewport, Size frame) {
  beginFrame(design, viewport, frame);
  root.visit(*this, Affine{}, 255);
  endFrame();
}

void Renderer::beginFrame(Size design, Rect viewport, Size frame) {
  // Tasks still waiting belong to a frame that was never ended.
  afterFrame_.clear();
  design_ = design;
  viewport_ = viewport;
  frame_ = frame;
  // The frame in design units: what can be seen at all. Bars around a show-all design are part of it, so that
  // backdrops reaching past the design fill them instead of leaving the clear colour.
  const float sx = viewport.size.width > 0 ? design.width / viewport.size.width : 1;
  const float sy = viewport.size.height > 0 ? design.height / viewport.size.height : 1;
  const float bottom = frame.height - (viewport.origin.y + viewport.size.height);  // viewport bottom, GL pixels
  // With a 400x300 design, a viewport of 800x600 at x = 100 and a frame of 1000x600, sx is 0.5 and
  // the visible rectangle starts at x = -50 and is 500 wide.
  const Rect visible{-viewport.origin.x * sx, -bottom * sy, frame.width * sx, frame.height * sy};
  reset(visible);
  // Pixels per design unit on each axis, then where the design's origin lies in GL pixels.
  setPixelGrid({viewport.size.width / (design.width > 0 ? design.width : 1),
                viewport.size.height / (design.height > 0 ? design.height : 1), viewport.origin.x, bottom});
  // Orthographic: the visible rectangle onto -1..1 over the whole frame.
  projection_ = {};
  projection_[0] = visible.size.width > 0 ? 2 / visible.size.width : 1;
  projection_[5] = visible.size.height > 0 ? 2 / visible.size.height : 1;
  projection_[10] = -1;
  // Continuing the example, the x scale is 2 / 500 = 0.004 and the offset is -1 + 50 * 0.004 =
  // -0.8. Design x = 0 thus lands on -0.8, which is pixel 100 of 1000, the viewport's left edge.
  projection_[12] = -1 - visible.origin.x * projection_[0];
  projection_[13] = -1 - visible.origin.y * projection_[5];
  projection_[15] = 1;
  projectionVersion_ = nextProjectionVersion();

  glViewport(0, 0, static_cast<GLsizei>(frame.width), static_cast<GLsizei>(frame.height));
  // glClear obeys the scissor, the colour mask and the stencil mask, so whatever an earlier draw
  // left in them must be undone before the clear below.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Renderer::endFrame() {
  // The counts, the texture list and execute() all read the finished steps, so this has to come
  // first.
  finish();
  stats_.drawCalls = drawCalls();
  stats_.commands = commandCount();
  stats_.vertices = static_cast<int>(vertices().size());
  stats_.indices = static_cast<int>(indices().size());
  frameTextures_.clear();
  for (const RenderStep& step : steps())
    if (step.kind == RenderStep::Kind::Draw && step.texture) frameTextures_.push_back(step.texture);
  // Done before the first draw, so that several new pictures decode side by side instead of one
  // after another as bind() reaches them.
  Texture::decodeForUpload(frameTextures_);
  execute();
  paintBars();
  std::vector<std::function<void()>> tasks;
  // The list is moved out first: a task that calls afterFrame() then adds to the member, not to
  // the vector being walked.
  tasks.swap(afterFrame_);
  for (auto& task : tasks) task();
}

Renderer& Renderer::offscreen() {
  // Its constructor binds buffers of its own and so upsets the state this renderer has cached;
  // execute() resets that before it draws again.
  if (!offscreen_) offscreen_ = std::make_unique<Renderer>();
  return *offscreen_;
}

void Renderer::execute() {
  resetState();
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices().size() * sizeof(Vertex)), vertices().data(),
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices().size() * sizeof(std::uint16_t)),
               indices().data(), GL_STREAM_DRAW);
  clips_.clear();
  scissors_.clear();
  for (const RenderStep& step : steps()) {
    switch (step.kind) {
      case RenderStep::Kind::Draw:
        draw(step);
        break;
      case RenderStep::Kind::Custom:
        customs()[step.custom](*this);
        // The custom function may have bound or filled anything, so the bindings and the contents
        // of both buffers are set up again for the steps that follow.
        resetState();
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices().size() * sizeof(Vertex)), vertices().data(),
                     GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices().size() * sizeof(std::uint16_t)),
                     indices().data(), GL_STREAM_DRAW);
        break;
      case RenderStep::Kind::ClipBegin: {
        clips_.push_back({step.alphaThreshold, step.inverted});
        const int level = static_cast<int>(clips_.size());
        if (level > kMaxClipLevels) break;  // deeper clips draw unclipped by themselves
        const GLuint bit = 1u << (level - 1);
        glEnable(GL_STENCIL_TEST);
        // With the mask on this one bit, the clear and the shape below leave the bits of the
        // enclosing levels as they are.
        glStencilMask(bit);
        glClearStencil(step.inverted ? 0xFF : 0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // The test never passes, so no colour is drawn and the fail operation writes the reference
        // into the bit. At level 3 the bit is 4: a normal clip clears it and the shape sets it; an
        // inverted one starts with it set and the shape removes it.
        glStencilFunc(GL_NEVER, step.inverted ? 0 : static_cast<GLint>(bit), bit);
        glStencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        break;
      }
      case RenderStep::Kind::ClipContent:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        setStencilContent(static_cast<int>(clips_.size()));
        break;
      case RenderStep::Kind::ClipEnd:
        // The bit of the ended level keeps its old marks. The test for the remaining levels
        // ignores it, and the next clip at that depth clears it.
        if (!clips_.empty()) clips_.pop_back();
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        setStencilContent(static_cast<int>(clips_.size()));
        break;
      case RenderStep::Kind::ScissorPush: {
        Rect r = step.scissor;
        if (!scissors_.empty()) {
          const Rect& top = scissors_.back();
          const float x0 = std::max(r.minX(), top.minX()), y0 = std::max(r.minY(), top.minY());
          const float x1 = std::min(r.maxX(), top.maxX()), y1 = std::min(r.maxY(), top.maxY());
          // Rectangles that do not meet give a size of zero rather than a negative one: 0..10
          // inside 20..30 starts at 20 with width 0, and nothing is drawn. Storing the
          // intersection lets a pop return to the outer rectangle without computing it again.
          r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        scissors_.push_back(r);
        applyScissor();
        break;
      }
      case RenderStep::Kind::ScissorPop:
        if (!scissors_.empty()) scissors_.pop_back();
        applyScissor();
        break;
    }
  }
  glDisable(GL_STENCIL_TEST);
  glDisable(GL_SCISSOR_TEST);
  // Setting up clip content leaves the mask at 0, which would keep a later stencil clear from
  // doing anything.
  glStencilMask(0xFF);
}

void Renderer::paintBars() {
  const Rect shown = bars_;
  // Taken once: drawScene() sets it for its own frame, and a later plain drawTree() must not
  // inherit the bars.
  bars_ = {};
  if (shown.size.width <= 0 && shown.size.height <= 0) return;
  // The four bands around the shown rectangle, in GL pixels (origin bottom left).
  const float x0 = std::round(shown.minX()), x1 = std::round(shown.maxX());
  const float top = std::round(shown.minY()), bottom = std::round(shown.maxY());
  // The rectangle counts y from the top and glScissor from the bottom, so its bottom edge gives
  // the lower y. For a 1000x600 frame showing x 100..900 at full height, the side bands are 100
  // wide and the other two have no height and are skipped.
  const float y0 = frame_.height - bottom, y1 = frame_.height - top;
  const Rect bands[] = {{0, 0, x0, frame_.height},
                        {x1, 0, frame_.width - x1, frame_.height},
                        {x0, 0, x1 - x0, y0},
                        {x0, y1, x1 - x0, frame_.height - y1}};
  glEnable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clear_.r, clear_.g, clear_.b, clear_.a);
  for (const Rect& b : bands) {
    if (b.size.width <= 0 || b.size.height <= 0) continue;
    glScissor(static_cast<GLint>(b.minX()), static_cast<GLint>(b.minY()), static_cast<GLsizei>(b.size.width),
              static_cast<GLsizei>(b.size.height));
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::setStencilContent(int level) {
  level = std::min(level, kMaxClipLevels);
  // Content is tested against the stencil but must not change it.
  glStencilMask(0);
  glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
  if (level <= 0) {
    glDisable(GL_STENCIL_TEST);
    return;
  }
  // Content has to lie inside every open clip at once: at level 3 the mask is 7, and a pixel
  // passes only if all three low bits are set.
  const GLuint mask = (1u << level) - 1;
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_EQUAL, static_cast<GLint>(mask), mask);
}

void Renderer::applyScissor() {
  if (scissors_.empty()) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  const Rect& r = scissors_.back();
  const float sx = design_.width > 0 ? viewport_.size.width / design_.width : 1;
  const float sy = design_.height > 0 ? viewport_.size.height / design_.height : 1;
  const float bottom = frame_.height - (viewport_.origin.y + viewport_.size.height);
  // Edges are rounded, not widths, so neighbours share a border without gap or overlap. At a scale
  // of 1.5, 0..5 and 5..9 become 0..8 and 8..14.
  const float x0 = std::round(viewport_.origin.x + r.minX() * sx), x1 = std::round(viewport_.origin.x + r.maxX() * sx);
  const float y0 = std::round(bottom + r.minY() * sy), y1 = std::round(bottom + r.maxY() * sy);
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<GLint>(x0), static_cast<GLint>(y0), static_cast<GLsizei>(std::max(0.0f, x1 - x0)),
            static_cast<GLsizei>(std::max(0.0f, y1 - y0)));
}

bool Renderer::bind(Texture* texture, BlendFunc blend, Program* program, bool halfSize) {
  if (program != boundProgram_) {
    // use() is called for a program that is already bound too, so that each draw hands it the
    // current projection version.
    if (!program->use(projection_.data(), projectionVersion_)) return false;
    boundProgram_ = program;
  } else if (!program->use(projection_.data(), projectionVersion_)) {
    return false;
  }
  // halfSizeGlName() gives 0 until its copy is ready, and the whole texture draws meanwhile.
  // Either call may upload, but it then leaves bound the very name it returns, so the comparison
  // below stays right.
  unsigned name = halfSize && texture && texture->linear() ? texture->halfSizeGlName() : 0;
  if (name == 0) name = (texture ? texture : white_.get())->glName();
  if (name != boundTexture_) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, name);
    boundTexture_ = name;
  }
  if (blend != boundBlend_) {
    // Replacing what lies below needs no blending; a renderer may then skip what the draw covers whole.
    if (blend == blend::kDisabled) {
      glDisable(GL_BLEND);
    } else {
      if (boundBlend_ == blend::kDisabled) glEnable(GL_BLEND);
      glBlendFunc(blend.src, blend.dst);
    }
    boundBlend_ = blend;
  }
  return true;
}

// ES 2 draws have no base vertex, and 16-bit indices reach only 65536 vertices. Shifting the
// attribute pointers gets round that: with firstVertex 60000, index 5 reads vertex 60005.
void Renderer::bindVertexLayout(std::uint32_t firstVertex) {
  if (firstVertex == boundFirstVertex_) return;
  const auto base = static_cast<std::size_t>(firstVertex) * sizeof(Vertex);
  // GL takes buffer offsets as pointers.
  const auto at = [base](std::size_t offset) {
    return reinterpret_cast<const void*>(base + offset);  // NOLINT(performance-no-int-to-ptr)
  };
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), at(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), at(offsetof(Vertex, color)));
  boundFirstVertex_ = firstVertex;
}

void Renderer::draw(const RenderStep& step) {
  // An untextured draw would sample a white texel for every pixel; the solid program gives the same colour.
  Program* program = step.program   ? step.program
                     : step.texture ? Program::builtin(BuiltinProgram::Textured).get()
                                    : Program::builtin(BuiltinProgram::Solid).get();
  // The shape of a clip with a threshold below 1 draws with the alpha test program, even when the
  // step names another one.
  if (step.stencil && !clips_.empty() && clips_.back().alphaThreshold < 1) {
    program = Program::builtin(BuiltinProgram::AlphaTest).get();
    program->setUniform("u_alphaThreshold", clips_.back().alphaThreshold);
  }
  if (!bind(step.texture, step.blend, program, step.halfSize)) return;
  bindVertexLayout(step.firstVertex);
  // Sampling is stored in the texture object, which other steps share and the cache does not
  // track, so it is put back after the draw. Only linear textures are switched, since restoring
  // sets linear.
  const bool nearest = step.nearest && step.texture && step.texture->linear();
  if (nearest) setBoundTextureSampling(false);
  const std::size_t firstIndexByte = static_cast<std::size_t>(step.firstIndex) * sizeof(std::uint16_t);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.indexCount), GL_UNSIGNED_SHORT,
                 reinterpret_cast<const void*>(firstIndexByte));  // NOLINT(performance-no-int-to-ptr)
  if (nearest) setBoundTextureSampling(true);
}

void Renderer::drawNow(Texture* texture, BlendFunc blend, Program* program, std::span<const Vertex> vertices,
                       std::span<const std::uint16_t> indices) {
  if (vertices.empty() || indices.empty()) return;
  resetState();
  if (!bind(texture, blend, program ? program : Program::builtin(BuiltinProgram::Textured).get())) return;
  unsigned vbo = 0, ibo = 0;
  glGenBuffers(1, &vbo);
  glGenBuffers(1, &ibo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);
  boundFirstVertex_ = ~0u;
  // Attribute pointers remember the buffer bound when they are set, so this must follow the
  // binding of the temporary one.
  bindVertexLayout(0);
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_SHORT, nullptr);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
  resetState();
}

Image Renderer::readPixels() const {
  Image img;
  img.width = static_cast<int>(frame_.width);
  img.height = static_cast<int>(frame_.height);
  if (img.width <= 0 || img.height <= 0) return img;
  img.rgba.resize(static_cast<std::size_t>(img.width) * img.height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL rows run bottom to top.
  const std::size_t row = static_cast<std::size_t>(img.width) * 4;
  // Swaps rows from the outside in; with 5 rows, 0 and 1 trade places with 4 and 3, and row 2
  // stays.
  for (int y = 0; y < img.height / 2; ++y) {
    std::swap_ranges(img.rgba.begin() + y * row, img.rgba.begin() + (y + 1) * row,
                     img.rgba.begin() + (img.height - 1 - y) * row);
  }
  return img;
}

}  // namespace engine
