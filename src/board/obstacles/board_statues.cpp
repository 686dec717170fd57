/*
 * Collects statues whose cells are clear and drop items that rest on an exit. Collecting a statue
 * only marks its record and starts the fade and the flight; the record stays in state.statues
 * until the icon has arrived and UpCount_Statue_Object sweeps the list. The hidden picture is the
 * signal between the two steps. Drop items have no such second step and go straight through the
 * block services.
 */
#include "board/obstacles/board_statues.h"

#include <algorithm>

#include "board/rules/obstacles.h"
#include "engine/action.h"
#include "engine/sprite.h"

namespace dorvy {

namespace {

constexpr engine::Seconds kStatueFade = 0.5f;
constexpr engine::Seconds kArrivalPause = 0.1f;

bool isDropItem(int kind) { return kind == BLOCK_DROP_1 || kind == BLOCK_DROP_2 || kind == BLOCK_DROP_3; }

}  // namespace

void BoardStatues::collect(Object_Statue& statue) {
  statue.collected = true;
  ctx_.counters.IsStatueAction = true;
  engine::Node* picture = statue.sprite.get();
  engine::Vec2 centre = ctx_.geometry.centre(statue.anchor);
  if (picture) {
    const engine::Size size = picture->contentSize();
    // The anchor is the lower-left cell, so the middle of the picture is half its size away from
    // that cell's corner. With a cellReach of 40 x 40 and a picture of 160 x 160, the result lies
    // 40 right of and 40 above the anchor cell's centre.
    centre =
        ctx_.geometry.centre(statue.anchor) + engine::Vec2{size.width / 2, size.height / 2} - ctx_.geometry.cellReach;
    picture->run(engine::fadeOut(kStatueFade));
  }
  const engine::Vec2 world = ctx_.parent ? ctx_.parent->convertToWorldSpace(centre) : centre;
  // The record leaves at the arrival of its own icon: the picture is hidden then, and the list is swept.
  engine::Handle<engine::Node> shown = statue.sprite;
  // The callback holds its own copy of the handle, not the statue reference, because the list may
  // be swept and its records shifted before the icon arrives.
  ctx_.hud.flyToMission(CODE_TOP_STATUE_1X2 + statue.type, world, [this, shown] {
    if (engine::Node* n = shown.get()) n->setVisible(false);
    runAfter(ctx_, kArrivalPause, [this] { UpCount_Statue_Object(); });
  });
}

bool BoardStatues::Check_Statues_GetAble() {
  const int areaIndex = ctx_.counters.MapSubIndex;
  if (!ctx_.level.area(areaIndex) || !ctx_.level.mission() || ctx_.state.statues.empty()) return true;
  bool allFree = true;
  // Collecting may not add records, so indexes stay valid while the list is walked.
  for (std::size_t i = 0; i < ctx_.state.statues.size(); ++i) {
    Object_Statue& statue = ctx_.state.statues[i];
    // Skipping collected records keeps a statue whose icon is still flying from being sent a
    // second time.
    if (statue.collected || statue.area != areaIndex) continue;
    if (rules::statueBlocked(ctx_.state, statue)) {
      allFree = false;
      // The walk goes on after a blocked statue, so others that are free are still collected in
      // the same call.
      continue;
    }
    collect(statue);
  }
  return allFree;
}

void BoardStatues::UpCount_Statue_Object() {
  ctx_.counters.IsStatueAction = false;
  auto& statues = ctx_.state.statues;
  const auto gone = std::remove_if(statues.begin(), statues.end(), [](const Object_Statue& s) {
    const engine::Node* n = s.sprite.get();
    // A fade does not hide a node; only the arrival does. A collected statue whose icon is still
    // under way is therefore kept for its own sweep.
    return s.collected && (!n || !n->isVisible());
  });
  const bool removed = gone != statues.end();
  for (auto it = gone; it != statues.end(); ++it)
    if (engine::Node* n = it->sprite.get()) n->removeFromParent();
  statues.erase(gone, statues.end());
  if (removed) ctx_.hud.updateMissionCount(0);
  if (!ctx_.counters.Moving) turnOps_.restartFalling();
}

bool BoardStatues::ObjectCheck_Stone_1Type() {
  const MapData* area = ctx_.level.area(ctx_.counters.MapSubIndex);
  if (!area) return false;
  bool any = false;
  for (const engine::Vec2& exit : area->boxes) {
    const Cell c{static_cast<int>(exit.x), static_cast<int>(exit.y)};
    // An item still falling through an exit cell is passed over and can be taken by a later call,
    // once it rests there.
    if (!c.onBoard() || !isDropItem(ctx_.state.cells[c].kind) || ctx_.state.fall[c].moving) continue;
    blockOps_.remove(c, 0);
    any = true;
  }
  // One settle serves all items removed in this pass.
  if (any) turnOps_.settleAfter(ctx_.tuning.settle.statueDrop);
  return any;
}

// Statues of all areas are counted, not just those of the live one.
int BoardStatues::getStatueCount_EndCheck() const {
  return static_cast<int>(std::count_if(ctx_.state.statues.begin(), ctx_.state.statues.end(),
                                        [](const Object_Statue& s) { return !s.collected; }));
}

}  // namespace dorvy
