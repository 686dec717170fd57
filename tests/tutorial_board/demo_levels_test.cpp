// Every demonstration level as the package ships it, read as the demonstration board reads it, played against the
// script of its topic with the board's pure rules: the board starts with no ready line or square and with a move,
// and each scripted move makes what its topic shows and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "board/board_state.h"
#include "board/rules/cell_codes.h"
#include "board/rules/shapes.h"
#include "board/rules/start_board.h"
#include "engine/files.h"
#include "engine/random.h"
#include "level/map_parser.h"
#include "tutorial_board/demo_scripts.h"

namespace dorvy {
namespace {

using rules::Shape;

BoardState boardOf(const MapData& area, int colours) {
  BoardState s;
  engine::Random random;
  s.colourCount = colours;
  forEachCell([&](Cell c) {
    if (!area.maskLayer[c.y][c.x]) return;
    s.cellMask[c] = true;
    const rules::BlockSpec spec = rules::blockForCode(area.blockLayer[c.y][c.x], colours, random);
    BlockType& b = s.cells[c];
    b.kind = spec.what == rules::BlockCodeKind::Nothing ? BLOCK_BIG_PART_22 : spec.kind;
    b.special = spec.special < 0 ? SPECIAL_NONE : spec.special;
    b.cover = rules::coverForCode(area.topLayer[c.y][c.x]).cover;
    s.ice[c].type = rules::iceForCode(area.bottomLayer[c.y][c.x]).type;
  });
  return s;
}

// A block that falls: not fixed and not held by a cover.
bool falls(const BlockType& b) { return b.hasBlock() && !isFixedKind(b.kind) && b.cover == COVER_NONE; }

// Blocks fall straight down into the emptied cells; what would come in from above is left empty (unknown).
void fallStraight(BoardState& s) {
  for (int x = 0; x < kBoardWidth; ++x) {
    int y = 0;
    while (y < kBoardHeight) {
      std::vector<Cell> run;  // cells between obstacles, bottom first
      for (; y < kBoardHeight; ++y) {
        const Cell c{x, y};
        if (!s.inUse(c)) continue;
        const BlockType& b = s.cells[c];
        if (b.hasBlock() && !falls(b)) break;
        run.push_back(c);
      }
      ++y;
      std::vector<BlockType> movers;
      for (Cell c : run)
        if (s.cells[c].hasBlock()) movers.push_back(s.cells[c]);
      for (std::size_t i = 0; i < run.size(); ++i) s.cells[run[i]] = i < movers.size() ? movers[i] : BlockType{};
    }
  }
}

// A cell under a block that does not fall is filled from the side, as the board's fall does: the block above and
// to its left slides down into it, else the one above and to its right, and the column it left falls again.
bool slideUnderFixed(BoardState& s) {
  bool slid = false;
  forEachCell([&](Cell c) {
    const Cell above = c.offset(0, 1);
    if (slid || !s.inUse(c) || s.cells[c].hasBlock() || !above.onBoard() || !s.inUse(above)) return;
    const BlockType& top = s.cells[above];
    if (!top.hasBlock() || falls(top)) return;
    for (Cell from : {c.offset(-1, 1), c.offset(1, 1)}) {
      if (!from.onBoard() || !s.inUse(from) || !falls(s.cells[from])) continue;
      std::swap(s.cells[c], s.cells[from]);
      slid = true;
      return;
    }
  });
  return slid;
}

void collapse(BoardState& s) {
  fallStraight(s);
  while (slideUnderFixed(s)) fallStraight(s);
}

struct Pass {
  std::vector<Shape> shapes;
  std::vector<Cell> centres;
  std::vector<Cell> matched;
  std::map<int, int> hitsOn;  // cell index -> matched neighbours
};

// One match pass in the demonstration board's order: lines from each unmarked plain cell, rows from the bottom,
// then squares. The special of each shape stays on its centre; the other matched blocks go.
Pass resolve(BoardState& s) {
  Pass p;
  engine::Random random;
  s.matchMark.fill(false);
  auto add = [&](const Shape& shape) {
    rules::markShape(s, shape);
    p.shapes.push_back(shape);
    p.centres.push_back(shape.code == ShapeCode::Three ? kNoCell : rules::chooseSpecialCell(s, shape, random));
  };
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (!s.inUse(c) || s.matchMark[c] || !isColourKind(b.kind) || b.special != SPECIAL_NONE) return;
    if (auto shape = rules::findLineShape(s, c)) add(*shape);
  });
  forEachCell([&](Cell c) {
    const BlockType& b = s.cells[c];
    if (!s.inUse(c) || !isColourKind(b.kind) || b.special != SPECIAL_NONE) return;
    if (auto shape = rules::findSquareShape(s, c)) add(*shape);
  });
  forEachCell([&](Cell c) {
    if (!s.matchMark[c]) return;
    p.matched.push_back(c);
    for (Cell n : {c.offset(-1, 0), c.offset(1, 0), c.offset(0, 1), c.offset(0, -1)})
      if (s.inUse(n) && !s.matchMark[n] && s.cells[n].hasBlock() && !isColourKind(s.cells[n].kind))
        ++p.hitsOn[n.index()];
  });
  for (std::size_t i = 0; i < p.shapes.size(); ++i)
    if (p.centres[i] != kNoCell) s.cells[p.centres[i]].special = specialOfShape(p.shapes[i].code);
  for (Cell c : p.matched) {
    bool centre = false;
    for (Cell k : p.centres) centre = centre || k == c;
    if (!centre) s.cells[c] = BlockType{};
  }
  s.matchMark.fill(false);
  return p;
}

// What each topic's level must make of its first move.
struct Want {
  DemoTopic topic;
  std::optional<ShapeCode> shape;  // the one shape the swap makes; none when the swap fires a special
  std::vector<Cell> hit = {};      // objects that a matched block touches
  std::vector<Cell> under = {};    // floors that lie under matched blocks
  int cascades = 0;                // matches the fall of the known blocks makes afterwards
  int crossings = 0;               // lines, set off by the line block the swap moves, whose sweeps cross an object
};

const std::vector<Want>& wants() {
  static const std::vector<Want> w = {
      {kDemoMatch3, ShapeCode::Three},
      {kDemoRocket, ShapeCode::RowOfFour},
      {kDemoBomb, ShapeCode::Cross},
      {kDemoPowerfulBomb, std::nullopt},
      {kDemoTileCrash, ShapeCode::Three, {{3, 3}, {4, 3}, {5, 3}, {2, 4}, {6, 4}}},
      {kDemoEqual, ShapeCode::Five},
      {kDemoHidden, ShapeCode::Three, {}, {{4, 4}, {5, 4}, {6, 4}}},
      {kDemoMissile, ShapeCode::Square},
      {kDemoIceTile, ShapeCode::Three, {}, {{3, 4}, {4, 4}, {5, 4}}},
      {kDemoDrop, ShapeCode::Three, {{5, 5}}},
      {kDemoButterFly, ShapeCode::Three, {{2, 3}, {3, 3}, {4, 3}}},
      {kDemoInfectionGood, ShapeCode::Three, {}, {{3, 4}}},
      {kDemoInfectionStone, ShapeCode::Three, {{3, 3}, {4, 3}, {5, 3}}},
      {kDemoJewelry, ShapeCode::Three, {{2, 4}, {6, 4}}},
      {kDemoInfectionBad, ShapeCode::Three, {}, {{3, 4}, {4, 4}, {5, 4}}},
      {kDemoBalloon, ShapeCode::Three},
      {kDemoTube, ShapeCode::Three},
      {kDemoPinWheel, ShapeCode::Three, {{4, 2}}},
      {kDemoCabinet, ShapeCode::Three, {{6, 2}}},
      {kDemoStatue, std::nullopt},
      {kDemoBush, ShapeCode::Three, {{3, 3}, {4, 3}}},
      {kDemoBirdHouse, ShapeCode::Three, {{4, 3}}, {}, 0, 4},
      {kDemoMagicHat, ShapeCode::Three, {{4, 4}}, {}, 2},
      {kDemoMail, ShapeCode::Three, {{5, 4}}},
      {kDemoStrongBox, std::nullopt},
      {kDemoPig, std::nullopt, {{2, 4}, {6, 4}}},
      {kDemoVase, ShapeCode::Three, {{6, 4}}},
      {kDemoDynamite, ShapeCode::Three, {{6, 4}}},
  };
  return w;
}

bool reaches(const BlockType& special, Cell from, Cell target) {
  switch (special.special) {
    case SPECIAL_LINE_VERTICAL:
      return target.x == from.x;
    case SPECIAL_LINE_HORIZONTAL:
      return target.y == from.y;
    case SPECIAL_BOMB:
      return std::abs(target.x - from.x) <= 1 && std::abs(target.y - from.y) <= 1;
    default:
      return false;
  }
}

bool isLine(const BlockType& b) { return b.special == SPECIAL_LINE_HORIZONTAL || b.special == SPECIAL_LINE_VERTICAL; }

// The cell stands in a line of three or more blocks of its own kind.
bool inLineOfThree(const BoardState& s, Cell c) {
  auto run = [&](int dx, int dy) {
    int n = 0;
    for (Cell k = c.offset(dx, dy); k.onBoard() && s.inUse(k) && s.cells[k].kind == s.cells[c].kind;
         k = k.offset(dx, dy))
      ++n;
    return n;
  };
  return run(1, 0) + run(-1, 0) >= 2 || run(0, 1) + run(0, -1) >= 2;
}

// The line blocks that go off once the line on `start` does, each sweep setting off the lines it passes, and how
// many of them sweep across a cell of an object.
int linesCrossingObjects(const BoardState& s, Cell start) {
  std::vector<Cell> fired = {start};
  int crossing = 0;
  for (std::size_t i = 0; i < fired.size(); ++i) {
    const Cell from = fired[i];
    const bool horizontal = s.cells[from].special == SPECIAL_LINE_HORIZONTAL;
    bool crosses = false;
    for (int side : {-1, 1})
      for (Cell c = from.offset(horizontal ? side : 0, horizontal ? 0 : side); c.onBoard();
           c = c.offset(horizontal ? side : 0, horizontal ? 0 : side)) {
        if (!s.inUse(c)) continue;
        const BlockType& b = s.cells[c];
        crosses = crosses || (b.hasBlock() && !isColourKind(b.kind));
        if (isLine(b) && std::find(fired.begin(), fired.end(), c) == fired.end()) fired.push_back(c);
      }
    if (crosses) ++crossing;
  }
  return crossing;
}

class DemoLevels : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* package = std::getenv("DORVY_PACKAGE");
    if (!package) GTEST_SKIP() << "no package";
    engine::Files::get().setSearchPaths({package});
  }
  CMapParser maps;
};

TEST_F(DemoLevels, EachLevelStartsCalmAndItsScriptMakesWhatItsTopicShows) {
  ASSERT_EQ(wants().size(), static_cast<std::size_t>(kDemoTopicCount));
  for (const Want& want : wants()) {
    const DemoScript& script = demoScripts()[want.topic];
    SCOPED_TRACE(std::string(script.topic));
    ASSERT_TRUE(maps.Parser_map_tuto(demoLevelOf(want.topic)));
    ASSERT_EQ(maps.tutorial.areas.size(), 1u);
    const MapDataLight& m = *maps.tutorial.mission;
    EXPECT_EQ(m.areaTotal, 1);
    EXPECT_GE(m.moveCount, 15);
    // A goal the demonstration never meets: a colour or an object wanted far more often than a loop gives it, or the
    // whole field filled with coral.
    EXPECT_TRUE(m.targetTypes[0] == 130 || m.targetCounts[0] >= 50) << m.targetTypes[0];

    const MapData& area = maps.tutorial.areas[0];
    // The level's fall codes are kept as written, and a cell with another code than 201 to 204 holds its block.
    forEachCell([&](Cell c) {
      const int fall = area.gravityLayer[c.y][c.x];
      EXPECT_TRUE(!area.maskLayer[c.y][c.x] || (fall >= 201 && fall <= 204)) << c.x << "," << c.y;
    });
    EXPECT_EQ(area.connects.size(), want.topic == kDemoTube ? 3u : 0u);  // blocks come through portals
    BoardState s = boardOf(area, m.blockKindCount);
    EXPECT_FALSE(rules::hasReadyMatch(s));
    EXPECT_TRUE(rules::Find_Match_Possible_Block_forStart(s));
    const DemoMove& first = script.first;
    ASSERT_TRUE(s.inUse(first.from) && s.inUse(first.to));
    ASSERT_TRUE(s.cells[first.from].hasBlock() && s.cells[first.to].hasBlock());

    if (first.tap) {
      const BlockType& special = s.cells[first.from];
      ASSERT_NE(special.special, SPECIAL_NONE);
      bool reachesObject = false;
      forEachCell([&](Cell c) {
        const bool object =
            s.inUse(c) && ((s.cells[c].hasBlock() && !isColourKind(s.cells[c].kind)) || s.ice[c].type != ICE_NONE);
        reachesObject = reachesObject || (object && reaches(special, first.from, c));
      });
      EXPECT_TRUE(reachesObject);
      continue;
    }
    std::swap(s.cells[first.from], s.cells[first.to]);
    s.swapFrom = first.to;  // the cell the block arrived on is looked at first
    s.swapTo = first.from;
    if (!want.shape) {
      // The special swapped in fires: it reaches the objects, or, with none named, meets a second special.
      const BlockType& fired = s.cells[first.to];
      ASSERT_NE(fired.special, SPECIAL_NONE);
      if (want.hit.empty()) {
        EXPECT_NE(s.cells[first.from].special, SPECIAL_NONE);
      }
      for (Cell c : want.hit) {
        EXPECT_TRUE(reaches(fired, first.to, c) && s.cells[c].hasBlock()) << c.x << "," << c.y;
      }
      continue;
    }
    const BoardState swapped = s;
    const Pass pass = resolve(s);
    ASSERT_EQ(pass.shapes.size(), 1u);
    EXPECT_EQ(pass.shapes[0].code, *want.shape);
    if (want.topic == kDemoBalloon) {
      EXPECT_EQ(pass.shapes[0].kind, BLOCK_BALLOON);
    }
    bool movedIn = false;
    for (Cell c : pass.shapes[0].cells) movedIn = movedIn || c == first.to;
    EXPECT_TRUE(movedIn) << "the moved block is not in the match";
    for (Cell c : want.hit) EXPECT_GE(pass.hitsOn.count(c.index()), 1u) << c.x << "," << c.y;
    for (Cell c : want.under) {
      bool matched = false;
      for (Cell k : pass.matched) matched = matched || k == c;
      EXPECT_TRUE(matched && s.ice[c].type != ICE_NONE) << c.x << "," << c.y;
    }
    if (want.crossings > 0) {
      // The line block the swap moved lands in a line of three of its colour, beside the plain match, and goes
      // off; the lines it sets off cross the object one after another, each crossing a hit of its own. Their
      // sweeps clear what the known blocks' fall would make, so no cascade is looked for.
      ASSERT_TRUE(isLine(swapped.cells[first.from]));
      EXPECT_TRUE(inLineOfThree(swapped, first.from));
      EXPECT_EQ(linesCrossingObjects(swapped, first.from), want.crossings);
      continue;
    }

    // The known blocks fall; they make the cascades the topic wants and no others. The magic hat is hit at most once
    // a pass and only once its last motion is over, so its passes are the swap's and the next two, each refilled
    // through the cell under the hat: a pass whose blocks fall a single row comes back too soon to count.
    collapse(s);
    if (want.topic == kDemoDrop) {  // the treasure lands on an exit
      bool onExit = false;
      for (const engine::Vec2& e : area.boxes)
        onExit = onExit || s.cells[Cell{static_cast<int>(e.x), static_cast<int>(e.y)}].kind == BLOCK_DROP_1;
      EXPECT_TRUE(onExit);
    }
    int cascades = 0;
    std::vector<int> hatPasses = {0};
    for (Pass next = resolve(s); !next.shapes.empty(); next = resolve(s)) {
      ++cascades;
      for (Cell c : want.hit)
        if (want.topic == kDemoMagicHat && next.hitsOn.count(c.index())) hatPasses.push_back(cascades);
      collapse(s);
    }
    EXPECT_EQ(cascades, want.cascades);
    if (want.topic == kDemoMagicHat) {
      EXPECT_EQ(hatPasses, (std::vector<int>{0, 1, 2}));
    }

    // The second step fires the special the first made, wherever its fall left it.
    if (script.second) {
      const DemoMove& second = *script.second;
      const int specials = (s.cells[second.from].special != SPECIAL_NONE ? 1 : 0) +
                           (!second.tap && s.cells[second.to].special != SPECIAL_NONE ? 1 : 0);
      EXPECT_EQ(specials, 1) << "the second step fires one special";
      EXPECT_TRUE(s.cells[second.from].hasBlock() && s.cells[second.to].hasBlock());
    }
  }
}

}  // namespace
}  // namespace dorvy
