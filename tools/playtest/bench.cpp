#include "playtest/bench.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/node.h"
#include "engine/render/command_queue.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/settings.h"
#include "playtest/autoplay.h"
#include "playtest/board_commands.h"
#include "playtest/session.h"

namespace playtest {

namespace {

using Clock = std::chrono::steady_clock;

// The stored mark of a player who has seen the first lessons, so the bench stage opens on the bare board.
constexpr const char* kLessonsSeenKey = "UserData";
constexpr const char* kLessonsSeenValue = "33333";

// The swap that sets the two colour bombs of the bench stage off, and the longest the blast may take to settle.
constexpr int kBombX1 = 3, kBombY1 = 5, kBombX2 = 4, kBombY2 = 5;
constexpr int kMaxBlastFrames = 60 * 30;
constexpr int kRestFrames = 30;
// Real stages used for the memory run, past the numbers the test stages shadow.
constexpr int kFirstMemoryStage = 100;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

double rssMb() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      double kb = 0;
      status >> kb;
      return kb / 1024.0;
    }
  }
  return 0;
}

int nodeCount(const engine::Node& n) {
  int count = 1;
  for (const engine::Node* child : n.children()) count += nodeCount(*child);
  return count;
}

// The bare window: one full-screen triangle pair drawn three times a frame with blending, as a game's layers would
// cover the screen, and nothing else.
class BareFill {
 public:
  bool init(std::string& error) {
    static const char* vs = "attribute vec2 p; void main() { gl_Position = vec4(p, 0.0, 1.0); }";
    static const char* fs = "precision mediump float; uniform vec4 c; void main() { gl_FragColor = c; }";
    program_ = glCreateProgram();
    for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vs}, std::pair{GL_FRAGMENT_SHADER, fs}}) {
      const GLuint shader = glCreateShader(kind);
      glShaderSource(shader, 1, &source, nullptr);
      glCompileShader(shader);
      GLint ok = 0;
      glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
      if (!ok) {
        error = "the bare window's shader does not compile";
        return false;
      }
      glAttachShader(program_, shader);
      glDeleteShader(shader);
    }
    glBindAttribLocation(program_, 0, "p");
    glLinkProgram(program_);
    colour_ = glGetUniformLocation(program_, "c");
    return true;
  }
  ~BareFill() {
    if (program_) glDeleteProgram(program_);
  }
  void frame() {
    static const GLfloat quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(program_);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, quad);
    for (int i = 0; i < 3; ++i) {
      glUniform4f(colour_, 0.2f * static_cast<float>(i + 1), 0.5f, 0.7f, 0.5f);
      glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    }
    glFinish();
  }

 private:
  GLuint program_ = 0;
  GLint colour_ = -1;
};

struct BareFigures {
  double firstFrameMs = 0, frameMs = 0, rssMb = 0;
};

bool measureBare(const BenchOptions& o, BareFigures& f, std::string& error) {
  const auto start = Clock::now();
  auto gl = engine::GlContext::create(o.width, o.height, &error);
  if (!gl) return false;
  gl->makeCurrent();
  BareFill fill;
  if (!fill.init(error)) return false;
  fill.frame();
  f.firstFrameMs = msSince(start);
  std::vector<double> frames;
  for (int i = 0; i < o.bareFrames; ++i) {
    const auto t = Clock::now();
    fill.frame();
    frames.push_back(msSince(t));
  }
  f.frameMs = percentile(frames, 0.5);
  f.rssMb = rssMb();
  return true;
}

}  // namespace

int bench(const BenchOptions& o, std::ostream& out, std::ostream& err) {
  BareFigures bare;
  std::string error;
  if (!measureBare(o, bare, error)) {
    err << "playtest: bench: no offscreen OpenGL ES 2 context: " << error << "\n";
    return 1;
  }

  Session s(o.package);
  s.device.size = {static_cast<float>(o.width), static_cast<float>(o.height)};
  if (!o.overlay.empty()) s.setOverlay(o.overlay);
  s.store([](engine::Settings& st) { st.setText(kLessonsSeenKey, kLessonsSeenValue); });

  // The first frame: the game's start and its first picture, on a fresh context as the bare one had.
  const auto launchStart = Clock::now();
  auto gl = engine::GlContext::create(o.width, o.height, &error);
  if (!gl) {
    err << "playtest: bench: no offscreen OpenGL ES 2 context: " << error << "\n";
    return 1;
  }
  gl->makeCurrent();
  auto renderer = std::make_unique<engine::Renderer>();
  s.launch();
  engine::Director& director = engine::Director::get();
  director.setRenderer(renderer.get());
  director.drawFrame();
  glFinish();
  const double firstFrameMs = msSince(launchStart);

  auto drawnFrame = [&] {
    director.drawFrame();
    glFinish();
  };

  int drawCallsMax = 0, restDrawCalls = 0;
  std::vector<double> frameMs, stepMs;
  engine::CommandQueue queue;
  try {
    s.wait(6);  // the title gives way to the lobby
    startStage(s, o.stage);
    settle(s);
    drawnFrame();
    restDrawCalls = renderer->stats().drawCalls;

    swapCells(s, kBombX1, kBombY1, kBombX2, kBombY2, false);
    int calm = 0;
    for (int i = 0; i < kMaxBlastFrames && calm < kRestFrames; ++i) {
      // Game step plus the scene's visit, sort and batching, with no GL, as a phone's main thread would spend.
      const auto t = Clock::now();
      s.step();
      const double gameStep = msSince(t);
      queue.reset({{}, director.designSize()});
      director.scene()->visit(queue, engine::Affine{}, 255);
      queue.finish();
      stepMs.push_back(msSince(t));
      // The whole frame: the same step and the drawing through to the finished picture.
      const auto f = Clock::now();
      drawnFrame();
      frameMs.push_back(gameStep + msSince(f));
      drawCallsMax = std::max(drawCallsMax, renderer->stats().drawCalls);
      calm = boardAtRest(s) ? calm + 1 : 0;
    }
  } catch (const std::exception& e) {
    err << "playtest: bench: " << e.what() << "\n";
    director.setRenderer(nullptr);
    return 1;
  }
  const double rss = rssMb();
  director.setRenderer(nullptr);

  // Headless play: the bot on the same stage with no drawing at all.
  double speedup = 0;
  try {
    startStage(s, o.stage);
    const std::uint64_t first = s.stepCount();
    const auto t = Clock::now();
    const TryResult r = autoplay(s, s.device.seed);
    const double wall = msSince(t) / 1000.0;
    if (!r.stuck && wall > 0) speedup = static_cast<double>(s.stepCount() - first) / 60.0 / wall;
  } catch (const std::exception& e) {
    err << "playtest: bench: headless play: " << e.what() << "\n";
  }

  nlohmann::ordered_json j;
  j["first_frame_ms"] = firstFrameMs;
  j["bare_first_frame_ms"] = bare.firstFrameMs;
  j["frame_ms_p99"] = percentile(frameMs, 0.99);
  j["bare_frame_ms"] = bare.frameMs;
  j["step_ms_p99"] = percentile(stepMs, 0.99);
  j["draw_calls_rest"] = restDrawCalls;
  j["draw_calls_max"] = drawCallsMax;
  j["rss_mb"] = rss;
  j["bare_rss_mb"] = bare.rssMb;
  j["headless_speedup"] = speedup;

  // Memory and node count over many stages in a row: both must stay flat.
  if (o.stages > 0) {
    try {
      startStage(s, kFirstMemoryStage);
      const double rssFirst = rssMb();
      const int nodesFirst = nodeCount(*director.scene());
      for (int i = 1; i < o.stages; ++i) startStage(s, kFirstMemoryStage + i);
      j["stages_run"] = o.stages;
      j["stages_rss_mb_first"] = rssFirst;
      j["stages_rss_mb_last"] = rssMb();
      j["stages_nodes_first"] = nodesFirst;
      j["stages_nodes_last"] = nodeCount(*director.scene());
    } catch (const std::exception& e) {
      err << "playtest: bench: stage run: " << e.what() << "\n";
    }
  }
  out << j.dump() << "\n";
  return 0;
}

}  // namespace playtest
