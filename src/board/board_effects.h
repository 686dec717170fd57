// BoardEffects: the full-screen effects the board starts outside its own layers: balloons, fragment bursts,
// collected objects flying to their mission slot, arc throws, flashes and particle puffs. The game's effect layer
// plays them; the board reaches it through its host, and a host without one leaves the board to run each
// callback on its own. Positions are in the effects' space, which `fromWorld` gives of a world position; every
// callback runs once, at its stated time.
#pragma once

#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/types.h"

namespace engine {
class Node;
}

namespace dorvy {

// A one-off skeleton effect: made from the shared skeleton cache, placed under `parent` at `at`, it grows from
// `startScale` to `endScale` while `animation` plays at `timeScale`, and removes itself at the end unless it
// loops. With a delay it waits hidden.
struct SkeletonShow {
  std::string directory;
  std::string name;
  std::string animation = "animation";
  engine::Node* parent = nullptr;
  int z = 0;
  engine::Vec2 at;
  float startScale = 1;
  float endScale = 1;
  float timeScale = 1;
  float delay = 0;
  bool loop = false;
};

class BoardEffects {
 public:
  virtual ~BoardEffects() = default;

  virtual engine::Vec2 fromWorld(engine::Vec2 world) const = 0;
  // The scale that makes an effect as large, against the board's blocks, as it is drawn at scale 1 over a board of
  // scale 1: the board's own scale for effects over the whole screen.
  virtual float boardScale(const engine::Node& board) const;

  // ---- Balloons and fragments -------------------------------------------------------------------------------------
  // Balloons fly from `starts` to `target` (world space) and burst there; `callback` once the burst is over.
  virtual void Effect_for_BalloonAdds(const std::vector<engine::Vec2>& starts, int x, int y, engine::Vec2 target,
                                      float delay, engine::Action callback) = 0;
  // Fragments fly from four corners around the position; `format` holds one integer conversion, printed with the
  // fragment number from 1. The callback runs when the fragments appear.
  virtual void Make_Break_Effect(engine::Vec2 position, const std::string& format, int perWave, int waves, float delay,
                                 float scale, engine::Action callback, float spread) = 0;
  // Larger pieces that fall less and drift further.
  virtual void Make_Break_Effect_Big(engine::Vec2 position, const std::string& format, int perWave, int waves,
                                     float delay, float scale, engine::Action callback, float spread) = 0;

  // ---- Collect flights --------------------------------------------------------------------------------------------
  virtual void MakeGetItem_Effect_Mail(engine::Vec2 start, const std::string& frame, float delay, float scale,
                                       const engine::Action& callback) = 0;
  virtual void MakeBlock_Effect_Coin(engine::Vec2 start, const std::string& frame, float delay, float scale,
                                     engine::Action callback) = 0;
  virtual void Effect_for_GetPinWheel(engine::Vec2 start, float delay, engine::Action callback) = 0;

  // ---- Throws, flashes and particles ------------------------------------------------------------------------------
  // An arc throw from one position to another: `arrived` halfway, `ended` on landing.
  virtual void MakeBlock_Effect_MagicHat(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                         float scale, engine::Action arrived, engine::Action ended) = 0;
  virtual void MakeBlock_Effect_BirdHouse(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                          float scale, engine::Action arrived, engine::Action ended) = 0;
  virtual void MakeEffect(engine::Vec2 position, const std::string& frame, float scale) = 0;
  virtual void MakeEffect_Particle(engine::Vec2 position, const std::string& file, float scale, float unused) = 0;
  virtual void Particle_Pinwheel_small(engine::Vec2 position) = 0;
};

}  // namespace dorvy
