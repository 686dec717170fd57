// The renderer's cost per frame with 1,000 sprites of one sheet, each moving by its own repeating action:
//   Step     one fixed step of the director (the actions move the sprites)
//   Collect  the scene visit into the command queue, sorted and batched (all the CPU work of drawing but GL)
//   Frame    step, collect and the GL submission through the real renderer on an offscreen context, waiting for
//            the GPU (on a software rasteriser that wait is CPU work of other threads)
// Each reports the draw calls of its frame.
#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/sprite.h"

namespace engine {
namespace {

constexpr int kSprites = 1000;
constexpr Size kDesign{720, 1280};

// A 256 x 256 sheet of sixteen 64 x 64 pictures, each a disc of its own colour.
void loadSheet() {
  Image img = Image::filled(256, 256, {0, 0, 0, 0});
  ValueMap frames;
  for (int i = 0; i < 16; ++i) {
    const int ox = (i % 4) * 64, oy = (i / 4) * 64;
    const Color4B c{static_cast<std::uint8_t>(40 + i * 13), static_cast<std::uint8_t>(200 - i * 9), 160, 255};
    for (int y = 1; y < 63; ++y)
      for (int x = 1; x < 63; ++x)
        if ((x - 32) * (x - 32) + (y - 32) * (y - 32) < 30 * 30) img.setPixel(ox + x, oy + y, c);
    frames["piece" + std::to_string(i)] =
        Value(ValueMap{{"frame", Value("{{" + std::to_string(ox) + "," + std::to_string(oy) + "},{64,64}}")},
                       {"sourceSize", Value(std::string("{64,64}"))}});
  }
  auto texture = std::make_shared<Texture>(std::move(img), "bench_sheet.png");
  SpriteFrameCache::get().addSheet("bench_sheet", ValueMap{{"frames", Value(std::move(frames))}}, texture);
}

void buildScene() {
  Director::reset();
  Director::get().setFrameSize(kDesign);
  Director::get().setDesignResolution(kDesign, FitPolicy::ShowAll);
  Director::get().runWithScene(Scene::create());
  SpriteFrameCache::get().clear();
  loadSheet();
  Random random;
  random.seed(7);
  Scene& scene = *Director::get().scene();
  for (int i = 0; i < kSprites; ++i) {
    Sprite* s = scene.addChild(Sprite::createWithFrame("piece" + std::to_string(i % 16)));
    s->setPosition(random.uniformReal(40.0f, kDesign.width - 40), random.uniformReal(40.0f, kDesign.height - 40));
    s->setScale(0.5f);
    const Vec2 d{random.uniformReal(-30.0f, 30.0f), random.uniformReal(-30.0f, 30.0f)};
    s->run(repeatForever(sequence(moveBy(0.5f, d), moveBy(0.5f, -d))));
  }
  Director::get().steps(2);  // the actions have started
}

void collect(CommandQueue& queue) {
  queue.reset({{}, kDesign});
  Director::get().scene()->visit(queue, Affine{}, 255);
  queue.finish();
}

void BM_Step(benchmark::State& state) {
  buildScene();
  for (auto _ : state) Director::get().step();
  state.counters["sprites"] = kSprites;
}
BENCHMARK(BM_Step)->Unit(benchmark::kMicrosecond);

void BM_Collect(benchmark::State& state) {
  buildScene();
  CommandQueue queue;
  for (auto _ : state) {
    Director::get().step();
    collect(queue);
    benchmark::DoNotOptimize(queue.vertices().data());
  }
  state.counters["draw_calls"] = queue.drawCalls();
  state.counters["vertices"] = static_cast<double>(queue.vertices().size());
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMicrosecond);

void BM_Frame(benchmark::State& state) {
  std::string error;
  auto gl = GlContext::create(static_cast<int>(kDesign.width), static_cast<int>(kDesign.height), &error);
  if (!gl) {
    state.SkipWithError(("no offscreen GL ES 2 context: " + error).c_str());
    return;
  }
  buildScene();
  Renderer renderer;
  Director::get().setRenderer(&renderer);
  for (auto _ : state) {
    Director::get().step();
    Director::get().drawFrame();
    glFinish();
  }
  state.counters["draw_calls"] = renderer.stats().drawCalls;
  state.SetLabel(gl->rendererName());
  Director::get().setRenderer(nullptr);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
