/*
 * Works out what a firing special reaches, either as lists of cells with times or as hits handed
 * to a function. A firing goes through openFiring first, and fireResultOf then names the action to
 * take. The sweep, fish and blast decisions judge one cell by its kind, cover and move lock, and
 * share blockHit for an open block. Only openFiring, prepareTappedSpecial and releaseFishCell
 * change the board state here; the rest read it and leave removal to the callbacks, so a blast
 * sees whatever its earlier hits have changed.
 */
#include "board/rules/blasts.h"

#include <cmath>
#include <numbers>

namespace dorvy::rules {
namespace {

bool isDropKind(int kind) { return kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3; }

// Neither swept nor blasted: empty cells and drop items.
bool untouchedKind(int kind) { return kind == BLOCK_EMPTY || isDropKind(kind); }

bool isLine(int special) { return special == SPECIAL_LINE_HORIZONTAL || special == SPECIAL_LINE_VERTICAL; }

// The hit on an uncovered, unlocked block.
HitKind blockHit(const BlockType& b) {
  // The special is tested before the kind, so a block with a special fires whatever its kind is.
  if (b.special != SPECIAL_NONE) return HitKind::FireSpecial;
  if (b.kind == BLOCK_BALLOON) return HitKind::Balloon;
  return HitKind::Remove;
}

// Any cover but a web counts as a box here. sweepHit relies on that for all covers, while fishHit
// and blastHit filter out the other covers before they call.
HitKind coverHit(int cover) { return cover == COVER_WEB ? HitKind::TakeWeb : HitKind::HitBox; }

}  // namespace

FireGate openFiring(BoardState& s, Cell c, bool testSkipOnce) {
  if (!c.onBoard() || !s.cells[c].hasBlock()) return FireGate::NoCell;
  BlockType& b = s.cells[c];
  // An absorbed hit returns before the web and the move lock are touched, so both stay as they
  // were.
  if (testSkipOnce && b.skipOnce) {
    b.skipOnce = false;
    return FireGate::SkipOnce;
  }
  if (b.cover == COVER_WEB) {
    b.cover = COVER_NONE;
    s.moveLock[c] = false;
    return FireGate::WebRemoved;
  }
  s.moveLock[c] = false;
  // The mark stays on the fish's cell until releaseFishCell clears it together with the move lock.
  if (b.special == SPECIAL_FISH) s.targetMark[c] = true;
  return FireGate::Fires;
}

FireResult fireResultOf(int special) {
  switch (special) {
    case SPECIAL_LINE_HORIZONTAL:
      return FireResult::HorizontalLine;
    case SPECIAL_LINE_VERTICAL:
      return FireResult::VerticalLine;
    case SPECIAL_BOMB:
      return FireResult::Bomb;
    case SPECIAL_BOMB_ARMED:
    case SPECIAL_BIG_BOMB_ARMED:
      return FireResult::ArmedBomb;
    case SPECIAL_COLOR_BOMB:
      return FireResult::ColourBomb;
    case SPECIAL_FISH:
      return FireResult::Fish;
    default:
      return FireResult::Nothing;
  }
}

void prepareTappedSpecial(BoardState& s, Cell c) {
  if (c.onBoard()) s.cells[c].skipOnce = false;
}

// The origin is in neither list, and both directions start at the same delay. From column 2 with
// delay 0 and step 0.05, column 1 is hit at 0 and column 0 at 0.05, while column 3 is hit at 0 and
// column 4 at 0.05.
LineSweep lineSweep(Cell origin, bool horizontal, float delay, float step) {
  LineSweep out;
  const int along = horizontal ? origin.x : origin.y;
  const int last = horizontal ? kBoardWidth - 1 : kBoardHeight - 1;
  auto at = [&](int v) { return horizontal ? Cell{v, origin.y} : Cell{origin.x, v}; };
  float t = delay;
  for (int v = along - 1; v >= 0; --v, t += step) out.first.push_back({at(v), t});
  t = delay;
  for (int v = along + 1; v <= last; ++v, t += step) out.second.push_back({at(v), t});
  return out;
}

// The time grows with the longer way from the origin to an edge. With delay 0, a row fired from x
// = 2 gives e = 7 and ends at 0.75 s; a column fired from y = 3 gives e = 8 and ends at 0.64 s.
float lineCrashEnd(Cell origin, bool horizontal, float delay) {
  if (horizontal) {
    const int e = origin.x < 5 ? 9 - origin.x : origin.x - 1;
    return delay + 0.4f + 0.05f * static_cast<float>(e);
  }
  const int e = origin.y < 6 ? 11 - origin.y : origin.y - 1;
  return delay + 0.4f + 0.03f * static_cast<float>(e);
}

HitKind sweepHit(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  if (untouchedKind(b.kind) || b.special == SPECIAL_BOMB_ARMED || !b.sprite) return HitKind::Ground;
  // Covers come before the move lock, so a locked block under a web still loses its web instead of
  // being passed.
  if (b.cover != COVER_NONE) return coverHit(b.cover);
  if (s.moveLock[c]) return HitKind::Passed;
  return blockHit(b);
}

std::vector<TimedCell> threeLines(Cell origin, bool horizontal, float delay) {
  std::vector<TimedCell> out{{origin, delay}};
  const Cell next = horizontal ? origin.offset(0, 1) : origin.offset(1, 0);
  const Cell prev = horizontal ? origin.offset(0, -1) : origin.offset(-1, 0);
  if (next.onBoard()) out.push_back({next, delay + 0.1f});
  if (prev.onBoard()) out.push_back({prev, delay + 0.1f});
  return out;
}

std::vector<Cell> fishNeighbours(const BoardState& s, Cell c) {
  std::vector<Cell> out;
  for (Cell n : {c.offset(-1, 0), c.offset(0, 1), c.offset(1, 0), c.offset(0, -1)})
    if (s.inUse(n)) out.push_back(n);
  return out;
}

void releaseFishCell(BoardState& s, Cell c) {
  if (!c.onBoard()) return;
  s.targetMark[c] = false;
  s.moveLock[c] = false;
}

HitKind fishHit(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  if (untouchedKind(b.kind) || b.special == SPECIAL_BOMB_ARMED || !b.sprite) return HitKind::Ground;
  if (b.cover == COVER_WEB || b.cover == COVER_BOX) return coverHit(b.cover);
  // Unlike a sweep, the fish passes covers other than web and box.
  if (b.cover != COVER_NONE || s.moveLock[c]) return HitKind::Passed;
  return blockHit(b);
}

std::vector<int> plainKinds(const BoardState& s) {
  std::vector<int> kinds;
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (!b.sprite || b.special != SPECIAL_NONE || !isColourKind(b.kind)) return;
    // The list holds few kinds, so a plain search is enough to drop duplicates and keep the order
    // of first appearance.
    for (int k : kinds)
      if (k == b.kind) return;
    kinds.push_back(b.kind);
  });
  return kinds;
}

int pickColourBombKind(const BoardState& s, engine::Random& random) {
  const std::vector<int> kinds = plainKinds(s);
  // Leaving here also keeps the pick below from asking for the range 0 to -1.
  if (kinds.empty()) return BLOCK_EMPTY;
  return kinds[static_cast<std::size_t>(random.uniform(0, static_cast<int>(kinds.size()) - 1))];
}

std::vector<TimedCell> colourStrike(const BoardState& s, int kind, engine::Vec2 centre,
                                    const Grid<engine::Vec2>& positions, const BlastTuning& tuning) {
  struct Entry {
    Cell cell;
    float angle;
  };
  std::vector<Entry> list;
  // Without this, empty cells would match the kind and be struck.
  if (kind == BLOCK_EMPTY) return {};
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (b.kind != kind || b.special != SPECIAL_NONE || s.moveLock[c]) return;
    const engine::Vec2 p = positions[c];
    // Adding 180 turns the angle into the direction from the centre to the cell, from 0 to 360. A
    // cell straight right gives 360, below 270, left 180 and above 90, so sorting downwards runs
    // clockwise from the right.
    const float a = std::atan2(centre.y - p.y, centre.x - p.x) * 180.0f / std::numbers::pi_v<float> + 180.0f;
    list.push_back({c, a});
  });
  // Clockwise on screen from the right: the largest angle first, each place taking any later larger one.
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (list[j].angle > list[i].angle) std::swap(list[i], list[j]);
  // Three cells are hit at 0.9, 0.98 and 1.06 s with the default tuning, before colourStrikeEnd(3)
  // at 1.24 s.
  std::vector<TimedCell> out;
  for (std::size_t n = 0; n < list.size(); ++n)
    out.push_back({list[n].cell, tuning.colourHitDelay + tuning.colourBeamStep * static_cast<float>(n)});
  return out;
}

std::vector<TimedCell> relayCells(const BoardState& s, RelayKind relay, int kind, int special) {
  if (kind == BLOCK_EMPTY || special == SPECIAL_NONE) return {};
  auto belongs = [relay](int sp) {
    switch (relay) {
      case RelayKind::Lines:
        return isLine(sp);
      case RelayKind::Bombs:
        return sp == SPECIAL_BOMB;
      case RelayKind::Fish:
        return sp == SPECIAL_FISH;
    }
    return false;
  };
  // The special only has to fit the relay; a horizontal line therefore also relays the vertical
  // lines of its colour.
  if (!belongs(special)) return {};
  const float step = relay == RelayKind::Lines ? 0.05f : relay == RelayKind::Bombs ? 0.08f : 0.1f;
  std::vector<TimedCell> out;
  float total = 0;  // every relay starts from 0
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (b.kind != kind || !belongs(b.special)) return;
    out.push_back({c, total});
    // Time advances only for cells that were taken, so there are no gaps: three bombs fire at 0,
    // 0.08 and 0.16 s.
    total += step;
  });
  return out;
}

float relayClosingWait(RelayKind relay) { return relay == RelayKind::Fish ? 1.4f : 0.4f; }

BlastShape blastShape(int radius) {
  BlastShape shape;
  // Effect and centre are judged by the radius as passed, before a negative one is replaced: -2
  // gives effect 1.5, a kept centre and a radius of 2.
  shape.effectSize = radius >= 3 ? 2.5f : radius == 1 ? 1.0f : 1.5f;
  shape.removeCentre = radius >= 2;
  shape.radius = radius < 0 ? 2 : radius;
  return shape;
}

// Directions run round the square: 1 is straight left, 4 down, 7 right and 10 up, each by 15
// units, with the slanted pushes of the corners between them.
engine::Vec2 shockOffset(int direction) {
  static constexpr float kX[12] = {-10, -15, -10, -5, 0, 5, 10, 15, 10, 5, 0, -5};
  static constexpr float kY[12] = {5, 0, -5, -10, -15, -10, -5, 0, 5, 10, 15, 10};
  if (direction < 0 || direction > 11) return {0, 0};
  return {kX[direction], kY[direction]};
}

std::vector<ShockWave> shockWaves(Cell centre, int radius, Cell b) {
  const bool left = b.x == centre.x - radius, right = b.x == centre.x + radius;
  const bool bottom = b.y == centre.y - radius, top = b.y == centre.y + radius;
  std::vector<ShockWave> out;
  auto add = [&](int dx, int dy, int dir) {
    const Cell n = b.offset(dx, dy);
    // Neighbours exist from column 1 to the left, up to column 7 to the right, from row 1 below, up to row 9 above.
    const bool exists = (dx < 0 && b.x >= 1) || (dx > 0 && b.x <= 7) || (dy < 0 && b.y >= 1) || (dy > 0 && b.y <= 9);
    if (exists && n.onBoard()) out.push_back({n, dir});
  };
  // Corners lie on two sides at once, so they must be tested before the single sides. A corner
  // sends two waves, one out of each side, and any other border cell sends one.
  if (top && left) {
    add(0, 1, 11), add(-1, 0, 0);
  } else if (bottom && left) {
    add(-1, 0, 2), add(0, -1, 3);
  } else if (bottom && right) {
    add(0, -1, 5), add(1, 0, 6);
  } else if (top && right) {
    add(1, 0, 8), add(0, 1, 9);
  } else if (left) {
    add(-1, 0, 1);
  } else if (bottom) {
    add(0, -1, 4);
  } else if (right) {
    add(1, 0, 7);
  } else if (top) {
    add(0, 1, 10);
  }
  return out;
}

HitKind blastHit(const BoardState& s, Cell c) {
  const BlockType& b = s.cells[c];
  // Covers are judged before the kind, so a web or box takes the hit whatever lies under it. There
  // is no test for armed bombs as in a sweep; an open armed bomb is fired.
  if (b.cover == COVER_WEB || b.cover == COVER_BOX) return coverHit(b.cover);
  if (b.cover != COVER_NONE) return HitKind::Passed;
  if (untouchedKind(b.kind) || s.moveLock[c]) return HitKind::Passed;
  return blockHit(b);
}

namespace {

template <class F>
void forSquare(Cell centre, int radius, F&& f) {
  for (int x = centre.x - radius; x <= centre.x + radius; ++x)
    for (int y = centre.y - radius; y <= centre.y + radius; ++y) {
      const Cell c{x, y};
      // The centre is left to the caller, and squares are clipped at the edge: radius 1 in a
      // corner visits 3 cells.
      if (c == centre || !c.onBoard()) continue;
      f(c);
    }
}

bool onBorder(Cell centre, int radius, Cell c) {
  return c.x == centre.x - radius || c.x == centre.x + radius || c.y == centre.y - radius || c.y == centre.y + radius;
}

}  // namespace

void bombBlast(const BoardState& s, Cell centre, int radius, const HitRules& rules, const HitFn& hit,
               const std::function<void(const ShockWave&)>& wave) {
  // The square needs the corrected radius; with a missile's -2 the loops would not run at all.
  const int r = blastShape(radius).radius;
  forSquare(centre, r, [&](Cell c) {
    const HitKind k = rules.blastHit(s, c);
    if (k == HitKind::Passed) return;
    hit(c, k);
    // The decision made before the hit is used here, since the hit may already have emptied the
    // cell. Fired specials and covered cells send no wave.
    if ((k == HitKind::Remove || k == HitKind::Balloon) && wave && onBorder(centre, r, c))
      for (const ShockWave& w : shockWaves(centre, r, c)) wave(w);
  });
}

void bombBlast(const BoardState& s, Cell centre, int radius, const HitFn& hit,
               const std::function<void(const ShockWave&)>& wave) {
  // Only the decisions are asked for: the hits go to `hit`.
  struct PlayDecisions final : HitRules {
    void land(Cell, HitKind, float) override {}
  };
  static const PlayDecisions decisions;
  bombBlast(s, centre, radius, decisions, hit, wave);
}

void armedBombBlast(const BoardState& s, int radius, int armedSpecial, const std::function<void(Cell)>& centre,
                    const HitFn& hit, const std::function<void(const ShockWave&)>& wave) {
  Grid<bool> done{false};
  forEachCell([&](Cell bomb) {
    if (done[bomb] || s.cells[bomb].special != armedSpecial) return;
    // The centre is reported only while a block is there, but the square below is hit either way.
    if (s.cells[bomb].hasBlock()) {
      centre(bomb);
      done[bomb] = true;
    }
    // The radius is used as passed, without blastShape, so a negative one hits nothing around the
    // bomb.
    forSquare(bomb, radius, [&](Cell c) {
      const BlockType& b = s.cells[c];
      HitKind k;
      if (b.cover == COVER_WEB || b.cover == COVER_BOX) {
        k = coverHit(b.cover);
      } else if (b.cover != COVER_NONE || untouchedKind(b.kind) || s.moveLock[c]) {
        return;
      } else if (b.kind == BLOCK_STONE || b.kind == BLOCK_BUTTERFLY_STONE || b.kind == BLOCK_INFECTION_AREA) {
        // Stones are picked out before the special test and never reach Remove, so they send no
        // shock wave.
        k = HitKind::MarkStone;
      } else if (b.special != SPECIAL_NONE) {
        k = HitKind::FireSpecial;
      } else {
        k = HitKind::Remove;  // no balloon burst in this blast
      }
      hit(c, k);
      if (k == HitKind::Remove && wave && onBorder(bomb, radius, c))
        for (const ShockWave& w : shockWaves(bomb, radius, c)) wave(w);
    });
  });
}

// The qualified name is needed: a bare sweepHit would find this member and call itself without
// end. The two below are the same.
HitKind HitRules::sweepHit(const BoardState& s, Cell c) const { return rules::sweepHit(s, c); }
HitKind HitRules::blastHit(const BoardState& s, Cell c) const { return rules::blastHit(s, c); }
HitKind HitRules::fishHit(const BoardState& s, Cell c) const { return rules::fishHit(s, c); }

// Seven offsets at kQuakeStep make a quake of 0.49 s, and the closing zero puts the layer back in
// place.
std::vector<engine::Vec2> quakeOffsets() { return {{4, 4}, {-4, -4}, {4, 4}, {-4, -4}, {4, 4}, {-4, -4}, {0, 0}}; }

}  // namespace dorvy::rules
