/*
 * Takes blocks off the board or gives them a hit, and separates the board state, which changes at
 * once, from the pictures, which play on afterwards. A removal drops the cell's lock, lets a web
 * or box absorb the hit, then picks a member function by kind, whose answer says whether the
 * common removal still has to run. The shrinking picture ends in callbacks that hit the bottom
 * layer of the cell and replace the node with a puff. Hits from blasts go through the ground and
 * covers before they reach the same removal. The methods share the board state and counters of the
 * context, so whatever needs a block's kind must read it before the cell is emptied.
 */
#include "board/board_removal.h"

#include <algorithm>
#include <array>

#include "board/board_effects.h"
#include "board/rules/obstacles.h"
#include "board/rules/targets.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "engine/text/label.h"

namespace dorvy {

namespace {

using namespace engine;

// The flash blend: one minus the destination colour, one. It brightens what lies under it.
constexpr unsigned kOneMinusDstColor = 0x0307;
constexpr BlendFunc kFlashBlend{kOneMinusDstColor, blend::kOne};
constexpr int kFlashZ = 100;
constexpr int kHitFlashZ = 30000;
constexpr int kPuffZ = 10000;
constexpr int kScoreZ = 20000;

// The mission targets of the three drop items, by drop index.
constexpr ENUM_MISSION_TARGET_TYPE kDropTargets[3] = {MISSION_DROP_1, MISSION_DROP_2, MISSION_DROP_3};

bool isDropItem(int kind) { return kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3; }

// Any kind other than the first two gives 2, so the caller must already know that the kind is a
// drop item.
int dropIndex(int kind) { return kind == BLOCK_DROP_1 ? 0 : kind == BLOCK_DROP_2 ? 1 : 2; }

// The score pop-up colours by colour type 1..6.
constexpr Color3B kScoreColours[6] = {{127, 205, 255}, {247, 225, 60},  {245, 73, 254},
                                      {252, 87, 95},   {168, 255, 108}, {234, 168, 68}};

// The removal puff: three soft bubbles that drift up a little and vanish.
ParticleConfig puffConfig() {
  ParticleConfig p;
  p.maxParticles = 3;
  p.duration = 0.23f;
  // Three particles over 0.23 seconds is about 13 a second, so the whole puff comes out within the
  // emitter's duration.
  p.emissionRate = 3 / 0.23f;
  p.life = 0.3f;
  p.lifeVariance = 0.1f;
  p.angle = 96;
  p.angleVariance = 180;
  p.speed = 10;
  p.gravity = {0, 40};
  p.startSize = 15;
  p.startSizeVariance = 5;
  p.startColor = {1, 1, 1, 0.5f};
  p.startColorVariance = {0, 0, 0, 0.5f};
  p.endColor = {1, 1, 1, 0.5f};
  p.positionVariance = {20, 20};
  p.blend = blend::kAdditive;
  p.texture = "Particles/Mission_Starbubble.png";
  return p;
}

}  // namespace

Vec2 BoardRemoval::world(Cell c) const { return ctx_.worldPosition(c); }

// Only the first three targets are compared, so a type listed fourth gives -1, as does a level
// with no mission.
int BoardRemoval::targetSlot(int type) const {
  const MapDataLight* m = ctx_.level.mission();
  if (!m) return -1;
  const std::size_t n = std::min<std::size_t>(3, m->targetTypes.size());
  for (std::size_t i = 0; i < n; ++i)
    if (m->targetTypes[i] == type) return static_cast<int>(i);
  return -1;
}

void BoardRemoval::emptyCell(Cell c) {
  // This clears the cell's record only. A picture still shrinking stays in the scene, so a caller
  // that needs the sprite, kind or special must take it before this call.
  ctx_.state.cells[c] = BlockType{};
  ctx_.state.fall[c].reset();
}

void BoardRemoval::takeWeb(Cell c) {
  BlockType& b = ctx_.state.cells[c];
  Node* sprite = b.sprite.get();
  Node* web = sprite ? sprite->childByName("Spider") : nullptr;
  if (web) {
    obstacleOps_.webDebris(sprite->position());
    // The web is a child of the block's picture and fades for 0.1 seconds, while the cover is
    // cleared at once. A second hit during the fade therefore meets an uncovered block.
    web->run(sequence(fadeOut(0.1f), removeSelf()));
  }
  b.cover = COVER_NONE;
  ctx_.hud.playSound("sound/EFF_map_bl_remove");
}

// True means the hit is used up and the caller must stop; false lets the same hit go on to the
// block.
bool BoardRemoval::takeCover(Cell c) {
  BlockType& b = ctx_.state.cells[c];
  if (b.cover == COVER_WEB) {
    // A web whose picture is missing counts as no web: the block goes on as uncovered.
    Node* sprite = b.sprite.get();
    if (!sprite || !sprite->childByName("Spider")) {
      b.cover = COVER_NONE;
      return false;
    }
    takeWeb(c);
    return true;
  }
  if (b.cover == COVER_BOX) {
    hitOps_.hitBox(c);
    // The box has just taken its hit, so its mark is dropped to keep the stone pass from hitting
    // it again.
    ctx_.state.boxHitMark[c] = false;
    return true;
  }
  return false;
}

void BoardRemoval::Delete_Block_Action(Cell c, float wait) {
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  // A reserved cell gives up only its reservation and keeps its move lock as it was; only an
  // unreserved cell is unlocked here.
  if (s.reservedCells[c])
    s.reservedCells[c] = false;
  else
    s.moveLock[c] = false;
  if (takeCover(c)) return;
  const BlockType& b = s.cells[c];
  // Kind handlers may use the sprite without a null check because of this test. A block with no
  // picture is neither emptied nor scored here.
  if (!b.sprite) return;
  // The handler runs while the cell still holds its block. When it answers false, it or the
  // service it called has done everything, and no common score or shrink follows.
  if ((this->*kindRemoval(b.kind))(c, wait)) commonRemoval(c, wait);
}

BoardRemoval::KindRemoval BoardRemoval::kindRemoval(int kind) const {
  using rules::RemovalRule;
  switch (rules::removalRuleOf(ctx_.tuning.removal.kinds, kind)) {
    case RemovalRule::Plain:
      return &BoardRemoval::removePlain;
    case RemovalRule::Drop:
      return &BoardRemoval::removeDrop;
    case RemovalRule::Stone:
      return &BoardRemoval::removeStone;
    case RemovalRule::InfectionArea:
      return &BoardRemoval::removeInfectionArea;
    case RemovalRule::PetSnack:
      return &BoardRemoval::removePetSnack;
    case RemovalRule::Pinwheel:
      return &BoardRemoval::removePinwheel;
    case RemovalRule::Mailbox:
      return &BoardRemoval::removeMailbox;
    case RemovalRule::Pig:
      return &BoardRemoval::removePig;
    case RemovalRule::BigBlock:
      return &BoardRemoval::hitBigBlock;
    case RemovalRule::WhiteChocolate:
      return &BoardRemoval::hitWhiteChocolate;
    case RemovalRule::Cake:
      return &BoardRemoval::hitCake;
    case RemovalRule::MagicHat:
      return &BoardRemoval::hitMagicHat;
    case RemovalRule::Coin:
      return &BoardRemoval::removeCoin;
    case RemovalRule::Vase:
      return &BoardRemoval::hitVase;
  }
  // A rule without a case above ends up here and is treated as a plain block.
  return &BoardRemoval::removePlain;
}

// Plain blocks charge the bubble gun.
bool BoardRemoval::removePlain(Cell c, float) {
  ctx_.flow.flyGaugeSparks(world(c), 1);
  return true;
}

bool BoardRemoval::removeDrop(Cell c, float) {
  BoardCounters& k = ctx_.counters;
  const int i = dropIndex(ctx_.state.cells[c].kind);
  // The counter rises now, while the mission hears of the item only when its flight to the HUD
  // ends.
  ++(i == 0 ? k.BreakDropObject_1After : i == 1 ? k.BreakDropObject_2After : k.BreakDropObject_3After);
  ctx_.hud.flyToMission(kDropTargets[i], world(c), [this, i] {
    missionOps_.missionArrived(i == 0 ? MissionArrival::Drop1 : i == 1 ? MissionArrival::Drop2 : MissionArrival::Drop3);
  });
  ctx_.hud.playSound("sound/EFF_spec_bl_get");
  return true;
}

bool BoardRemoval::removeStone(Cell c, float) {
  hitOps_.removeStone(c);
  // The answer is false, so the common removal will not reset the fall record; it has to be done
  // here.
  ctx_.state.fall[c].reset();
  return false;
}

bool BoardRemoval::removeInfectionArea(Cell c, float) {
  obstacleOps_.infectionAreaDebris(ctx_.state.cells[c].sprite->position());
  ctx_.hud.updateMissionCount(MISSION_INFECTION_AREA);
  ctx_.state.infectionAreaBroken = true;
  ++ctx_.counters.BreakStoneInfectionObject;
  return true;
}

bool BoardRemoval::removePetSnack(Cell c, float) {
  // Without a pet snack target this counts nothing, but the snack still leaves through the common
  // removal.
  petSnackCollected(c);
  ctx_.hud.playSound("sound/Bone_Remove");
  return true;
}

// The service's answer is passed straight on: true sends the pinwheel through the common removal,
// false leaves it in its cell.
bool BoardRemoval::removePinwheel(Cell c, float) { return missionOps_.fillPinwheelWing(c, 1, true); }

bool BoardRemoval::removeMailbox(Cell c, float) {
  mailboxHit(c);
  return false;
}

bool BoardRemoval::removePig(Cell c, float) {
  playEffect(Effect::PigBreak, world(c), [this] { missionOps_.missionArrived(MissionArrival::Pig); });
  ctx_.hud.playSound("sound/Vase_Remove");
  return true;
}

// Any cell of a big block passes the hit to the block it belongs to.
bool BoardRemoval::hitBigBlock(Cell c, float) {
  // The cell may hold only a part of the block, so its kind is first turned into that of the whole
  // block. BLOCK_EMPTY stands in the colour argument because this hit carries no colour.
  hitOps_.hitBigBox(rules::bigBlockKindOfCell(ctx_.state.cells[c].kind), c, BLOCK_EMPTY);
  ctx_.hud.playSound("sound/Mission_Remove");
  return false;
}

bool BoardRemoval::hitWhiteChocolate(Cell c, float) {
  hitOps_.hitBigBox(BLOCK_WHITE_CHOCOLATE_1, c, BLOCK_EMPTY);
  ctx_.hud.playSound("sound/Stone_Remove");
  return false;
}

bool BoardRemoval::hitCake(Cell c, float) {
  hitOps_.hitBigBox(BLOCK_CAKE, c, BLOCK_EMPTY);
  ctx_.hud.playSound("sound/Bone_Remove");
  return false;
}

bool BoardRemoval::hitMagicHat(Cell c, float) {
  // While the flag is off the hit is swallowed: the hat stays and nothing is scored.
  if (ctx_.counters.IsCanBreakMagicHat) missionOps_.magicHat(c);
  return false;
}

bool BoardRemoval::removeCoin(Cell c, float wait) {
  // The coin empties its own cell and adds no score, so the common removal must not follow.
  coinCollected(c, wait);
  return false;
}

bool BoardRemoval::hitVase(Cell c, float wait) {
  missionOps_.hitVase(c, wait);
  ctx_.hud.playSound("sound/Vase_Remove");
  return false;
}

void BoardRemoval::commonRemoval(Cell c, float wait) {
  BoardState& s = ctx_.state;
  BlockType& b = s.cells[c];
  // The pointer is taken before emptyCell clears the record, and the kind and special below are
  // read before it for the same reason.
  Node* sprite = b.sprite.get();
  hintOps_.stopHint();
  if (b.special == SPECIAL_NONE) {
    // A plain block removed in play counts for the daily collection event.
    if (s.isPlaying) ctx_.player.reportCollection(b.kind, 0, 1);
    // The mission service gets only the cell, so it must be called while the block is still there.
    // Specials are left out of both the collection report and the mission count.
    missionOps_.collectForMission(c, wait);
  }
  if (sprite) {
    if (sprite->isVisible()) removalFlash(sprite, wait);
    // The bounce is stopped so that it does not run alongside the shrink.
    sprite->stopAction(BoardTag::LandingBounce);
    // The callbacks capture the cell and not the block. If a new block has landed there by then,
    // it is untouched, because Delay_RemoveBlock works on the layer below. Delete_Block detaches
    // the node, so it comes last.
    sprite->run(sequence(delay(wait), easeBackIn(scaleTo(ctx_.tuning.removal.shrink, 0)),
                         call([this, c] { Delay_RemoveBlock(c); }), callOn([this](Node& n) { Delete_Block(&n); })));
  }
  emptyCell(c);
  // The score is added even when the block had no picture to animate.
  ctx_.counters.Score += s.scoreStep;
}

void BoardRemoval::removalFlash(Node* sprite, float wait) {
  auto* source = dynamic_cast<Sprite*>(sprite);
  Node* parent = sprite->parent();
  // Only a sprite that has a frame and a parent can be copied; for anything else the removal
  // simply goes on without a flash.
  if (!source || !parent || !source->spriteFrame()) return;
  auto flash = Sprite::createWithFrame(source->spriteFrame());
  if (!flash) return;
  flash->setPosition(sprite->position());
  flash->setBlendFunc(kFlashBlend);
  flash->setOpacity(100);
  flash->setScale(0.5f);
  Sprite* f = parent->addChild(std::move(flash), kFlashZ);
  // Two actions run side by side and end together. With a wait of 0, the copy shrinks from 0 to
  // 0.3 seconds, while it brightens from 0.1 to 0.2, holds until 0.3 and is then removed.
  f->run(sequence(delay(wait + 0.1f), fadeTo(0.1f, 255), delay(0.1f), removeSelf()));
  f->run(sequence(delay(wait), easeBackIn(scaleTo(0.3f, 0))));
}

void BoardRemoval::Delete_Block_None_Action(Cell c) {
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  s.moveLock[c] = false;
  BlockType& b = s.cells[c];
  // Only a cell with neither block nor picture is skipped. A block without a picture is still
  // counted, emptied and scored.
  if (!b.hasBlock() && !b.sprite) return;
  if (takeCover(c)) return;
  if (Node* sprite = b.sprite.get()) {
    sprite->stopAction(BoardTag::LandingBounce);
    sprite->run(sequence(easeBackIn(scaleTo(ctx_.tuning.removal.quietShrink, 0)),
                         callOn([this](Node& n) { Delete_Block(&n); }), call([this, c] { Delay_RemoveBlock(c); })));
  }
  hintOps_.stopHint();
  if (b.special == SPECIAL_NONE) missionOps_.collectForMission(c, 0);
  emptyCell(c);
  // The mark goes only when the block really leaves; a hit absorbed by a cover returns earlier and
  // keeps it.
  s.targetMark[c] = false;
  ctx_.counters.Score += s.scoreStep;
}

void BoardRemoval::Delay_RemoveBlock(Cell c) {
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  Object_Ice_Type& ice = s.ice[c];
  // The ordinary bottom hit runs first, and the type is read afterwards, so the test below sees
  // what that hit left behind.
  hitOps_.hitBottom(c);
  if (ice.type != ICE_BAD_INFECTION) return;
  Node* node = ice.sprite.get();
  obstacleOps_.badInfectionDebris(node ? node->position() : ctx_.geometry.centre(c));
  // The node is detached before the record is reset, since the pointer was read from that record.
  if (node) node->removeFromParent();
  ice = Object_Ice_Type{};
  ++ctx_.counters.BreakIceInfectionObject;
  ctx_.hud.updateMissionCount(MISSION_BAD_INFECTION);
  s.badInfectionBroken = true;
}

void BoardRemoval::Delete_Block(Node* node) {
  if (!node) return;
  if (Node* parent = node->parent()) {
    // The puff is added to the parent and not to the node, so it outlives the node removed below.
    if (auto puff = ParticleSystem::create(puffConfig())) {
      puff->setPosition(node->position());
      Node* p = parent->addChild(std::move(puff), kPuffZ);
      // This covers 0.23 seconds of emission, the longest particle life of 0.3 plus 0.1, and a
      // margin of 0.05, 0.68 in all. A change to the puff's times must be carried over here.
      p->run(sequence(delay(0.23f + 0.4f + 0.05f), removeSelf()));
    }
  }
  node->removeFromParent();
}

void BoardRemoval::Remove_Delete_Effect(Node* node) {
  if (node) node->removeFromParent();
}

void BoardRemoval::setBlockMoveAction_Lock(Cell c, bool lock) {
  if (c.onBoard()) ctx_.state.moveLock[c] = lock;
}

void BoardRemoval::hitFlash(Cell c) {
  Node* parent = ctx_.parent.get();
  if (!parent) return;
  Vec2 at = ctx_.geometry.centre(c);
  // The cell is used without a bounds check, so the caller must have made sure it is on the board.
  const int kind = ctx_.state.cells[c].kind;
  if (kind == BLOCK_STRONG_BOX || kind == BLOCK_COOKIE_OVEN || kind == BLOCK_DOUGHNUT_OVEN || kind == BLOCK_PINK_BOX ||
      kind == BLOCK_CAKE) {
    // A big block flashes at the position kept in its record, not at the centre of the cell that
    // was hit.
    const BigBlockInfo* big = rules::bigBlockAt(ctx_.state, c);
    at = big ? big->position : Vec2{};
  }
  // Two copies turn in opposite directions for 0.5 seconds. The fade waits 0.3 and lasts 0.2, so
  // it ends with the turn and the growth.
  for (float turn : {120.0f, -120.0f}) {
    auto flash = Sprite::createWithFrame("eff_bomb_f_3.png");
    if (!flash) return;
    flash->setPosition(at + Vec2{0, 5});
    flash->setBlendFunc(kFlashBlend);
    flash->setScale(0.25f);
    Sprite* f = parent->addChild(std::move(flash), kHitFlashZ);
    f->run(sequence(spawn(rotateBy(0.5f, turn), scaleTo(0.5f, 0.75f), sequence(delay(0.3f), fadeOut(0.2f))),
                    removeSelf()));
  }
}

void BoardRemoval::CrashBlock_at_Point(Cell c, float wait) {
  if (!c.onBoard()) return;
  BoardState& s = ctx_.state;
  s.moveLock[c] = false;
  s.fall[c].reset();
  BlockType& b = s.cells[c];
  // An uncovered drop item stops the hit before the ground under it is touched, though its lock
  // and fall record are already cleared. A covered one goes on, so that its cover can be hit.
  if (isDropItem(b.kind) && b.cover == COVER_NONE) return;
  // The ground hits come before the cover tests, so a web or box shields the block but not what
  // lies under it.
  hitOps_.hitInfectionArea(c, wait);
  hitOps_.hitStoneLater(c, wait);
  hitOps_.fillInfection(c, 0);
  if (b.cover == COVER_WEB) {
    Node* sprite = b.sprite.get();
    if (sprite && sprite->childByName("Spider")) takeWeb(c);
    return;
  }
  if (b.cover == COVER_BOX) {
    hitOps_.hitBox(c);
    s.boxHitMark[c] = false;
    return;
  }
  if (b.cover != COVER_NONE) return;
  // The lock was cleared at the top, so it can be set here only if one of the hits in between has
  // set it.
  if (s.moveLock[c]) return;
  if (b.special != SPECIAL_NONE) {
    // A special goes off instead of being removed here; no hit flash or ordinary removal follows.
    specialOps_.fireSpecial(c);
    return;
  }
  if (b.kind == BLOCK_BALLOON) {
    s.moveLock[c] = true;
    // The balloon bursts at the end of its flight, or at once without an effect layer.
    if (BoardEffects* fx = ctx_.flow.effects())
      fx->Effect_for_BalloonAdds({}, c.x, c.y, ctx_.worldPosition(c), 0,
                                 call([this, c] { missionOps_.popBalloon(c); }));
    else
      missionOps_.popBalloon(c);
  }
  // The flash reads the cell's kind, so it must come before the removal, which may empty the cell.
  hitFlash(c);
  Delete_Block_Action(c, wait);
}

void BoardRemoval::mailboxHit(Cell c) {
  BoardState& s = ctx_.state;
  BoardCounters& k = ctx_.counters;
  const MapDataLight* m = ctx_.level.mission();
  if (!s.isPlaying || !m) return;
  Node* sprite = s.cells[c].sprite.get();
  // The loop stops at the shorter of the two lists, so a target type without a count is ignored.
  for (std::size_t i = 0; i < m->targetTypes.size() && i < m->targetCounts.size(); ++i) {
    if (m->targetTypes[i] != MISSION_MAILBOX) continue;
    // Both counters together are held against the target. With a target of 5 and counters of 3 and
    // 1, a letter is sent and the second becomes 2; the next hit finds 5 and sends none.
    if (k.BreakMailBoxCount + k.BreakMailBoxCount_After >= m->targetCounts[i]) continue;
    if (sprite) {
      const Vec2 home = ctx_.geometry.centre(c);
      // A new hit may interrupt the last wobble, so position and scale are first put back.
      // Otherwise the relative moves and scalings would add up from hit to hit.
      sprite->stopAllActions();
      sprite->setPosition(home);
      sprite->setScale(0.5f);
      sprite->run(sequence(spawn(scaleBy(0.05f, 1.1f, 0.9f), moveBy(0.05f, {0, -5})), delay(0.05f),
                           spawn(sequence(scaleBy(0.1f, 0.8f, 1.2f), scaleTo(0.05f, 0.5f), scaleBy(0.05f, 1.1f, 0.9f),
                                          scaleTo(0.05f, 0.5f)),
                                 sequence(moveBy(0.1f, {0, 15}), delay(0.05f), moveTo(0.05f, home)))));
    }
    ++k.BreakMailBoxCount_After;
    playEffect(Effect::Letter, world(c), [this] { missionOps_.missionArrived(MissionArrival::Letter); });
    ctx_.hud.playSound("sound/Bone_Remove");
  }
}

void BoardRemoval::coinCollected(Cell c, float wait) {
  BoardState& s = ctx_.state;
  playEffect(Effect::CoinSparkle, world(c), {});
  playEffect(Effect::Coin, world(c), [this] { missionOps_.missionArrived(MissionArrival::Coin); });
  if (Node* sprite = s.cells[c].sprite.get()) {
    sprite->stopAllActions();
    // The shrink takes no time: the coin vanishes when the wait ends, and its node is removed 0.3
    // seconds later.
    sprite->run(sequence(delay(wait), easeBackIn(scaleTo(0, 0)), delay(0.3f), removeSelf()));
  }
  emptyCell(c);
  ++ctx_.counters.BreakCoinCount_After;
  ctx_.hud.playSound("sound/EFF_spec_bl_get");
}

void BoardRemoval::petSnackCollected(Cell c) {
  // This only counts the snack and starts its flight; taking it off the board is left to the
  // caller.
  if (targetSlot(MISSION_PET_SNACK) < 0) return;
  ++ctx_.counters.BreakPetSnackCount_After;
  ctx_.hud.flyToMission(MISSION_PET_SNACK, world(c), [this] { missionOps_.missionArrived(MissionArrival::PetSnack); });
}

void BoardRemoval::Check_BlockAround_Crash(Cell c, float wait, bool enable) {
  if (!enable || !c.onBoard()) return;
  BoardState& s = ctx_.state;
  // The kind of the removed block is read here, so this must run before that cell is emptied.
  const int removedKind = s.cells[c].kind;
  for (const Cell n : {c.offset(-1, 0), c.offset(1, 0), c.offset(0, 1), c.offset(0, -1)}) {
    if (!n.onBoard()) continue;
    // The marks are set even for covered neighbours, and the stone pass acts on them later. As
    // they are flags, a stone beside two removed blocks is marked once and takes one hit.
    s.stoneHitMark[n] = true;
    s.boxHitMark[n] = true;
    BlockType& b = s.cells[n];
    // A covered neighbour gets only its marks; the object beneath is spared.
    if (b.cover != COVER_NONE) continue;
    Node* sprite = b.sprite.get();
    // A collected object beside the match shrinks away on its own, without the common removal's score.
    auto shrinkAway = [&](Node* node, bool resetFall) {
      if (node) {
        node->stopAllActions();
        node->run(sequence(delay(wait), easeBackIn(scaleTo(ctx_.tuning.removal.quietShrink, 0)),
                           call([this] { hintOps_.stopHint(); }), removeSelf()));
      }
      // The cell empties at once while the node shrinks by itself. The kind read through the
      // reference changes with it, so nothing after this may rely on it.
      s.cells[n] = BlockType{};
      if (resetFall) s.fall[n].reset();
    };
    switch (b.kind) {
      case BLOCK_PET_SNACK:
        // The flash copies the picture's frame and position, so it is made before the shrink
        // starts.
        if (sprite) removalFlash(sprite, wait);
        petSnackCollected(n);
        ctx_.hud.playSound("sound/Bone_Remove");
        shrinkAway(sprite, true);
        break;
      case BLOCK_PINWHEEL:
        // Only a removed block of colour 1 to 6 can fill a wing; for any other kind the service is
        // not called and the pinwheel stays.
        if (removedKind >= BLOCK_COLOR_1 && removedKind <= BLOCK_COLOR_6 &&
            missionOps_.fillPinwheelWing(n, removedKind, false))
          shrinkAway(sprite, false);
        break;
      case BLOCK_MAILBOX:
        mailboxHit(n);
        break;
      // The whole block's kind and the kind of its other cells share a case, so touching any of
      // them hits the same block.
      case BLOCK_COOKIE_OVEN:
      case BLOCK_BIG_PART_22:
        hitOps_.hitBigBox(BLOCK_COOKIE_OVEN, n, BLOCK_EMPTY);
        ctx_.hud.playSound("sound/Mission_Remove");
        break;
      case BLOCK_PINK_BOX:
      case BLOCK_BIG_PART_27:
        hitOps_.hitBigBox(BLOCK_PINK_BOX, n, BLOCK_EMPTY);
        ctx_.hud.playSound("sound/Mission_Remove");
        break;
      case BLOCK_COIN:
        coinCollected(n, wait);
        break;
      case BLOCK_CAKE:
      case BLOCK_BIG_PART_33:
        // The cake is told the kind of the removed block, where the other big blocks here get
        // BLOCK_EMPTY.
        hitOps_.hitBigBox(BLOCK_CAKE, n, removedKind);
        ctx_.hud.playSound("sound/Bone_Remove");
        break;
      case BLOCK_VASE:
        missionOps_.hitVase(n, wait);
        ctx_.hud.playSound("sound/Vase_Remove");
        break;
      default:
        break;
    }
  }
}

void BoardRemoval::Check_BlockAround_Crash_For_ThrowingMission(Cell c, bool enable) {
  if (!enable || !c.onBoard()) return;
  const BoardState& s = ctx_.state;
  for (const Cell n : {c.offset(-1, 0), c.offset(1, 0), c.offset(0, 1), c.offset(0, -1)}) {
    // Unlike the general neighbour check, this one sets no stone or box marks, so running both
    // does not mark twice.
    if (!n.onBoard() || s.cells[n].cover != COVER_NONE) continue;
    const int kind = s.cells[n].kind;
    if (kind == BLOCK_DOUGHNUT_OVEN || kind == BLOCK_BIG_PART_25) {
      hitOps_.hitBigBox(BLOCK_DOUGHNUT_OVEN, n, BLOCK_EMPTY);
      ctx_.hud.playSound("sound/Bone_Remove");
    } else if (kind == BLOCK_MAGIC_HAT && ctx_.counters.IsCanBreakMagicHat) {
      missionOps_.magicHat(n);
    }
  }
}

void BoardRemoval::Crash_Top_Objects(Cell c) {
  if (!c.onBoard()) return;
  BlockType& b = ctx_.state.cells[c];
  if (b.cover == COVER_WEB) {
    if (b.sprite && b.sprite->childByName("Spider")) takeWeb(c);
  } else if (b.cover == COVER_BOX) {
    hitOps_.hitBox(c);
    // The mark is cleared so that the stone pass does not take a second layer for the same hit.
    ctx_.state.boxHitMark[c] = false;
  }
}

void BoardRemoval::Create_Score_Font(Node* at, int score, float wait, int colourType) {
  Node* parent = ctx_.parent.get();
  if (!at || !parent) return;
  auto label = Label::createWithBMFont("fonts/bitmapfont.fnt", std::to_string(score), TextHAlign::Left);
  if (!label) return;
  label->setPosition(at->position());
  // Types 1 to 6 map to entries 0 to 5: type 3 takes the third colour. The range test keeps other
  // values from reading outside the table.
  label->setColor(colourType >= 1 && colourType <= 6 ? kScoreColours[colourType - 1] : at->color());
  label->setAdditionalKerning(-5.2f);
  label->setFontSize(30);
  // At scale 0 the label cannot be seen during its wait; the next step makes it grow.
  label->setScale(0);
  Label* l = parent->addChild(std::move(label), kScoreZ);
  l->run(sequence(delay(wait), callOn([](Node& n) { DelayAction_BitmapFont(&n); })));
}

void BoardRemoval::DelayAction_BitmapFont(Node* label) {
  if (!label) return;
  // The label grows for 0.2 seconds, holds for 0.1, then rises for 0.5. The fade starts 0.2 into
  // the rise and lasts 0.3, so both end together, 0.8 seconds after the start.
  label->run(sequence(scaleTo(0.2f, 1), delay(0.1f),
                      spawn(easeIn(moveBy(0.5f, {0, 42}), 0.4f), sequence(delay(0.2f), fadeOut(0.3f))),
                      callOn([](Node& n) { Remove_Score_Font(&n); })));
}

void BoardRemoval::Remove_Score_Font(Node* label) {
  if (label) label->removeFromParent();
}

bool BoardRemoval::isPossible_CrashBlock(const BlockType* b) {
  // A null block cannot be hit. The cover is not looked at, so a covered drop item also gives
  // false.
  return b && b->kind != BLOCK_EMPTY && !isDropItem(b->kind);
}

void BoardRemoval::Delete_Block_Action_Skip(Cell c) {
  if (!c.onBoard()) return;
  hintOps_.stopHint();
  BlockType& b = ctx_.state.cells[c];
  // The node is reached through the cell's record, so it must be detached before the record is
  // overwritten. The score still counts, but the mission does not.
  if (Node* sprite = b.sprite.get()) sprite->removeFromParent();
  b = BlockType{};
  ctx_.counters.Score += ctx_.state.scoreStep;
}

void BoardRemoval::Create_Delete_Effect(Node* node) {
  Node* parent = ctx_.parent.get();
  if (!node || !parent) return;
  auto circle = Sprite::createWithFrame("eff_light_circle0001.png");
  if (!circle) return;
  circle->setPosition(node->position());
  circle->setGlobalZOrder(2100);
  Sprite* s = parent->addChild(std::move(circle), 2000);
  std::vector<Action> frames;
  // The sprite starts on frame 1 and this loop adds frames 2 to 12, each after 0.03 seconds. With
  // the closing delay, all twelve show equally long, 0.36 seconds in all.
  for (int i = 2; i <= 12; ++i) {
    char name[40];
    std::snprintf(name, sizeof name, "eff_light_circle%04d.png", i);
    frames.push_back(delay(0.03f));
    // The name is copied into the callback because the buffer is gone by the time the action runs.
    frames.push_back(callOn([frame = std::string(name)](Node& n) {
      if (auto* sp = dynamic_cast<Sprite*>(&n)) sp->setSpriteFrame(frame);
    }));
  }
  frames.push_back(delay(0.03f));
  frames.push_back(removeSelf());
  s->run(sequence(std::move(frames)));
}

void BoardRemoval::playEffect(Effect effect, engine::Vec2 at, std::function<void()> done) {
  BoardEffects* layer = ctx_.flow.effects();
  // Without a layer the callback runs before this returns, so callers must be ready for it to
  // happen at once.
  if (!layer) {
    if (done) done();
    return;
  }
  // An empty callback is replaced by one that does nothing, so the action has something to call.
  Action callback = call(done ? std::move(done) : [] {});
  // Callers pass a world position, which is converted here once for all the effects below.
  at = layer->fromWorld(at);
  switch (effect) {
    case Effect::Letter:
      layer->MakeGetItem_Effect_Mail(at, "eff_special_postbox.png", 0, 0.5f, callback);
      break;
    case Effect::PigBreak:
      layer->Make_Break_Effect(at, "eff_special_pig_%02d.png", 4, 1, 0.1f, 0.5f, callback, 1.0f);
      break;
    case Effect::Coin:
      layer->MakeBlock_Effect_Coin(at, "block_special_coin_01.png", 0, ctx_.boardScale() * 0.5f, callback);
      break;
    case Effect::CoinSparkle:
      // The sparkle takes no callback, which is why coinCollected ties the arrival to the coin's
      // flight instead.
      layer->MakeEffect_Particle(at, "Particles/result_action.plist", 0.5f, 0);
      break;
  }
}

void BoardRemoval::Delay_CrashBlock_at_Point(Cell c) {
  if (!c.onBoard()) return;
  // The neighbours go first because their check reads the kind of this cell, which the hit below
  // may clear.
  Check_BlockAround_Crash(c, 0, true);
  Check_BlockAround_Crash_For_ThrowingMission(c, true);
  CrashBlock_at_Point(c, 0);
  ctx_.state.fall[c].reset();
}

}  // namespace dorvy
