/*
 * Plays out the combined effect of two swapped specials by steering the board's own removal, sweep
 * and blast operations. An effect written here either does its work in one call, passing later
 * hits as delays, or splits into phases that runAfter chains on the board's context. A later phase
 * gets at most the two cells and reads the blocks from the board again when it runs. The last
 * phase ends in a refill through TutoSpecials or hands over to its relay.
 */
#include "tutorial_board/tuto_combinations.h"

#include <utility>

#include "board/board_context.h"
#include "board/board_removal.h"
#include "board/rules/hit_rules.h"
#include "engine/action.h"
#include "engine/log.h"
#include "tutorial_board/colour_beam.h"
#include "tutorial_board/combination_table.h"
#include "tutorial_board/puzzle_play_tuto.h"

namespace dorvy::tuto {

namespace {

using rules::Combination;

constexpr int kStirs = 200;
// Seconds of the tint. The clearing is scheduled 0.2 s after the last beam's delay, so the last
// tint ends as the wave begins.
constexpr float kBlockTint = 0.2f;

// The frame-list slots of the board's water series (board_frames.h).
constexpr int kWaterEdgeList = 1, kWaterLongList = 2, kWaterShortList = 3;

}  // namespace

// The exchanges only permute the list, so the longest delay stays n steps, which is the total the
// beam phase counts on.
std::vector<float> pairBeamDelays(int n, engine::Random& random) {
  std::vector<float> delays;
  for (int k = 1; k <= n; ++k) delays.push_back(static_cast<float>(k) * kPairBeamStep);
  // A single entry has no second half: the range below would run from 1 to 0.
  if (n < 2) return delays;
  // For n = 5, half is 2: entries 0 to 2 trade with 3 and 4. For n = 81, entries 0 to 40 trade
  // with 41 to 80.
  const int half = (n - 1) / 2;
  for (int i = 0; i < kStirs; ++i)
    std::swap(delays[static_cast<std::size_t>(random.uniform(0, half))],
              delays[static_cast<std::size_t>(random.uniform(half + 1, n - 1))]);
  return delays;
}

// Looks at B alone: when both hold colour bombs the answer is B, and when neither does it is A, so
// callers must know that one of the two is a colour bomb.
Cell TutoCombinations::colourBombCell(Cell a, Cell b) const {
  return board_.state().cells[b].special == SPECIAL_COLOR_BOMB ? b : a;
}

void TutoCombinations::run(Combination c, Cell a, Cell b) {
  switch (c) {
    case Combination::ColourBombColourBomb:
      return colourBombPair(a);
    case Combination::ColourBombPlain:
      return board_.tutoSpecials().colourBombWithPlain(colourBombCell(a, b), partnerOf(a, b));
    case Combination::ColourBombLine:
      return colourBombConversion(a, b, true);
    case Combination::ColourBombBomb:
      return colourBombConversion(a, b, false);
    case Combination::LineBomb:
      return lineAndBomb(a, b);
    case Combination::LineLine:
      return lineAndLine(a, b);
    case Combination::BombBomb:
      return bombAndBomb(a, b);
    case Combination::FishFish:
      return board_.tutoSpecials().fishPair(a, b);
    default:
      return;
  }
}

// ---- Two colour bombs -------------------------------------------------------------------------------------------

void TutoCombinations::colourBombPair(Cell a) {
  TutoSpecials& specials = board_.tutoSpecials();
  specials.stopPendingRefill(16);
  board_.setIsEqualCrash(true);
  colourBombPairBeams(a);
}

void TutoCombinations::colourBombPairBeams(Cell centre) {
  if (!centre.onBoard()) return;
  BoardState& s = board_.state();
  const engine::Node* bomb = s.cells[centre].sprite.get();
  const engine::Vec2 origin = bomb ? bomb->position() : board_.cellCentre(centre);
  board_.CreateEffect_Equal_NormalSprite(centre.x, centre.y);
  board_.host().hud.playSound("sound/EFF_spec_bl_rainbow");
  std::vector<Cell> open;
  // Collected first because the delays depend on the count. Webbed and boxed blocks get no beam;
  // the clearing phase deals with them.
  forEachCell([&](Cell c) {
    if (s.cells[c].sprite && s.cells[c].cover == COVER_NONE) open.push_back(c);
  });
  std::vector<float> delays = pairBeamDelays(static_cast<int>(open.size()), board_.random());
  const float total = static_cast<float>(open.size()) * kPairBeamStep;
  for (Cell c : open) {
    const float d = delays.back();
    delays.pop_back();
    beam(c, origin, d, 1.7f);
    board_.Crash_Stone_Infection_Object(c.x, c.y, 100, d);
    board_.Crash_Stone_Object_Delay(c.x, c.y, 100, d);
    board_.Create_Fill_Infection_Object(c.x, c.y, 0);
    if (engine::Node* block = s.cells[c].sprite.get())
      block->run(engine::sequence(engine::delay(d), engine::tintTo(kBlockTint, {255, 255, 255})));
  }
  // 40 open cells give 40 * 1.7 / 81 = 0.84 s, so the clearing starts at 1.04 s. With no open cell
  // it still runs, after 0.2 s, and brings the refill.
  runAfter(*board_.parts().context, total + 0.2f, [this] { colourBombPairClear(); });
}

void TutoCombinations::colourBombPairClear() {
  BoardState& s = board_.state();
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (b.cover == COVER_WEB || b.cover == COVER_BOX) {
      webOrBox(c);
    } else if (b.cover == COVER_NONE && b.sprite) {
      // Cell (0, 0) goes at once and (3, 2) after 5 * 0.05 = 0.25 s. Covered cells take no part in
      // the wave: they are hit without delay.
      board_.Delete_Block_Action(c.x, c.y, static_cast<float>(c.x + c.y) * kWaveStep);
    }
  });
  board_.tutoSpecials().refillEnding(kPairClearRefill);
}

// ---- A colour bomb with a line or a bomb ----------------------------------------------------------------------

void TutoCombinations::colourBombConversion(Cell a, Cell b, bool lines) {
  TutoSpecials& specials = board_.tutoSpecials();
  BoardState& s = board_.state();
  specials.stopPendingRefill(lines ? 18 : 20);
  board_.setIsEqualCrash(true);
  const Cell bomb = colourBombCell(a, b);
  board_.CreateEffect_Equal_NormalSprite(bomb.x, bomb.y);
  const engine::Vec2 origin = board_.cellCentre(bomb);
  // Both phases use the partner's colour: what is converted is what the relay fires.
  const int colour = s.cells[partnerOf(a, b)].kind;
  forEachCell([&](Cell c) {
    const BlockType& cell = s.cells[c];
    // Without the first test an empty partner cell would match every empty cell. The partner
    // itself is already a special, so it is passed over and left as it is for the relay.
    if (colour == BLOCK_EMPTY || cell.kind != colour || cell.special != SPECIAL_NONE) return;
    beam(c, origin, 0, 0);
    if (cell.cover == COVER_NONE) {
      const ShapeCode shape = !lines                               ? ShapeCode::Cross
                              : board_.random().uniform(1, 2) == 1 ? ShapeCode::RowOfFour
                                                                   : ShapeCode::ColumnOfFour;
      board_.Make_SpecialBlockInfo(c, shape, 0, 0, 1, false);
    } else {
      webOrBox(c);
    }
  });
  board_.setIsEqualCrash(true);
  // Only the cells travel to the relay, which looks up the bomb and the colour again: both blocks
  // must still lie there 1.6 s later.
  runAfter(*board_.parts().context, kConversionWait, [this, a, b, lines] { colourBombRelay(a, b, lines); });
}

void TutoCombinations::colourBombRelay(Cell a, Cell b, bool lines) {
  TutoSpecials& specials = board_.tutoSpecials();
  specials.stopPendingRefill(lines ? 19 : 21);
  board_.setIsEqualCrash(true);
  const Cell bomb = colourBombCell(a, b);
  // Read before the bomb is removed, because partnerOf tells the two cells apart by the colour
  // bomb it finds.
  specials.RelayColor = board_.state().cells[partnerOf(a, b)].kind;
  specials.RelaySpecial = lines ? SPECIAL_LINE_HORIZONTAL : SPECIAL_BOMB;
  board_.Delete_Block_None_Action(bomb.x, bomb.y);
  if (lines)
    specials.Relay_WH_Crash();
  else
    specials.Relay_Boom_Crash();
}

// ---- Lines and bombs ----------------------------------------------------------------------------------------------

void TutoCombinations::lineAndBomb(Cell a, Cell b) {
  const BoardCounters& k = board_.counters();
  if (k.MapIndex == 4 && k.TutoIndex == 1) board_.setting_tutorial_Off();
  board_.setIsEqualCrash(true);
  board_.Create_Eff_Stripe2(a.x, a.y);
  // Both blocks go now but the sweeps wait 1.7 s; the refill at 2.3 s comes 0.6 s after they set
  // out.
  board_.Delete_Block_None_Action(b.x, b.y);
  board_.Delete_Block_None_Action(a.x, a.y);
  board_.Height_Crash_ThreeLine(a.x, a.y, kLineBombStart);
  board_.Width_Crash_ThreeLine(a.x, a.y, kLineBombStart);
  board_.tutoSpecials().refillEnding(kLineBombRefill);
}

void TutoCombinations::lineAndLine(Cell a, Cell b) {
  board_.Delete_Block_None_Action(b.x, b.y);
  board_.Create_Eff_Stripe(a.x, a.y, 0, 0);
  board_.Create_Eff_Stripe(a.x, a.y, 1, 0.2f);
  board_.Width_Crash(a.x, a.y, 0);
  board_.Height_Crash(a.x, a.y, 0.2f);
  board_.tutoSpecials().refillEnding(kLineLineRefill);
}

void TutoCombinations::bombAndBomb(Cell a, Cell b) {
  board_.Delete_Block_None_Action(b.x, b.y);
  board_.host().hud.playSound("sound/EFF_spec_bl_bomb");
  board_.Boom_Crash_Part1(a.x, a.y, kBombBombRadius, 0);
  board_.tutoSpecials().refillEnding(kBombBombRefill);
}

// ---- Beams, webs and boxes ----------------------------------------------------------------------------------------

void TutoCombinations::beam(Cell c, engine::Vec2 origin, float delay, float hold) {
  if (!c.onBoard()) return;
  const BlockType& b = board_.state().cells[c];
  engine::Node* layer = board_.blockLayer();
  if (b.kind == BLOCK_EMPTY || !b.sprite || !layer) return;
  const BeamFrames frames{&board_.animationFrames(kWaterLongList), &board_.animationFrames(kWaterShortList),
                          &board_.animationFrames(kWaterEdgeList)};
  colourBeam(*layer, frames, origin, b.sprite->position(), delay, hold);
}

void TutoCombinations::webOrBox(Cell c) {
  // The cover is read once, before the hit, so a cell whose web goes is not then treated as a box.
  const int cover = board_.state().cells[c].cover;
  if (cover == COVER_WEB && board_.parts().hitRules) board_.parts().hitRules->land(c, rules::HitKind::TakeWeb, 0);
  if (cover == COVER_BOX) peelBox(c);
}

// Layers are found by child name, outermost first, and one goes per call: a box with only string
// and lid takes three calls, for string, lid, then the box itself. A missing child counts as
// already peeled.
void TutoCombinations::peelBox(Cell c) {
  using namespace engine;
  BoardState& s = board_.state();
  BlockType& b = s.cells[c];
  Node* box = b.sprite.get();
  auto peeled = [](Node* layer, Action motion) {
    // The layer is no longer counted as the box's while it leaves.
    layer->setName("");
    layer->run(sequence(std::move(motion), callOn([](Node& n) { BoardRemoval::Remove_Delete_Effect(&n); })));
  };
  if (Node* ribbon = box ? box->childByName("BoxRibbon") : nullptr) {
    peeled(ribbon, fadeOut(0.2f));
  } else if (Node* string = box ? box->childByName("BoxLine") : nullptr) {
    peeled(string, spawn(moveTo(0.4f, {string->positionX(), 0}), scaleTo(0.4f, 2.0f, 0.1f)));
  } else if (Node* lid = box ? box->childByName("BoxTop") : nullptr) {
    peeled(lid, spawn(jumpTo(0.5f, lid->position() + Vec2{60, 20}, 60, 1), rotateTo(0.5f, 90)));
  } else {
    // The last layer ends the cover. A block of another kind than BLOCK_MISSION_B stays in the
    // cell, now uncovered.
    if (Node* bottom = box ? box->childByName("BoxBottom") : nullptr) bottom->removeFromParent();
    b.cover = COVER_NONE;
    if (b.kind == BLOCK_MISSION_B) {
      if (box) box->run(sequence(callOn([](Node& n) { BoardRemoval::Remove_Delete_Effect(&n); })));
      b.sprite = nullptr;
      b.kind = BLOCK_EMPTY;
      b.special = SPECIAL_NONE;
      b.hp = 0;
      const float flight = board_.Make_GetAction("icon_object_mission_b.png", board_.worldPosition(c), 5, 1);
      // The counter waits for the key's arrival on the board's own node, which a stopped refill leaves alone.
      board_.run(sequence(delay(flight), call([this] { board_.UpCount_BreakBoxKey(); })));
      ++board_.records().BoxKeyLeft;
      board_.host().hud.playSound("sound/EFF_spec_bl_get");
    }
  }
  s.boxHitMark[c] = false;
}

}  // namespace dorvy::tuto
