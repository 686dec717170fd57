// The board's face for removal: its operations forward to BoardRemoval, whose hooks reach the obstacle families,
// the effect layer and the counters' arrival callbacks.
#include "board/board_effects.h"
#include "board/play_turn_flow.h"
#include "board/puzzle_play.h"
#include "engine/action.h"

namespace dorvy {

namespace {

// The effect layer's flights and bursts; without an effect layer the flight is over at once.
void playRemovalEffect(BoardEffects* layer, BoardRemoval::Effect effect, engine::Vec2 at, float boardScale,
                       std::function<void()> done) {
  if (!layer) {
    if (done) done();
    return;
  }
  engine::Action callback = engine::call(done ? std::move(done) : [] {});
  switch (effect) {
    case BoardRemoval::Effect::Letter:
      layer->MakeGetItem_Effect_Mail(at, "eff_special_postbox.png", 0, 0.5f, callback);
      break;
    case BoardRemoval::Effect::PigBreak:
      layer->Make_Break_Effect(at, "eff_special_pig_%02d.png", 4, 1, 0.1f, 0.5f, callback, 1.0f);
      break;
    case BoardRemoval::Effect::Coin:
      layer->MakeBlock_Effect_Coin(at, "block_special_coin_01.png", 0, boardScale * 0.5f, callback);
      break;
    case BoardRemoval::Effect::CoinSparkle:
      layer->MakeEffect_Particle(at, "Particles/result_action.plist", 0.5f, 0);
      break;
  }
}

}  // namespace

void PuzzlePlay::makeRemovalFamilies() {
  BoardRemoval::Hooks h;
  h.stopHint = [this] { parts_->hints->MatchAble_Action_Stop(); };
  h.fireSpecial = [this](Cell c) { SpecialBlock_Crash(c.x, c.y, 0); };
  h.crashBox = [this](Cell c) { CrashObject_Box(c.x, c.y); };
  h.webCrashEffect = [this](engine::Vec2 at) { CreateEffect_LockCrash(at); };
  h.removeStone = [this](Cell c) { Remove_StoneBlock(c.x, c.y); };
  h.stoneHitDelayed = [this](Cell c, float delay) { Crash_Stone_Object_Delay(c.x, c.y, 0, delay); };
  h.infectionAreaHit = [this](Cell c, float delay) { Crash_Stone_Infection_Object(c.x, c.y, 0, delay); };
  h.infectionAreaCrashEffect = [this](engine::Vec2 at) { CreateEffect_InfectStoneCrash(at); };
  h.badInfectionCrashEffect = [this](engine::Vec2 at) { CreateEffect_InfectIceCrash(at); };
  h.fillInfection = [this](Cell c, int mode) { Create_Fill_Infection_Object(c.x, c.y, mode); };
  h.crashIce = [this](Object_Ice_Type& slot) { Crash_Ice_Object(&slot); };
  h.crashBigBox = [this](int kind, Cell c, int colour) { CrashBigBox_at_Point(kind, c.x, c.y, colour); };
  h.magicHat = [this](Cell c) { Action_For_MagicHat(c.y, c.x); };
  h.vase = [this](Cell c, float delay) { Action_For_Vase(c.y, c.x, delay); };
  h.pinwheelWing = [this](Cell c, int colour, bool random) {
    return Update_PinWheel_Wing_setting(&state_.cells[c], colour, random);
  };
  h.collectForMission = [this](Cell c, float delay) { getBlock_forMission(c.x, c.y, delay); };
  h.balloonBurst = [this](Cell c, const std::function<void()>&) {
    BoardEffects* layer = host().effects();
    if (!layer) {
      CrashAction_Balloon(c.x, c.y);
      return;
    }
    layer->Effect_for_BalloonAdds({}, c.x, c.y, getWorldPos_at_MapXY(c.x, c.y), 0,
                                  engine::call([this, c] { CrashAction_Balloon(c.x, c.y); }));
  };
  h.dropArrived = [this](int which) {
    if (which == 0) UpCount_BreakClock();
    if (which == 1) UpCount_BreakClock_2();
    if (which == 2) UpCount_BreakClock_3();
  };
  h.petSnackArrived = [this] { UpCount_PetSnack(); };
  h.letterArrived = [this] { UpCount_MailBox(); };
  h.pigArrived = [this] { UpCount_SpecialPig(); };
  h.coinArrived = [this] {
    UpCount_BreakCoin();
    // A coin that lands after the winning move is paid as it lands.
    if (counters_.IsMakeEnding) flow_->settleWinSoFar(false);
  };
  h.effect = [this](BoardRemoval::Effect effect, engine::Vec2 at, std::function<void()> done) {
    playRemovalEffect(host().effects(), effect, at, scale(), std::move(done));
  };
  h.worldPosition = [this](Cell c) { return getWorldPos_at_MapXY(c.x, c.y); };
  h.collected = [this](int kind) { host().reportCollection(kind, 0, 1); };
  parts_->removal = std::make_unique<BoardRemoval>(*parts_->context, std::move(h));

  BoardGuideLines::Hooks g;
  g.pulse = [this](Cell c) { parts_->hints->MatchAble_Action(c); };
  g.setHintNode = [this](engine::Node* sprite) { parts_->hints->setHintNode(sprite); };
  parts_->guides = std::make_unique<BoardGuideLines>(*parts_->context, std::move(g));
  makeSpecialFamilies();
}

void PuzzlePlay::Delete_Block_Action(int x, int y, float delay) {
  if (parts_->removal) parts_->removal->Delete_Block_Action({x, y}, delay);
}

void PuzzlePlay::Delete_Block_None_Action(int x, int y, float) {
  if (parts_->removal) parts_->removal->Delete_Block_None_Action({x, y});
}

void PuzzlePlay::CrashBlock_at_Point(int x, int y, float delay) {
  if (parts_->removal) parts_->removal->CrashBlock_at_Point({x, y}, delay);
}

void PuzzlePlay::Check_BlockAround_Crash(int x, int y, float delay, bool enable) {
  if (parts_->removal) parts_->removal->Check_BlockAround_Crash({x, y}, delay, enable);
}

void PuzzlePlay::Check_BlockAround_Crash_For_ThrowingMission(int x, int y, float, bool enable) {
  if (parts_->removal) parts_->removal->Check_BlockAround_Crash_For_ThrowingMission({x, y}, enable);
}

void PuzzlePlay::Crash_Top_Objects(int x, int y) {
  if (parts_->removal) parts_->removal->Crash_Top_Objects({x, y});
}

void PuzzlePlay::Delete_Block(engine::Node* sprite) {
  if (parts_->removal) parts_->removal->Delete_Block(sprite);
}

void PuzzlePlay::Remove_Delete_Effect(engine::Node* node) { BoardRemoval::Remove_Delete_Effect(node); }

void PuzzlePlay::setBlockMoveAction_Lock(int x, int y, bool lock) {
  if (parts_->removal) parts_->removal->setBlockMoveAction_Lock({x, y}, lock);
}

void PuzzlePlay::Create_Score_Font(engine::Node* at, int score, float delay, int colourType) {
  if (parts_->removal) parts_->removal->Create_Score_Font(at, score, delay, colourType);
}

void PuzzlePlay::DelayAction_BitmapFont(engine::Node* label) { BoardRemoval::DelayAction_BitmapFont(label); }

void PuzzlePlay::Remove_Score_Font(engine::Node* label) { BoardRemoval::Remove_Score_Font(label); }

void PuzzlePlay::removeMatchedBlock(Cell c) {
  if (!parts_->removal || !c.onBoard()) return;
  parts_->removal->Check_BlockAround_Crash(c, 0, true);
  parts_->removal->Delete_Block_Action(c, 0);
  parts_->removal->Check_BlockAround_Crash_For_ThrowingMission(c, true);
}

}  // namespace dorvy
