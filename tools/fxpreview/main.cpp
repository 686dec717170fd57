// fxpreview: draws a skeleton animation or a particle file from the built package into one PNG, a grid of frames
// taken at even steps of game time, on a sea-blue ground. For looking at motion without running the game.
//
//   fxpreview --package build/package skeleton skeletons/otter.json swim --frames 8 --seconds 0.8 --out swim.png
//       --trail Particles/MoveBubbleEffect.plist --move 120
//   fxpreview --package build/package particles Particles/water_bubble.plist --seconds 6 --out bubbles.png
#include <CLI/CLI.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/particles/particle_system.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_cache.h"
#include "engine/sprite_frame.h"

namespace {

using namespace engine;

struct Options {
  std::string package = "build/package";
  std::string file, animation, out = "preview.png";
  int frames = 8, columns = 4, width = 360, height = 360;
  std::string trail, trailBone = "root";
  float seconds = 1, scale = 1, moveX = 0;
  bool once = false;
  unsigned seed = 1;
};

// Copies one frame (top row first) into the grid.
void blit(Image& grid, const Image& frame, int cell, int columns) {
  const int ox = (cell % columns) * frame.width, oy = (cell / columns) * frame.height;
  for (int y = 0; y < frame.height; ++y) {
    const auto* src = &frame.rgba[static_cast<std::size_t>(y) * frame.width * 4];
    auto* dst = &grid.rgba[(static_cast<std::size_t>(oy + y) * grid.width + ox) * 4];
    std::copy(src, src + static_cast<std::size_t>(frame.width) * 4, dst);
  }
}

// Runs `draw(renderer, i)`, which draws a whole frame, for each frame and gathers the pictures.
template <class DrawFn>
int shoot(const Options& o, DrawFn draw) {
  std::string why;
  auto gl = GlContext::create(o.width, o.height, &why);
  if (!gl) {
    std::cerr << "fxpreview: no offscreen GL context: " << why << "\n";
    return 1;
  }
  gl->makeCurrent();
  Renderer renderer;
  renderer.setClearColor({0.08f, 0.45f, 0.75f, 1});
  const int columns = std::min(o.columns, o.frames);
  const int rows = (o.frames + columns - 1) / columns;
  Image grid = Image::filled(o.width * columns, o.height * rows, {0, 0, 0, 255});
  for (int i = 0; i < o.frames; ++i) {
    draw(renderer, i);
    blit(grid, renderer.readPixels(), i, columns);
  }
  const auto png = grid.encodePng();
  std::ofstream(o.out, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
  std::cerr << "fxpreview: wrote " << o.out << "\n";
  return 0;
}

// Frame i is taken after `seconds * i / (frames - 1)` of fixed steps (the last frame at the end).
int stepsBefore(const Options& o, int i) {
  if (o.frames < 2) return 0;
  return static_cast<int>(std::lround(o.seconds * static_cast<float>(i) / static_cast<float>(o.frames - 1) / kStep));
}

// A scene of the preview's size; `build` adds to it. The director steps it between frames and the renderer draws
// the node tree, as in the game.
template <class BuildFn>
int shootScene(const Options& o, BuildFn build) {
  Director::get().setDesignResolution({static_cast<float>(o.width), static_cast<float>(o.height)}, FitPolicy::ShowAll);
  Director::get().runWithScene(Scene::create());
  if (!build(*Director::get().scene())) return 1;
  int done = 0;
  return shoot(o, [&](Renderer& r, int i) {
    const int due = stepsBefore(o, i);
    Director::get().steps(due - done);
    done = due;
    const Size size{static_cast<float>(o.width), static_cast<float>(o.height)};
    r.drawTree(*Director::get().scene(), size, {0, 0, size.width, size.height}, size);
  });
}

int previewSkeleton(const Options& o) {
  SkeletonDataPtr data = SkeletonCache::get().load(o.file, {}, o.scale);
  return shootScene(o, [&](Scene& scene) {
    auto node = SkeletonAnimation::create(data);
    if (!node || !node->setAnimation(0, o.animation, !o.once)) return false;
    node->setPosition(o.width / 2.0f, o.height * 0.38f);
    SkeletonAnimation* otter = scene.addChild(std::move(node));
    if (!o.trail.empty()) {
      auto trail = ParticleSystem::create(o.trail);
      if (!trail) return false;
      trail->setPosition(otter->boneWorldPosition(o.trailBone));
      otter->addChild(std::move(trail), -1);
    }
    if (o.moveX != 0) otter->run(moveBy(o.seconds, {o.moveX * o.seconds, 0}));
    return true;
  });
}

int previewParticles(const Options& o) {
  Random::particles().seed(o.seed);
  return shootScene(o, [&](Scene& scene) {
    auto node = ParticleSystem::create(o.file);
    if (!node) return false;
    node->setScale(o.scale);
    node->setPosition(o.width / 2.0f, 40);
    // The emitter may travel sideways (units per second) to show a trail.
    if (o.moveX != 0) node->run(moveBy(o.seconds, {o.moveX * o.seconds, 0}));
    scene.addChild(std::move(node));
    return true;
  });
}

}  // namespace

// An exception that escapes ends the program with its message, which is what a tool run wants.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
  Options o;
  CLI::App app{"Draws a skeleton animation or a particle file from the package into a PNG of frames"};
  app.add_option("--package", o.package, "package folder")->capture_default_str();
  app.add_option("--out", o.out, "PNG to write")->capture_default_str();
  app.add_option("--frames", o.frames, "frames in the grid")->capture_default_str();
  app.add_option("--columns", o.columns, "frames per row")->capture_default_str();
  app.add_option("--seconds", o.seconds, "game time from the first frame to the last")->capture_default_str();
  app.add_option("--width", o.width, "frame width")->capture_default_str();
  app.add_option("--height", o.height, "frame height")->capture_default_str();
  app.add_option("--scale", o.scale, "skeleton or particle scale")->capture_default_str();
  auto* skeleton = app.add_subcommand("skeleton", "a skeleton animation, looped");
  skeleton->add_flag("--once", o.once, "play it once and hold the last pose");
  skeleton->add_option("json", o.file, "skeleton file in the package")->required();
  skeleton->add_option("animation", o.animation, "animation name")->required();
  skeleton->add_option("--trail", o.trail, "a particle file to attach");
  skeleton->add_option("--trail-bone", o.trailBone, "the bone it starts at")->capture_default_str();
  skeleton->add_option("--move", o.moveX, "speed to the right, units per second");
  auto* particles = app.add_subcommand("particles", "a particle file");
  particles->add_option("plist", o.file, "particle file in the package")->required();
  particles->add_option("--move", o.moveX, "emitter speed to the right, units per second");
  particles->add_option("--seed", o.seed, "particle stream seed");
  app.require_subcommand(1);
  CLI11_PARSE(app, argc, argv);

  Files::get().setSearchPaths({o.package});
  const int status = skeleton->parsed() ? previewSkeleton(o) : previewParticles(o);
  // Pictures go before the GL context and the caches' own statics do.
  Director::reset();
  SkeletonCache::get().clear();
  SpriteFrameCache::get().clear();
  TextureCache::get().clear();
  return status;
}
