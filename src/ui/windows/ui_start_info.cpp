#include "ui/windows/ui_start_info.h"

#include <charconv>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/settings.h"
#include "engine/skeleton/skeleton_animation.h"
#include "level/map_parser.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_play_mission_short_wnd.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr int kStageText = 123, kPlayText = 134, kMissionText = 86;
// Slot offsets on the mission board by mission count.
constexpr float kSlotGap2 = 90, kSlotGap3 = 140;
// Heights on the panel picture, from its lower edge: the title pill, the goal inset's heading and its icons, Play.
constexpr float kTitleY = 728, kGoalHeadingY = 600, kGoalY = 515, kPlayY = 130;
// The mascot's head rises over the title pill from behind the panel.
constexpr engine::Vec2 kOtterAbove{0, 96};
constexpr float kOtterScale = 1.25f;
// A goal's count sits on the pale inset: white with a deep brown rim, as on the board's panel.
constexpr float kCountSize = 36;
constexpr engine::Color4B kCountRim{92, 46, 14, 255};
constexpr int kCountRimWidth = 4;
// The window waits for this production before it takes taps.
constexpr int kGiftProductionTag = 555;
// The panel grows in and shrinks away in this time: the buttons, and the booster guide that follows the opening,
// wait for it.
constexpr engine::Seconds kPopTime = 0.8f;
// The dark cover behind the panel fades in with the opening and, a little after the panel starts to go, out.
constexpr std::uint8_t kCoverOpacity = 100;
constexpr engine::Seconds kCoverFade = 0.4f, kCoverOutDelay = 0.3f;

}  // namespace

int UIStartInfo::parseStage(const std::string& text) {
  int n = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, n);
  if (ec != std::errc() || ptr != end || n < 1 || n > kLastStage) return 0;
  return n;
}

void UIStartInfo::initUI() {
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 centre = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
  if (auto cover = kit::frame("back_white.png")) {
    cover->setScale(14);
    cover->setColor({0, 0, 0});
    cover->setOpacity(0);
    cover->setPosition(centre);
    cover_ = addChild(std::move(cover), 0);
  }
  std::unique_ptr<engine::Node> panel = kit::frame("start_panel.png");
  if (!panel) panel = engine::Node::create();
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(centre);
  restScale_ = kit::fitScale(50, 50);
  panel->setScale(restScale_);
  engine::Node* p = addChild(std::move(panel), 1);
  panel_ = p;
  const float w = p->contentSize().width, h = p->contentSize().height;
  if (auto title = kit::label("", 45, {320, 80})) {
    title->setPosition(w / 2, kTitleY);
    title->enableOutline({13, 78, 168, 255}, 3);
    title_ = p->addChild(std::move(title), 3);
  }
  if (auto heading = kit::label(kit::text(kMissionText), 30, {440, 44})) {
    heading->setPosition(w / 2, kGoalHeadingY);
    heading->setTextColor({176, 92, 30, 255});
    p->addChild(std::move(heading), 3);
  }
  buildOtter(p);
  for (auto& count : counts_) {
    if (auto l = kit::label("", kCountSize, {120, 50})) {
      // The rim keeps the white number readable over the pale ice and glass goal pictures.
      l->enableOutline(kCountRim, kCountRimWidth);
      count = p->addChild(std::move(l), 3);
    }
  }
  auto handler = [this](engine::ui::Widget* s) { touchEvent(s, engine::ui::TouchEventType::Ended); };
  auto play = kit::captionButton("bt_play.png", kPlayText, 50, handler);
  play->setPosition(w / 2, kPlayY);
  play_ = p->addChild(std::move(play), 2);
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(w - 34, h - 70);
  close_ = p->addChild(std::move(close), 2);
  buildBoosterSlots(p);
#ifdef DORVY_DEV_CHEATS
  // Developer builds only: jump to any stage.
  PuzzlePlay* b = game() ? game()->getPuzzlePlay() : nullptr;
  if (auto field = engine::ui::TextField::create(std::to_string(b ? b->getMapIndex() : 0), "Arial", 100)) {
    field->setPosition(w / 2, -64);
    field->setName("TextFD");
    field->addEventListener([this](engine::ui::TextField* f, engine::ui::TextFieldEvent e) { textFieldEvent(f, e); });
    field_ = p->addChild(std::move(field), 5010);
  }
#endif
  built_ = true;
}

void UIStartInfo::buildOtter(engine::Node* panel) {
  auto otter = kit::otterFace("face1");
  if (!otter) return;
  otter->setPosition(engine::Vec2{panel->contentSize().width / 2, kTitleY} + kOtterAbove);
  otter->setScale(kOtterScale);
  // Behind the panel, so that the title pill hides the chin.
  otter_ = panel->addChild(std::move(otter), -1);
}

void UIStartInfo::textFieldEvent(engine::ui::TextField* field, engine::ui::TextFieldEvent event) {
  if (!field) return;
  if (event == engine::ui::TextFieldEvent::AttachWithIme) {
    field->setString("");
    return;
  }
  if (event != engine::ui::TextFieldEvent::DetachWithIme) return;
  const int n = parseStage(field->string());
  if (n == 0) return;
  if (UserSaveData* save = UserSaveData::getInstance()) save->fnCheat(n - 1);
  stage_ = n;
  PuzzlePlay* b = game() ? game()->getPuzzlePlay() : nullptr;
  if (b) b->setMapIndex(n);
  if (CMapParser* parser = CMapParser::_sm_SharedMapParser) (void)parser->Parser_map(n);
}

void UIStartInfo::setShow_StartInfoUI(bool show, int stage, int) {
  if (!built_) initUI();
  if (!show) {
    // Closing may cut the opening short: the shrink replaces the pop-in and its end, so no guide follows.
    if (!isVisible() || closing_) return;
    actionPlay_ = true;
    closing_ = true;
    for (auto& slot : slots_) slot.freeFirst = false;
    // From its full size, also when it made way for an offer or had not finished growing.
    if (panel_) panel_->setScale(restScale_);
    kit::shrinkOut(panel_.get(), kPopTime, [this] {
      actionPlay_ = false;
      closing_ = false;
      setVisible(false);
    });
    if (engine::Sprite* cover = cover_.get()) {
      cover->stopAllActions();
      cover->setOpacity(kCoverOpacity);
      cover->run(engine::sequence(engine::delay(kCoverOutDelay), engine::easeBackIn(engine::fadeTo(kCoverFade, 0))));
    }
    return;
  }
  if (actionPlay_) return;
  UserSaveData* save = UserSaveData::getInstance();
  if (stage > 0) {
    stage_ = stage;
  } else if (stage_ == 0) {
    stage_ = (save ? save->Find_Now_MapIndex() : 0) + 1;
  }
  if (save) {
    save->setUsedStartItem_ADS(0);
    // A choice never carries over to the next opening.
    for (int n = 1; n <= 3; ++n) save->SaveUserData_IsUsedStartItem(n, false);
  }
  for (auto& slot : slots_) slot.freeFirst = false;
  // The season pass window's ask to lead on here has been answered.
  if (GameCalls* game = dorvy::game()) game->setGetMagicPassShowStartInfo(false);
  if (title_) title_->setString(kit::text(kStageText) + " " + std::to_string(stage_));
  setting_MissionInfo();
  setting_ItemUseInfo();
  First_Item_Check();
  actionPlay_ = true;
  kit::popIn(panel_.get(), restScale_, kPopTime, [this] { UIAction_End(); });
  if (engine::Sprite* cover = cover_.get()) {
    cover->stopAllActions();
    cover->setOpacity(0);
    cover->run(engine::easeBackOut(engine::fadeTo(kCoverFade, kCoverOpacity)));
  }
  setVisible(true);
}

void UIStartInfo::setting_MissionInfo() {
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  if (!parser) return;
  UserSaveData* save = UserSaveData::getInstance();
  int stage = stage_;
  if (save && save->fnMaxMapIndex()) stage = engine::Settings::get().getInt("CeilingnNextStageNumber");
  if (!parser->Parser_map(stage) || !parser->stage.mission) {
    fillMissions(MapDataLight{});
    return;
  }
  fillMissions(*parser->stage.mission);
}

void UIStartInfo::fillMissions(const MapDataLight& mission) {
  engine::Node* p = panel_.get();
  if (!p) return;
  int n = 0;
  for (int code : mission.targetTypes) n += code > 0 ? 1 : 0;
  n = std::min(n, 3);
  const engine::Vec2 base{p->contentSize().width / 2 - 20, kGoalY};
  for (int i = 0; i < 3; ++i) {
    if (icons_[i]) icons_[i]->removeFromParent();
    icons_[i] = nullptr;
    engine::Label* count = counts_[i].get();
    if (i >= n) {
      if (count) count->setVisible(false);
      continue;
    }
    const int code = i < static_cast<int>(mission.targetTypes.size()) ? mission.targetTypes[i] : 0;
    const int wanted = i < static_cast<int>(mission.targetCounts.size()) ? mission.targetCounts[i] : 0;
    float dx = 0;
    if (n == 2) dx = i == 0 ? -kSlotGap2 : kSlotGap2;
    if (n == 3) dx = (i - 1) * kSlotGap3;
    const engine::Vec2 at = base + engine::Vec2{dx, 0};
    if (count) {
      // Written for every code, so no slot keeps the previous stage's number.
      count->setVisible(code != 177);
      count->setString(std::to_string(wanted));
      count->setPosition(at + engine::Vec2{40, -40});
    }
    const std::string frame = UIPlayMissionShortWnd::missionIcon(code, mission.blockKindCount);
    if (auto icon = frame.empty() ? nullptr : kit::frame(frame)) {
      icon->setPosition(at);
      icons_[i] = p->addChild(std::move(icon), 2);
    }
  }
}

void UIStartInfo::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (actionPlay_ || hasAction(kGiftProductionTag) || type != engine::ui::TouchEventType::Ended) return;
  if (game()) game()->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
  if (sender == close_.get()) {
    // As the back key does: the lobby comes back with its buttons.
    setShow_StartInfoUI(false, 0, 0);
    UIManager* ui = UIManager::_sm_SharedUIManager;
    if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(UIMainHud::kModeLobby);
  } else if (sender == play_.get()) {
    play();
  }
}

void UIStartInfo::play() {
  // A new try: its continue offer may sell moves for a video again, and the HUD's otter looks as it does at rest.
  if (game()) game()->setFailPuzzleADS(false);
  if (UIManager* ui = UIManager::_sm_SharedUIManager; ui && ui->getUIMainHudWnd()) ui->Play_Char_FaceAction(0);
  settleBoosters();
  setShow_StartInfoUI(false, 0, 0);
  UserSaveData* save = UserSaveData::getInstance();
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  if (save && save->fnMaxMapIndex()) {
    if (popups) popups->fnGamePopupBoosterADS(engine::Settings::get().getInt("CeilingnNextStageNumber"));
  } else if (stage_ > kDirectStages) {
    if (popups) popups->fnGamePopupBoosterADS(stage_);
  } else if (PuzzlePlay* b = game() ? game()->getPuzzlePlay() : nullptr) {
    b->Start_SelectStage(stage_);
  }
}

}  // namespace dorvy
