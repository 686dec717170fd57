/*
 * Turns shader source pairs into GL programs the first time they draw, and keeps their uniform
 * values on the CPU side so that they can be sent again. Setters only record a value and mark it
 * dirty; use() builds if needed, binds, and sends the projection and the dirty values. Each
 * program registers itself in one process-wide set, through which invalidateAllGl() makes them all
 * forget their GL names, so that the next use() builds them afresh.
 */
#include "engine/render/program.h"

#include <GLES2/gl2.h>

#include <array>
#include <set>
#include <vector>

#include "engine/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Never destroyed: textures held by other statics may outlive any ordinary static.
std::set<Program*>& livePrograms() {
  static auto* s = new std::set<Program*>;  // NOLINT(cppcoreguidelines-owning-memory)
  return *s;
}

constexpr const char* kTexturedFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

constexpr const char* kSolidFragment = R"(
precision mediump float;
varying vec4 v_color;
void main() { gl_FragColor = v_color; }
)";

// The comparison includes the threshold, so at 0 exactly the fully transparent fragments are
// dropped.
constexpr const char* kAlphaTestFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord) * v_color;
  if (c.a <= u_alphaThreshold) discard;
  gl_FragColor = c;
}
)";

// The weights add up to 1, so the grey of a premultiplied texel never exceeds its alpha: (0.5, 0,
// 0, 0.5) gives 0.1495 with alpha still 0.5.
constexpr const char* kGrayFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord);
  float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  gl_FragColor = vec4(y, y, y, c.a) * v_color;
}
)";

// White at a given alpha is vec3(c.a) in premultiplied colour, so with u_amount 1 the texel (0.2,
// 0, 0, 0.5) becomes (0.5, 0.5, 0.5, 0.5). Mixing towards 1.0 instead would light up the
// transparent parts.
constexpr const char* kFlashFragment = R"(
precision mediump float;
varying vec2 v_texCoord;
varying vec4 v_color;
uniform sampler2D u_texture;
uniform float u_amount;
void main() {
  vec4 c = texture2D(u_texture, v_texCoord);
  gl_FragColor = vec4(mix(c.rgb, vec3(c.a), u_amount), c.a) * v_color;
}
)";

// Returns 0 on failure, with the driver's log in `error` behind the name of the stage. The log
// buffer has at least one zeroed byte, so an empty log still reads as an empty string.
unsigned compileShader(GLenum type, const std::string& source, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetShaderInfoLog(shader, length, nullptr, text.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + text.data();
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

const char* const Program::kDefaultVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = a_color;
}
)";

ProgramPtr Program::create(std::string vertexSource, std::string fragmentSource, std::string name) {
  return std::make_shared<Program>(std::move(vertexSource), std::move(fragmentSource), std::move(name));
}

ProgramPtr Program::fromFragment(std::string fragmentSource, std::string name) {
  return create(kDefaultVertex, std::move(fragmentSource), std::move(name));
}

// The array order must match the order of BuiltinProgram, since the enum value is the index. The
// programs are shared, so a uniform set on one of them changes it for everything that draws with
// it.
const ProgramPtr& Program::builtin(BuiltinProgram which) {
  static const std::array<ProgramPtr, 5> programs = [] {
    std::array<ProgramPtr, 5> p;
    p[0] = fromFragment(kTexturedFragment, "textured");
    p[1] = fromFragment(kSolidFragment, "solid");
    p[2] = fromFragment(kAlphaTestFragment, "alpha test");
    p[2]->setUniform("u_alphaThreshold", 0.0f);
    p[3] = fromFragment(kGrayFragment, "gray");
    p[4] = fromFragment(kFlashFragment, "flash");
    p[4]->setUniform("u_amount", 1.0f);
    return p;
  }();
  return programs[static_cast<std::size_t>(which)];
}

Program::Program(std::string vertexSource, std::string fragmentSource, std::string name)
    : vertex_(std::move(vertexSource)), fragment_(std::move(fragmentSource)), name_(std::move(name)) {
  livePrograms().insert(this);
}

Program::~Program() {
  // Without this, invalidateAllGl() would call into a destroyed program.
  livePrograms().erase(this);
  if (gl_ && Texture::glAvailable()) glDeleteProgram(gl_);
}

// The type held in the variant picks the glUniform call in use(), so it must match the type the
// shader declares: an int sent to a float uniform is a GL error and leaves the value unset.
void Program::setValue(std::string_view uniform, UniformValue v) {
  auto it = uniforms_.find(uniform);
  if (it == uniforms_.end()) it = uniforms_.emplace(std::string(uniform), Uniform{}).first;
  it->second.value = v;
  it->second.dirty = true;
}

void Program::setUniform(std::string_view uniform, float v) { setValue(uniform, v); }
void Program::setUniform(std::string_view uniform, Vec2 v) { setValue(uniform, v); }
void Program::setUniform(std::string_view uniform, Color4F v) { setValue(uniform, v); }
void Program::setUniform(std::string_view uniform, int v) { setValue(uniform, v); }

bool Program::build() {
  error_.clear();
  const unsigned vs = compileShader(GL_VERTEX_SHADER, vertex_, error_);
  // The fragment shader is tried only after the vertex shader compiles, so error_ describes the
  // first failure.
  const unsigned fs = vs ? compileShader(GL_FRAGMENT_SHADER, fragment_, error_) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return false;
  }
  gl_ = glCreateProgram();
  glAttachShader(gl_, vs);
  glAttachShader(gl_, fs);
  // Bindings take effect at link time, so they must come before glLinkProgram. Fixed slots let one
  // vertex layout serve every program.
  glBindAttribLocation(gl_, 0, "a_position");
  glBindAttribLocation(gl_, 1, "a_texCoord");
  glBindAttribLocation(gl_, 2, "a_color");
  glLinkProgram(gl_);
  // An attached shader is only flagged here; GL frees it together with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(gl_, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetProgramiv(gl_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    glGetProgramInfoLog(gl_, length, nullptr, text.data());
    error_ = std::string("link: ") + text.data();
    glDeleteProgram(gl_);
    gl_ = 0;
    return false;
  }
  // glUniform1i writes to the program in use, so the new one must be bound before its sampler is
  // set.
  glUseProgram(gl_);
  projectionLocation_ = glGetUniformLocation(gl_, "u_projection");
  const GLint sampler = glGetUniformLocation(gl_, "u_texture");
  if (sampler >= 0) glUniform1i(sampler, 0);
  projectionVersion_ = 0;
  for (auto& [key, u] : uniforms_) {
    // Locations belong to one linked program. After a rebuild each is looked up again and its
    // stored value resent.
    u.location = -2;
    u.dirty = true;
  }
  return true;
}

bool Program::use(const float* projection, std::uint64_t projectionVersion) {
  // A failed build is remembered, so the warning is not repeated each frame; invalidateGl() allows
  // another try.
  if (failed_) return false;
  if (!gl_ && !build()) {
    failed_ = true;
    warn("program '{}' does not build: {}", name_, error_);
    return false;
  }
  glUseProgram(gl_);
  // The matrix is sent only when its version differs from the last one sent. Since build() resets
  // that to 0, callers must number their versions from 1 up.
  if (projectionVersion != projectionVersion_ && projectionLocation_ >= 0) {
    glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
    projectionVersion_ = projectionVersion;
  }
  for (auto& [key, u] : uniforms_) {
    if (!u.dirty) continue;
    if (u.location == -2) u.location = glGetUniformLocation(gl_, key.c_str());
    u.dirty = false;
    // A uniform the shader lacks keeps location -1, and later values for it are skipped without
    // another lookup.
    if (u.location < 0) continue;
    if (const float* f = std::get_if<float>(&u.value)) glUniform1f(u.location, *f);
    if (const Vec2* v = std::get_if<Vec2>(&u.value)) glUniform2f(u.location, v->x, v->y);
    if (const Color4F* c = std::get_if<Color4F>(&u.value)) glUniform4f(u.location, c->r, c->g, c->b, c->a);
    if (const int* i = std::get_if<int>(&u.value)) glUniform1i(u.location, *i);
  }
  return true;
}

int Program::uniformLocation(std::string_view uniform) {
  if (!gl_) return -1;
  return glGetUniformLocation(gl_, std::string(uniform).c_str());
}

// The name is dropped without glDeleteProgram, so call this only once the context that owned it is
// gone. Uniform values stay in uniforms_ for the next build.
void Program::invalidateGl() {
  gl_ = 0;
  failed_ = false;
  projectionVersion_ = 0;
}

void Program::invalidateAllGl() {
  for (Program* p : livePrograms()) p->invalidateGl();
}

}  // namespace engine
