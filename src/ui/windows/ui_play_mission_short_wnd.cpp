/*
 * Plays the intro as a timeline of node actions. Opening builds the nodes on first use, fills the
 * icon slots from the shared map parser and starts delayed actions on the panel, its parts, the
 * character and the window itself. The panel's sequence drives the flow: it marks the window
 * closable at 1.9 s and calls UIAction_End at 3.0 s, whose own sequence ends in
 * UIMissionAction_End at 4.2 s. An early close cancels these callbacks and does the end work at
 * once. The nodes live on between openings, so opening has to reset their positions, opacities and
 * actions.
 */
#include "ui/windows/ui_play_mission_short_wnd.h"

#include <algorithm>
#include <vector>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/skeleton/skeleton_cache.h"
#include "level/map_parser.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
// A burst left from an earlier opening, its emitter stopped when the window hid, goes before the next one starts:
// otherwise each stage start would leave two more behind.
void clearBursts(engine::Node* n) {
  if (!n) return;
  // Collected first and removed afterwards, because removing a child changes the list that the
  // loop walks.
  std::vector<engine::Node*> old;
  for (engine::Node* child : n->children())
    if (dynamic_cast<engine::ParticleSystem*>(child)) old.push_back(child);
  for (engine::Node* child : old) child->removeFromParent();
}

constexpr int kHardCaptionText = 81;
constexpr std::uint8_t kDim = 130;
// Part of the timeline too: 1.2 s of waiting, 0.5 s of movement and this 0.2 s fade add up to
// kClosableAt, 1.9 s. Another value here moves the callbacks away from the header's constants.
constexpr float kFade = 0.2f;
constexpr float kCountSize = 36;
constexpr engine::Color4B kCountRim{92, 46, 14, 255};
constexpr int kCountRimWidth = 4;
// The HUD's layout while a stage plays.
constexpr int kHudPlayMode = 4;
// Mission codes with special handling.
constexpr int kCodeStone = 11, kCodeColourSpecial = 53, kCodeCoin = 177;

PuzzlePlay* board() { return game() ? game()->getPuzzlePlay() : nullptr; }
}  // namespace

// The HUD and the intro show a mission by the same icon.
std::string UIPlayMissionShortWnd::missionIcon(int code, int blockKinds) {
  return UIMainHud::missionIconFrame(code, blockKinds);
}

engine::Vec2 UIPlayMissionShortWnd::screenCentre() const {
  const engine::Director& d = engine::Director::get();
  return d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
}

// Does not test built_ itself; the caller does. A second direct call would add a second set of
// nodes.
void UIPlayMissionShortWnd::initUI() {
  const engine::Director& d = engine::Director::get();
  const engine::Size v = d.visibleSize();
  const engine::Vec2 o = d.visibleOrigin();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", v.width, v.height, o.x, o.y);
  if (auto back = kit::frame("back_white.png")) {
    back->setScale(14);
    back->setOpacity(0);
    back->setColor({0, 0, 0});
    back->setPosition(v.width / 2, v.height / 2);
    backdrop_ = addChild(std::move(back), 0);
  }
  std::unique_ptr<engine::Node> panel = kit::frame("ui_1.png");
  // An empty node stands in for a missing image, because the opening code uses the panel without a
  // null test.
  if (!panel) panel = engine::Node::create();
  panel->setAnchorPoint({0.5f, 0.5f});
  panel->setPosition(-v.width / 2, o.y + v.height / 2);
  panel->setGlobalZOrder(220);
  panel->setCascadeOpacityEnabled(true);
  engine::Node* p = addChild(std::move(panel), 1);
  panel_ = p;
  const engine::Vec2 mid{p->contentSize().width / 2, p->contentSize().height / 2};
  if (auto banner = kit::frame("hard_ui_1.png")) {
    banner->setPosition(mid.x, mid.y + 35);
    banner->setGlobalZOrder(220);
    if (auto caption = kit::label(kit::text(kHardCaptionText), 30, {300, 80})) {
      caption->setPosition(banner->contentSize().width / 2, banner->contentSize().height - 45);
      caption->setGlobalZOrder(220);
      caption_ = banner->addChild(std::move(caption), 3);
    }
    banner_ = p->addChild(std::move(banner), 1);
  }
  if (auto glow = kit::frame("eff_hard_mission.png")) {
    glow->setPosition(mid.x, mid.y + 35);
    // One below the 220 of the banner, so the glow is drawn behind it although both have the same
    // position.
    glow->setGlobalZOrder(219);
    glow_ = p->addChild(std::move(glow), 1);
  }
  for (auto& count : counts_) {
    // White with a deep brown rim, as the start window and the board's panel write a goal's count.
    auto l = kit::label("", kCountSize);
    if (!l) continue;
    l->enableOutline(kCountRim, kCountRimWidth);
    l->setPosition(mid);
    l->setGlobalZOrder(220);
    count = p->addChild(std::move(l), 3);
  }
  built_ = true;
  Make_Charicter();
}

void UIPlayMissionShortWnd::Make_Charicter() {
  // Keeps one character however often this is called. If the skeleton fails to load, the handle
  // stays empty and the intro runs without it.
  if (character_) return;
  engine::SkeletonDataPtr data = engine::SkeletonCache::get().load("skeletons/otter.json", "skeletons/otter.plist", 1);
  if (!data) return;
  auto node = engine::SkeletonAnimation::create(data);
  if (!node) return;
  node->setAnchorPoint({0.5f, 0.5f});
  node->setVisible(false);
  character_ = addChild(std::move(node), 1000);
}

// The base lies 10 units left of and 10 above the panel's centre. With a panel 600 wide, slot 2 of
// 3 gets x = 300 - 10 + 110 = 400; a single mission sits on the base itself.
engine::Vec2 UIPlayMissionShortWnd::setting_Position(int count, int slot) const {
  engine::Node* p = panel_.get();
  const engine::Vec2 base =
      p ? engine::Vec2{p->contentSize().width / 2 - 10, p->contentSize().height / 2 + 10} : engine::Vec2{0, 0};
  float dx = 0;
  if (count == 3) dx = (slot - 1) * 110.0f;
  if (count == 2) dx = slot == 0 ? -70.0f : 70.0f;
  return base + engine::Vec2{dx, 0};
}

// Uses the mission the shared parser already holds and parses nothing, so the stage must have been
// read before the window opens. Without a mission the three counts are hidden.
void UIPlayMissionShortWnd::setting_Mission() {
  if (PuzzlePlay* b = board()) b->setting_Color();
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  const MapDataLight* mission = parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
  // Must outlive the two references below, which bind to it when there is no mission.
  const std::vector<int> none;
  const std::vector<int>& codes = mission ? mission->targetTypes : none;
  const std::vector<int>& wanted = mission ? mission->targetCounts : none;
  // Counts the codes above zero, while the loop takes the first n entries, so used codes must
  // stand before zeros. Codes {11, 53, 0} give n = 2: slots 0 and 1 go to -70 and 70, slot 2 is
  // hidden.
  const int n = static_cast<int>(std::count_if(codes.begin(), codes.end(), [](int c) { return c > 0; }));
  for (auto& icon : icons_) {
    if (icon) icon->removeFromParent();
    icon = nullptr;
  }
  for (int i = 0; i < 3; ++i) {
    engine::Label* count = counts_[i].get();
    if (i >= n) {
      if (count) count->setVisible(false);
      continue;
    }
    if (count) count->setVisible(true);
    const int code = i < static_cast<int>(codes.size()) ? codes[i] : 0;
    const std::string frame = missionIcon(code, mission ? mission->blockKindCount : 0);
    const engine::Vec2 at = setting_Position(n, i);
    if (count) {
      // Always written, so a slot never shows the previous stage's number.
      count->setPosition(at + engine::Vec2{45, -20});
      count->setString(std::to_string(i < static_cast<int>(wanted.size()) ? wanted[i] : 0));
      if (code == kCodeCoin) count->setVisible(false);
    }
    if (frame.empty()) continue;
    auto icon = kit::frame(frame);
    if (!icon) continue;
    icon->setPosition(at);
    icon->setScale(code == kCodeStone ? 0.85f : 1);
    icon->setGlobalZOrder(220);
    if (code == kCodeColourSpecial) {
      if (auto front = kit::frame("eff_block_spe_front.png")) {
        front->setPosition(icon->contentSize().width / 2, icon->contentSize().height / 2);
        // A 1.2 s blink: out in 0.3 s, gone for 0.5 s, back in 0.2 s, held for 0.2 s.
        front->run(engine::repeatForever(
            engine::sequence(engine::fadeOut(0.3f), engine::delay(0.5f), engine::fadeIn(0.2f), engine::delay(0.2f))));
        icon->addChild(std::move(front), 10000);
      }
    }
    icons_[i] = panel_->addChild(std::move(icon), 2);
  }
}

void UIPlayMissionShortWnd::setShow_MissionPlayShortUI(bool show) {
  if (!built_) initUI();
  if (!show) {
    // Nothing of the timeline may run after an early close.
    stopAllActions();
    // The panel carries the callbacks to UIAction_End and UIMissionAction_End, so stopping the
    // window's own actions is not enough: a late one would run the end steps a second time.
    if (panel_) panel_->stopAllActions();
    if (character_) character_->stopAllActions();
    // Read before hiding. After the timed end the window is already hidden, and a later close
    // returns below instead of repeating the end steps.
    const bool wasOpen = isVisible();
    setVisible(false);
    if (!wasOpen) return;
    runEndSteps();
    UIManager* ui = UIManager::_sm_SharedUIManager;
    if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(kHudPlayMode);
    if (game()) game()->MoveScreen_Action_Now();
    return;
  }
  PuzzlePlay* b = board();
  hard_ = game() && b && game()->texts().getMapIndex_Hard(b->getMapIndex());
  if (engine::Sprite* back = backdrop_.get()) {
    back->stopAllActions();
    // Dark from 1.4 s, clearing from 3.6 s and clear at 4.0 s, just before the window hides.
    back->run(
        engine::sequence(engine::delay(1), engine::fadeTo(0.4f, kDim), engine::delay(2.2f), engine::fadeTo(0.4f, 0)));
  }
  setting_Mission();
  engine::Node* p = panel_.get();
  clearBursts(p);
  kit::burst(p, "Particles/Missionbubble.plist", {p->contentSize().width / 2, p->contentSize().height / 2}, 10);
  p->setOpacity(0);
  for (int i = 0; i < 3; ++i) {
    for (engine::Node* n :
         {static_cast<engine::Node*>(icons_[i].get()), static_cast<engine::Node*>(counts_[i].get())}) {
      if (!n) continue;
      n->stopAllActions();
      // An earlier slide-out has faded these away. They come back between 1.2 and 1.4 s, ready
      // when the panel appears at 1.7 s.
      n->setOpacity(0);
      n->run(engine::sequence(engine::delay(kPanelIn), engine::fadeIn(kFade)));
    }
  }
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  p->stopAllActions();
  p->setVisible(false);
  p->setPosition(o.x + v.width / 2, o.y + 100);
  // The move runs while the panel is hidden, so it appears at 1.7 s already centred and fades in
  // there. The closable mark follows at 1.9 s and, 1.1 s later, UIAction_End.
  p->run(engine::sequence(engine::delay(kPanelIn), engine::easeSineOut(engine::moveTo(0.5f, screenCentre())),
                          engine::show(), engine::fadeIn(kFade), engine::call([this] { setting_touch_Able(); }),
                          engine::delay(kSlideOutAt - kClosableAt), engine::call([this] { UIAction_End(); })));
  const float hardAt = 1.7f;
  for (engine::Node* n : {static_cast<engine::Node*>(banner_.get()), static_cast<engine::Node*>(caption_.get())}) {
    if (!n) continue;
    n->stopAllActions();
    n->setOpacity(0);
    if (hard_) n->run(engine::sequence(engine::delay(hardAt), engine::show(), engine::fadeIn(kFade)));
  }
  if (engine::Sprite* glow = glow_.get()) {
    glow->stopAllActions();
    glow->setVisible(false);
    if (hard_) {
      // The blink never ends, so showing the glow is a second action beside it, not a later step
      // of the same sequence.
      glow->run(engine::repeatForever(engine::sequence(engine::fadeTo(0.5f, 255), engine::fadeTo(0.5f, 105))));
      glow->run(engine::sequence(engine::delay(hardAt), engine::show()));
    }
  }
  if (engine::SkeletonAnimation* c = character_.get()) {
    const engine::Vec2 centre = screenCentre();
    c->stopAllActions();
    c->setPosition(50, o.y + 200);
    c->setOpacity(0);
    c->setVisible(false);
    // Reached at 1.7 s, the moment the panel appears; a hard stage puts it 60 units higher.
    const engine::Vec2 end = centre + engine::Vec2{0, hard_ ? 160.0f : 100.0f};
    c->run(engine::sequence(
        engine::delay(kPanelIn), engine::show(),
        engine::spawn(engine::bezierTo(0.5f, {centre + engine::Vec2{40, -50}, centre + engine::Vec2{10, 0}, end}),
                      engine::fadeIn(kFade))));
    c->setAnimation(0, "mission1", true);
    clearBursts(c);
    kit::burst(c, "Particles/char_bubble.plist", {37, 50}, 10);
  }
  setVisible(true);
  // Drops a sound call still pending from an earlier opening, so a quick reopening does not play
  // it twice.
  stopAllActions();
  run(engine::sequence(engine::delay(1.5f), engine::call([this] { PlaySound_Character(); })));
}

// Icons, banner, panel and character wait so that they all begin to fade 0.6 s after this call,
// which is when the glow hides too.
void UIPlayMissionShortWnd::UIAction_End() {
  for (int i = 0; i < 3; ++i) {
    for (engine::Node* n :
         {static_cast<engine::Node*>(icons_[i].get()), static_cast<engine::Node*>(counts_[i].get())}) {
      if (!n) continue;
      n->stopAllActions();
      n->setOpacity(255);
      n->run(engine::sequence(engine::delay(0.6f), engine::fadeOut(0.1f)));
    }
  }
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  if (engine::Node* p = panel_.get()) {
    // This method is called from the last step of the sequence being stopped, so no later step is
    // lost.
    p->stopAllActions();
    // 0.1 s of waiting, 0.8 s of movement and 0.3 s of rest make 1.2 s, which puts
    // UIMissionAction_End at kEndAt, 4.2 s.
    p->run(engine::sequence(
        engine::delay(0.1f),
        engine::spawn(engine::easeSineIn(engine::moveTo(0.8f, {o.x + v.width / 2, o.y + v.height - 200})),
                      engine::sequence(engine::delay(0.5f), engine::fadeOut(kFade))),
        engine::delay(0.3f), engine::call([this] { UIMissionAction_End(); })));
  }
  for (engine::Node* n : {static_cast<engine::Node*>(banner_.get()), static_cast<engine::Node*>(caption_.get())}) {
    if (!n) continue;
    if (hard_) {
      n->run(engine::sequence(engine::delay(0.6f), engine::fadeOut(kFade)));
    } else {
      n->setOpacity(0);
    }
  }
  if (engine::Sprite* glow = glow_.get()) {
    if (hard_) {
      glow->run(engine::sequence(engine::delay(0.6f), engine::hide()));
    } else {
      glow->setVisible(false);
    }
  }
  if (engine::SkeletonAnimation* c = character_.get()) {
    c->stopAllActions();
    c->run(engine::sequence(
        engine::delay(0.1f),
        engine::spawn(engine::easeSineIn(engine::moveTo(0.8f, {o.x + v.width / 2, o.y + v.height - 100})),
                      engine::sequence(engine::delay(0.5f), engine::fadeOut(kFade))),
        engine::delay(0.5f)));
    c->setAnimation(0, "mission2", false);
  }
}

// Shared by the timed end and the early close. The stop call goes first, ahead of the effect
// started here.
void UIPlayMissionShortWnd::runEndSteps() {
  if (GameCalls* g = game()) {
    g->sounds().StopSound_EffectSound();
    g->sounds().PlaySound_Background_Music("sound/BGM_play");
    g->sounds().PlaySound_Effect_Sound("sound/Positive Bubbles FX");
  }
}

// The timed end. Unlike an early close, it leaves the HUD mode alone and does not call
// MoveScreen_Action_Now.
void UIPlayMissionShortWnd::UIMissionAction_End() {
  setVisible(false);
  runEndSteps();
}

void UIPlayMissionShortWnd::PlaySound_Character() {
  if (GameCalls* g = game()) g->sounds().PlaySound_Effect_Sound("sound/Wave");
}

}  // namespace dorvy
