// GPU programs: a vertex and a fragment shader in GLSL ES 1.00, compiled on first use with a GL context, so a node
// can be given a program in a headless run.
//
// Every program sees the same attributes and the two uniforms that the renderer sets:
//   attribute vec2 a_position;   // world, design units
//   attribute vec2 a_texCoord;   // 0..1, v down
//   attribute vec4 a_color;      // premultiplied vertex colour
//   uniform mat4 u_projection;   // design units to clip space
//   uniform sampler2D u_texture; // texture unit 0 (a white pixel for untextured draws)
// Program::kDefaultVertex passes v_texCoord and v_color to the fragment shader; most custom programs only need a
// fragment shader (fromFragment). Textures are premultiplied, and so must be the fragment colour.
//
// Uniform values set here apply when the program draws, at the end of the frame: within one frame every command
// that uses the program sees the last value. Two nodes that need different values need two programs.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/types.h"

namespace engine {

class Program;
using ProgramPtr = std::shared_ptr<Program>;

enum class BuiltinProgram {
  Textured,   // texture * vertex colour: sprites, nine-slices, text
  Solid,      // vertex colour alone
  AlphaTest,  // texture * vertex colour, fragments at or below u_alphaThreshold discarded (stencils)
  Gray,       // the texture's luminance * vertex colour (disabled buttons, locked items)
  Flash,      // the texture mixed towards white by u_amount (0..1), * vertex colour (hit flashes)
};

class Program {
 public:
  static const char* const kDefaultVertex;

  static ProgramPtr create(std::string vertexSource, std::string fragmentSource, std::string name = {});
  static ProgramPtr fromFragment(std::string fragmentSource, std::string name = {});
  // The shared built-in programs (never null).
  static const ProgramPtr& builtin(BuiltinProgram which);

  Program(std::string vertexSource, std::string fragmentSource, std::string name);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  const std::string& name() const { return name_; }
  void setUniform(std::string_view uniform, float v);
  void setUniform(std::string_view uniform, Vec2 v);
  void setUniform(std::string_view uniform, Color4F v);
  void setUniform(std::string_view uniform, int v);

  // ---- For the renderer ------------------------------------------------------------------------------------------
  // Compiles (once), binds and applies the uniforms; false (logged once) when the sources do not compile or link.
  bool use(const float* projection4x4, std::uint64_t projectionVersion);
  // The location of a uniform in the bound program, -1 if absent.
  int uniformLocation(std::string_view uniform);
  // Compile or link errors of the last attempt.
  const std::string& error() const { return error_; }
  void invalidateGl();
  static void invalidateAllGl();

 private:
  using UniformValue = std::variant<float, Vec2, Color4F, int>;
  struct Uniform {
    UniformValue value;
    int location = -2;  // -2: not looked up yet
    bool dirty = true;
  };
  bool build();
  void setValue(std::string_view uniform, UniformValue v);

  std::string vertex_, fragment_, name_, error_;
  unsigned gl_ = 0;
  bool failed_ = false;
  int projectionLocation_ = -1;
  std::uint64_t projectionVersion_ = 0;
  std::map<std::string, Uniform, std::less<>> uniforms_;
};

}  // namespace engine
