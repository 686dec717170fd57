// The mission panel: up to three slots on the top panel with an icon and a count, and a check mark once done.
#include <algorithm>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/sprite_frame.h"
#include "engine/text/label.h"
#include "level/map_parser.h"
#include "ui/mission_icons.h"
#include "ui/text_format.h"
#include "ui/ui_main_hud.h"

namespace dorvy {
namespace {
// These codes are compared with the entries of a record's targetTypes. slotState, missionIconFrame
// and the update methods must agree on them: a new code needs a counter in slotState and an icon
// frame, or its slot falls to their default cases.
constexpr int kScoreMission = 10;
constexpr int kStonesMission = 11;
constexpr int kWeedsMission = 181;
constexpr int kCoinsMission = 177;
constexpr int kIconZ = 220;
constexpr float kCheckFrameTime = 0.03f;
constexpr int kTextStage = 85;
constexpr int kTextEndless = 311;

// Points into the shared parser's stage record rather than at a copy, so use the result at once
// and do not keep it over a stage change. It is null when there is no parser or the stage has no
// mission.
const MapDataLight* currentRecord() {
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  return parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
}
PuzzlePlay* board() {
  GameCalls* gm = game();
  return gm ? gm->getPuzzlePlay() : nullptr;
}
// Counts the positive codes, and the callers then walk slots 0 to count - 1. The used codes
// therefore have to be packed at the front of targetTypes: {3, 20, 0} gives 2 slots.
int missionCount(const MapDataLight& r) {
  return static_cast<int>(std::count_if(r.targetTypes.begin(), r.targetTypes.end(), [](int t) { return t > 0; }));
}
// An index past the end yields 0, which counts as no mission; countAt does the same for a shorter
// list of targets.
int codeAt(const MapDataLight& r, int i) { return i < static_cast<int>(r.targetTypes.size()) ? r.targetTypes[i] : 0; }
int countAt(const MapDataLight& r, int i) {
  return i < static_cast<int>(r.targetCounts.size()) ? r.targetCounts[i] : 0;
}

// Big blocks of a kind on the board, those already struck included, so the label falls as each one leaves.
int bigBlocks(const PuzzlePlay& b, int kind) {
  const auto& list = b.state().bigBlocks;
  return static_cast<int>(
      std::count_if(list.begin(), list.end(), [&](const BigBlockInfo& s) { return s.kind == kind; }));
}

// What a slot's label shows and whether its mission is met.
struct SlotState {
  std::string text;
  bool done = false;
};

// Reads the board's counters afresh on each call and keeps nothing between calls. The `left` kinds
// count down from the target: target 20 with 14 collected shows "6", and 20 or more is done. The
// `remaining` kinds ignore the target and are done when the board holds none.
SlotState slotState(const PuzzlePlay& b, int code, int target) {
  auto left = [&](int counter) { return SlotState{std::to_string(target - counter), counter >= target}; };
  auto remaining = [&](int n) { return SlotState{std::to_string(n), n <= 0}; };
  const int weeds = b.getIceBlockCount(ICE_WEEDS) + bigBlocks(b, 26);
  // Code 7 reads collected[6], the same counter that code 170 uses below.
  if (code >= 1 && code <= 9) return left(b.state().collected[static_cast<std::size_t>(code - 1)]);
  switch (code) {
    case kScoreMission:
      // The score shown is capped at the target, so 6200 points against 5000 read "5000 / 5000".
      return {fillIntegers("%d / %d", {std::min(b.getScore(), target), target}), b.getScore() >= target};
    case kStonesMission:
      return remaining(b.getBlockCount(9, 0));
    case 20:
      return remaining(b.getIceBlockCount(ICE_ICE));
    case 30:
      return left(b.getBreakDropObject_1());
    case 31:
      return left(b.getBreakDropObject_2());
    case 32:
      return left(b.getBreakDropObject_3());
    case 40:
      return remaining(b.getIceBlockCount(ICE_BAD_INFECTION));
    case 50:
      return left(b.getBreakSpecialLineHeight());
    case 51:
      return left(b.getBreakSpecialLineWidth());
    case 52:
      return left(b.getBreakSpecialBoom());
    case 53:
      return left(b.getBreakSpecialFiveCrash());
    case 54:
      return left(b.getBreakSpecialFish());
    case 90:
      return remaining(b.getBlockCount(11, 0));
    case 100:
      return left(b.getBreakBoxObject_1());
    case 130: {
      // This mission has no fixed target: it ends when the covered cells reach the used ones. With
      // 60 used and 45 covered the label shows "15".
      const int used = b.getUseBlockCount();
      const int covered = b.getIceBlockCount(ICE_GOOD_INFECTION);
      return {std::to_string(used - covered), used <= covered};
    }
    case 140:
    case 141:
    case 142:
      // The codes 140 to 142 turn into statue indices 0 to 2.
      return remaining(b.getStatueCount(code - 140));
    case 150:
      return left(b.getBreakButterFly());
    case 160:
      return left(b.getBreakPetSnackCount());
    case 161:
      return left(b.getBreakPinWheelCount());
    case 162:
      return left(b.getBreakMailBoxCount());
    case 163:
      return left(b.getBreakSpecialPigCount());
    case 164:
      return remaining(bigBlocks(b, 19));
    case 166:
      return left(b.getBreakCabinetCount());
    case 169:
      return left(b.getBreakStoneStatueObject());
    case 170:
      return left(b.state().collected[6]);
    case kCoinsMission:
      // Shows the running total and does not report done, so Update_MissionCount puts no check
      // mark on this slot.
      return {std::to_string(b.getBreakCoinCount()), false};
    case 178:
      return {std::to_string(target - b.getBreakDynamiteCount()), target - b.getBreakDynamiteCount() <= 0};
    case 180:
      return left(b.getBreakVaseCount());
    case kWeedsMission:
      // The label counts weeds alone, so it can read "0" while a bush still keeps the mission
      // open.
      return {std::to_string(weeds), weeds == 0 && !b.getIsExistBush()};
    default:
      return {fillIntegers("%d / %d", {b.getScore(), target}), false};
  }
}
}  // namespace

// Picks the frame name for a mission code. The order matters: the simple block codes come first,
// then objectMissionIcon, and the switch is reached when that has no icon for the code. An empty
// result tells setting_MissionInfo to leave the slot without an icon.
std::string UIMainHud::missionIconFrame(int code, int blockKinds) {
  if (code >= 1 && code <= 6) return "icon_block000" + std::to_string(code) + ".png";
  if (code <= 0 || code == 8 || code == 9) return "icon_block0001.png";
  if (const char* icon = objectMissionIcon(code)) return icon;
  switch (code) {
    case 7:
    case 170:
      return "icon_block_special_balloon.png";
    case 11:
      return "tile_stone_a0004.png";
    case 160:
      return "icon_block_special_cookie.png";
    case 161:
      return blockKinds == 6   ? "icon_block_special_pinwheel03.png"
             : blockKinds == 5 ? "icon_block_special_pinwheel02.png"
                               : "icon_block_special_pinwheel01.png";
    case 162:
      return "icon_block_special_postbox.png";
    case 163:
      return "icon_block_special_pig.png";
    case 164:
      return "icon_block_special_strongbox.png";
    case 166:
      return "icon_block_special_cookieoven.png";
    case 169:
      return "icon_block_special_whitechoco.png";
    case 177:
      return "icon_block_special_coin.png";
    case 178:
      return "icon_block_special_cake.png";
    case 180:
      return "icon_block_special_bowl.png";
    case 181:
      return "icon_tile_weeds.png";
    default:
      return {};
  }
}

// Gives a slot's x on the play panel, centred on 318: three slots stand 78 apart, two stand 100
// apart at 268 and 368, and a single one takes the centre.
float UIMainHud::setting_Position(int n, int slot) {
  if (n == 3) {
    const float xs[] = {240, 318, 396};
    return slot >= 0 && slot < 3 ? xs[slot] : 318;
  }
  if (n == 2) return slot == 1 ? 368 : 268;
  return 318;
}

// Rebuilds the slots for a stage and resets their progress, so it has to run before
// Update_MissionCount counts for that stage. A null record gives n = 0, which clears the icons and
// hides the labels.
void UIMainHud::setting_MissionInfo(const MapDataLight* record) {
  if (moveCount_) {
    moveCount_->stopAllActions();
    moveCount_->setOpacity(255);
  }
  LowMove_ItemEffectControl(false);
  const int n = record ? missionCount(*record) : 0;
  for (int i = 0; i < 3; ++i) {
    // Old icons leave before new ones are added, otherwise the last stage's icons would stay on
    // the panel beneath them.
    if (missionIcon_[i]) missionIcon_[i]->removeFromParent();
    missionIcon_[i] = nullptr;
    if (missionCheck_[i]) {
      // A visible check mark is the record that a mission is met, so hiding it is what reopens the
      // slot. Its frame animation is stopped as well, or it would run on while hidden.
      missionCheck_[i]->stopAllActions();
      missionCheck_[i]->setVisible(false);
    }
  }
  engine::Sprite* panel = playPanel_.get();
  for (int i = 0; i < 3 && panel; ++i) {
    engine::Label* label = missionCount_[i].get();
    // With a null record n is 0, so this branch takes every slot and *record below is not reached.
    if (i >= n) {
      if (label) label->setVisible(false);
      continue;
    }
    if (label) label->setVisible(true);
    const int code = codeAt(*record, i);
    const std::string frame = missionIconFrame(code, record->blockKindCount);
    if (frame.empty()) continue;
    const bool score = code == kScoreMission;
    const float x = score ? 240 : setting_Position(n, i);
    const float scale = n == 3 ? 0.9f : 1.0f;
    if (auto icon = engine::Sprite::createWithFrame(frame)) {
      icon->setPosition({x, 88});
      icon->setScale(code == kStonesMission ? 0.85f * scale : scale);
      if (code == 51) icon->setRotation(0);
      missionIcon_[i] = panel->addChild(std::move(icon), kIconZ);
    }
    if (label) {
      const int target = countAt(*record, i);
      label->setString(score ? fillIntegers("0 / %d", {target}) : std::to_string(target));
      label->setPosition({x + 10, 61});
      // The check mark takes the label's place, because the label's text is emptied once the
      // mission is met.
      if (missionCheck_[i]) missionCheck_[i]->setPosition(label->position());
    }
  }
  // The stage caption: the stage number, or the endless-mode round.
  GameCalls* gm = game();
  UserSaveData* save = UserSaveData::getInstance();
  if (moveTitle_ && gm) {
    if (save && save->fnMaxMapIndex()) {
      moveTitle_->setString(fillIntegers(gm->texts().getText_at_Index(kTextEndless),
                                         {engine::Settings::get().getInt("CeilingNumberOfClearStage") + 1}));
    } else {
      PuzzlePlay* b = board();
      // The board's index is shown as it is, without the + 1 that Show_Charicter adds to the
      // save's index.
      moveTitle_->setString(fillIntegers(gm->texts().getText_at_Index(kTextStage), {b ? b->getMapIndex() : 0}));
    }
  }
}

// Compares the open slots with the board and ticks those newly met. A slot with a visible check
// mark is skipped, so its animation and sound do not repeat on later calls. Nothing happens in
// modes of 0 or below, or without a record or board.
void UIMainHud::Update_MissionCount() {
  const MapDataLight* record = currentRecord();
  PuzzlePlay* b = board();
  if (!record || mode_ <= 0 || !b) return;
  const int n = missionCount(*record);
  GameCalls* gm = game();
  for (int i = 0; i < n && i < 3; ++i) {
    engine::Sprite* check = missionCheck_[i].get();
    engine::Label* label = missionCount_[i].get();
    const int code = codeAt(*record, i);
    if (check && check->isVisible()) {
      // Weeds that grow back, or a bush, reopen a met weeds mission.
      if (code == kWeedsMission && (b->getIceBlockCount(ICE_WEEDS) + bigBlocks(*b, 26) > 0 || b->getIsExistBush())) {
        // Hiding the mark is enough to reopen the slot. Its label is still empty at this point;
        // the next call finds no mark and writes the count again.
        check->setVisible(false);
      }
      continue;
    }
    const SlotState state = slotState(*b, code, countAt(*record, i));
    if (label) label->setString(state.text);
    if (!state.done) continue;
    if (label) label->setString("");
    if (check) {
      check->setVisible(true);
      std::vector<engine::Action> frames;
      for (const auto& frame : missionCheckFrames_) {
        // The callback runs after this loop has ended, so it captures the frame by value. Ten
        // frames at 0.03 s each would play for 0.3 s, and the last one stays on the sprite.
        frames.push_back(engine::callOn([frame](engine::Node& n) {
          if (auto* s = dynamic_cast<engine::Sprite*>(&n)) s->setSpriteFrame(frame);
        }));
        frames.push_back(engine::delay(kCheckFrameTime));
      }
      if (!frames.empty()) check->run(engine::sequence(std::move(frames)));
    }
    if (gm) gm->sounds().PlaySound_Effect_Sound("sound/Accept Bubbles");
    b->Switch_Tick_Moving(true);
  }
}

// Pulses the icon of the unmet slots that carry this code: up to 1.3 and back within 0.1 s. The
// scale is set to base first so that a pulse starting during another does not begin from a
// half-grown icon.
void UIMainHud::Update_MissionCount2(int code) {
  const MapDataLight* record = currentRecord();
  if (!record || mode_ <= 0) return;
  const int n = missionCount(*record);
  if (n == 0) return;
  const float base = n == 3 ? 0.9f : 1.0f;
  for (int i = 0; i < n && i < 3; ++i) {
    engine::Sprite* icon = missionIcon_[i].get();
    const engine::Sprite* check = missionCheck_[i].get();
    if (!icon || (check && check->isVisible()) || codeAt(*record, i) != code) continue;
    icon->setScale(base);
    icon->run(engine::sequence(engine::scaleTo(0.05f, 1.3f), engine::scaleTo(0.05f, base)));
  }
}

// Looks at the check marks and not at the board, so the answer is as fresh as the last
// Update_MissionCount call. A record without missions gives false, not true.
bool UIMainHud::getChecked_All_Mission() const {
  const MapDataLight* record = currentRecord();
  if (!record) return false;
  const int n = missionCount(*record);
  for (int i = 0; i < n && i < 3; ++i) {
    if (!missionCheck_[i] || !missionCheck_[i]->isVisible()) return false;
  }
  return n > 0;
}

}  // namespace dorvy
