/*
 * Presents the coming stage with its number, a goal text and up to three targets, and starts it
 * from the play button. The first opening builds the nodes; each opening reads the stage through
 * the shared map parser, refills the slots and slides the panel in from the left. busy_ is set
 * during that slide, and touchEvent ignores input until it clears. Both buttons end in the same
 * slide back out, after which the window hides.
 */
#include "ui/windows/ui_play_mission_wnd.h"

#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "level/map_parser.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_stage_new_wnd.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr engine::Color4B kGrey{99, 102, 104, 255};
constexpr int kDescriptionText = 137, kPlayText = 134;
// The panel slides in from the left and back out in this time.
constexpr engine::Seconds kSlideTime = 0.5f;

void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
}  // namespace

// An x offset from the panel's centre; any count other than 2 or 3 gives 0.
float UIPlayMissionWnd::setting_Position(int count, int index) {
  if (count == 3) return index == 0 ? -140.0f : index == 1 ? 0.0f : 140.0f;
  if (count == 2) return index == 0 ? -70.0f : 70.0f;
  return 0;
}

// Gives the icon frame, the id of the description text and the icon scale. An empty icon marks a
// code with no entry here, such as 11, and setting_Mission then adds no icon for it.
UIPlayMissionWnd::Kind UIPlayMissionWnd::missionKind(int code) {
  if (code >= 1 && code <= 6) return {"icon_block000" + std::to_string(code) + ".png", 32, 0.7f};
  if (code == 7) return {"icon_block_special_balloon.png", 32, 0.7f};
  // The tests above have taken 1 to 7 (3 gives icon_block0003.png), so this catches 8 and 9, and
  // also 0 and negative codes.
  if (code <= 9) return {"icon_block0001.png", 32, 0.7f};
  switch (code) {
    case 10:
      return {"icon_star.png", 32, 1.4f};
    case 20:
      return {"icon_tile_ice.png", 33, 0.7f};
    case 30:
      return {"icon_object_mission_a.png", 34, 0.7f};
    case 40:
      return {"icon_map_bottom_infect_bad.png", 35, 0.7f};
    case 50:
      return {"icon_block_ver.png", 36, 0.7f};
    case 51:
      return {"icon_block0001.png", 36, 0.7f};
    case 52:
      return {"icon_block_bomb.png", 36, 0.7f};
    case 53:
      return {"icon_block_spe.png", 36, 0.7f};
    case 90:
      return {"icon_map_area_infect_a.png", 35, 0.7f};
    case 100:
      return {"icon_object_mission_b.png", 38, 0.7f};
    case 130:
      return {"icon_map_bottom_infect_good.png", 39, 0.7f};
    default:
      return {"", 0, 0};
  }
}

void UIPlayMissionWnd::initUI() {
  built_ = true;
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  if (auto dim = kit::dim(165)) {
    dim_ = addChild(std::move(dim));
  }
  auto panel = kit::frame("popup_mission_back.png");
  // An empty sprite replaces a missing image, since the code below uses the panel without a null
  // test.
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(-v.width / 2, o.y + v.height / 2);
  engine::Sprite* p = addChild(std::move(panel), 1);
  panel_ = p;
  const engine::Size size = p->contentSize();
  // Between the stage ribbon and the mission tray of the panel's art; two lines shrink to fit there.
  if (auto l = look::label(look::text(kDescriptionText), 32, {560, 66})) {
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->setTextColor(kGrey);
    l->setPosition(size.width / 2, size.height - 160);
    description_ = p->addChild(std::move(l), 2);
  }
  // Both buttons share this listener; touchEvent tells them apart by comparing the sender with the
  // two handles.
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  auto close = look::button("popup_shop_btn_close_.png", listener);
  close->setPressedActionEnabled(true);
  close->setPosition(size.width - 60, size.height - 60);
  closeButton_ = p->addChild(std::move(close), 2);
  if (auto l = look::numberLabel("140", 50)) {
    // Anchored at the left edge, so a longer number grows to the right and its start stays in
    // place.
    l->setAnchorPoint({0, 0.5f});
    l->enableOutline({40, 80, 140, 255}, 3);
    l->setPosition(size.width / 2 + 40, size.height - 90);
    stageLabel_ = p->addChild(std::move(l), 3);
  }
  if (auto l = look::label("STAGE", 30, {250, 80})) {
    l->enableOutline({40, 80, 140, 255}, 3);
    l->setPosition(size.width / 2 - 40, size.height - 90);
    stageWord_ = p->addChild(std::move(l), 3);
  }
  auto play = look::button("popup_btn_back_d.png", listener);
  play->setPressedActionEnabled(true);
  play->setPosition(size.width / 2, 110);
  if (auto l = look::label(look::text(kPlayText), 32, {350, 80})) {
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->enableOutline({40, 90, 20, 255}, 2);
    l->setPosition(play->contentSize().width / 2, play->contentSize().height / 2);
    play->addChild(std::move(l), 3);
  }
  playButton_ = p->addChild(std::move(play), 2);
  for (auto& c : counts_) {
    if (auto l = look::numberLabel("0", 30)) {
      l->setTextColor(kGrey);
      l->setPosition(size.width / 2, size.height / 2);
      c = p->addChild(std::move(l), 2);
    }
  }
  scheduleUpdate();
}

void UIPlayMissionWnd::setting_Mission() {
  UserSaveData* save = UserSaveData::getInstance();
  // The index counts from 0 and stages from 1: index 4 means stage 5. Without save data it is
  // stage 1.
  const int stage = (save ? save->Find_Now_MapIndex() : 0) + 1;
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  const bool read = parser && parser->Parser_map(stage);
  GameCalls* gm = game();
  if (PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr) board->setting_Color();
  if (gm && gm->getPuzzlePlay()) {
    if (engine::Label* l = stageLabel_.get()) l->setString(std::to_string(stage));
  }
  engine::Sprite* p = panel_.get();
  for (auto& icon : icons_) {
    if (icon) icon->removeFromParent();
    icon = nullptr;
  }
  // Taken only after a successful read, since the shared parser may otherwise still hold another
  // stage's mission.
  const MapDataLight* record = read && parser->stage.mission ? &*parser->stage.mission : nullptr;
  int count = 0;
  if (record) {
    // Adds 1 for each positive type. The loop below uses the first `count` entries, so positive
    // types must stand before zeros.
    for (int t : record->targetTypes) count += t > 0;
  }
  const engine::Size size = p ? p->contentSize() : engine::Size{};
  for (int i = 0; i < 3; ++i) {
    engine::Label* l = counts_[i].get();
    if (i >= count || !record || i >= static_cast<int>(record->targetTypes.size())) {
      setShown(l, false);
      continue;
    }
    setShown(l, true);
    const Kind kind = missionKind(record->targetTypes[i]);
    if (kind.icon.empty()) continue;
    const float x = size.width / 2 + setting_Position(count, i);
    // Each slot with an icon name writes the same label, so the last one stays: types {10, 20}
    // leave text 33.
    if (engine::Label* desc = description_.get()) desc->setString(look::text(kind.text));
    if (auto icon = kit::frame(kind.icon)) {
      icon->setScale(kind.scale);
      icon->setPosition(x, size.height / 2);
      if (p) icons_[i] = p->addChild(std::move(icon), 2);
    }
    if (l) {
      // Types and counts are separate lists; a type without a matching count shows 0.
      const int target = i < static_cast<int>(record->targetCounts.size()) ? record->targetCounts[i] : 0;
      l->setString(std::to_string(target));
      l->setPosition(x, size.height / 2 - 60);
    }
  }
}

void UIPlayMissionWnd::setShow_MissionPlayUI(bool show) {
  if (!built_) initUI();
  if (show) {
    busy_ = true;
    setting_Mission();
    kit::slideInFromLeft(panel_.get(), kSlideTime, [this] { busy_ = false; });
    // Without a panel there is no slide to wait for, so the lock is released here.
    if (!panel_) busy_ = false;
    setVisible(true);
    return;
  }
  // Released here as well, so that a close during the slide in does not depend on that slide's
  // callback.
  busy_ = false;
  stopAllActions();
  // The window stays visible for the 0.5 s of the slide; hiding it at once would cut the movement
  // off.
  kit::slideOutToLeft(panel_.get(), kSlideTime, [this] { setVisible(false); });
  if (!panel_) setVisible(false);
}

void UIPlayMissionWnd::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || busy_ || !sender) return;
  if (sender == playButton_.get()) {
    UserSaveData* save = UserSaveData::getInstance();
    GameCalls* gm = game();
    PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
    // With no save data the condition is false, so the second branch must test save again; it then
    // gives stage 1.
    const int stage =
        save && save->fnMaxMapIndex() ? save->CeilingnNextStageNumber : (save ? save->Find_Now_MapIndex() : 0) + 1;
    // Without a board no stage starts, but the stage screen and this window still close.
    if (board) board->Start_SelectStage(stage);
    UIManager* ui = UIManager::_sm_SharedUIManager;
    if (UIStageNewWnd* screen = ui ? ui->getUIStageNewWnd() : nullptr) screen->setShow_NewStageUI(false);
    setShow_MissionPlayUI(false);
  } else if (sender == closeButton_.get()) {
    setShow_MissionPlayUI(false);
  }
}

}  // namespace dorvy
