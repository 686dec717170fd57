// Break fragment bursts: when a block, a box or an obstacle breaks, its pieces jump a little, fall away under a
// fixed drop, drift sideways, spin and fade. The fixed bursts share one table of four start corners; the tunable
// burst takes every range from its caller.
#include <fmt/format.h>

#include <algorithm>
#include <random>

#include "effects/effect_layer.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"

namespace dorvy {

namespace {

using namespace engine;

constexpr int kFragmentZ = 2100;
constexpr std::size_t kNameLimit = 128;

// Uniform draws over closed ranges; an empty range gives its lower end.
int U(std::mt19937& e, int a, int b) {
  if (b <= a) return a;
  return std::uniform_int_distribution<int>(a, b)(e);
}
float R(std::mt19937& e, float a, float b) {
  if (b <= a) return a;
  return std::uniform_real_distribution<float>(a, b)(e);
}

// One fragment's motion; every time in seconds, every distance in layer units.
struct Flight {
  Vec2 start;
  float jump = 0;
  Seconds jumpTime = 0;
  float fall = 0;
  Seconds fallTime = 0;
  float drift = 0;  // signed: right is positive
  Seconds driftTime = 0;
  Seconds fadeAfter = 0;
  float spin1 = 0;
  Seconds spin1Time = 0;
  float spin2 = 0;
  Seconds spin2Time = 0;
};

void launch(Layer& layer, const std::string& frame, float scale, Seconds wait, const Flight& f) {
  SpriteFramePtr picture = SpriteFrameCache::get().frame(frame);
  if (!picture) return;
  auto piece = Sprite::createWithFrame(picture);
  if (!piece) return;
  piece->setPosition(f.start);
  piece->setScale(scale);
  piece->setVisible(false);
  layer.addChild(std::move(piece), kFragmentZ)
      ->run(sequence(delay(wait), show(),
                     spawn(sequence(easeIn(moveBy(f.jumpTime, {0, f.jump}), 0.5f),
                                    easeOut(moveBy(f.fallTime, {0, -f.fall}), 0.4f), removeSelf()),
                           easeIn(moveBy(f.driftTime, {f.drift, 0}), 0.9f), sequence(delay(f.fadeAfter), fadeOut(0.1f)),
                           rotateBy(f.spin1Time, f.spin1), rotateBy(f.spin2Time, f.spin2))));
}

// The fixed bursts: corner j mod 4 sets the start, the jump range, the drop and the drift range.
struct Corner {
  Vec2 offset;
  int jumpLo, jumpHi;
  float drop;
  int driftHi;
  float side;  // +1 right, -1 left
};
constexpr Corner kSmall[4] = {{{10, 10}, 5, 20, 750, 150, 1},
                              {{-10, 10}, 10, 30, 700, 300, 1},
                              {{10, -10}, 5, 20, 750, 150, -1},
                              {{-10, -10}, 10, 30, 700, 300, -1}};
constexpr Corner kBig[4] = {{{10, 10}, 5, 20, 550, 150, 1},
                            {{-10, 10}, 10, 30, 500, 300, 1},
                            {{10, -10}, 5, 20, 550, 150, -1},
                            {{-10, -10}, 10, 30, 500, 300, -1}};

// What tells a big fixed burst from a small one besides its corners: a wider first spin, and a drift that widens
// with the spread.
struct Burst {
  int spinLo;
  bool driftWithSpread;
};
constexpr Burst kSmallBurst{360, false};
constexpr Burst kBigBurst{560, true};

// Fragment of corner c in wave w (from 1) of a fixed burst; the draws come in the order jump, drift, spins.
Flight fixedFlight(std::mt19937& e, const Corner& c, Vec2 position, int w, float spread, const Burst& burst) {
  Flight f;
  f.start = position + c.offset;
  f.jump = static_cast<float>(static_cast<int>(static_cast<float>(w * U(e, c.jumpLo, c.jumpHi)) * spread));
  f.jumpTime = 0.05f;
  f.fall = c.drop - f.jump;
  f.fallTime = 0.5f;
  f.drift = c.side * static_cast<float>(U(e, 0, c.driftHi));
  if (burst.driftWithSpread) f.drift = f.drift * spread * 2;
  f.driftTime = 1.8f;
  f.fadeAfter = 0.4f;
  f.spin1 = static_cast<float>(U(e, burst.spinLo, 720));
  f.spin1Time = 0.6f;
  f.spin2 = static_cast<float>(U(e, -400, 400));
  f.spin2Time = 1.8f;
  return f;
}

}  // namespace

std::string EffectLayer::fragmentName(const std::string& format, int number) {
  const std::size_t percent = format.find('%');
  std::string out;
  if (percent == std::string::npos) {
    out = format;
  } else {
    std::size_t i = percent + 1;
    const bool zero = i < format.size() && format[i] == '0';
    int width = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') width = width * 10 + (format[i++] - '0');
    // Only one integer conversion is filled; anything else is printed as it stands.
    if (i < format.size() && (format[i] == 'd' || format[i] == 'i')) {
      width = std::min(width, 16);
      const std::string n = zero ? fmt::format("{:0{}d}", number, width) : fmt::format("{:{}d}", number, width);
      out = format.substr(0, percent) + n + format.substr(i + 1);
    } else {
      out = format;
    }
  }
  if (out.size() >= kNameLimit) out.resize(kNameLimit - 1);
  return out;
}

void EffectLayer::Make_Break_Effect(Vec2 position, const std::string& format, int perWave, int waves, float delay,
                                    float scale, Action callback, float spread) {
  for (int w = 1; w <= waves; ++w)
    for (int j = 0; j < perWave; ++j)
      launch(*this, fragmentName(format, j + 1), scale, delay,
             fixedFlight(draws().engine(), kSmall[j % 4], position, w, spread, kSmallBurst));
  later(delay, std::move(callback));
}

void EffectLayer::Make_Break_Effect_Big(Vec2 position, const std::string& format, int perWave, int waves, float delay,
                                        float scale, Action callback, float spread) {
  for (int w = 1; w <= waves; ++w)
    for (int j = 0; j < perWave; ++j)
      launch(*this, fragmentName(format, j + 1), scale, delay,
             fixedFlight(draws().engine(), kBig[j % 4], position, w, spread, kBigBurst));
  later(delay, std::move(callback));
}

void EffectLayer::Make_Break_Effect_Big_New(Vec2 position, const std::string& format, int perWave, int waves,
                                            float delay, float scale, Action callback, const BreakTuning& t) {
  auto T = [&t](int n) { return t[static_cast<std::size_t>(n - 1)]; };
  std::mt19937& e = draws().engine();
  for (int w = 1; w <= waves; ++w)
    for (int j = 0; j < perWave; ++j) {
      const float s = T(21) == T(22) ? scale : scale * R(e, T(21), T(22));
      const float d = U(e, 0, 1) == 0 ? -1.0f : 1.0f;
      Flight f;
      f.fadeAfter = R(e, T(7), T(8)) * T(3);
      f.spin1 = static_cast<float>(U(e, 560, 720));
      f.spin1Time = T(6) * 0.6f;
      float ox = R(e, T(19), T(20));
      float oy = R(e, T(19), T(20));
      const int corner = j % 4;
      if (corner >= 2) {
        ox = static_cast<float>(static_cast<int>(ox));
        oy = static_cast<float>(static_cast<int>(oy));
      }
      f.jumpTime = R(e, T(9), T(10)) * T(5);
      f.fallTime = R(e, T(11), T(12)) * T(5);
      switch (corner) {
        case 0:
          f.start = position + Vec2{-ox, oy};
          f.jump = static_cast<float>(U(e, 5, 10)) * T(2);
          f.fall = 850 - f.jump;
          f.drift = R(e, T(17), T(18)) * T(1) * 2 * d;
          break;
        case 1:
          f.start = position + Vec2{ox, oy};
          f.jump = static_cast<float>(U(e, 10, 15)) * T(2);
          f.fall = 800 - f.jump;
          f.drift = R(e, T(17), 2 * T(18)) * T(1) * 2 * d;
          break;
        case 2:
          f.start = position + Vec2{-ox, -oy};
          f.jump = static_cast<float>(U(e, 5, 10)) * T(2);
          f.fall = 850 - f.jump;
          f.drift = R(e, T(17), T(18)) * T(1) * 2 * d;
          break;
        default:
          // Every fourth piece drops short and quick, always to the right.
          f.start = position + Vec2{ox, -oy};
          f.jump = static_cast<float>(U(e, 10, 15)) * T(2);
          f.fall = 500 - f.jump;
          f.fallTime = T(5) * 0.5f;
          f.drift = R(e, T(17), 2 * T(18)) * T(1) * 2;
          break;
      }
      f.driftTime = R(e, T(13), T(14)) * T(4);
      const float b = R(e, T(15), T(16));
      f.spin2Time = b * b;
      f.spin2 = d < 0 ? static_cast<float>(U(e, -400, -200)) : static_cast<float>(U(e, 200, 400));
      launch(*this, fragmentName(format, j + 1), s, delay, f);
    }
  later(delay, std::move(callback));
}

}  // namespace dorvy
