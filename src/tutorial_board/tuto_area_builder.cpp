// The demonstration board's building of its live area from the tutorial level: the field and the colours in play,
// every builder in order, and the blocks of the block layer with the looks of the first build and of a rebuild.
#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "board/board_families.h"
#include "board/rules/missions.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "tutorial_board/color_theme.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "tutorial_board/tuto_area_builder.h"

namespace dorvy {

namespace {
// The first build: colours grow from the lower left, objects appear from the top right.
constexpr engine::Seconds kGrowStep = 0.01f;  // per x * y of the cell
constexpr engine::Seconds kAppearBase = 0.84f;
constexpr engine::Seconds kGrowTime = 0.5f;
constexpr float kBlockScale = 0.5f;

// The block layer's code as this board builds it. Stones, drop items and butterfly stones come from the builders
// that run before the block layer; a cell of theirs still empty here takes a random colour, and so does a coin,
// which this board does not have.
int blockLayerCode(int code) {
  const bool builtBefore = (code >= CODE_STONE_1 && code <= CODE_STONE_4) ||
                           (code >= CODE_DROP_1 && code <= CODE_DROP_3) ||
                           (code >= CODE_BUTTERFLY_1 && code <= CODE_BUTTERFLY_10);
  return builtBefore || code == CODE_COIN ? 0 : code;
}
}  // namespace

namespace tuto {

TutoAreaBuilder::TutoAreaBuilder(PuzzlePlaytuto& board) : board_(board) {}

void TutoAreaBuilder::FirstSetting_UseBlock() {
  if (const MapData* a = board_.area()) {
    forEachCell([&](Cell c) {
      board_.state_.cellMask[c] = a->maskLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)] != 0;
      board_.state_.gravity[c] = a->gravityLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
    });
  }
  // The demonstration plays every colour its level names (1..7).
  if (const MapDataLight* m = board_.mission()) board_.state_.colourCount = std::clamp(m->blockKindCount, 1, 7);
}

void TutoAreaBuilder::addBombGlow(engine::Node* block) {
  auto glow = engine::Sprite::createWithFrame("eff_block_bomb.png");
  if (!block || !glow) return;
  using namespace engine;
  glow->setPosition({block->contentSize().width / 2, block->contentSize().height / 2});
  block->addChild(std::move(glow), 1)
      ->run(repeatForever(
          sequence(show(), delay(PuzzlePlaytuto::kGlowBlink), hide(), delay(PuzzlePlaytuto::kGlowBlink))));
}

void TutoAreaBuilder::addColourBombShine(engine::Node* block) {
  auto shine = engine::Sprite::createWithFrame("eff_block_spe_front.png");
  if (!block || !shine) return;
  using namespace engine;
  shine->setPosition({block->contentSize().width / 2, block->contentSize().height / 2});
  shine->setBlendFunc(blend::kColorAdditive);
  block->addChild(std::move(shine))
      ->run(repeatForever(sequence(fadeOut(0.3f), delay(0.5f), fadeIn(0.2f), delay(0.2f))));
}

void TutoAreaBuilder::firstBuildLook(Cell c, int code) {
  using namespace engine;
  const BlockType& b = board_.state_.cells[c];
  Node* n = b.sprite.get();
  if (!n) return;
  const float xy = static_cast<float>(c.x * c.y);
  if (code >= CODE_LINE_VERTICAL_1 && code <= CODE_FISH_6) {
    if (code >= CODE_BOMB_1 && code < CODE_BOMB_1 + 6) addBombGlow(n);
    if (code == CODE_COLOR_BOMB) addColourBombShine(n);
  } else if (code == CODE_MAILBOX || code == CODE_PIG || code == CODE_MAGIC_HAT || code == CODE_VASE) {
    // The objects appear from the top right: the hat and the vase hidden until then.
    if (code == CODE_MAGIC_HAT || code == CODE_VASE) n->setVisible(false);
    n->run(sequence(delay(kAppearBase - kGrowStep * xy), show(), easeBackOut(scaleTo(kGrowTime, kBlockScale))));
  } else if (isColourKind(b.kind) && b.special == SPECIAL_NONE) {
    // Colours, drawn or given, grow from the lower left.
    n->setScale(0);
    n->run(sequence(delay(kGrowStep * xy), easeBackOut(scaleTo(kGrowTime, kBlockScale))));
  }
}

void TutoAreaBuilder::buildBlocks(bool animated) {
  board_.records_.MatchAbleNodes.clear();
  const MapData* a = board_.area();
  // The cells this pass fills: field cells that no earlier builder has filled.
  Grid<bool> fresh(false);
  forEachCell([&](Cell c) {
    fresh[c] = board_.state_.inUse(c) && !board_.state_.reservedCells[c] && !board_.state_.cells[c].hasBlock();
  });
  // The field's tiles and border, and the blocks of the codes this board shares with the main board.
  if (board_.parts_.builder) board_.parts_.builder->CreateMapBlock(animated);
  if (!a) return;
  forEachCell([&](Cell c) {
    if (!fresh[c]) return;
    const int written = a->blockLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)];
    const int code = blockLayerCode(written);
    BlockType& b = board_.state_.cells[c];
    if (code != written && b.hasBlock() && !isColourKind(b.kind)) {
      if (engine::Node* n = b.sprite.get()) n->removeFromParent();
      b = BlockType{};
    }
    if (!b.hasBlock()) board_.parts_.makeBlock(c, code, animated);
    if (animated)
      reBuildLook(c, code);
    else
      firstBuildLook(c, code);
  });
}

void TutoAreaBuilder::reBuildLook(Cell c, int code) {
  engine::Node* n = board_.state_.cells[c].sprite.get();
  if (!n) return;
  if (code == CODE_COLOR_BOMB) addColourBombShine(n);
  // A pinwheel and a pig stand from the start (their pop-in keeps their size); the magic hat's wheel carriers
  // wait and pop in with the hat.
  if (code == CODE_PINWHEEL || code == CODE_PIG) n->setVisible(true);
  if (code == CODE_MAGIC_HAT && board_.blockLayer()) {
    using namespace engine;
    const float xy = static_cast<float>(c.x * c.y);
    const std::string name = fmt::format("Name_MagicHat_Dummy_{}{}", c.y, c.x);
    for (Node* child : board_.blockLayer()->children())
      if (child->name() == name) {
        child->setVisible(false);
        child->run(sequence(delay(kAppearBase - kGrowStep * xy), show(), easeBackOut(scaleTo(kGrowTime, kBlockScale))));
      }
  }
}

void TutoAreaBuilder::clearCellRecords() {
  board_.records_.StartShuffleCount = 0;
  board_.state_.clearCellTables();
  board_.state_.reservedCells.fill(false);
}

void TutoAreaBuilder::buildArea(bool animated) {
  if (!board_.parts_.builder || !board_.area()) return;
  ++board_.createCount_;
  BoardBuilder& b = *board_.parts_.builder;
  FirstSetting_UseBlock();
  b.CreateMapObject_Stone(animated);
  b.CreateMapObject_Stone_Crash(animated);
  b.CreateMapObject_Stone_Butterfly(animated);
  buildBlocks(animated);
  b.CreateMapBlock_ForTop();
  board_.Check_Start_Blocks();
  // The animated bottom layer builds the statues as well: each statue is made once, and only on the board.
  const std::size_t statuesBefore = board_.state_.statues.size();
  b.CreateMapObject_Ice(animated);
  if (animated)
    board_.keepStatuesOnBoard(statuesBefore);
  else
    board_.buildStatues();
  b.CreateConnection_IN_Image();
  b.CreateObjectOutGate_Image();
  board_.state_.matchMark.fill(false);
  board_.records_.HasGoodInfection = std::any_of(board_.state_.goodInfectionMark.begin(),
                                                 board_.state_.goodInfectionMark.end(), [](bool b) { return b; });
  // Good infection spreads only on a level that lays some; a level played before leaves the fill off.
  board_.state_.fillInfectionActive = board_.records_.HasGoodInfection;
}

void TutoAreaBuilder::setting_Color() {
  TutoBoardRecords& records = board_.records_;
  records.ColorThemeIndex = colorTheme(board_.mission(), board_.counters_.MapIndex, board_.random_);
  records.BlockColors = themeColors(records.ColorThemeIndex);
}

void TutoAreaBuilder::CreateAction_Start() {
  const MapDataLight* m = board_.mission();
  if (!m || board_.levelSet().areas.empty()) return;
  // Only the live area is built: the later areas are built when play moves on to them.
  clearCellRecords();
  board_.counters_.MapSubIndex = 0;
  buildArea(false);
  board_.counters_.IsCanBreakMagicHat = rules::blockCount(board_.state_, BLOCK_MAGIC_HAT, SPECIAL_NONE) > 0;
  board_.state_.isPlaying = true;
  runAfter(*board_.parts_.context, 1.0f, [this] { board_.CreateAction_Step1(); });
}

}  // namespace tuto
}  // namespace dorvy
