#include "ui/windows/ui_result_wnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/bridge/host_bridge.h"
#include "app/game_manager.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "level/map_parser.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_simple_windows.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
// Star slots: position on the panel, the scale each grows to, its start delay.
struct StarSlot {
  engine::Vec2 at;
  float scale;
  float delay;
};
// In lighting order: centre, left, right.
constexpr StarSlot kStars[] = {{{0, 78}, 1, 0}, {{-160, 47}, 0.8f, 0.55f}, {{160, 47}, 0.8f, 1.1f}};
constexpr const char* kStampSound[] = {"sound/EFF_stamp2", "sound/EFF_stamp1", "sound/EFF_stamp3"};
constexpr float kSlideTime = 0.5f;
constexpr int kReviewStage = 10;
// The butler streak grows on a win only past this many cleared stages.
constexpr int kButlerGate = 30;
constexpr int kHudLobby = 6;
// Coins wait this long before they fly.
constexpr float kCoinPause = 0.5f;

GameManager* game() { return GameManager::_sm_SharedGameManager; }
PuzzlePlay* board() { return game() ? game()->getPuzzlePlay() : nullptr; }
}  // namespace

int UIResultWnd::starsFor(int score, int rank2, int rank3) {
  if (score >= rank3) return 3;
  if (score >= rank2) return 2;
  return 1;
}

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
    nextDone_ = false;
    butlerDone_ = false;
  }
  UIBase::setVisible(show);
}

bool UIResultWnd::rewardBoxOpen() const {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UIRewardBox* box = ui ? ui->getUIRewardBox() : nullptr;
  return box && box->isVisible();
}

bool UIResultWnd::getUITouchAble() const { return touchAble_ && !rewardBoxOpen() && !nextDone_; }

bool UIResultWnd::DelayActionGetCoin(float) const {
  PuzzlePlay* b = board();
  return coinBreakCount_ > 0 || (b && b->getBreakCoinCount() > 0);
}

void UIResultWnd::initUI() {
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 centre = d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
  if (auto dim = kit::frame("back_white.png")) {
    dim->setScale(14);
    dim->setColor({0, 0, 0});
    dim->setPosition(centre);
    dim_ = addChild(std::move(dim), 0);
  }
  auto panel = engine::Node::create();
  panel->setPosition(centre + engine::Vec2{0, 50});
  panel->setScale(kit::fitScale(50, 50));
  engine::Node* p = addChild(std::move(panel), 1);
  panel_ = p;
  if (auto plate = kit::frame("popup_bg.png")) {
    plate->setPosition(0, -60);
    p->addChild(std::move(plate), 0);
  }
  for (int i = 0; i < 3; ++i) {
    auto star = kit::frame("result_star.png");
    if (!star) continue;
    star->setPosition(kStars[i].at);
    star->setOpacity(0);
    starSprites_[i] = p->addChild(std::move(star), 2);
  }
  auto place = [&](std::unique_ptr<engine::Label> l, engine::Vec2 at) -> engine::Label* {
    if (!l) return nullptr;
    l->setPosition(at);
    return p->addChild(std::move(l), 3);
  };
  title_ = place(kit::label("", 45, {450, 80}), {0, 220});
  score_ = place(kit::label("", 50, {400, 80}), {0, -60});
  coins_ = place(kit::label("", 32, {250, 60}), {40, -150});
  auto next = kit::captionButton("bt_play.png", kNextText, 46,
                                 [this](engine::ui::Widget* w) { touchEvent(w, engine::ui::TouchEventType::Ended); });
  next->setPosition(0, -300);
  next->setVisible(false);
  next_ = p->addChild(std::move(next), 2);
  built_ = true;
}

void UIResultWnd::setShow_ResultUI_Succese(bool show) {
  if (!built_) initUI();
  if (!show) {
    if (score_) score_->setString("");
    stopAllActions();
    unscheduleUpdate();
    counting_ = false;
    run(engine::sequence(engine::delay(1), engine::call([this] { setVisible(false); })));
    success_ = false;
    return;
  }
  if (dim_) dim_->setOpacity(25);
  actionPlay_ = true;
  settled_ = false;
  touchAble_ = false;
  PuzzlePlay* b = board();
  if (title_ && b) title_->setString(kit::text(kStageText) + " " + std::to_string(b->getMapIndex()));
  for (auto& s : starSprites_) {
    if (!s) continue;
    s->stopAllActions();
    s->setOpacity(0);
  }
  if (score_) score_->setString("");
  if (next_) {
    next_->setVisible(false);
    next_->setOpacity(0);
  }
  if (b && b->getMapIndex() == kReviewStage && !asked_review_) {
    engine::log("menuCloseCallback_Rate Call");
    asked_review_ = true;
    // A store page that cannot open is no reason to stop the result.
    if (!HostBridge::get().GoReview()) engine::log("review page unavailable; the result goes on");
  }
  if (game()) game()->PlaySound_Effect_Sound("sound/Level Complete Bubbles");
  const engine::Director& d = engine::Director::get();
  if (engine::Node* p = panel_.get()) {
    p->stopAllActions();
    const float restX = d.visibleOrigin().x + d.visibleSize().width / 2;
    p->setPositionX(d.visibleOrigin().x + d.visibleSize().width);
    p->run(engine::sequence(engine::easeBackOut(engine::moveTo(kSlideTime, {restX, p->positionY()})),
                            engine::call([this] { UIAction_End(); })));
  }
  setVisible(true);
  success_ = true;
}

void UIResultWnd::UIAction_End() {
  actionPlay_ = false;
  setting_Result();
}

void UIResultWnd::setting_Result() {
  PuzzlePlay* b = board();
  if (!b) return;
  finalScore_ = b->getScore();
  shownScore_ = 0;
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  const MapDataLight* m = parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
  stars_ = starsFor(finalScore_, m ? m->rankScore2 : 0, m ? m->rankScore3 : 0);
  for (int i = 0; i < stars_; ++i) {
    engine::Sprite* s = starSprites_[i].get();
    if (!s) continue;
    s->setScale(0);
    s->run(engine::sequence(
        engine::delay(kStars[i].delay),
        engine::spawn(engine::fadeIn(0.1f), engine::easeElasticOut(engine::scaleTo(0.5f, kStars[i].scale), 0.3f),
                      engine::sequence(engine::delay(0.1f), engine::call([i] {
                                         if (game()) game()->PlaySound_Effect_Sound(kStampSound[i]);
                                       })))));
  }
  UserSaveData* save = UserSaveData::getInstance();
  if (save) {
    const int coins = b->getBreakCoinCount();
    if (coins > 0) {
      save->setBeforeCoinCount(save->UserCoinData);
      save->SaveUserData_UserCoinCount(coins);
      b->setBreakCoinCount(0);
    }
    // Written whatever the stage held, so a replay can lower its stars.
    save->setMapClearData_at_MapIndex(b->getMapIndex(), stars_);
    if (coins_) coins_->setString(kit::coins(save->UserCoinData));
  }
  settled_ = true;
  counting_ = true;
  scheduleUpdate();
}

void UIResultWnd::update(engine::Seconds dt) {
  if (!counting_ || !isVisible() || actionPlay_) return;
  if (shownScore_ < finalScore_) {
    // At least one point a frame, so a small score still reaches its end.
    const int step = std::max(1, static_cast<int>(static_cast<float>(finalScore_) * dt / kCountTime));
    shownScore_ = std::min(finalScore_, shownScore_ + step);
    if (score_) score_->setString(scoreText(shownScore_));
    if (shownScore_ < finalScore_) return;
  }
  scoreDone();
}

void UIResultWnd::scoreDone() {
  counting_ = false;
  unscheduleUpdate();
  if (score_) {
    score_->stopAllActions();
    score_->setScale(1);
  }
  run(engine::sequence(engine::delay(0.3f), engine::call([this] { Show_CoinAction(); })));
}

void UIResultWnd::Show_CoinAction() {
  touchAble_ = true;
  const float t = stars_ <= 1 ? 1.0f : stars_ == 2 ? 1.5f : 2.0f;
  run(engine::sequence(engine::delay(t), engine::call([this] { ShowNextBtn(); })));
}

void UIResultWnd::ShowNextBtn() {
  if (engine::ui::Button* next = next_.get()) {
    next->setVisible(true);
    next->setOpacity(0);
    next->run(engine::fadeIn(0.5f));
  }
  raiseButlerStep();
}

void UIResultWnd::raiseButlerStep() {
  if (butlerDone_) return;
  butlerDone_ = true;
  UserSaveData* save = UserSaveData::getInstance();
  if (save && save->Find_Now_MapIndex() > kButlerGate) save->fnButlerStepUpdate(false);
}

void UIResultWnd::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (!getUITouchAble()) {
    engine::log(" UIResultWnd _bUITouchAble false");
    return;
  }
  if (actionPlay_) {
    engine::log(" UIResultWnd _bActionPlay true");
    return;
  }
  if (type != engine::ui::TouchEventType::Ended) return;
  if (game()) game()->PlaySound_Effect_Sound("sound/Bubble Tap");
  if (sender == next_.get()) {
    engine::log(" UIResultWnd _pNextButton 1");
    if (next_->opacity() <= 200) return;
    onBackKey();
  }
}

void UIResultWnd::onBackKey() {
  if (!getUITouchAble() || actionPlay_) return;
  touchAble_ = false;
  stopAllActions();
  if (DelayActionGetCoin(0)) {
    const float wait = get_Coin_Action_For_RewardBox(10);
    touchAble_ = false;
    run(engine::sequence(engine::delay(wait), engine::call([this] { fnNextBtn(); })));
    return;
  }
  fnNextBtn();
}

float UIResultWnd::get_Coin_Action_For_RewardBox(int n) {
  touchAble_ = true;
  coinBreakCount_ = 0;
  if (!built_) initUI();
  engine::Node* p = panel_.get();
  if (n < 1 || !p) return 0;
  engine::Random& random = engine::Random::shared();
  const engine::Vec2 from{0, -150};
  const engine::Vec2 to = coins_ ? coins_->position() - engine::Vec2{65, 0} : engine::Vec2{0, -150};
  float longest = 0;
  for (int i = 0; i < n; ++i) {
    auto coin = kit::frame("goods_01.png");
    const float f = 1 + 0.3f * random.unit();
    const int side = random.uniform(0, 1), a = random.uniform(60, 200), b = random.uniform(50, 150),
              c = random.uniform(100, 250);
    longest = std::max(longest, kCoinPause + f);
    if (!coin) continue;
    coin->setScale(0.5f);
    coin->setVisible(false);
    coin->setPosition(from);
    const float sign = side == 1 ? -1.0f : 1.0f;
    const engine::BezierConfig path{from + engine::Vec2{sign * a, 0},
                                    from + engine::Vec2{sign * (a + b), static_cast<float>(c)}, to};
    coin->run(engine::sequence(engine::delay(kCoinPause), engine::show(),
                               engine::spawn(engine::sequence(engine::scaleTo(f / 2, 2), engine::scaleTo(f / 2, 0.8f)),
                                             engine::easeSineOut(engine::bezierTo(f, path))),
                               engine::removeSelf()));
    p->addChild(std::move(coin), 1000);
  }
  return longest;
}

void UIResultWnd::fnNextBtn() {
  // The chain runs once a win, whichever of the button, the back key or a coin flight's end asks first.
  if (nextDone_ || rewardBoxOpen()) return;
  nextDone_ = true;
  touchAble_ = false;
  ++nextCount_;
  raiseButlerStep();
  if (GameManager* manager = game()) manager->ShowAd_TimeCheck(4);
  engine::log(" UIResultWnd _pNextButton 3");
  stopAllActions();
  unscheduleUpdate();
  counting_ = false;
  success_ = false;
  UIBase::setVisible(false);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(kHudLobby);
}

void UIResultWnd::setShow_ResultUI_Fail(bool show) {
  if (!show) {
    stopAllActions();
    UIBase::setVisible(false);
    return;
  }
  touchAble_ = true;
  GameManager* manager = game();
  PuzzlePlay* b = board();
  ++failCount_;
  if (manager && b) {
    const int stage = b->getMapIndex();
    UserSaveData* save = UserSaveData::getInstance();
    const bool starred = save && save->getMapClearData_at_MapIndex(stage) > 0;
    auto pair = [stage](int n) { return std::to_string(stage) + "_" + std::to_string(n); };
    manager->FirebaseAnalytics_SendLog("Fail_stage1", "first_or_renewal", pair(starred ? 100 : 0), "when", pair(1),
                                       "Empty", "Empty");
    const int items = std::min(5, b->getUseItemCount_1() + b->getUseItemCount_2() + b->getUseItemCount_3());
    manager->FirebaseAnalytics_SendLog("use_item1", "item_count", pair(items), "move_count",
                                       pair(b->getUseItemCount_4() > 0 ? 1 : 0), "Empty", "Empty");
  }
  if (manager) {
    manager->StopSound_Background_Music();
    manager->PlaySound_Effect_Sound("sound/Fail Bubbles");
    manager->ShowAd_TimeCheck(3);
  }
  if (b) b->setVisible(false);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(3);
  UIBase::setVisible(false);
}

}  // namespace dorvy
