// TutorialDemoEffects: the block tutorial window's own effect layer, over its demonstration board. It is an
// effect layer of its own, never the shared one: it stands where the board stands in the panel, at the board's
// scale, so that the board's effects land on the cells they name; it is cut to the panel's inset; it draws its
// noise from a stream of its own; its sounds go through the demonstration's host, its collect flights end on the
// board's field, and the end of a balloon unlocks nothing of the main board. What it starts is noted, one entry an
// effect, so that a tool showing the window can tell what was drawn.
#pragma once

#include <string>
#include <vector>

#include "board/board_types.h"
#include "effects/effect_layer.h"
#include "engine/random.h"

namespace dorvy {

class HostHud;

// One effect the layer started: what it is, where (in the layer's space, which is the board's), where it goes,
// and the cell a balloon bursts on.
struct DemoEffect {
  enum class Kind {
    Balloon,     // a balloon's animation and burst at `cell`; `at` the burst, `to` the same
    BalloonFly,  // a matched balloon flying from `at` to the burst at `to`
    Break,       // fragments of `frame` from `at`
    BreakBig,    // larger fragments of `frame` from `at`
    Letter,      // a letter flying from `at` to `to`
    Coin,        // a coin flying from `at` to `to`
    Pinwheel,    // a pinwheel icon flying from `at` to `to`
    Throw,       // a magic hat's or a bird house's throw from `at` to `to`
    Landed,      // a throw landed at `to`
    Flash,       // a turning flash of `frame` at `at`
    Particle,    // a particle puff at `at`
  };
  Kind kind;
  engine::Vec2 at, to;
  std::string frame;
  Cell cell = kNoCell;
};

class TutorialDemoEffects : public EffectLayer {
 public:
  TutorialDemoEffects();

  // Where the layer's sounds go: the HUD part of the demonstration's host; none until given.
  void setHost(HostHud* hud) { hud_ = hud; }
  // Where collect flights end, in the layer's space.
  void setFlightTarget(engine::Vec2 at) { flightTarget_ = at; }
  // Every effect stops and goes; the layer's draws start over from `seed`. The notes stay.
  void clear(std::uint32_t seed);
  // The effects started since the notes were last forgotten, oldest first.
  const std::vector<DemoEffect>& started() const { return started_; }
  void forget() { started_.clear(); }

  void Effect_for_BalloonAdds(const std::vector<engine::Vec2>& starts, int x, int y, engine::Vec2 target, float delay,
                              engine::Action callback) override;
  void Effect_BalloonActionEnd(int x, int y) override;
  void Make_Break_Effect(engine::Vec2 position, const std::string& format, int perWave, int waves, float delay,
                         float scale, engine::Action callback, float spread) override;
  void Make_Break_Effect_Big(engine::Vec2 position, const std::string& format, int perWave, int waves, float delay,
                             float scale, engine::Action callback, float spread) override;
  void MakeGetItem_Effect_Mail(engine::Vec2 start, const std::string& frame, float delay, float scale,
                               const engine::Action& callback) override;
  void MakeBlock_Effect_Coin(engine::Vec2 start, const std::string& frame, float delay, float scale,
                             engine::Action callback) override;
  void Effect_for_GetPinWheel(engine::Vec2 start, float delay, engine::Action callback) override;
  void MakeBlock_Effect_MagicHat(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay, float scale,
                                 engine::Action arrived, engine::Action ended) override;
  void MakeBlock_Effect_BirdHouse(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                  float scale, engine::Action arrived, engine::Action ended) override;
  void MakeEffect(engine::Vec2 position, const std::string& frame, float scale) override;
  void MakeEffect_Particle(engine::Vec2 position, const std::string& file, float scale, float unused) override;
  void Particle_Pinwheel_small(engine::Vec2 position) override;
  // The layer stands at the board's scale already.
  float boardScale(const engine::Node&) const override { return 1; }
  engine::Vec2 missionTarget(int code) const override;
  std::string pinwheelIcon() const override;

 protected:
  void effectSound(const char* name) override;

 private:
  void note(DemoEffect::Kind kind, engine::Vec2 at, engine::Vec2 to = {}, std::string frame = {}, Cell cell = kNoCell);
  // The throw's end, noted as a landing before the board hears of it.
  engine::Action landing(engine::Vec2 to, engine::Action ended);

  HostHud* hud_ = nullptr;
  engine::Random draws_;
  engine::Vec2 flightTarget_;
  std::vector<DemoEffect> started_;
};

}  // namespace dorvy
