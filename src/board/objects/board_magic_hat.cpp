#include "board/objects/board_magic_hat.h"

#include <fmt/format.h>

#include "board/board_effects.h"
#include "board/rules/mission_cells.h"
#include "board/rules/mission_objects.h"
#include "board/rules/missions.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "level/map_data.h"

namespace dorvy {

namespace {

constexpr float kHatScale = 0.5f;
constexpr float kOpenAngle = 33;      // degrees, toward the facing side
constexpr float kClosedAngle = -120;  // a hat that is done for good lies on its back

// -1 for a hat in the left half (mirrored), +1 in the right half.
float facing(Cell c) { return c.x > 4 ? 1.0f : -1.0f; }

void setFrame(engine::Node* node, const char* frame) {
  BoardMagicHat::Change_SpriteFrames(dynamic_cast<engine::Sprite*>(node), frame);
}

engine::Vec2 contentCentre(const engine::Node& n) { return {n.contentSize().width / 2, n.contentSize().height / 2}; }

void fadeAndRemove(engine::Node* node) {
  if (node) node->run(engine::sequence(engine::fadeOut(0.1f), engine::removeSelf()));
}

// The squash a hat lands with, and its way back to the cell centre.
engine::Action squash() { return engine::spawn(engine::scaleBy(0.05f, 1.1f, 0.9f), engine::moveBy(0.05f, {0, -3.5f})); }
engine::Action backHome(engine::Vec2 centre) {
  return engine::spawn(engine::moveTo(0.05f, centre), engine::scaleTo(0.05f, kHatScale));
}

engine::Action bounceMotion(engine::Vec2 centre) {
  using namespace engine;
  return sequence(delay(0.05f), squash(), delay(0.05f),
                  spawn(scaleBy(0.05f, 0.8f, 1.2f), easeSineOut(moveBy(0.05f, {0, 15}))), scaleTo(0.05f, kHatScale),
                  easeSineIn(moveBy(0.05f, {0, -10})), squash(), delay(0.05f), backHome(centre));
}

// The throw; `atTop` and `atEnd` run at the top of the stretch and once the hat is home.
engine::Action throwMotion(engine::Vec2 centre, engine::Action atTop, engine::Action atEnd) {
  using namespace engine;
  return sequence(spawn(scaleBy(0.1f, 1.2f, 0.8f), moveBy(0.1f, {0, -10})), delay(0.2f), place(centre),
                  callOn([](Node& n) { n.setScale(kHatScale); }),
                  spawn(scaleBy(0.1f, 0.8f, 1.2f), easeSineOut(moveBy(0.1f, {0, 25}))), std::move(atTop),
                  spawn(scaleTo(0.1f, kHatScale), easeSineIn(moveBy(0.1f, {0, -25}))), squash(), delay(0.05f),
                  backHome(centre), std::move(atEnd));
}

}  // namespace

void BoardMagicHat::FindBlockPos_at_MissionType(int type, std::vector<Cell>& list) const {
  const rules::MissionCellSource source{ctx_.state, ctx_.counters, ctx_.level.mission(),
                                        ctx_.level.area(ctx_.counters.MapSubIndex)};
  rules::findMissionCells(source, type, list);
}

engine::Node* BoardMagicHat::hatAt(Cell c) const {
  if (!c.onBoard()) return nullptr;
  const BlockType& b = ctx_.state.cells[c];
  return b.kind == BLOCK_MAGIC_HAT ? b.sprite.get() : nullptr;
}

std::vector<engine::Node*> BoardMagicHat::companions(Cell c) const {
  std::vector<engine::Node*> out;
  if (!ctx_.parent) return out;
  const std::string name = fmt::format("Name_MagicHat_Dummy_{}{}", c.y, c.x);
  for (engine::Node* n : ctx_.parent->children())
    if (n->name() == name) out.push_back(n);
  return out;
}

bool BoardMagicHat::busy(engine::Node* hat) const {
  if (hat->hasAction(kBounceTag) || hat->hasAction(kThrowTag) || hat->hasAction(kOpenTag)) return true;
  engine::Node* ball = hat->childByName("Name_CannonBall");
  return hat->hasAction(kBallTag) || (ball && ball->hasAction(kBallTag));
}

void BoardMagicHat::Action_For_MagicHat(int row, int column) {
  const Cell c{column, row};
  engine::Node* hat = hatAt(c);
  // Closed hats no longer react.
  if (!hat || busy(hat) || !ctx_.counters.IsCanBreakMagicHat) return;
  BlockType& b = ctx_.state.cells[c];
  const int before = b.hp;
  b.hp = before - 1;
  if (before > 1) bounce(c);
  if (b.hp == 2) {
    loadBall(c, hat);
  } else if (b.hp == 1) {
    open(c, hat);
  } else if (b.hp <= 0) {
    throwBlocks(c, hat);
  }
  ctx_.hud.playSound("sound/Bone_Remove");
}

void BoardMagicHat::bounce(Cell c) {
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  if (engine::Node* hat = hatAt(c)) {
    hat->setPosition(centre);
    hat->setScale(kHatScale);
    hat->run(bounceMotion(centre), kBounceTag);
  }
  for (engine::Node* d : companions(c))
    if (!d->hasAction(kBounceTag)) d->run(bounceMotion(centre), kBounceTag);
}

void BoardMagicHat::loadBall(Cell c, engine::Node* hat) {
  const float d = facing(c);
  auto ball = engine::Sprite::createWithFrameOrBlank("block_basic0006.png");
  ball->setName("Name_CannonBall");
  ball->setPosition(contentCentre(*hat));
  ball->setScale(0);
  ball->setOpacity(0);
  if (d < 0) ball->setFlippedX(true);
  using namespace engine;
  hat->addChild(std::move(ball), 2)
      ->run(spawn(fadeIn(0.2f), scaleTo(0.2f, kHatScale), easeBackOut(moveBy(0.5f, {-35 * d, 40}))), kBallTag);
}

void BoardMagicHat::open(Cell c, engine::Node* hat) {
  using namespace engine;
  hat->run(sequence(rotateTo(0.5f, kOpenAngle * facing(c)), call([this, c] {
                      Create_Light_For_MagicHat(c);
                      engine::Node* h = hatAt(c);
                      if (!h) return;
                      setFrame(h, "block_special_magichat_01_up.png");
                      engine::Node* front = h->childByName("Name_MagicHat_Front");
                      setFrame(front, "block_special_magichat_01_b_up.png");
                      h->setRotation(0);
                      if (front) front->setRotation(0);
                      Change_CannonBallPosition(c);
                    })),
           kOpenTag);
}

int BoardMagicHat::Get_Block6_Count_For_MagicHat() const {
  return rules::blockCount(ctx_.state, BLOCK_COLOR_6, SPECIAL_NONE);
}

std::vector<Cell> BoardMagicHat::Get_PossibleIndexThrowBlock_For_MagicHat(int n) {
  std::vector<Cell> candidates;
  missionOps_.findCells(CODE_MAGIC_HAT, candidates);
  return rules::reserveThrowTargets(ctx_.state, std::move(candidates), n, ctx_.random);
}

void BoardMagicHat::throwBlocks(Cell c, engine::Node* hat) {
  BoardState& s = ctx_.state;
  s.cells[c].hp = rules::kHatHits;
  int wanted = 0;
  bool colourSix = false;
  if (const MapDataLight* m = ctx_.level.mission())
    for (std::size_t i = 0; i < m->targetTypes.size(); ++i)
      if (m->targetTypes[i] == MISSION_COLOR_6) {
        wanted = i < m->targetCounts.size() ? m->targetCounts[i] : 0;
        colourSix = true;
      }
  const int had = (colourSix ? s.collected[5] : 0) + Get_Block6_Count_For_MagicHat();
  const int flying = s.inFlight[5];
  const int n = rules::hatThrowCount(wanted, had, flying, s.hatThrown);
  const std::vector<Cell> targets = Get_PossibleIndexThrowBlock_For_MagicHat(n);
  s.hatThrown += static_cast<int>(targets.size());
  if (had + flying + s.hatThrown >= wanted) ctx_.counters.IsCanBreakMagicHat = false;

  const engine::Vec2 centre = ctx_.geometry.centre(c);
  using namespace engine;
  hat->run(throwMotion(centre, call([this, c, targets] {
                         CallFunc_Effect_For_MagicHat(c, targets);
                         Remove_Effect_For_MagicHat(c);
                       }),
                       call([this, c] {
                         Recover_For_MagicHat(c);
                         Create_Cover_For_MagicHat();
                       })),
           kThrowTag);
  for (engine::Node* d : companions(c))
    if (!d->hasAction(kThrowTag)) d->run(throwMotion(centre, call([] {}), call([] {})), kThrowTag);
}

void BoardMagicHat::CallFunc_Effect_For_MagicHat(Cell c, const std::vector<Cell>& targets) {
  engine::Node* hat = hatAt(c);
  if (!hat) return;
  const float d = facing(c);
  using namespace engine;
  // The puff out of the hat: three frames, then gone with the frames it held.
  auto frames = std::make_shared<std::vector<engine::SpriteFramePtr>>();
  for (const char* name : {"eff_magichat_0.png", "eff_magichat_1.png", "eff_magichat_2.png"})
    frames->push_back(engine::SpriteFrameCache::get().frame(name));
  auto puff = engine::Sprite::createWithFrameOrBlank("eff_magichat_0.png");
  puff->setPosition(contentCentre(*hat) + Vec2{-5 * d, 90});
  auto show = [frames](std::size_t i) {
    return callOn([frames, i](Node& n) {
      if (auto* sprite = dynamic_cast<Sprite*>(&n); sprite && (*frames)[i]) sprite->setSpriteFrame((*frames)[i]);
    });
  };
  hat->addChild(std::move(puff), 2)
      ->run(sequence(delay(0.05f), show(1), delay(0.05f), show(2), delay(0.05f),
                     call([frames] { Clear_EffectAni(*frames); }), removeSelf()));
  fadeAndRemove(hat->childByName("Name_CannonBall"));
  if (targets.empty()) return;
  ctx_.hud.playSound("sound/Cannon_Shot");
  const Vec2 from = ctx_.geometry.centre(c) + Vec2{0, 50};
  for (Cell t : targets) {
    auto halfway = [this, t] { HideOriginalBlock_For_MagicHat(t.y, t.x); };
    auto landed = [this, t] { ChangeBlock6_For_MagicHat(t.y, t.x); };
    if (BoardEffects* fx = ctx_.flow.effects()) {
      const Node* layer = ctx_.parent.get();
      const float scale = 0.5f * (layer ? layer->scale() : 1.0f);
      fx->MakeBlock_Effect_MagicHat(fx->fromWorld(ctx_.toWorld(from)),
                                    fx->fromWorld(ctx_.toWorld(ctx_.geometry.centre(t))), "block_basic0006.png", 0,
                                    scale, call(halfway), call(landed));
    } else {
      landAfterWait(ctx_, 0, halfway, landed);
    }
  }
}

void BoardMagicHat::Change_SpriteFrames(engine::Sprite* sprite, const std::string& frame) {
  if (sprite) sprite->setSpriteFrame(frame);
}

void BoardMagicHat::Clear_EffectAni(std::vector<engine::SpriteFramePtr>& frames) { frames.clear(); }

void BoardMagicHat::Create_Front_For_MagicHat(engine::Node* parent, int row, int column) {
  const Cell c{column, row};
  engine::Node* layer = ctx_.parent.get();
  if (!parent || !layer || !c.onBoard()) return;
  using namespace engine;
  // The board's scale as the world sees it.
  const float s = (layer->convertToWorldSpace({1, 0}) - layer->convertToWorldSpace({0, 0})).x;
  auto front = Sprite::createWithFrameOrBlank("block_special_magichat_01_b.png");
  front->setScale(kHatScale * 1.1f * s, kHatScale * 0.9f * s);
  front->setColor({255, 0, 0});
  front->setPosition(parent->convertToNodeSpace(layer->convertToWorldSpace(ctx_.geometry.centre(c))) + Vec2{0, -3.5f});
  parent->addChild(std::move(front), 2101)
      ->run(sequence(spawn(scaleBy(0.1f, 0.7f, 1.4f), easeSineOut(moveBy(0.1f, {0, 25 * s}))),
                     scaleTo(0.1f, kHatScale * s), easeSineIn(moveBy(0.1f, {0, -20 * s})), removeSelf()));
}

bool BoardMagicHat::CallFuncDeleteDummy(engine::Node* node) {
  if (node) node->removeFromParent();
  return true;
}

bool BoardMagicHat::CallFuncClearDummy(engine::Node* node, bool fade) {
  if (!node) return true;
  if (!fade) {
    node->removeFromParent();
    return true;
  }
  using namespace engine;
  node->run(sequence(delay(ctx_.random.uniformReal(0.5f, 1.0f)), spawn(fadeOut(0.1f), scaleTo(0.2f, 0)), removeSelf()));
  return true;
}

void BoardMagicHat::HideOriginalBlock_For_MagicHat(int row, int column) { hideLandingCell(ctx_, Cell{column, row}); }

void BoardMagicHat::ChangeBlock6_For_MagicHat(int row, int column) {
  if (landBlock(ctx_, turnOps_, hintOps_, missionOps_, Cell{column, row}, "block_basic0006.png", kHatScale,
                BLOCK_COLOR_6)) {
    ctx_.state.hatThrown = std::max(0, ctx_.state.hatThrown - 1);
  }
}

void BoardMagicHat::Create_Light_For_MagicHat(Cell c) {
  engine::Node* hat = hatAt(c);
  if (!hat) return;
  const engine::Vec2 at = facing(c) > 0 ? engine::Vec2{150, 70} : engine::Vec2{20, 70};
  using namespace engine;
  const char* frames[2] = {"block_special_magichat_03.png", "block_special_magichat_04.png"};
  for (int i = 0; i < 2; ++i) {
    auto light = engine::Sprite::createWithFrameOrBlank(frames[i]);
    light->setName(i == 0 ? "Light_1" : "Light_2");
    light->setPosition(at);
    light->setScale(2);
    Node* n = hat->addChild(std::move(light), 10);
    n->run(repeatForever(i == 0 ? sequence(show(), delay(0.05f), hide(), delay(0.05f))
                                : sequence(hide(), delay(0.05f), show(), delay(0.05f))));
  }
}

void BoardMagicHat::Remove_Effect_For_MagicHat(Cell c) {
  engine::Node* hat = hatAt(c);
  if (!hat) return;
  fadeAndRemove(hat->childByName("Light_1"));
  fadeAndRemove(hat->childByName("Light_2"));
}

void BoardMagicHat::Change_CannonBallPosition(Cell c) {
  engine::Node* hat = hatAt(c);
  engine::Node* ball = hat ? hat->childByName("Name_CannonBall") : nullptr;
  if (!ball) return;
  const float d = facing(c);
  ball->setPosition(contentCentre(*hat) + engine::Vec2{-5 * d, 50});
  ball->setRotation(34 * d);
}

void BoardMagicHat::Recover_For_MagicHat(Cell c) {
  engine::Node* hat = hatAt(c);
  if (!hat) return;
  hat->setRotation(kOpenAngle * facing(c));
  setFrame(hat, "block_special_magichat_01.png");
  setFrame(hat->childByName("Name_MagicHat_Front"), "block_special_magichat_01_b.png");
  hat->run(engine::rotateTo(0.5f, 0), kUprightTag);
}

void BoardMagicHat::Create_Cover_For_MagicHat() {
  if (ctx_.counters.IsCanBreakMagicHat) return;
  forEachCell([&](Cell c) {
    engine::Node* hat = hatAt(c);
    if (!hat) return;
    setFrame(hat, "block_special_magichat_01.png");
    setFrame(hat->childByName("Name_MagicHat_Front"), "block_special_magichat_01_b.png");
    fadeAndRemove(hat->childByName("Name_CannonBall"));
    hat->stopAction(kUprightTag);
    hat->run(engine::rotateTo(0.5f, kClosedAngle * facing(c)));
    Remove_Effect_For_MagicHat(c);
  });
}

}  // namespace dorvy
