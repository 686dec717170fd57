/*
 * Runs the window that closes a stage, with separate paths for a win and a loss. A win resets the
 * widgets through setting_UI, slides the panel in, and hands over to setting_Result when the slide
 * ends; closing shrinks the parts, hides the window a second later and updates the save once. A
 * loss reports the stage, clears the board and hands over to the start window, leaving this one
 * hidden. The nodes are built on first use and reused, so state left by one result must be undone
 * before the next, above all running actions, opacity and scale.
 */
#include "ui/windows/ui_result_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/bridge/host_bridge.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_simple_windows.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr float kSlideTime = 0.5f;
constexpr int kReviewStage = 10;
// Panel coordinates in star order: index 0 is the middle star, 1 the left and 2 the right. initUI
// and setting_UI both index this table, so its order must match starSprites_.
constexpr engine::Vec2 kStarAt[] = {{0, 78}, {-160, 47}, {160, 47}};
constexpr const char* kBitmapFont = "fonts/bitmapfont.fnt";
constexpr engine::Color4B kTitleRim{13, 78, 168, 255};
// How far the free badge sits in from the video button's right and top edges.
constexpr float kBadgeInset = 20;
// The otter's head rises behind the right half of the title ribbon, clear of the coin plate and the star's rays.
constexpr engine::Vec2 kOtterAt{150, 322};
constexpr float kOtterScale = 1.1f;
// The star gauge's "3/20".
constexpr float kGaugeCountSize = 26;
constexpr engine::Color4B kGaugeCountRim{11, 47, 110, 255};

// Null when there is no game or no board, so callers test the result before using it.
PuzzlePlay* board() { return game() ? game()->getPuzzlePlay() : nullptr; }

std::unique_ptr<engine::Label> bitmapLabel(const std::string& s, float size) {
  auto l = engine::Label::createWithBMFont(kBitmapFont, s);
  if (l) l->setFontSize(size);
  return l;
}
}  // namespace

// Tests the higher rank first and never returns 0. With rank2 at 5000 and rank3 at 9000, a score
// of 7200 fails the first test, passes the second and gives 2; exactly 9000 gives 3.
int UIResultWnd::starsFor(int score, int rank2, int rank3) {
  if (score >= rank3) return 3;
  if (score >= rank2) return 2;
  return 1;
}

// Below 1000 the number is padded with spaces to three places, so 45 becomes " 45". From 1000 on,
// %03d keeps the zeros after the comma: 12045 splits into 12 and 45 and reads "12,045".
std::string UIResultWnd::scoreText(int score) {
  char buffer[32];
  if (score < 1000) {
    std::snprintf(buffer, sizeof buffer, "%3d", score);
  } else {
    std::snprintf(buffer, sizeof buffer, "%d,%03d", score / 1000, score % 1000);
  }
  return buffer;
}

void UIResultWnd::setVisible(bool show) {
  // Every showing is a new result: its Next chain and butler step are still to come.
  if (show && !isVisible()) {
    // Only the change from hidden to shown resets the flags. A repeated setVisible(true) on an
    // open window leaves nextDone_ set, and getUITouchAble goes on refusing taps.
    nextDone_ = false;
    butlerDone_ = false;
  }
  UIBase::setVisible(show);
}

// A missing manager or box counts as closed, so it does not block taps.
bool UIResultWnd::rewardBoxOpen() const {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UIRewardBox* box = ui ? ui->getUIRewardBox() : nullptr;
  return box && box->isVisible();
}

// All three conditions must hold: touches enabled for this result, no reward box over it, and Next
// not yet done.
bool UIResultWnd::getUITouchAble() const { return touchAble_ && !rewardBoxOpen() && !nextDone_; }

// True while this window still counts coins or the board still reports broken ones. Either source
// is enough, and the float argument is not used.
bool UIResultWnd::DelayActionGetCoin(float) const {
  PuzzlePlay* b = board();
  return coinBreakCount_ > 0 || (b && b->getBreakCoinCount() > 0);
}

void UIResultWnd::initUI() {
  built_ = true;
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 centre = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
  if (auto dim = kit::frame("back_white.png")) {
    // A small white image, enlarged and coloured black, serves as the dark layer; its opacity is
    // set at each opening.
    dim->setScale(14);
    dim->setColor({0, 0, 0});
    dim->setPosition(centre);
    dim_ = addChild(std::move(dim), 0);
  }
  // A plain node serves as the panel, so its children are placed around its origin, with negative
  // x to the left. Opacity does not cascade, which lets each child fade by itself.
  auto panel = engine::Node::create();
  panel->setPosition(centre + engine::Vec2{0, 50});
  panel->setScale(kit::fitScale(50, 50));
  panel->setCascadeOpacityEnabled(false);
  engine::Node* p = addChild(std::move(panel), 1);
  panel_ = p;
  // Hands the sprite to the panel and returns a plain pointer to it, or null when the image is
  // missing. The fields filled from it can therefore be empty and are tested before use.
  auto add = [p](std::unique_ptr<engine::Sprite> s, engine::Vec2 at, int z) -> engine::Sprite* {
    if (!s) return nullptr;
    s->setPosition(at);
    return p->addChild(std::move(s), z);
  };
  plate_ = add(kit::frame("result_plate.png"), {0, -130}, 0);
  for (int i = 0; i < 3; ++i) {
    if (engine::Sprite* s = add(kit::frame("result_star.png"), kStarAt[i], 2)) {
      s->setOpacity(0);
      starSprites_[i] = s;
    }
  }
  const char* particles[] = {"Particles/Result_star_particle.plist", "Particles/Result_star_particle_2.plist"};
  for (int i = 0; i < 2; ++i) {
    if (auto ps = engine::ParticleSystem::create(particles[i])) {
      ps->setPosition(kStarAt[0] + engine::Vec2{0, i == 0 ? -70.0f : -10.0f});
      ps->setVisible(false);
      starParticles_[i] = p->addChild(std::move(ps), 1);
    }
  }
  glows_[0] = add(kit::frame("eff_result_01.png"), kStarAt[0], 1);
  glows_[1] = add(kit::frame("eff_result_03.png"), kStarAt[0], 1);
  glows_[2] = add(kit::frame("eff_result_02.png"), kStarAt[0], 0);
  glows_[3] = add(kit::frame("eff_result_02.png"), kStarAt[0], 0);
  // Two copies of the same image turn against each other at 30 degrees a second, a full turn in 12
  // seconds. The turning is started only here, so setting_UI resets the glows without stopping
  // their actions.
  if (glows_[2]) glows_[2]->run(engine::repeatForever(engine::rotateBy(1, 30)));
  if (glows_[3]) glows_[3]->run(engine::repeatForever(engine::rotateBy(1, -30)));
  topBanner_ = add(kit::frame("result_top.png"), {0, 220}, 2);
  if (auto otter = kit::otterFace("happy")) {
    otter->setPosition(kOtterAt);
    otter->setScale(kOtterScale);
    otter_ = p->addChild(std::move(otter), 1);
  }
  auto place = [&](std::unique_ptr<engine::Label> l, engine::Vec2 at, engine::Node* parent, int z) -> engine::Label* {
    if (!l) return nullptr;
    l->setPosition(at);
    return parent->addChild(std::move(l), z);
  };
  title_ = place(kit::label("", 40, {300, 80}), {0, 232}, p, 3);
  // White on the blue ribbon, with the ribbon's deep blue edge, as the start window's title.
  if (title_) title_->enableOutline(kTitleRim, 3);
  score_ = place(bitmapLabel("", 40), {0, -90}, p, 3);
  if (engine::Sprite* coinPlate = add(kit::frame("result_goods.png"), {-140, 430}, 0)) {
    coinPlate_ = coinPlate;
    const engine::Size cs = coinPlate->contentSize();
    if (auto icon = kit::frame("goods_01.png")) {
      icon->setScale(0.7f);
      icon->setPosition(30, cs.height / 2);
      coinIcon_ = coinPlate->addChild(std::move(icon), 2);
    }
    // Icon and number are children of the plate and move and scale with it. Without the plate
    // image coins_ stays empty, and writeCoins then does nothing.
    coins_ = place(bitmapLabel("", 24), {cs.width / 2 + 30, cs.height / 2}, coinPlate, 3);
  }
  boxIcon_ = add(kit::frame("result_reward_01.png"), {0, -180}, 4);
  if ((boxPulse_ = add(kit::frame("result_reward_00.png"), {8, -160}, 3))) {
    boxPulse_->run(engine::repeatForever(engine::sequence(engine::fadeTo(1, 155), engine::fadeTo(1, 255))));
  }
  if (engine::ProgressTimer* g = kit::fillBar(p, kit::frame("result_reward_03.png"), {0, -240}, 0, 6)) {
    gauge_ = g;
    const engine::Vec2 gc{g->contentSize().width / 2, g->contentSize().height / 2};
    if (auto back = kit::frame("result_reward_02.png")) {
      // Drawn behind its parent by the negative order, while the count at 3 lies above the fill.
      // Both are centred on the gauge's own content box.
      back->setPosition(gc);
      gaugeBack_ = g->addChild(std::move(back), -1);
    }
    // White with a deep-blue rim: the orange digits sank into the gauge's navy track.
    if ((gaugeCount_ = place(kit::label("", kGaugeCountSize), gc, g, 3))) gaugeCount_->enableOutline(kGaugeCountRim, 3);
  }
  auto handler = [this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); };
  // Converts a point 130 above the visible bottom into panel coordinates, so the button keeps its
  // distance from the screen edge whatever the panel's scale. The panel must already be
  // positioned, scaled and attached, or the conversion would use the wrong transform.
  const float videoY = p->convertToNodeSpace(d.visibleOrigin() + engine::Vec2{0, 130}).y;
  auto video = engine::ui::Button::create("ui_3_bottom.png", "ui_3_bottom.png", "ui_3_bottom.png",
                                          engine::ui::TextureSource::Frame);
  video->setPressedActionEnabled(true);
  video->setPosition(0, videoY);
  video->addTouchEventListener(handler);
  video_ = p->addChild(std::move(video), 1);
  auto badge = engine::ui::Button::create("ui_3_free.png", "ui_3_free.png", "", engine::ui::TextureSource::Frame);
  badge->setPressedActionEnabled(true);
  // On the button's upper right corner, half over its rim, as the count badges sit on the booster buttons.
  const engine::Size vs = video_->contentSize();
  // The button's position is its centre, so half its size leads to the corner and the inset comes
  // back from there. For a button 300 wide, x is 150 - 20 = 130.
  badge->setPosition(vs.width / 2 - kBadgeInset, videoY + vs.height / 2 - kBadgeInset);
  badge->addTouchEventListener(handler);
  badge->run(
      engine::repeatForever(engine::sequence(engine::rotateTo(0.3f, 5), engine::rotateTo(0.3f, -5),
                                             engine::rotateTo(0.3f, 5), engine::rotateTo(0.3f, 0), engine::delay(1))));
  videoBadge_ = p->addChild(std::move(badge), 2);
  videoAmount_ = place(bitmapLabel(std::to_string(kVideoCoins), 30), {20, videoY}, p, 3);
  // This callback passes only the widget, so the lambda adds Ended and the tap reaches touchEvent
  // in the same form as those of the video button.
  auto next = kit::captionButton("popup_bt.png", kNextText, 46,
                                 [this](engine::ui::Widget* w) { touchEvent(w, engine::ui::TouchEventType::Ended); });
  next->setPressedActionEnabled(true);
  next->setPosition(0, -355);
  next->setVisible(false);
  next_ = p->addChild(std::move(next), 2);
  // The butler's basket gauge, last on the panel.
  if (auto back = kit::frame("petbasket_gage_01.png")) {
    // The bar, count and glow below are children of this sprite and use its coordinates, not the
    // panel's. Hiding the sprite hides them all, which is how both result paths switch the gauge
    // off.
    back->setPosition(0, -495);
    engine::Sprite* b = p->addChild(std::move(back), 5);
    butlerBack_ = b;
    butlerBar_ = kit::fillBar(b, kit::frame("petbasket_gage_02.png"), {292.5f, 60}, 100, 1);
    if (auto count = kit::label("0/0", 44)) {
      count->setPosition(292.5f, 60);
      GameLabelMgr::getShareGameLabelMgr()->fnCreateOutLine(count.get(), {162, 76, 50, 255}, 3);
      butlerCount_ = b->addChild(std::move(count), 2);
    }
    if (auto glow = kit::frame("petbasket_eff01.png")) {
      glow->setPosition(64, 70);
      glow->setOpacity(0);
      butlerGlow_ = b->addChild(std::move(glow), 0);
    }
    b->setVisible(false);
  }
  // Raises the whole window by 10. It belongs in the one-time build: repeated at each opening, the
  // shift would add up.
  setPositionY(positionY() + 10);
}

void UIResultWnd::showGauge(int stars) {
  // The cast comes before the division, because integer division would give 0 for any count below
  // kGaugeStars. With 20 stars to fill the gauge, 3 give 15 percent.
  if (gauge_) gauge_->setPercentage(static_cast<float>(stars) / kGaugeStars * 100);
  if (gaugeCount_) gaugeCount_->setString(kit::fill("%d/%d", {stars, kGaugeStars}));
}

void UIResultWnd::writeCoins(int n) {
  if (!coins_) return;
  coins_->setString(kit::coins(n));
  coins_->setScale(n >= 1000000 ? 0.7f : 1.0f);
}

// Puts the widgets back to their starting state, whatever the last closing left behind. Most go to
// opacity 0 and scale 1, ready to be brought in one after another; success decides whether the win
// parts are visible at all.
void UIResultWnd::setting_UI(bool success) {
  success_ = success;
  for (int i = 0; i < 3; ++i) {
    if (engine::Sprite* s = starSprites_[i].get()) {
      // Actions go first: a shrink or fade still running from the last closing would overwrite the
      // values set below.
      s->stopAllActions();
      s->setVisible(success);
      s->setOpacity(0);
      s->setRotation(0);
      s->setPosition(kStarAt[i]);
    }
  }
  for (auto& ps : starParticles_) {
    if (ps) ps->setVisible(false);
  }
  if (score_) {
    score_->setString("");
    score_->setVisible(success);
  }
  if (engine::SkeletonAnimation* otter = otter_.get()) {
    otter->setVisible(success);
    otter->setAnimation(0, "happy", true);
  }
  PuzzlePlay* b = board();
  UserSaveData* save = UserSaveData::getInstance();
  if (title_ && b) {
    // Past the last map the title uses the endless text with the cleared count plus one, so 4
    // cleared stages give 5. Otherwise it shows the board's own map number.
    if (save && save->fnMaxMapIndex()) {
      title_->setString(kit::fill(kit::text(kEndlessTitleText), {save->CeilingNumberOfClearStage + 1}));
    } else {
      title_->setString(kit::text(kStageText) + " " + std::to_string(b->getMapIndex()));
    }
  }
  for (engine::Node* n : {static_cast<engine::Node*>(topBanner_.get()), static_cast<engine::Node*>(title_.get())}) {
    if (!n) continue;
    n->setVisible(success);
    n->setOpacity(0);
    n->setScale(1);
  }
  for (auto& g : glows_) {
    if (!g) continue;
    g->setVisible(success);
    g->setOpacity(0);
    g->setScale(1);
  }
  if (next_) {
    next_->stopAllActions();
    next_->setVisible(false);
    next_->setOpacity(0);
    next_->setScale(1);
  }
  for (engine::Node* n : {static_cast<engine::Node*>(video_.get()), static_cast<engine::Node*>(videoBadge_.get()),
                          static_cast<engine::Node*>(videoAmount_.get()), static_cast<engine::Node*>(coinPlate_.get()),
                          static_cast<engine::Node*>(coinIcon_.get()), static_cast<engine::Node*>(coins_.get()),
                          static_cast<engine::Node*>(boxIcon_.get()), static_cast<engine::Node*>(boxPulse_.get()),
                          static_cast<engine::Node*>(gauge_.get()), static_cast<engine::Node*>(gaugeBack_.get()),
                          static_cast<engine::Node*>(gaugeCount_.get())}) {
    if (!n) continue;
    n->setOpacity(0);
    n->setScale(1);
  }
  // The loop above set every scale to 1, but this icon is built at 0.7 and has to get that back.
  if (coinIcon_) coinIcon_->setScale(0.7f);
  // Opacity 0 is not enough here: the endless pulse started in initUI keeps writing the opacity,
  // so the sprite has to be made invisible as well.
  if (boxPulse_) boxPulse_->setVisible(false);
  // The gauge shows its count before this win, which may have paid its stars already; their flights raise it.
  int gauge = save ? save->GetStarCount : 0;
  if (PuzzlePlay* b = board(); save && b && save->winSettlement().underWay(b->getMapIndex())) {
    gauge = save->winSettlement().gaugeBefore();
  }
  showGauge(gauge);
  setting_VideoBtn(true);
}

void UIResultWnd::setting_VideoBtn(bool visible) {
  for (engine::Node* n : {static_cast<engine::Node*>(video_.get()), static_cast<engine::Node*>(videoBadge_.get()),
                          static_cast<engine::Node*>(videoAmount_.get())}) {
    if (n) n->setVisible(visible);
  }
}

// Both directions build the window if needed. Hiding starts the closing animation and returns
// early; showing prepares everything first and makes the window visible near the end.
void UIResultWnd::setShow_ResultUI_Succese(bool show) {
  if (!built_) initUI();
  UserSaveData* save = UserSaveData::getInstance();
  if (!show) {
    if (score_) score_->setString("");
    // Builds a new action at each call, because every node needs one of its own. The fade waits
    // 0.3 and lasts 0.5 seconds, so it ends at 0.8, before the shrink ends at 1.
    auto away = [] {
      return engine::spawn(engine::easeBackIn(engine::scaleTo(1, 0)),
                           engine::sequence(engine::delay(0.3f), engine::fadeOut(0.5f)));
    };
    for (auto& s : starSprites_) {
      if (s) s->run(away());
    }
    for (engine::Node* n : {static_cast<engine::Node*>(next_.get()), static_cast<engine::Node*>(topBanner_.get()),
                            static_cast<engine::Node*>(title_.get()), static_cast<engine::Node*>(coinPlate_.get()),
                            static_cast<engine::Node*>(boxIcon_.get()), static_cast<engine::Node*>(boxPulse_.get()),
                            static_cast<engine::Node*>(gauge_.get())}) {
      if (n) n->run(away());
    }
    for (auto& g : glows_) {
      if (g) g->run(away());
    }
    if (dim_) dim_->run(engine::fadeOut(0.5f));
    for (auto& ps : starParticles_) {
      if (ps) ps->stopSystem();
    }
    if (butlerBack_) butlerBack_->run(engine::easeBackIn(engine::scaleTo(1, 0)));
    if (game()) game()->sounds().StopSound_Background_Music();
    setting_VideoBtn(false);
    // Must come before the run below, or it would cancel the delayed hiding. It stops this node's
    // own actions only; the children go on shrinking.
    stopAllActions();
    unscheduleUpdate();
    unschedule("tick_for_GoldAtion");
    counting_ = false;
    // The one-second delay matches the length of the shrink, so the window disappears when its
    // parts have reached scale 0.
    run(engine::sequence(engine::delay(1), engine::call([this] { setVisible(false); })));
    success_ = false;
    // The flag is set by a successful showing and cleared before the save is touched, so a second
    // closing, or one without a win shown, updates nothing. A first clear of the last stage takes
    // precedence over the endless count.
    if (shownAsSuccess_ && save) {
      shownAsSuccess_ = false;
      if (lastStageFirstCleared_) {
        save->fnCeilingUserDataVersionUpdate();
      } else if (save->fnMaxMapIndex()) {
        save->fnCeilingUserDataClearStageUpdate();
      }
    }
    return;
  }
  if (GameData* data = GameData::getShareGameData()) data->fnUpdataCurrentCollectBlock(0, 0, 1, false, true);
  if (dim_) {
    dim_->stopAllActions();
    dim_->setOpacity(25);
  }
  actionPlay_ = true;
  PuzzlePlay* b = board();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  // The HUD's coin update is locked only when the board has broken coins to report; with none, the
  // lock is left as it was.
  if (b && b->getBreakCoinCount() > 0) {
    if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->fnCoinUpateLock(true);
  }
  if (save) save->fnButlerAppStartInit(false);
  if (GameCalls* gm = game()) {
    gm->analytics().CheckAchievement_for_StageClear();
    gm->analytics().CheckLeaderboard();
  }
  settled_ = false;
  // Keeps getUITouchAble false from the start of the opening, so taps during the slide are
  // refused.
  touchAble_ = false;
  coinHold_ = false;
  setting_UI(true);
  if (butlerBack_) butlerBack_->setVisible(false);
  if (b && b->getMapIndex() == kReviewStage && !asked_review_) {
    engine::log("menuCloseCallback_Rate Call");
    // Set before the request, so a failed call is not repeated when stage 10 is won again with
    // this window object.
    asked_review_ = true;
    // A store page that cannot open is no reason to stop the result.
    if (!HostBridge::get().GoReview()) engine::log("review page unavailable; the result goes on");
  }
  if (game()) game()->sounds().PlaySound_Effect_Sound("sound/Level Complete Bubbles");
  const engine::Director& d = engine::Director::get();
  if (engine::Node* p = panel_.get()) {
    p->stopAllActions();
    // The panel starts with its centre on the right edge and moves to the middle, keeping its
    // height. With a visible width of 720 and origin 0, x goes from 720 to 360, overshooting a
    // little because of the easing.
    const float restX = d.visibleOrigin().x + d.visibleSize().width / 2;
    p->setPositionX(d.visibleOrigin().x + d.visibleSize().width);
    p->run(engine::sequence(engine::easeBackOut(engine::moveTo(kSlideTime, {restX, p->positionY()})),
                            engine::call([this] { UIAction_End(); })));
  }
  // Cancels a hiding still pending from a closing less than a second ago, which would otherwise
  // make the new result disappear.
  stopAllActions();
  setVisible(true);
  shownAsSuccess_ = true;
  success_ = true;
}

// Called by the last step of the panel's slide. The result sequence starts here and not in the
// opening, so it does not run on a moving panel.
void UIResultWnd::UIAction_End() {
  actionPlay_ = false;
  setting_Result();
}

void UIResultWnd::setting_Result_Fail() {
  engine::Node* panel = failPanel_.get();
  if (!panel) return;
  // Waits 0.5 seconds, then rocks the panel in four turns of 0.2, so UIAction_End_Fail follows
  // after 1.3 seconds. Without a panel the callback is not reached.
  panel->run(engine::sequence(engine::delay(0.5f), engine::rotateTo(0.2f, -5), engine::rotateTo(0.2f, 5),
                              engine::rotateTo(0.2f, -5), engine::rotateTo(0.2f, 0),
                              engine::call([this] { UIAction_End_Fail(); })));
}

// Showing a loss does not leave this window open: it resets the widgets, reports the stage, clears
// the board, opens the start window and hides itself, all in one call.
void UIResultWnd::setShow_ResultUI_Fail(bool show) {
  if (butlerBack_) butlerBack_->setVisible(false);
  if (!show) {
    if (score_) score_->setString("");
    setting_VideoBtn(false);
    stopAllActions();
    unscheduleUpdate();
    run(engine::sequence(engine::delay(0.5f), engine::call([this] { UIBase::setVisible(false); })));
    return;
  }
  if (!built_) initUI();
  touchAble_ = true;
  if (dim_) dim_->setOpacity(127);
  actionPlay_ = true;
  unscheduleUpdate();
  setting_UI(false);
  GameCalls* manager = game();
  PuzzlePlay* b = board();
  ++failCount_;
  if (manager && b) {
    const int stage = b->getMapIndex();
    UserSaveData* save = UserSaveData::getInstance();
    const bool starred = save && save->getMapClearData_at_MapIndex(stage) > 0;
    // Joins stage and value into one text. On stage 12, a stage with saved stars sends "12_100"
    // and one without sends "12_0".
    auto pair = [stage](int n) { return std::to_string(stage) + "_" + std::to_string(n); };
    manager->analytics().FirebaseAnalytics_SendLog("Fail_stage1", "first_or_renewal", pair(starred ? 100 : 0), "when",
                                                   pair(1), "Empty", "Empty");
    // The first three item counts are added and capped at 5, so 2, 3 and 1 give 5 and not 6. The
    // fourth is sent apart, as 1 for used or 0 for unused. All are read before ClearMap below.
    const int items = std::min(5, b->getUseItemCount_1() + b->getUseItemCount_2() + b->getUseItemCount_3());
    manager->analytics().FirebaseAnalytics_SendLog("use_item1", "item_count", pair(items), "move_count",
                                                   pair(b->getUseItemCount_4() > 0 ? 1 : 0), "Empty", "Empty");
  }
  if (manager) {
    manager->sounds().StopSound_Background_Music();
    manager->sounds().PlaySound_Effect_Sound("sound/Fail Bubbles");
    manager->ads().ShowAd_TimeCheck(3);
  }
  // The lost stage goes back to its start window, from where the player tries again or leaves.
  if (b) {
    b->ClearMap();
    b->setVisible(false);
  }
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(3);
  // The start window is opened after the board has been cleared and hidden and the HUD's mode set,
  // so it does not come up over the lost stage.
  if (ui) ui->setShow_StartInfoUI(true, 0, 0);
  UIBase::setVisible(false);
}

}  // namespace dorvy
