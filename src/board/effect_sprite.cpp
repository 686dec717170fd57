/*
 * Loads fragment shaders into programs and draws sprites with them. An effect reads its shader
 * file once and writes its uniforms when setTarget is called on attaching, so later changes to its
 * values wait for the next setTarget. A sprite builds one quad per draw and submits it for itself
 * and again for each listed effect that has a program. A null program is an ordinary state here:
 * such effects are left out of the drawing order. ShaderNode stands apart and draws an untextured
 * rectangle with its own program.
 */
#include "board/effect_sprite.h"

#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/texture.h"

namespace dorvy {

// ---- Effects --------------------------------------------------------------------------------------------------------

bool Effect::initGLProgramState(const std::string& fragmentFile) {
  const std::optional<std::string> text = engine::Files::get().readText(fragmentFile);
  if (!text || text->empty()) {
    engine::log("### effect shader missing: {} ###", fragmentFile);
    // Dropping any earlier program makes program() null, which drawOrder and setMainEffect test
    // before using the effect.
    program_.reset();
    return false;
  }
  source_ = *text;
  program_ = engine::Program::fromFragment(source_, fragmentFile);
  // A readable file can still give false here, when fromFragment returns null.
  return program_ != nullptr;
}

bool EffectBlur::init(float radius, float samples) {
  initGLProgramState(kShader);
  // The values are only stored, whether or not the shader loaded; setTarget is what passes them to
  // the program.
  radius_ = radius;
  samples_ = samples;
  return true;
}

std::shared_ptr<EffectBlur> EffectBlur::create(float radius, float samples) {
  auto blur = std::make_shared<EffectBlur>();
  blur->init(radius, samples);
  return blur;
}

void EffectBlur::setTarget(EffectSprite* target) {
  const engine::ProgramPtr& p = program();
  if (!p) return;
  // The size is the texture's, not the sprite's content size: a 128 by 64 texture gives (128, 64).
  // Without a target or texture it stays (0, 0) and the uniforms are still written.
  engine::Vec2 size{};
  if (target)
    if (const engine::Texture* t = target->texture())
      size = {static_cast<float>(t->width()), static_cast<float>(t->height())};
  p->setUniform("resolution", size);
  p->setUniform("blurRadius", radius_);
  p->setUniform("sampleNum", samples_);
}

// ---- EffectSprite ---------------------------------------------------------------------------------------------------

std::unique_ptr<EffectSprite> EffectSprite::create(engine::SpriteFramePtr frame) {
  // The overload taking a name relies on this test when the cache hands back null.
  if (!frame) return nullptr;
  auto sprite = std::make_unique<EffectSprite>();
  sprite->setSpriteFrame(std::move(frame));
  return sprite;
}

std::unique_ptr<EffectSprite> EffectSprite::create(const std::string& frameName) {
  return create(engine::SpriteFrameCache::get().frame(frameName));
}

void EffectSprite::addEffect(EffectPtr effect, std::int64_t order) {
  if (!effect) return;
  // This must come before the push, which moves the pointer out of `effect`.
  effect->setTarget(this);
  effects_.push_back({order, std::move(effect)});
  // A stable sort keeps effects of equal order as they were added: A at 1, B at -1 and C at 1 end
  // as B, A, C.
  std::stable_sort(effects_.begin(), effects_.end(), add_effect_callback);
}

void EffectSprite::setMainEffect(EffectPtr effect) {
  // Setting the same effect again does nothing, so it does not refresh the effect's uniforms
  // either.
  if (effect == main_) return;
  if (effect) effect->setTarget(this);
  main_ = std::move(effect);
  // A main effect without a program leaves the sprite its own.
  setProgram(main_ && main_->program() ? main_->program() : nullptr);
}

std::vector<const Effect*> EffectSprite::drawOrder() const {
  std::vector<const Effect*> out;
  bool self = false;
  for (const Entry& e : effects_) {
    // Order 0 counts as after the sprite: orders -1, 0 and 2 give the effect at -1, null, then the
    // effects at 0 and 2.
    if (!self && e.order >= 0) {
      out.push_back(nullptr);
      self = true;
    }
    if (e.effect->program()) out.push_back(e.effect.get());
  }
  // With an empty list, or negative orders alone, the sprite comes last.
  if (!self) out.push_back(nullptr);
  return out;
}

void EffectSprite::draw(engine::DrawContext& ctx, const engine::Affine& world, std::uint8_t opacity) {
  engine::Quad q;
  if (opacity == 0 || !makeQuad(world, opacity, q)) return;
  if (!ctx.isVisible(q.bounds())) return;
  engine::Texture* texture = this->texture();
  const std::span<const engine::Quad> one(&q, 1);
  // The passes share quad, texture, blend function and global z; they differ only in program and
  // in the order they are submitted.
  for (const Effect* e : drawOrder()) {
    if (e)
      ctx.quads(texture, blendFunc(), e->program().get(), one, globalZOrder());
    else
      ctx.quads(texture, blendFunc(), program().get(), one, globalZOrder());
  }
}

// ---- ShaderNode -----------------------------------------------------------------------------------------------------

std::unique_ptr<ShaderNode> ShaderNode::shaderNodeWithVertex(const std::string& vertexFile,
                                                             const std::string& fragmentFile) {
  auto node = std::make_unique<ShaderNode>();
  node->initWithVertex(vertexFile, fragmentFile);
  return node;
}

bool ShaderNode::initWithVertex(const std::string& vertexFile, const std::string& fragmentFile) {
  loadShaderVertex(vertexFile, fragmentFile);
  const engine::Size visible = engine::Director::get().visibleSize();
  // Kept apart from the content size, so setShader_Size changes what the shader sees and not the
  // rectangle drawn.
  resolution_ = visible;
  time_ = 0;
  scheduleUpdate();
  setContentSize(visible);
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void ShaderNode::loadShaderVertex(const std::string& vertexFile, const std::string& fragmentFile) {
  const engine::Files& files = engine::Files::get();
  const std::optional<std::string> fragment = files.readText(fragmentFile);
  const std::optional<std::string> vertex = vertexFile.empty() ? std::nullopt : files.readText(vertexFile);
  // Cleared first, so a failed load leaves no program rather than the previous one. A named vertex
  // file that can't be read falls back to the default vertex shader, as an empty name does.
  program_.reset();
  if (fragment && !fragment->empty())
    program_ = engine::Program::create(vertex ? *vertex : engine::Program::kDefaultVertex, *fragment, fragmentFile);
}

void ShaderNode::setShaderPosition(engine::Vec2 p) {
  setPosition(p);
  const engine::Director& d = engine::Director::get();
  // Scales the position from visible units to frame pixels: x 320 with a visible width of 640 and
  // a frame width of 1280 becomes 640. A zero visible size leaves the former centre and avoids a
  // division by zero.
  const engine::Size frame = d.frameSize();
  const engine::Size visible = d.visibleSize();
  if (visible.width > 0 && visible.height > 0)
    center_ = {p.x * frame.width / visible.width, p.y * frame.height / visible.height};
}

void ShaderNode::draw(engine::DrawContext& ctx, const engine::Affine& world, std::uint8_t opacity) {
  // onDraw uses program_ without testing it, so this check has to stay ahead of it.
  if (!program_ || opacity == 0) return;
  onDraw(ctx, world, opacity);
}

void ShaderNode::onDraw(engine::DrawContext& ctx, const engine::Affine& world, std::uint8_t opacity) {
  program_->setUniform("resolution", engine::Vec2{resolution_.width, resolution_.height});
  program_->setUniform("center", center_);
  const engine::Size s = contentSize();
  auto corner = [&](float x, float y, float u, float v) {
    const engine::Vec2 p = world.apply({x, y});
    engine::Vertex out;
    out.x = p.x;
    out.y = p.y;
    out.u = u;
    out.v = v;
    out.color = {255, 255, 255, opacity};
    return out;
  };
  // The corners at y 0 take v 1 and those at full height take v 0, so v runs against the node's y
  // axis.
  const engine::Quad q{corner(0, 0, 0, 1), corner(s.width, 0, 1, 1), corner(0, s.height, 0, 0),
                       corner(s.width, s.height, 1, 0)};
  ctx.quads(nullptr, engine::blend::kPremultiplied, program_.get(), std::span<const engine::Quad>(&q, 1),
            globalZOrder());
}

}  // namespace dorvy
