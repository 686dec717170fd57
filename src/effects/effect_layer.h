// EffectLayer: the full-screen layer above the board and the windows that draws the board's short, self-removing
// effects: balloon bursts, fragments, collected objects flying to their mission slot, arc throws, flashes and
// particle puffs. It keeps one piece of shared state, EffectActionCount, the effects the board waits for before
// it ends a turn. Every callback handed to an entry point runs exactly once, at its stated time.
//
// The game has one shared layer over the whole screen. A screen that plays a board of its own (the block
// tutorial's demonstration) may make a second layer that is not shared: it draws where its owner puts it, draws its
// noise from the stream it is given, and a subclass says where its sounds, its collect flights and the end of a
// balloon go, so that nothing of it reaches the shared layer, the HUD or the main board.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "board/board_effects.h"
#include "engine/action.h"
#include "engine/input.h"
#include "engine/node.h"
#include "engine/plist.h"
#include "engine/random.h"
#include "engine/types.h"

namespace dorvy {

class GameCalls;

class EffectLayer : public engine::Layer, public BoardEffects {
 public:
  static EffectLayer* _sm_SharedEffectLayer;
  // The shared layer; made and added to the shared GameManager at z 40000 when there is none.
  static EffectLayer* getShareEffectLayer();
  // The shared layer, or null.
  static EffectLayer* sharedEffectLayer() { return _sm_SharedEffectLayer; }

  // A layer made with `shared` false never becomes the shared one.
  explicit EffectLayer(bool shared = true);
  ~EffectLayer() override;
  // Makes this the shared layer, registers its touch listener, reads the frequent particles and starts the tick.
  void initEffectLayer();
  // Reads the frequent particles and starts the tick of a layer that is not the shared one; no touch listener.
  void initOwnLayer();
  // The stream the layer's fragments, drifts and flights draw from: the game's shared engine unless given another.
  engine::Random& draws() const { return *draws_; }
  void useDraws(engine::Random& stream) { draws_ = &stream; }
  void tick_for_Effect_Time(float) { effectTime_ = 0; }

  virtual bool onTouchBegan(const engine::Touch&) { return true; }
  virtual void onTouchMoved(const engine::Touch&) {}
  virtual void onTouchEnded(const engine::Touch&) {}
  virtual void onTouchCancelled(const engine::Touch&) {}
  virtual GameCalls* getParentGameManager() const { return parentGameManager_; }
  virtual void setParentGameManager(GameCalls* gm) { parentGameManager_ = gm; }
  virtual int getEffectActionCount() const { return effectActionCount_; }
  virtual void setEffectActionCount(int n) { effectActionCount_ = n; }
  float effectTime() const { return effectTime_; }
  engine::Vec2 fromWorld(engine::Vec2 world) const override { return convertToNodeSpace(world); }

  // ---- Balloons and fragments ---------------------------------------------------------------------------------------
  void Effect_for_BalloonAdds(const std::vector<engine::Vec2>& starts, int x, int y, engine::Vec2 target, float delay,
                              engine::Action callback) override;
  void Effect_for_BalloonExplore(int x, int y, engine::Vec2 position, float burstDelay, float endDelay,
                                 engine::Action callback);
  // The end of a balloon's effect: the running-effect count drops and the main board's cell is unlocked.
  virtual void Effect_BalloonActionEnd(int x, int y);
  void Make_fragment_Effect_NoGravity(const std::string& prefix, int variants, int count, float delay,
                                      engine::Vec2 position);
  // The fragment frame of fragment i: numbered by i, by i modulo the variants, or always 01.
  static std::string fragmentFrame(const std::string& prefix, int variants, int i);
  // ---- Break fragment bursts (effect_layer_breaks.cpp) ---------------------------------------------------------
  // Fragments jump, fall, drift, spin and fade from four corners around the position; `format` holds one integer
  // conversion, printed with the fragment number from 1. The callback runs once, when the fragments appear.
  void Make_Break_Effect(engine::Vec2 position, const std::string& format, int perWave, int waves, float delay,
                         float scale, engine::Action callback, float spread) override;
  // Larger pieces that fall less and drift further.
  void Make_Break_Effect_Big(engine::Vec2 position, const std::string& format, int perWave, int waves, float delay,
                             float scale, engine::Action callback, float spread) override;
  // Every range and factor from the caller, t[0] .. t[21] standing for t1 .. t22: drift-distance, jump, fade-delay,
  // drift-duration, jump-and-fall-duration and first-spin factors, then the ranges of fade delay, jump time, fall
  // time, drift time, second-spin base, drift distance, start offset and scale factor.
  using BreakTuning = std::array<float, 22>;
  void Make_Break_Effect_Big_New(engine::Vec2 position, const std::string& format, int perWave, int waves, float delay,
                                 float scale, engine::Action callback, const BreakTuning& t);
  // A fragment frame: the format with its one integer conversion filled (at most 127 characters).
  static std::string fragmentName(const std::string& format, int number);

  // ---- Collect flights ------------------------------------------------------------------------------------------
  void MakeGetItem_Effect_Mail(engine::Vec2 start, const std::string& frame, float delay, float scale,
                               const engine::Action& callback) override;
  void Effect_MailBoxActionEnd();
  void MakeBlock_Effect_Coin(engine::Vec2 start, const std::string& frame, float delay, float scale,
                             engine::Action callback) override;
  void Effect_for_GetPinWheel(engine::Vec2 start, float delay, engine::Action callback) override;
  // The HUD position, in this layer's space, of the last mission slot with the code; (0, 0) without one.
  virtual engine::Vec2 missionTarget(int code) const;
  // The icon of a pinwheel flying to its slot.
  virtual std::string pinwheelIcon() const;

  // ---- Throws, flashes and particles --------------------------------------------------------------------------------
  void MakeBlock_Effect_MagicHat(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay, float scale,
                                 engine::Action arrived, engine::Action ended) override;
  void MakeBlock_Effect_BirdHouse(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay,
                                  float scale, engine::Action arrived, engine::Action ended) override;
  void MakeBlock_Effect_Bush(engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay, float scale,
                             engine::Action arrived, engine::Action ended);
  void Make_Break_Effect_BirdHouse_For_Warpping(engine::Vec2 position, const std::string& frame, float scale);
  void Make_Break_Effect_Cabinet_For_Warpping(engine::Vec2 position, const std::string& frame, float scale);
  void MakeEffect(engine::Vec2 position, const std::string& frame, float scale) override;
  void MakeEffect_Particle(engine::Vec2 position, const std::string& file, float scale, float unused) override;
  void Particle_Paper(engine::Vec2 position);
  void Particle_Pinwheel_small(engine::Vec2 position) override;

 protected:
  // Plays a sound of the layer's effects (the game's sound service for the shared layer).
  virtual void effectSound(const char* name);

 private:
  enum class Throw { MagicHat, BirdHouse, Bush };
  // The highest a thrown piece's centre may fly, in the layer's space: under the top of the layer's cut, with room
  // for half a piece `pieceHeight` high at its largest; none for a layer that is not cut.
  std::optional<float> throwRoof(float pieceHeight) const;
  void throwArc(Throw kind, engine::Vec2 from, engine::Vec2 to, const std::string& frame, float delay, float scale,
                engine::Action arrived, engine::Action ended);
  // Runs the callback on this layer after `seconds`; an invalid callback does nothing.
  void later(float seconds, engine::Action callback);
  void cachedParticle(const engine::ValueMap& description, engine::Vec2 position);

  GameCalls* parentGameManager_ = nullptr;
  engine::Random* draws_;
  int effectActionCount_ = 0;
  float effectTime_ = 0;
  engine::ValueMap paper_, pinwheelSmall_, magicHatArrived_;
};

}  // namespace dorvy
