/*
 * Tracks each stick as one bit of the block's DynamiteSticks and lets the pictures follow through
 * timed actions. Crash picks a stick and marks it, action plays the fall, and change_Texture lays
 * down the fallen picture; the call that finds every stick down starts the alarm, the explosion
 * and the removal. A stick's picture is found by its name, which is the bit written as a number,
 * and a block is found by its cake sprite. Steps that run later hold a handle to the cake and look
 * the block up again, because it may be gone by then.
 */
#include "board/objects/board_dynamite.h"

#include <algorithm>
#include <string>

#include "board/board_effects.h"
#include "board/rules/combinations.h"
#include "board/rules/dynamite.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr float kAlarmWait = 1.0f;  // from the last fallen stick to the explosion
constexpr float kFlashZ = 10000;
constexpr unsigned kOneMinusDstColor = 0x0307;  // GL_ONE_MINUS_DST_COLOR

engine::Vec2 centreOf(const engine::Node& n) { return {n.contentSize().width / 2, n.contentSize().height / 2}; }

}  // namespace

// The result points into state.bigBlocks, so use it at once: an erase such as the one in
// delete_this can leave it pointing at the wrong place.
BigBlockInfo* BoardDynamite::blockOf(const engine::Node* cake) {
  if (!cake) return nullptr;
  for (BigBlockInfo& b : ctx_.state.bigBlocks)
    if (b.kind == BLOCK_CAKE && b.sprite.get() == cake) return &b;
  return nullptr;
}

void BoardDynamite::Init(BigBlockInfo& block) {
  block.sticks = DynamiteSticks{};
  engine::Node* cake = block.sprite.get();
  if (!cake) return;
  // The bits run 1, 2, 4 up to 128, one for each of the eight sticks, and become the child names
  // "1" to "128". The anchor at the foot keeps a stick standing on its spot while the fall
  // stretches and flattens it.
  for (int bit = 1; bit <= 128; bit <<= 1) {
    const rules::StickLook look = rules::stickLook(bit);
    auto stick = engine::Sprite::createWithFrameOrBlank(look.standing);
    stick->setAnchorPoint({0.5f, 0});
    stick->setPosition(centreOf(*cake) + look.offset);
    stick->setName(std::to_string(bit));
    cake->addChild(std::move(stick), look.z);
  }
}

bool BoardDynamite::Crash(BigBlockInfo& block, int colour) {
  if (block.kind != BLOCK_CAKE) return false;
  const int bit = rules::dynamiteStickFor(block.sticks, colour, ctx_.random);
  // Bit 0 means that no stick answers to this hit; the block stays unchanged.
  if (bit == 0) return false;
  // The state learns of the fall before the count-down check and before any picture moves. With
  // bits 1 and 2 already falling, a hit on bit 4 turns 3 into 7.
  block.sticks.falling = static_cast<std::uint8_t>(block.sticks.falling | bit);
  const bool last = rules::checkDynamiteDownCount(block.sticks) == 1;
  // From here IsBombing holds until the block leaves the list or loses its sprite.
  if (last) block.sticks.bombing = true;
  action(block.sprite.get(), bit, last);
  return true;
}

bool BoardDynamite::IsBombing() const {
  return std::any_of(ctx_.state.bigBlocks.begin(), ctx_.state.bigBlocks.end(),
                     [](const BigBlockInfo& b) { return b.kind == BLOCK_CAKE && b.sticks.bombing && b.sprite; });
}

void BoardDynamite::action(engine::Node* cake, int bit, bool last) {
  engine::Node* stick = cake ? cake->childByName(std::to_string(bit)) : nullptr;
  if (!stick) {
    // A cake without its stick picture still loses the stick, so the count-down is never stranded.
    if (BigBlockInfo* b = blockOf(cake)) {
      rules::set_State(b->sticks, bit);
      rules::set_ActionState(b->sticks, bit);
      if (!last) IncreaseBreakDynamiteCount();
    }
    return;
  }
  using namespace engine;
  const Handle<Node> cakeHandle(cake);
  // Looks the block up through the handle each time, so a cake that has left the board is skipped.
  auto clear = [this, cakeHandle, bit](bool standing) {
    if (BigBlockInfo* b = blockOf(cakeHandle.get()))
      standing ? rules::set_State(b->sticks, bit) : rules::set_ActionState(b->sticks, bit);
  };
  // Both state changes come first, and the fall then takes 0.2 + 0.2 + 0.1 = 0.5 s. change_Texture
  // has to stay the last step because it removes the very node that runs this sequence.
  stick->run(sequence(call([clear] { clear(true); }), call([clear] { clear(false); }), scaleBy(0.2f, 0.9f, 1.2f),
                      delay(0.2f), scaleTo(0.1f, 1.0f, 0.5f), call([this, last] {
                        // The last stick is left to delete_this, so a full block counts 7 here and
                        // 1 there.
                        if (!last) IncreaseBreakDynamiteCount();
                      }),
                      callOn([this, bit](Node& n) { change_Texture(&n, bit); })));
}

void BoardDynamite::change_Texture(engine::Node* stick, int bit) {
  engine::Node* cake = stick->parent();
  if (!cake) return;
  // Position, depth and name are copied before the stick is removed, since the node may not
  // outlive that call. The fallen picture takes them over and so can still be found by its bit.
  const engine::Vec2 at = stick->position();
  const int z = stick->localZOrder();
  const std::string name = stick->name();
  stick->removeFromParent();

  auto fallen = engine::Sprite::createWithFrameOrBlank(rules::stickLook(bit).fallen);
  fallen->setAnchorPoint({0.5f, 0});
  fallen->setPosition(at);
  fallen->setName(name);
  if (auto spark = engine::ParticleSystem::create("Particles/spark.plist")) {
    spark->setPosition({fallen->contentSize().width * 0.5f, fallen->contentSize().height - 5});
    spark->setScale(0.1f);
    // change_Spark finds the spark by this name; a stick without one gets no alarm.
    spark->setName("Light");
    fallen->addChild(std::move(spark), 0);
  }
  engine::Node* picture = cake->addChild(std::move(fallen), z);

  BigBlockInfo* block = blockOf(cake);
  if (!block || !rules::isAllDynamiteDown(block->sticks)) return;
  // Cell and centre are copied now because the block pointer cannot be relied on a second later.
  const Cell anchor = block->coveredCells.empty() ? kNoCell : block->coveredCells.front();
  const engine::Vec2 centre = block->position;
  const engine::Handle<engine::Node> cakeHandle(cake);
  using namespace engine;
  // The explosion is worked out while the block is still in the state, and only then is the block
  // deleted. This sequence runs on a child of the cake, so delete_this, which takes the cake away,
  // must come last.
  picture->run(sequence(call([this, cakeHandle] { change_Spark(cakeHandle.get()); }), delay(kAlarmWait),
                        call([this, anchor] { CrashAction_Dynamite_CallBack(anchor); }), call([this, centre] {
                          ctx_.flow.playSkeleton({.directory = "spine/dynamite/",
                                                  .name = "dynamite",
                                                  .animation = "cake",
                                                  .parent = ctx_.parent.get(),
                                                  .z = 10000,
                                                  .at = centre});
                        }),
                        call([this, cakeHandle] { delete_this(cakeHandle.get()); })));
}

void BoardDynamite::change_Spark(engine::Node* cake) {
  if (!cake) return;
  bool alarmed = false;
  for (engine::Node* stick : std::vector<engine::Node*>(cake->children())) {
    engine::Node* light = stick->childByName("Light");
    if (!light) continue;
    const engine::Vec2 at = light->position();
    light->removeFromParent();
    if (auto alarm = engine::ParticleSystem::create("Particles/spick.plist")) {
      alarm->setPosition(at);
      alarm->setScale(0.2f);
      stick->addChild(std::move(alarm));
    }
    alarmed = true;
  }
  // One alarm for the block: eight copies of one sound started together would only play it eight times as loud.
  if (alarmed) ctx_.hud.playSound("sound/Dynamite_Alarm");
}

void BoardDynamite::explosionFlash(engine::Vec2 centre) {
  engine::Node* parent = ctx_.parent.get();
  if (!parent) return;
  using namespace engine;
  struct Layer {
    float wait, scale, rotation, turn;
    bool additive;
  };
  // Each layer lives as long as its fade, 0.5 + 0.8 + 0.2 = 1.5 s, although growing and turning
  // stop after 1 s. The last one starts at 0.3 s and is gone at 1.8 s.
  const Layer layers[3] = {{0, 3, 0, 180, true}, {0.1f, 2.5f, 90, -180, false}, {0.3f, 2.5f, 180, -180, false}};
  for (const Layer& l : layers) {
    auto flash = engine::Sprite::createWithFrameOrBlank("eff_special.png");
    flash->setPosition(centre);
    flash->setOpacity(0);
    flash->setScale(0.1f);
    flash->setRotation(l.rotation);
    flash->setBlendFunc(l.additive ? BlendFunc{blend::kOne, blend::kOne} : BlendFunc{kOneMinusDstColor, blend::kOne});
    parent->addChild(std::move(flash), static_cast<int>(kFlashZ))
        ->run(sequence(
            delay(l.wait),
            spawn(scaleTo(1.0f, l.scale), sequence(fadeIn(0.5f), delay(0.8f), fadeOut(0.2f)), rotateBy(1.0f, l.turn)),
            removeSelf()));
  }
}

void BoardDynamite::CrashAction_Dynamite_CallBack(Cell c) {
  BoardState& s = ctx_.state;
  if (!c.onBoard()) return;
  // Raised only after the cell check, so a cell off the board cannot leave the flag set with no
  // timer to end it.
  s.colourBombBusy = true;
  ctx_.hud.playSound("sound/Dynamite_Bomb");
  explosionFlash(ctx_.geometry.centre(c));
  for (const auto& [t, kind] : rules::colourBombWipe(s, c, ctx_.geometry.centres)) {
    if (kind == rules::HitKind::Remove) {
      // Only removals use the wipe's time for their cell, which makes them spread; web, box and
      // stone hits happen at once.
      blockOps_.remove(t.cell, t.time);
    } else {
      if (kind == rules::HitKind::TakeWeb) hitOps_.takeWeb(t.cell);
      if (kind == rules::HitKind::HitBox) hitOps_.hitBox(t.cell);
      if (kind == rules::HitKind::StoneHit) hitOps_.hitStone(t.cell);
      // The mark is dropped right after the hit, so it does not carry over to a later one.
      if (kind == rules::HitKind::HitBox) s.boxHitMark[t.cell] = false;
    }
  }
  runAfter(
      ctx_, rules::kWipeSettle,
      [this] {
        specialOps_.colourBombEnd();
        turn_.settle();
      },
      static_cast<int>(BoardTag::Settle));
}

void BoardDynamite::delete_this(const engine::Node* cake) {
  BoardState& s = ctx_.state;
  auto it = std::find_if(s.bigBlocks.begin(), s.bigBlocks.end(),
                         [cake](const BigBlockInfo& b) { return b.kind == BLOCK_CAKE && b.sprite.get() == cake; });
  if (it == s.bigBlocks.end()) return;
  IncreaseBreakDynamiteCount();
  // Moved out before the erase, because its covered cells and its sprite are still needed below.
  BigBlockInfo block = std::move(*it);
  s.bigBlocks.erase(it);
  for (Cell c : block.coveredCells) {
    if (!c.onBoard()) continue;
    BlockType& b = s.cells[c];
    if (b.kind != BLOCK_EMPTY) {
      // A covered cell may hold the cake picture itself. It is passed over here and removed once,
      // after the loop.
      if (engine::Node* n = b.sprite.get(); n && n != block.sprite.get()) n->removeFromParent();
      b = BlockType{};
      s.fall[c].reset();
    }
    s.targetMark[c] = false;
  }
  if (engine::Node* picture = block.sprite.get()) picture->removeFromParent();
}

}  // namespace dorvy
