/*
 * Places blocks that are drawn as one picture over one or more cells, and takes them through their
 * damage stages until they break. Each has a BigBlockInfo in the shared bigBlocks list, while its
 * cells hold hidden placeholders so that cell lookups still find something there. A hit enters at
 * CrashBigBox_at_Point, which finds the record and lets setting_Bigbox_Sprite_Changer lower its
 * hp, swap the picture and play the effects; only when that reports a break are the picture and
 * the record removed. The first covered cell is the anchor and identifies a record whenever the
 * list may have changed.
 */
#include "board/obstacles/board_big_blocks.h"

#include <algorithm>

#include "board/rules/obstacles.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

// Frame of the hidden sprite that each covered cell gets.
constexpr const char* kPlaceholder = "icon_block_special_strongbox.png";
constexpr int kPlaceholderZ = 10;
constexpr int kLightZ = 2300;
// Strong-box chips fly from the box's lower edge.
constexpr engine::Vec2 kBoxFoot{0, -60};

// Adds a decoration to a picture. A frame missing from the sheets gives null and no part, so
// callers that go on to animate the part test the result.
engine::Node* addPart(engine::Node* picture, const char* frame, engine::Vec2 at, int z, const char* name = nullptr) {
  auto part = engine::Sprite::createWithFrame(frame);
  if (!part) return nullptr;
  part->setPosition(at);
  if (name) part->setName(name);
  return picture->addChild(std::move(part), z);
}

// Where a named child of the picture sits, in the picture's parent space; `fallback` without one. With several of
// that name the last one counts (the cookie that leaves).
engine::Vec2 childAt(const engine::Node* picture, const char* name, engine::Vec2 fallback) {
  const engine::Node* found = nullptr;
  for (const engine::Node* child : picture->children())
    if (child->name() == name) found = child;
  if (!found || !picture->parent()) return fallback;
  return picture->parent()->convertToNodeSpace(picture->convertToWorldSpace(found->position()));
}

}  // namespace

// ---- Making ---------------------------------------------------------------------------------------------------

bool BoardBigBlocks::init_Make_Big_Block(BigBlockInfo& record, Cell anchor, int width, int height,
                                         engine::Node* parent) {
  BoardState& s = ctx_.state;
  // A height below 1 claims nothing and still counts as success.
  if (height < 1) return true;
  if (!parent) return false;
  // Every cell is tested before any is claimed, so a block that does not fit leaves nothing behind.
  std::vector<Cell> cells;
  // Cells are gathered from the anchor outwards, row by row, so the anchor becomes the first entry
  // of coveredCells. The hit code relies on that.
  for (int dy = 0; dy < height; ++dy)
    for (int dx = 0; dx < width; ++dx) {
      const Cell c = anchor.offset(dx, dy);
      if (!s.inUse(c)) return false;
      cells.push_back(c);
    }
  for (Cell c : cells) {
    BlockType& b = s.cells[c];
    if (c == anchor) {
      if (engine::Node* n = b.sprite.get()) n->removeFromParent();
      b = BlockType{};
      // A provisional value: Make_Big_Block writes the block's real hp into the anchor afterwards.
      b.hp = 1;
    } else if (b.hasBlock()) {
      if (engine::Node* n = b.sprite.get()) n->removeFromParent();
      b = BlockType{};
    }
    auto holder = engine::Sprite::createWithFrameOrBlank(kPlaceholder);
    holder->setPosition(ctx_.geometry.centre(c));
    holder->setVisible(false);
    // Touches find cells by bounding boxes, so the placeholder must not reach into a neighbour.
    const engine::Size size = holder->contentSize();
    if (size.width > 0 && size.height > 0)
      holder->setScale(std::min(
          {1.0f, (ctx_.geometry.columnSpacing - 2) / size.width, (ctx_.geometry.rowSpacing - 2) / size.height}));
    b.sprite = parent->addChild(std::move(holder), kPlaceholderZ);
    b.cover = COVER_NONE;
    b.kind = rules::bigBlockPartKind(record.kind);
    s.fall[c].reset();
    record.coveredCells.push_back(c);
  }
  return true;
}

// Builds the record, claims the cells, then adds the visible picture. False means an unknown kind,
// no parent or no room, and then nothing has been changed.
bool BoardBigBlocks::Make_Big_Block(int kind, Cell anchor, engine::Node* parent) {
  const auto spec = rules::bigBlockSpec(kind);
  if (!spec || !parent) return false;
  // Every cell is tested before any is claimed, so a block that does not fit leaves nothing behind.
  const std::vector<Cell> cells = rules::bigBlockCells(ctx_.state, *spec, anchor);
  if (cells.empty()) return false;

  BigBlockInfo record;
  record.kind = spec->kind;
  record.hp = spec->hp;
  record.area = ctx_.counters.MapSubIndex;
  init_Make_Big_Block(record, anchor, spec->size, spec->size, parent);
  // A block of size 2 is centred between the anchor and its diagonal neighbour: centres at (100,
  // 100) and (180, 180) give (140, 140).
  record.position = spec->size == 2 ? (ctx_.geometry.centre(anchor) + ctx_.geometry.centre(anchor.offset(1, 1))) * 0.5f
                                    : ctx_.geometry.centre(anchor);
  auto picture = engine::Sprite::createWithFrameOrBlank(spec->frame);
  picture->setScale(spec->scale);
  picture->setPosition(record.position);
  engine::Node* placed = parent->addChild(std::move(picture), spec->z);
  record.sprite = placed;
  decorate(record, placed);
  BlockType& a = ctx_.state.cells[anchor];
  // Has to follow init_Make_Big_Block, which gave every covered cell the part kind. Later hits
  // lower the hp in the record, not this copy.
  a.kind = record.kind;
  a.hp = record.hp;
  ctx_.state.bigBlocks.push_back(std::move(record));
  // Called after the push, so it receives the record in the list and not the local one that has
  // been moved from.
  if (spec->kind == BLOCK_CAKE) missionOps_.dynamiteMade(ctx_.state.bigBlocks.back());
  return true;
}

// Dresses the first picture only; redecorate does it for the later damage stages. The oven starts
// with ten cookies behind a net.
void BoardBigBlocks::decorate(BigBlockInfo& record, engine::Node* picture) {
  const engine::Size size = picture->contentSize();
  const engine::Vec2 mid{size.width / 2, size.height / 2};
  if (record.kind == BLOCK_COOKIE_OVEN) {
    missionOps_.cabinetCookies(picture, 10);
    addPart(picture, "block_special_cookieoven_02.png", mid, 20, "Tag_Net");
  } else if (record.kind == BLOCK_DOUGHNUT_OVEN) {
    addPart(picture, "block_special_doughnutoven_03.png", mid + engine::Vec2{0, 40}, 9, "Name_OvenCover");
    addPart(picture, "block_special_doughnutoven_02.png", mid, 10);
    addPart(picture, "block_special_doughnutoven_04.png", mid, 11, "Name_Weed");
  }
}

// ---- Hits -------------------------------------------------------------------------------------------------------

void BoardBigBlocks::CrashBigBox_at_Point(int kind, Cell c, int hitColour) {
  // Empty or off-board cells take no hit. Past this, only the first record of this kind covering
  // the cell is struck.
  if (!c.onBoard() || !ctx_.state.cells[c].hasBlock()) return;
  auto& blocks = ctx_.state.bigBlocks;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind != kind || !blocks[i].covers(c)) continue;
    const Cell anchor = blocks[i].coveredCells.front();
    if (!setting_Bigbox_Sprite_Changer(i, hitColour)) return;
    // What a break sets off may change the list, so the record is looked up again by its anchor.
    const auto it = std::find_if(blocks.begin(), blocks.end(), [&](const BigBlockInfo& b) {
      return b.kind == kind && !b.coveredCells.empty() && b.coveredCells.front() == anchor;
    });
    if (it == blocks.end()) return;
    // freeCells has removed the placeholders by now; the large picture is a separate node and goes
    // here.
    if (engine::Node* n = it->sprite.get()) n->removeFromParent();
    blocks.erase(it);
    return;
  }
}

// True only when this hit broke the block, which tells the caller to drop the picture and the
// record. A cake never reports a break here.
bool BoardBigBlocks::setting_Bigbox_Sprite_Changer(std::size_t index, int hitColour) {
  auto& blocks = ctx_.state.bigBlocks;
  if (index >= blocks.size()) return false;
  BigBlockInfo& head = blocks[index];
  engine::Node* picture = head.sprite.get();
  if (!picture) return false;

  if (rules::bigBlockDebounced(head.kind, head.hp)) {
    const std::int64_t now = engine::Clock::get().nowMs();
    const std::int64_t previous = head.lastHitTime;
    // The time is stored even for a refused hit, so the window runs from the last attempt. With
    // hits 60 ms apart and a window of 100 ms, only the first would count, however long the
    // series.
    head.lastHitTime = now;
    // A forced hit skips the window once and uses up its flag.
    if (head.forceHit)
      head.forceHit = false;
    else if (now - previous < rules::kBigBlockDebounceMs)
      return false;
  }
  // Gives back what getBigBlockInfo_at_MapPos_for_Missile reserved. Refused hits have returned
  // above and leave the reservation standing.
  if (head.pendingHits > 0) --head.pendingHits;
  if (head.kind == BLOCK_CAKE) {
    const Cell anchor = head.coveredCells.front();
    if (!missionOps_.dynamiteHit(head, hitColour)) return false;
    // The sticks' rules may have changed the list: go on only with the same record at the same place.
    if (index >= blocks.size() || blocks[index].coveredCells.empty() || blocks[index].coveredCells.front() != anchor)
      return false;
  }
  // Taken afresh from the list, because dynamiteHit may have moved the records and left the
  // earlier reference and picture stale.
  BigBlockInfo& r = blocks[index];
  picture = r.sprite.get();
  if (!picture) return false;

  r.hp -= 1;
  const bool broken = r.hp < 1 && r.kind != BLOCK_CAKE;
  // These positions come from children of the current picture, so they are read before the swap
  // below removes it. hp already holds the value after the hit: the cookie leaves at 9 and below,
  // the weed at 4, the cover at 3.
  const engine::Vec2 cookieAt = r.hp <= 9 ? childAt(picture, "Tag_Cookie", r.position) : r.position;
  const engine::Vec2 weedAt = r.hp == 4 ? childAt(picture, "Name_Weed", r.position) : r.position;
  const engine::Vec2 coverAt = r.hp == 3 ? childAt(picture, "Name_OvenCover", r.position) : r.position;

  if (broken) {
    if (r.kind == BLOCK_COOKIE_OVEN || r.kind == BLOCK_PINK_BOX) ctx_.hud.playSound("sound/Stone_Remove");
    if (r.kind == BLOCK_DOUGHNUT_OVEN) ctx_.hud.playSound("sound/Vase_Remove");
    if (r.kind == BLOCK_WHITE_CHOCOLATE_1) ++ctx_.counters.BreakStoneStatueObject;
    if (r.kind == BLOCK_STRONG_BOX) breakEffects(r);
    freeCells(r);
  } else if (r.kind != BLOCK_CAKE || r.hp >= 1) {
    if (r.kind != BLOCK_CAKE) {
      // A damage stage missing from the sheets keeps the old picture: the hit still counts.
      if (auto next = engine::Sprite::createWithFrame(rules::bigBlockFrame(r.kind, r.hp))) {
        engine::Node* parent = picture->parent();
        next->setPosition(r.position);
        // Blocks with a smaller y are drawn in front: an anchor at y 2 gives z 28, one at y 5
        // gives 25.
        engine::Node* placed = parent->addChild(std::move(next), 30 - r.coveredCells.front().y);
        // The birds already on a bird house move over to its next picture.
        for (int n = 1; n <= 3; ++n)
          if (engine::Node* bird = picture->childByName("NAMEBIRD" + std::to_string(n)))
            bird->moveTo(placed, bird->localZOrder());
        picture->removeFromParent();
        r.sprite = placed;
        picture = placed;
      }
    }
    shake(picture, r.position);
    redecorate(r, picture);
  }
  // Runs after the swap, with the positions saved above, so the pieces still start from where the
  // old parts were.
  hitEffects(r, cookieAt, weedAt, coverAt);
  // By now the cells are free, so whatever these calls release finds them empty.
  if (broken && r.kind == BLOCK_DOUGHNUT_OVEN) missionOps_.birdHouseBroken(r.position);
  if (broken && r.kind == BLOCK_PINK_BOX) missionOps_.bushBroken(r.coveredCells.front(), r.position);
  return broken;
}

// Removes the placeholders and resets the cells, their fall data and their target marks. Cells
// that are already empty are passed over.
void BoardBigBlocks::freeCells(const BigBlockInfo& record) {
  BoardState& s = ctx_.state;
  for (Cell c : record.coveredCells) {
    if (!s.cells[c].hasBlock()) continue;
    if (engine::Node* n = s.cells[c].sprite.get()) n->removeFromParent();
    s.cells[c] = BlockType{};
    s.fall[c].reset();
    s.targetMark[c] = false;
  }
}

void BoardBigBlocks::shake(engine::Node* picture, engine::Vec2 at) {
  using namespace engine;
  // The moves go to absolute points and the last step returns to the given position with no
  // rotation, so a shake ends in the right place even if the picture was off it at the start.
  picture->run(sequence(spawn(moveTo(0.1f, at + Vec2{0, 10}), rotateTo(0.1f, 5)), rotateTo(0.1f, -5),
                        spawn(moveTo(0.1f, at + Vec2{0, -5}), rotateTo(0.1f, 0)), moveTo(0.1f, at)));
}

// A new picture arrives without the children of the old one, so the parts that belong to the
// present hp are added again here.
void BoardBigBlocks::redecorate(const BigBlockInfo& record, engine::Node* picture) {
  using namespace engine;
  const Size size = picture->contentSize();
  const Vec2 mid{size.width / 2, size.height / 2};
  switch (record.kind) {
    case BLOCK_WHITE_CHOCOLATE_1:
      picture->setScale(0.5f);
      break;
    case BLOCK_DOUGHNUT_OVEN:
      // Each hit from here on brings the next bird: hp 3 gives number 1, hp 2 number 2 and hp 1
      // number 3.
      if (record.hp <= 3) missionOps_.houseBird(4 - record.hp, picture);
      // At 4 the weed is gone but the cover is still on; from 3 down the cover stays off and the
      // glow behind it shows.
      if (record.hp == 4) addPart(picture, "block_special_doughnutoven_03.png", mid + Vec2{0, 40}, 9, "Name_OvenCover");
      if (record.hp <= 3) {
        if (Node* glow = addPart(picture, "block_special_doughnutoven_06.png", mid + Vec2{0, 40}, 0))
          glow->run(repeatForever(sequence(fadeOut(0.8f), fadeIn(0.8f))));
        if (Node* glow2 = addPart(picture, "block_special_doughnutoven_05.png", mid + Vec2{0, 40}, 0)) {
          // Starts invisible and fades in while the first glow fades out, so the two alternate
          // every 0.8 s.
          glow2->setOpacity(0);
          glow2->run(repeatForever(sequence(fadeIn(0.8f), fadeOut(0.8f))));
        }
      }
      addPart(picture, "block_special_doughnutoven_02.png", mid, 10);
      break;
    case BLOCK_COOKIE_OVEN:
      // The hp is also the number of cookies left, so at 10 the net is gone and all ten are still
      // there.
      if (record.hp <= 10) missionOps_.cabinetCookies(picture, record.hp);
      break;
    default:
      break;
  }
}

// ---- Effects ------------------------------------------------------------------------------------------------------

void BoardBigBlocks::burst(engine::Vec2 at, const std::string& format, int count, int passes, float scale) {
  obstacleOps_.obstacleBurst(at, format, count, passes, scale);
}

void BoardBigBlocks::flash(engine::Vec2 at, const std::string& frame, float scale) {
  obstacleOps_.obstacleFlash(at, frame, scale);
}

void BoardBigBlocks::breakEffects(const BigBlockInfo& r) {
  for (int i = 0; i < 3; ++i) burst(r.position + kBoxFoot, "eff_special_strongbox_04_%02d.png", 2, 3, 0.8f);
  engine::Node* layer = ctx_.parent.get();
  // The chips go through the obstacle services, but the light needs a node to hang on and is left
  // out without one.
  if (!layer) return;
  auto light = engine::Sprite::createWithFrame("eff_strongbox_light.png");
  if (!light) return;
  using namespace engine;
  light->setPosition(r.position);
  light->setOpacity(0);
  // The three fades take 0.1 s each and so end together with the 0.3 s growth, after which the
  // light removes itself.
  layer->addChild(std::move(light), kLightZ)
      ->run(sequence(spawn(scaleTo(0.3f, 3.0f), sequence(fadeIn(0.1f), delay(0.1f), fadeOut(0.1f))), removeSelf()));
}

// Chooses effects by the hp left after the hit, so each stage shows the part that has just come
// off. Counters and HUD updates for some kinds sit here as well, which means that skipping the
// effects would also lose mission progress.
void BoardBigBlocks::hitEffects(const BigBlockInfo& r, engine::Vec2 cookieAt, engine::Vec2 weedAt,
                                engine::Vec2 coverAt) {
  const int hp = r.hp;
  const bool broken = hp < 1;
  const engine::Vec2 P = r.position;
  switch (r.kind) {
    case BLOCK_STRONG_BOX:
      burst(P + kBoxFoot, "eff_special_strongbox_02_%02d.png", 4, 4, 1.0f);
      if (hp == 4) burst(P, "eff_special_strongbox_01_%02d.png", 1, 1, 1.0f);
      if (hp == 1) burst(P, "eff_special_strongbox_03_01.png", 1, 1, 1.0f);
      if (broken) {
        burst(P + kBoxFoot, "eff_special_strongbox_04_%02d.png", 4, 2, 1.0f);
        ctx_.hud.updateMissionCount(MISSION_STRONG_BOX);
      }
      break;
    case BLOCK_COOKIE_OVEN:
      if (hp == 10) burst(P, "eff_special_cookieoven_b_02_%02d.png", 1, 1, 1.0f);
      // Each hit from 9 down to 0 frees one cookie, so a full oven adds ten to the counter, the
      // breaking hit included.
      if (hp <= 9) {
        flash(cookieAt, "eff_block_special_cookieoven.png", 0.5f);
        burst(cookieAt, "eff_special_cookieoven_b_05_%02d.png", 4, 1, 1.0f);
        burst(cookieAt, "eff_special_cookieoven_b_06_%02d.png", 4, 4, 1.0f);
        ++ctx_.counters.BreakCabinetCount;
        ctx_.hud.updateMissionCount(MISSION_COOKIE_OVEN);
      }
      if (broken) {
        flash(P, "eff_block_special_cookieoven.png", 1.5f);
        burst(P, "eff_special_cookieoven_b_01_%02d.png", 5, 1, 1.0f);
        burst(P, "eff_special_cookieoven_b_04_%02d.png", 7, 10, 1.0f);
      }
      break;
    case BLOCK_DOUGHNUT_OVEN:
      if (hp == 4) burst(weedAt, "eff_special_doughnutoven_a_01.png", 3, 2, 1.0f);
      if (hp == 3) burst(coverAt, "block_special_doughnutoven_03.png", 1, 1, 1.0f);
      if (broken) {
        burst(P, "eff_special_doughnutoven_%02d.png", 4, 8, 1.2f);
        burst(P, "eff_special_doughnutoven_b_%02d.png", 4, 1, 1.0f);
      }
      break;
    case BLOCK_PINK_BOX:
      if (hp == 4) {
        burst(P, "eff_special_pinkbox_01_01.png", 1, 3, 1.0f);
        burst(P, "eff_special_pinkbox_01_02.png", 1, 2, 1.0f);
        burst(P, "eff_special_pinkbox_01_03.png", 1, 3, 1.0f);
      }
      // The leaves of the pink box's stages overlap: hp 2 plays this burst and the next one, while
      // an hp above 4 gets only the flash.
      if (hp == 3 || hp == 2 || hp == 1) burst(P, "eff_special_pinkbox_02_%02d.png", 6, 8, 0.5f);
      if (hp == 2) burst(P, "eff_special_pinkbox_03_%02d.png", 5, 1, 1.0f);
      if (!broken) {
        flash(P, "eff_block_special_cookieoven.png", 0.5f);
      } else {
        flash(P, "eff_block_special_cookieoven.png", 1.5f);
        burst(P, "eff_special_pinkbox_02_%02d.png", 6, 3, 0.5f);
        burst(P, "eff_special_pinkbox_05_%02d.png", 8, 2, 0.7f);
      }
      break;
    case BLOCK_WHITE_CHOCOLATE_1:
      flash(P, "eff_block_special_cookieoven.png", 0.5f);
      burst(P, "eff_special_whitechoco_%02d.png", 4, 10, 0.2f);
      if (broken) {
        burst(P, "eff_special_whitechoco_c_%02d.png", 7, 4, 0.5f);
        burst(P, "eff_special_whitechoco_b_%02d.png", 3, 1, 0.5f);
      }
      break;
    default:
      break;
  }
}

// ---- Reads ------------------------------------------------------------------------------------------------------

int BoardBigBlocks::getBigBoxCount_at_BoxType(int kind) const {
  return static_cast<int>(std::count_if(ctx_.state.bigBlocks.begin(), ctx_.state.bigBlocks.end(),
                                        [kind](const BigBlockInfo& b) { return b.kind == kind && b.needsHits(); }));
}

// The pointer leads into the bigBlocks list, so it should not be kept while blocks are added or
// erased.
const BigBlockInfo* BoardBigBlocks::getBigBlockInfo_at_MapPos(Cell c) const {
  for (const BigBlockInfo& b : ctx_.state.bigBlocks)
    if (b.covers(c)) return &b;
  return nullptr;
}

BigBlockInfo* BoardBigBlocks::getBigBlockInfo_at_MapPos_for_Missile(Cell c) {
  for (BigBlockInfo& b : ctx_.state.bigBlocks)
    if (b.covers(c)) {
      // Each lookup reserves one hit on the block, so call this once for every missile really
      // sent; IsPossible_CheckHP and the plain lookup reserve nothing.
      ++b.pendingHits;
      return &b;
    }
  return nullptr;
}

bool BoardBigBlocks::IsPossible_CheckHP(Cell c) const {
  const BigBlockInfo* b = getBigBlockInfo_at_MapPos(c);
  return b && b->needsHits();
}

int BoardBigBlocks::fnGetBigBoxHp(Cell c) const {
  const BigBlockInfo* b = getBigBlockInfo_at_MapPos(c);
  // The result is 0 both for a cell without a big block and for a block with no hp left, so it
  // cannot tell the two apart.
  return b ? std::max(0, b->hp) : 0;
}

}  // namespace dorvy
