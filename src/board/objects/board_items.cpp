/*
 * Each item runs on two tracks: a picture show that starts at once, and a timer that changes the
 * board when the show reaches its hit. useItem starts both, and the Play_Item_Action methods do
 * the work and finish in bookkeeping, which pays for the item. Items 1 and 2 settle the board on a
 * second timer, while item 3 leaves that to the colour strike. Tapped specials take a shorter path
 * to fireSpecial. Start boosters are planned once into two lists, shapes_ and startItemCells,
 * which arrive reads with the same index.
 */
#include "board/objects/board_items.h"

#include <algorithm>
#include <optional>

#include "board/rules/blasts.h"
#include "board/rules/mission_cells.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr int kShowZ = 10000;
constexpr float kShowGlobalZ = 1000;
constexpr int kOverlayZ = 0;
constexpr std::uint8_t kOverlayOpacity = 180;

// Alternating rotations of a wobbling icon, each `step` long, then back to upright.
engine::Action wobble(std::initializer_list<float> angles, float step) {
  // The whole wobble lasts the number of angles times `step`, plus 0.15 s. The callers fit their
  // flights to it: 6 x 0.2 + 0.15 = 1.35 s for item 1, 4 x 0.3 + 0.15 = 1.35 s for item 2 and 6 x
  // 0.3 + 0.15 = 1.95 s for item 3.
  std::vector<engine::Action> steps;
  for (float a : angles) steps.push_back(engine::rotateTo(step, a));
  steps.push_back(engine::rotateTo(0.15f, 0));
  return engine::sequence(std::move(steps));
}

}  // namespace

// ---- Selection -------------------------------------------------------------------------------------------------

void BoardItems::Use_Item_Mode_Change(int item) {
  // Item 0 stands for no item and takes the dark background away.
  ctx_.counters.UseItemIndex = item;
  setting_Dark_BackGround(item != 0, 0.2f, 0);
}

void BoardItems::setting_Dark_BackGround(bool on, float fadeTime, float delay) {
  engine::Node* board = stage_.overlayParent();
  if (!board) return;
  engine::Node* overlay = board->childByName("tag_back");
  // The overlay is made on first use, hidden, and found by its name from then on.
  if (!overlay) {
    auto made = engine::Sprite::createWithFrameOrBlank("back_white.png");
    made->setName("tag_back");
    made->setVisible(false);
    overlay = board->addChild(std::move(made), kOverlayZ);
  }
  // Switching off an overlay that is already hidden must not run the fade below, which would first
  // show it at full strength.
  if (!on && !overlay->isVisible()) return;
  // A fade still under way would go on changing the opacity, and its final hide could put out an
  // overlay that has just been switched on.
  overlay->stopAllActions();
  overlay->setScale(16);
  overlay->setColor({0, 0, 0});
  using namespace engine;
  if (on) {
    overlay->setOpacity(0);
    overlay->setVisible(false);
    overlay->run(sequence(engine::delay(delay), show(), fadeTo(fadeTime, kOverlayOpacity)));
  } else {
    overlay->setOpacity(kOverlayOpacity);
    overlay->setVisible(true);
    overlay->run(sequence(engine::delay(delay), fadeTo(fadeTime, 0), hide()));
  }
}

// ---- Spending --------------------------------------------------------------------------------------------------

engine::Vec2 BoardItems::itemButton(int item) const {
  const engine::Node* layer = ctx_.parent.get();
  if (const std::optional<engine::Vec2> button = ctx_.hud.itemButtonPoint(item); button && layer)
    return layer->convertToNodeSpace(*button);
  // Without a HUD the icons rise from below the board.
  return {0, static_cast<float>(ctx_.geometry.lowEdge) - 150};
}

// The middle of the screen, two thirds of the way up: a visible area of 720 x 1280 from the origin
// gives about (360, 853). The icon's flight and the colour strike both use this point, so the
// strike starts where the bomb hangs.
engine::Vec2 BoardItems::colourBombStart() const {
  const engine::Vec2 o = ctx_.display.visibleOrigin();
  const engine::Size v = ctx_.display.visibleSize();
  const engine::Vec2 screen{o.x + v.width / 2, o.y + v.height * 2 / 3};
  return ctx_.parent ? ctx_.parent->convertToNodeSpace(screen) : screen;
}

// The layer owns the icon; the returned pointer only serves to run the caller's actions on it.
// Without a layer the result is null and neither the bubbles nor the sound start.
engine::Node* BoardItems::flyingIcon(const char* frame, engine::Vec2 from, float scale) {
  engine::Node* parent = ctx_.parent.get();
  if (!parent) return nullptr;
  auto icon = engine::Sprite::createWithFrameOrBlank(frame);
  icon->setPosition(from);
  icon->setScale(scale);
  icon->setGlobalZOrder(kShowGlobalZ);
  engine::Node* node = parent->addChild(std::move(icon), kShowZ);
  if (auto bubbles = engine::ParticleSystem::create("Particles/bubble_gun_effect.plist")) {
    bubbles->setAutoRemoveOnFinish(true);
    bubbles->setTotalParticles(30);
    bubbles->setPosition({node->contentSize().width / 2, node->contentSize().height / 2});
    bubbles->setGlobalZOrder(kShowGlobalZ);
    node->addChild(std::move(bubbles), 1000);
  }
  ctx_.hud.playSound("sound/Growing Bubbles");
  return node;
}

void BoardItems::Make_ItemUseAction_1(Cell target) {
  const engine::Vec2 centre = ctx_.geometry.centre(target);
  using namespace engine;
  if (Node* icon = flyingIcon("eff_play_item_icon1.png", itemButton(1), 0.5f)) {
    // Anchored at its top edge, the icon needs a goal one icon height above the centre for its
    // foot to rest on the cell, and it swings around its top.
    icon->setAnchorPoint({0.5f, 1});
    const Vec2 over = centre + Vec2{0, icon->contentSize().height};
    // The swing comes down at 1.35 + 0.3 + 0.8 + 0.2 = 2.65 s. The hit frames, the dust and the
    // real hit go by kEffectAt[1] instead, so a change to these times has to be matched there.
    icon->run(sequence(
        spawn(easeSineOut(moveTo(1.35f, over)), easeSineOut(scaleTo(1.0f, 1)), wobble({5, -5, 5, -5, 5, -5}, 0.2f)),
        delay(0.3f), easeSineOut(rotateTo(0.8f, 60)), easeSineIn(rotateTo(0.2f, 0)), delay(0.1f), removeSelf()));
  }
  Node* parent = ctx_.parent.get();
  if (!parent) return;
  // The hammer's blow: thirteen frames from the moment of the hit.
  auto hit = engine::Sprite::createWithFrameOrBlank("eff_play_item_icon1_13.png");
  hit->setAnchorPoint({0, 0.5f});
  hit->setPosition(centre + Vec2{-35, 20});
  hit->setVisible(false);
  hit->setGlobalZOrder(kShowGlobalZ);
  // The picture stays hidden until the hit, then shows 13 frames of 0.05 s, 0.65 s in all.
  std::vector<Action> frames{delay(BoardItems::kEffectAt[1]), show()};
  static const std::vector<std::string> kHit = frameNames("eff_play_item_icon1_%02d.png", 1, 13);
  appendFrames(frames, kHit, 0.05f);
  frames.push_back(removeSelf());
  parent->addChild(std::move(hit), kShowZ)->run(sequence(std::move(frames)));
  // Two puffs of dust blow off the cell.
  const char* fogs[2] = {"eff_play_item_icon1_fog01.png", "eff_play_item_icon1_fog02.png"};
  const float fogX[2] = {-70, -80};
  for (int i = 0; i < 2; ++i) {
    auto fog = engine::Sprite::createWithFrameOrBlank(fogs[i]);
    const Vec2 start = centre + Vec2{fogX[i], 20};
    fog->setAnchorPoint({0, 0.5f});
    fog->setPosition(start);
    fog->setOpacity(0);
    fog->setGlobalZOrder(kShowGlobalZ + 1);
    // A puff drifts 10 and then 70 units and ends by going back to its start, which lets the same
    // action run twice in a row.
    const Action puff =
        sequence(spawn(fadeIn(0.1f), moveBy(0.1f, {10, 0})), spawn(fadeOut(0.1f), moveBy(0.1f, {70, 0})), place(start));
    parent->addChild(std::move(fog), kShowZ)
        ->run(sequence(delay(BoardItems::kEffectAt[1] + 0.05f * static_cast<float>(i)), puff, puff, removeSelf()));
  }
}

void BoardItems::Make_ItemUseAction_2(Cell target) {
  const engine::Vec2 centre = ctx_.geometry.centre(target);
  using namespace engine;
  if (Node* icon = flyingIcon("eff_play_item_icon2.png", itemButton(2), 0.5f)) {
    constexpr int kShakes = 10;
    std::vector<Action> shake;
    shake.reserve(kShakes + 1);
    // The goals are fixed points around the centre, not steps from the last position, so the
    // shaking cannot drift. Ten moves and the return take 11 x 0.05 = 0.55 s.
    for (int i = 0; i < kShakes; ++i) shake.push_back(moveTo(0.05f, centre + (i % 2 == 0 ? Vec2{3, 3} : Vec2{-3, -3})));
    shake.push_back(moveTo(0.05f, centre));
    icon->run(sequence(spawn(easeSineOut(moveTo(1.35f, centre)),
                             sequence(easeSineOut(scaleTo(0.8f, 2)), easeSineOut(scaleTo(0.55f, 0.75f))),
                             wobble({8, -8, 8, -4}, 0.3f)),
                       delay(0.2f), sequence(std::move(shake)), fadeOut(0.1f), removeSelf()));
  }
  if (Node* parent = ctx_.parent.get()) {
    auto flash = engine::Sprite::createWithFrameOrBlank("eff_play_item_icon2_01.png");
    flash->setPosition(centre);
    flash->setOpacity(0);
    flash->setScale(0.1f);
    flash->setGlobalZOrder(kShowGlobalZ);
    // The flash starts at 1.3 s, just before the icon arrives at 1.35 s. It reaches scale 4 at 1.6
    // s and has faded at scale 10 by 2 s.
    parent->addChild(std::move(flash), kShowZ + 1)
        ->run(sequence(delay(1.3f), spawn(scaleTo(0.3f, 4), easeSineOut(fadeIn(0.25f))),
                       spawn(scaleTo(0.4f, 10), easeSineIn(fadeOut(0.35f))), removeSelf()));
  }
}

void BoardItems::Make_ItemUseAction_3() {
  using namespace engine;
  if (Node* icon = flyingIcon("eff_play_item_icon3_01.png", itemButton(3), 0.5f))
    icon->run(
        sequence(spawn(easeSineOut(moveTo(1.95f, colourBombStart())),
                       sequence(easeSineOut(scaleTo(1.5f, 2)), easeSineOut(scaleTo(0.35f, 0.8f)), scaleTo(0.1f, 1)),
                       wobble({8, -8, 8, -8, 8, -8}, 0.3f)),
                 delay(1.0f), removeSelf()));
}

void BoardItems::useItem(int item, Cell target) {
  // Any other item number or a target off the board does nothing, and nothing is paid.
  if (item < 1 || item > 3 || !target.onBoard()) return;
  switch (item) {
    case 1:
      Make_ItemUseAction_1(target);
      break;
    case 2:
      Make_ItemUseAction_2(target);
      break;
    default:
      Make_ItemUseAction_3();
      break;
  }
  // The effect has its own timer and does not hang on the icon, so it happens even when there is
  // no layer to show anything on. The target is kept as a cell; what stands there is read only
  // when the effect runs.
  runAfter(ctx_, kEffectAt[item], [this, item, target] {
    if (item == 1) Play_Item_Action_1(target);
    if (item == 2) Play_Item_Action_2(target);
    if (item == 3) Play_Item_Action_3(target);
  });
  if (item == 3) return;  // the colour strike closes its own action
  runAfter(
      ctx_, kEndAt[item],
      [this] {
        specialOps_.colourBombEnd();
        turn_.settle();
      },
      static_cast<int>(BoardTag::Settle));
}

void BoardItems::Play_Item_Action_1(Cell target) {
  blockOps_.hitCell(target);
  ++ctx_.counters.UseItemCount_1;
  ctx_.hud.playSound("sound/BigBalloon");
  bookkeeping(1);
}

void BoardItems::Play_Item_Action_2(Cell target) {
  // The two directions start 0.3 s apart, and each lineSweep gets the same direction and delay as
  // its stripe, which keeps the picture and the hits together. The target cell gets a hit of its
  // own in between.
  specialOps_.stripe(target, true, 0);
  specialOps_.stripe(target, false, 0.3f);
  blockOps_.hitCell(target);
  specialOps_.lineSweep(target, true, 0);
  specialOps_.lineSweep(target, false, 0.3f);
  ++ctx_.counters.UseItemCount_2;
  bookkeeping(2);
}

void BoardItems::Play_Item_Action_3(Cell target) {
  // Read now and not at the tap, because the block may have changed while the bomb was flying.
  const int kind = ctx_.state.cells[target].kind;
  if (isColourKind(kind)) {
    specialOps_.colourStrike(kind, colourBombStart());
  } else {
    // The block went meanwhile: nothing to strike, and the board still settles.
    turn_.settle();
  }
  ++ctx_.counters.UseItemCount_3;
  specialOps_.quake();
  bookkeeping(3);
}

// Runs when the effect happens, not when the item is chosen, so that is when the stock drops. A
// free use skips the payment and is spent by it: the next item costs again unless the flag is set
// anew. Both infection flags are raised for every item, whatever it hit.
void BoardItems::bookkeeping(int item) {
  BoardState& s = ctx_.state;
  if (!s.freeItemUse) ctx_.player.changeStock(item, -1);
  s.freeItemUse = false;
  s.itemBusy = false;
  s.infectionAreaBroken = true;
  s.badInfectionBroken = true;
}

// ---- Tapped specials -------------------------------------------------------------------------------------------

void BoardItems::Make_Use_Item_Effect(Cell c) {
  // The block may be gone by the time of the call; an empty cell has nothing to set off.
  if (!c.onBoard() || !ctx_.state.cells[c].hasBlock()) return;
  BoardState& s = ctx_.state;
  s.cells[c].skipOnce = false;
  const engine::Vec2 centre = ctx_.geometry.centre(c);
  engine::Node* parent = ctx_.parent.get();
  if (parent)
    if (auto touch = engine::ParticleSystem::create("Particles/Use_Item_Touch.plist")) {
      touch->setAutoRemoveOnFinish(true);
      touch->setPosition(centre);
      parent->addChild(std::move(touch), 1000);
    }
  if (s.cells[c].special != SPECIAL_BOMB) {
    runAfter(ctx_, 0, [this, c] { Delay_SpecialCrash_for_UseItem(c); });
    return;
  }
  // A bomb swells before it goes off; its cell stays put meanwhile.
  if (parent) {
    auto swell = engine::Sprite::createWithFrameOrBlank("block_bomb0000.png");
    swell->setPosition(centre);
    swell->setScale(0.5f);
    swell->setGlobalZOrder(1);
    using namespace engine;
    parent->addChild(std::move(swell), kShowZ)->run(sequence(scaleTo(0.2f, 0.7f), scaleTo(0.1f, 0.5f), removeSelf()));
  }
  s.moveLock[c] = true;
  // The wait equals the swelling, 0.2 + 0.1 s, and the lock set above keeps the bomb on cell c
  // until the timer fires.
  runAfter(ctx_, 0.3f, [this, c] { Delay_SpecialCrash_for_UseItem(c); });
}

void BoardItems::Delay_SpecialCrash_for_UseItem(Cell c) {
  if (!c.onBoard()) return;
  // The rules ready the cell first, since fireSpecial then acts on that same state.
  rules::prepareTappedSpecial(ctx_.state, c);
  specialOps_.fireSpecial(c);
}

// ---- Start boosters --------------------------------------------------------------------------------------------

void BoardItems::setting_StartItem_Action() {
  const rules::BoosterChoice choice = ctx_.player.startBoosterChoice();
  std::vector<Cell> candidates;
  missionOps_.findCells(rules::kUnaskedPlainBlock, candidates);
  shapes_ = rules::boosterShapes(choice, ctx_.random);
  // This list decides how many boosters arrive, since the timers below run over the cells and not
  // over the shapes.
  ctx_.state.startItemCells = rules::boosterCells(std::move(candidates), choice.count(), ctx_.random);
  // The video's booster comes last and is used up only once it is placed.
  videoIndex_ = choice.video >= 1 && choice.video <= 3 ? static_cast<int>(shapes_.size()) - 1 : -1;
  if (ctx_.state.startItemCells.empty()) {
    // The stage hears of the end even when there is nothing to bring, as it does after the last
    // booster below.
    stage_.deliveryEnded();
    return;
  }
  // When the stage carries the boosters itself, none of the timers below are set.
  if (stage_.carryBoosters(ctx_.state.startItemCells)) return;
  // Without a carrier the boosters appear one after another.
  for (std::size_t i = 0; i < ctx_.state.startItemCells.size(); ++i)
    runAfter(ctx_, 0.3f * static_cast<float>(i + 1), [this, i] { arrive(static_cast<int>(i)); });
  runAfter(ctx_, 0.3f * static_cast<float>(ctx_.state.startItemCells.size() + 1), [this] { stage_.deliveryEnded(); });
}

bool BoardItems::takesBooster(Cell c) const {
  const BlockType& b = ctx_.state.cells[c];
  return c.onBoard() && b.isPlain() && b.cover == COVER_NONE;
}

std::optional<Cell> BoardItems::freeBoosterCell() {
  std::vector<Cell> candidates;
  missionOps_.findCells(rules::kUnaskedPlainBlock, candidates);
  const std::vector<Cell>& taken = ctx_.state.startItemCells;
  // Cells promised to other boosters are left out even if those have not arrived yet, so two
  // boosters never share a cell.
  std::erase_if(candidates, [&](Cell c) { return std::find(taken.begin(), taken.end(), c) != taken.end(); });
  // Checked before the draw, which needs at least one candidate: an empty list would ask for a
  // number between 0 and -1.
  if (candidates.empty()) return std::nullopt;
  return candidates[static_cast<std::size_t>(ctx_.random.uniform(0, static_cast<int>(candidates.size()) - 1))];
}

// Places one booster. An index beyond either list is ignored, so a cell without a shape, or a
// shape without a cell, places nothing.
void BoardItems::arrive(int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= ctx_.state.startItemCells.size() ||
      static_cast<std::size_t>(index) >= shapes_.size())
    return;
  // A reference, so a replacement cell is written back to the list and later boosters see it as
  // taken.
  Cell& chosen = ctx_.state.startItemCells[static_cast<std::size_t>(index)];
  if (!takesBooster(chosen)) {
    // Something else became a special there meanwhile: the booster takes another free cell, or none.
    const std::optional<Cell> other = freeBoosterCell();
    // A booster that finds no room returns before videoBoosterUsed, so the video's booster is not
    // used up.
    if (!other) return;
    chosen = *other;
  }
  const Cell c = chosen;
  const bool video = index == videoIndex_;
  blockOps_.makeSpecial(c, shapes_[static_cast<std::size_t>(index)], c, 0, false, 0, true, false);
  if (video) ctx_.player.videoBoosterUsed();
  engine::Node* parent = ctx_.parent.get();
  // Read after makeSpecial, so the sparkle goes to the picture that the cell has now.
  engine::Node* sprite = ctx_.state.cells[c].sprite.get();
  if (parent && sprite)
    if (auto sparkle = engine::ParticleSystem::create("Particles/Make_StartItem.plist")) {
      sparkle->setAutoRemoveOnFinish(true);
      sparkle->setPosition(sprite->position());
      parent->addChild(std::move(sparkle), 1000);
    }
}

}  // namespace dorvy
