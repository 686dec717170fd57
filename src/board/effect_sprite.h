// Sprites drawn through fragment shaders. An EffectSprite carries a list of effects, each drawn as a copy of the
// sprite before it (negative order) or after it, and one main effect whose shader replaces its own. An Effect is a
// shader program built from a fragment-shader file; the engine rebuilds programs when the graphics context comes
// back, and the uniforms already set stay. EffectBlur is the one effect the game uses: the blurred copies of two
// special blocks that merge. ShaderNode is a full-screen rectangle drawn by a fragment shader; nothing makes one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/program.h"
#include "engine/sprite.h"

namespace dorvy {

class EffectSprite;

class Effect {
 public:
  virtual ~Effect() = default;
  // Hands the effect the sprite it draws; the base does nothing.
  virtual void setTarget(EffectSprite* target) {}
  const engine::ProgramPtr& program() const { return program_; }
  const std::string& fragmentSource() const { return source_; }

 protected:
  // Reads the fragment shader (through the package's search paths) and builds the program on the standard
  // vertex shader. False, and no program, when the file is missing or empty.
  bool initGLProgramState(const std::string& fragmentFile);

 private:
  engine::ProgramPtr program_;
  std::string source_;
};

using EffectPtr = std::shared_ptr<Effect>;

class EffectBlur : public Effect {
 public:
  static constexpr const char* kShader = "Shaders/example_Blur.fsh";

  // Builds from the blur shader; true even when the shader is missing (the blur then draws nothing).
  bool init(float radius, float samples);
  static std::shared_ptr<EffectBlur> create(float radius, float samples);
  void setTarget(EffectSprite* target) override;
  // Stored only; the shader sees them at the next setTarget.
  void setBlurRadius(float r) { radius_ = r; }
  void setBlurSampleNum(float n) { samples_ = n; }
  float blurRadius() const { return radius_; }
  float blurSampleNum() const { return samples_; }

 private:
  float radius_ = 0;
  float samples_ = 0;
};

class EffectSprite : public engine::Sprite {
 public:
  static std::unique_ptr<EffectSprite> create(engine::SpriteFramePtr frame);
  static std::unique_ptr<EffectSprite> create(const std::string& frameName);

  EffectSprite() { effects_.reserve(2); }

  // Adds an effect drawn at `order` (negative: before the sprite); entries stay sorted by order.
  void addEffect(EffectPtr effect, std::int64_t order);
  // The sprite itself is drawn by the effect's shader; a main effect without a program keeps the sprite's own.
  void setMainEffect(EffectPtr effect);
  const EffectPtr& mainEffect() const { return main_; }
  std::size_t effectCount() const { return effects_.size(); }
  // The effects in drawing order, the sprite itself standing at its place as null.
  std::vector<const Effect*> drawOrder() const;

  void draw(engine::DrawContext& ctx, const engine::Affine& world, std::uint8_t opacity) override;

 private:
  struct Entry {
    std::int64_t order;
    EffectPtr effect;
  };
  // The effects' order: lower orders first.
  static bool add_effect_callback(const Entry& a, const Entry& b) { return a.order < b.order; }
  std::vector<Entry> effects_;
  EffectPtr main_;
};

// A rectangle of the visible size, centred on its position, drawn by a vertex and a fragment shader. The shader
// sees "resolution" and "center" (the position in frame pixels).
class ShaderNode : public engine::Node {
 public:
  static std::unique_ptr<ShaderNode> shaderNodeWithVertex(const std::string& vertexFile,
                                                          const std::string& fragmentFile);
  bool initWithVertex(const std::string& vertexFile, const std::string& fragmentFile);
  // Builds the program from the fragment file and the vertex file (the standard vertex shader when its name is
  // empty); without a readable fragment the node has no program and draws nothing.
  void loadShaderVertex(const std::string& vertexFile, const std::string& fragmentFile);
  void setShader_Size(engine::Size size) { resolution_ = size; }
  engine::Size resolution() const { return resolution_; }
  engine::Vec2 center() const { return center_; }
  float time() const { return time_; }

  void update(engine::Seconds dt) override { time_ += dt; }
  void setShaderPosition(engine::Vec2 p);
  void draw(engine::DrawContext& ctx, const engine::Affine& world, std::uint8_t opacity) override;

 private:
  // Sets the uniforms and draws the rectangle with the program.
  void onDraw(engine::DrawContext& ctx, const engine::Affine& world, std::uint8_t opacity);

  engine::ProgramPtr program_;
  engine::Size resolution_{};
  engine::Vec2 center_{};
  float time_ = 0;
};

}  // namespace dorvy
