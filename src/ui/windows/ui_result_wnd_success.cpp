// The result after a win, from the end of the slide until Next is ready: stars from the score, stamped; the
// stage's coin-block coins paid and flown; the score counted up; the coin and star-gauge panel revealed; each star
// flown into the gauge, the twentieth opening the star reward box; the coin counter counted up; Next; and the
// butler's basket gauge.
#include <algorithm>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/random.h"
#include "engine/text/label.h"
#include "level/map_parser.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_simple_windows.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
// Settles a win in the save first and then plays it back. setting_Result works out the stars, pays
// what the win still owes and keeps the values from before it; the displays then count up from
// those. update runs the score and hands over to scoreDone, whose delayed Show_CoinAction sends
// off the star copies and queues ShowNextBtn and the coin tick. These steps are chained by actions
// on the window, so stopping its actions cuts the show short without changing what was paid.
// kStars, starSprites_ and stamps_ share one index order: centre, left, right.
struct StarRole {
  engine::Vec2 at;
  float scale;
  float delay;
  const char* stampSound;
  void (UIResultWnd::*stamp)();
};
// In lighting order: centre, left, right.
constexpr StarRole kStars[] = {{{0, 78}, 1, 0, "sound/EFF_stamp2", &UIResultWnd::Make_Particle_2},
                               {{-160, 47}, 0.8f, 0.55f, "sound/EFF_stamp1", &UIResultWnd::Make_Particle_1},
                               {{160, 47}, 0.8f, 1.1f, "sound/EFF_stamp3", &UIResultWnd::Make_Particle_3}};
// The star copies that fly into the gauge leave in this order of pause: left, centre, right.
constexpr float kFlightPause[] = {0, 0.5f, 1};
constexpr float kCoinPause = 0.5f;
constexpr int kButlerGate = WinSettlement::kButlerGate;
constexpr int kButlerSteps = 3;
constexpr float kButlerGrow = 0.5f;
constexpr const char* kBitmapFont = "fonts/bitmapfont.fnt";

PuzzlePlay* board() { return game() ? game()->getPuzzlePlay() : nullptr; }
void sound(const char* name) {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound(name);
}
}  // namespace

std::string UIResultWnd::basketIcon(int step) {
  static const char* const kIcons[] = {"petbasket_gage_icon_01.png", "petbasket_gage_icon_02.png",
                                       "petbasket_gage_icon_03.png", "petbasket_gage_icon_04.png"};
  // Steps outside 0..3 take the nearest end: 5 gives the fourth icon, -1 the first.
  return kIcons[std::clamp(step, 0, 3)];
}

void UIResultWnd::setting_Result() {
  PuzzlePlay* b = board();
  if (!b) return;
  finalScore_ = b->getScore();
  shownScore_ = 0;
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  const MapDataLight* m = parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
  stars_ = starsFor(finalScore_, m ? m->rankScore2 : 0, m ? m->rankScore3 : 0);
  float longest = 0;
  for (int i = 0; i < stars_; ++i) {
    engine::Sprite* s = starSprites_[i].get();
    if (!s) continue;
    s->setScale(0);
    void (UIResultWnd::*const stamp)() = kStars[i].stamp;
    const engine::Action a = engine::sequence(
        engine::delay(kStars[i].delay),
        engine::spawn(engine::fadeIn(0.1f), engine::easeElasticOut(engine::scaleTo(0.5f, kStars[i].scale), 0.3f),
                      engine::sequence(engine::delay(0.1f), engine::call([this, stamp] { (this->*stamp)(); }))),
        engine::rotateTo(0, 0));
    // The delay plus the half-second pop: 0.5 for the centre, 1.05 for the left and 1.6 for the
    // right. With three stars the coin flight below therefore starts at 1.6 + 2.2 = 3.8 seconds.
    longest = std::max(longest, a.duration());
    s->run(a);
  }
  UserSaveData* save = UserSaveData::getInstance();
  if (save) {
    const int stage = b->getMapIndex();
    WinSettlement& win = save->winSettlement();
    // The board's ending opens the win's record and pays as it goes; a win shown without it starts one here. A
    // showing settles one win: settled again, it finds nothing left to pay.
    if (!settled_ && !win.underWay(stage)) win.begin(stage, {});
    // The shows count up from the values before the win.
    shownCoins_ = win.coinsBefore();
    gaugeBefore_ = win.gaugeBefore();
    starsLanded_ = 0;
    showGauge(gaugeBefore_);
    const int coins = b->getBreakCoinCount();
    if (coins > 0) {
      save->setBeforeCoinCount(win.coinsBefore());
      run(engine::sequence(engine::delay(longest + 2.2f), engine::call([this] { get_Coin_Action_For_RewardBox(10); })));
      coinBreakCount_ = coins;
      // Keeps tick_for_GoldAtion from raising the counter until the delayed flight, which clears
      // the flag, has started. The save is paid further down at once, so the counter could
      // otherwise run ahead of the coins.
      coinHold_ = true;
    }
    // Read before the clear is stored, because storing it can itself turn the save endless and
    // hide that this win did it.
    const bool endlessBefore = save->fnMaxMapIndex();
    // Written whatever the stage held, so a replay can lower its stars.
    save->setMapClearData_at_MapIndex(stage, stars_);
    // What the ending has not paid yet: the gauge's share of the final stars (a box they fill pays its card now),
    // the last coin blocks. The flights only show it.
    win.payUpTo({stars_, coins, win.paid().piggy});
    win.finish();
    b->setBreakCoinCount(0);
    // The board stores a win as the ending starts, so the save may have turned endless with this very win.
    lastStageFirstCleared_ = (!endlessBefore || b->firstClearedTheLastStage()) && save->fnMaxMapIndex();
  }
  settled_ = true;
  writeCoins(shownCoins_);
  counting_ = true;
  scheduleUpdate();
}

// Takes an index into kStars. The previous burst is removed and its handle cleared first, so a
// star holds at most one burst and a failed load leaves none. The sound plays even without a
// panel.
void UIResultWnd::stampStar(int star) {
  sound(kStars[star].stampSound);
  if (stamps_[star]) stamps_[star]->removeFromParent();
  stamps_[star] = nullptr;
  if (!panel_) return;
  if (auto p = engine::ParticleSystem::create("Particles/result_action.plist")) {
    p->setAutoRemoveOnFinish(true);
    p->setPosition(kStars[star].at);
    stamps_[star] = panel_->addChild(std::move(p), 10);
  }
}

// The numbers in these names run left, centre, right, while kStars runs in lighting order. So 1
// maps to index 1, 2 to index 0 and 3 to index 2.
void UIResultWnd::Make_Particle_1() { stampStar(1); }
void UIResultWnd::Make_Particle_2() { stampStar(0); }
void UIResultWnd::Make_Particle_3() { stampStar(2); }

void UIResultWnd::update(engine::Seconds dt) {
  if (!counting_ || !isVisible() || actionPlay_) return;
  if (shownScore_ < finalScore_) {
    // True on the first counted frame, as the step is at least 1. The three parts last 0.1 + 1.3 +
    // 0.1 seconds, which is kCountTime.
    if (shownScore_ == 0 && score_) {
      score_->run(engine::sequence(engine::scaleTo(0.1f, 0.8f), engine::delay(1.3f), engine::scaleTo(0.1f, 1)));
    }
    // At least one point a frame, so a small score still reaches its end.
    const int step = std::max(1, static_cast<int>(static_cast<float>(finalScore_) * dt / kCountTime));
    // For 9000 points at 60 frames a second the step is about 9000 / 60 / 1.5 = 100, so the count
    // takes about 90 frames. For 30 points the fraction is cut to 0 and raised to 1, which takes
    // 30 frames. The minimum keeps the last step from passing the final score.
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
    // A small score ends before its shrink and regrow does, so the label's action is stopped and
    // the full size put back.
    score_->stopAllActions();
    score_->setScale(1);
  }
  PuzzlePlay* b = board();
  const bool video = b && b->getMapIndex() >= kVideoFromStage;
  auto reveal = [this] { return engine::sequence(engine::delay(0.3f), engine::call([this] { Show_CoinAction(); })); };
  auto fade = [](engine::Node* n, float wait) {
    if (n) n->run(engine::sequence(engine::delay(wait), engine::fadeIn(0.5f)));
  };
  if (video) {
    // A settled win stays untouchable through the reveal and gets its touch later, from
    // Show_CoinAction_for_tick or a coin flight. With nothing settled no reveal follows, so the
    // touch must come on here.
    if (!settled_) touchAble_ = true;
    if (settled_) run(reveal());
    fade(video_.get(), 0.3f);
    fade(videoBadge_.get(), 0.3f);
    fade(videoAmount_.get(), 0.3f);
  } else {
    setting_VideoBtn(false);
    if (settled_) {
      run(reveal());
    } else {
      touchAble_ = true;
    }
  }
  fade(topBanner_.get(), 0.2f);
  fade(title_.get(), 0.2f);
  for (auto& g : glows_) fade(g.get(), 0.3f);
  run(engine::sequence(engine::delay(0.3f), engine::call([this] { Show_particle_after_ActionEnd(); })));
}

void UIResultWnd::Show_particle_after_ActionEnd() {
  for (auto& ps : starParticles_) {
    if (!ps) continue;
    ps->setVisible(true);
    ps->resetSystem();
  }
}

void UIResultWnd::Show_CoinAction() {
  engine::Node* p = panel_.get();
  if (!p || !coinPlate_ || !coinIcon_ || !coins_ || !boxPulse_ || !boxIcon_ || !gauge_ || !gaugeBack_ || !gaugeCount_) {
    // Without the panel's pictures the window still becomes touchable and Next still comes.
    touchAble_ = true;
    ShowNextBtn();
    return;
  }
  coinPlate_->run(engine::fadeTo(0.5f, 127));
  coinIcon_->run(engine::fadeIn(0.5f));
  coins_->run(engine::fadeIn(0.5f));
  boxPulse_->setVisible(true);
  for (engine::Node* n : {static_cast<engine::Node*>(boxIcon_.get()), static_cast<engine::Node*>(boxPulse_.get()),
                          static_cast<engine::Node*>(gauge_.get()), static_cast<engine::Node*>(gaugeBack_.get()),
                          static_cast<engine::Node*>(gaugeCount_.get())}) {
    n->run(engine::fadeIn(0.5f));
  }
  float last = 0;
  // Left when two or more, centre always, right with three.
  const int order[] = {1, 0, 2};
  for (int k = 0; k < 3; ++k) {
    // k picks the pause and i the star. Two stars send the left at once and the centre after 0.5
    // seconds, so last is 1.5; one star sends the centre alone, also at 0.5; three make last 2.
    const int i = order[k];
    if (i >= stars_) continue;
    auto copy = kit::frame("result_star.png");
    if (!copy) continue;
    copy->setPosition(kStars[i].at);
    copy->setScale(kStars[i].scale);
    const engine::Action a =
        engine::sequence(engine::delay(kFlightPause[k]),
                         engine::spawn(engine::rotateBy(1, 500), engine::scaleTo(1, 0.3f),
                                       engine::easeSineOut(engine::moveTo(1, boxIcon_->position()))),
                         engine::call([this] { Up_Count_Reward_Star_Action(); }), engine::removeSelf());
    last = std::max(last, a.duration());
    p->addChild(std::move(copy), 200)->run(a);
  }
  // Next waits for the last landing. When no copy could be made, last stays 0 and there is no
  // wait.
  run(engine::sequence(engine::delay(last), engine::call([this] { ShowNextBtn(); })));
  run(engine::sequence(engine::delay(1.8f), engine::call([this] { Show_CoinAction_for_tick(); })));
}

void UIResultWnd::Up_Count_Reward_Star_Action() {
  engine::Sprite* box = boxIcon_.get();
  if (!box) return;
  box->setScale(1);
  box->run(engine::sequence(engine::scaleTo(0.05f, 1.2f), engine::scaleTo(0.05f, 1)));
  // The stars were stored with the win; each landing shows one more.
  const int before = gaugeBefore_ + starsLanded_++;
  kit::burst(box, "Particles/Result_Star_get.plist", {box->contentSize().width / 2, box->contentSize().height / 2}, 10);
  // From a gauge of 18, three landings give before 18, 19 and 20 and show 19, 0 and 1. The exact
  // test for 19 opens the box at the middle one and not again for the star after it.
  const int shown = (before + 1) % kGaugeStars;
  if (before == kGaugeStars - 1) {
    UIManager* ui = UIManager::_sm_SharedUIManager;
    if (UIRewardBox* reward = ui ? ui->getUIRewardBox() : nullptr) {
      reward->setOriginFlag(1);
      reward->setShow_RewardBoxUI(true);
      // Untouchable while the box is over the window; its close flies the coins, which gives the touch back.
      if (reward->isVisible()) touchAble_ = false;
    }
  }
  showGauge(shown);
}

void UIResultWnd::Show_CoinAction_for_tick() {
  touchAble_ = true;
  schedule([this](engine::Seconds dt) { tick_for_GoldAtion(dt); }, "tick_for_GoldAtion", 0);
}

void UIResultWnd::tick_for_GoldAtion(float) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!isVisible() || coinHold_ || !save) return;
  // The save was paid when the win settled, so this raises the display by one a tick until it
  // matches and writes nothing back.
  if (shownCoins_ < save->UserCoinData) writeCoins(++shownCoins_);
}

// A flight of pictures that pays nothing. It releases coinHold_ and turns the touch on even when n
// is below 1 or the panel is missing, so a caller that wants the touch off has to clear it
// afterwards.
float UIResultWnd::get_Coin_Action_For_RewardBox(int n) {
  coinHold_ = false;
  touchAble_ = true;
  coinBreakCount_ = 0;
  if (!built_) initUI();
  engine::Node* p = panel_.get();
  if (n < 1 || !p) return 0;
  engine::Random& random = engine::Random::shared();
  const engine::Vec2 from = boxIcon_ ? boxIcon_->position() : engine::Vec2{0, -180};
  const engine::Vec2 to = coinPlate_ ? coinPlate_->position() - engine::Vec2{65, 0} : engine::Vec2{-205, 430};
  float longest = 0;
  for (int i = 0; i < n; ++i) {
    const float f = 1 + 0.3f * random.unit();
    const int side = random.uniform(0, 1), a = random.uniform(60, 200), b = random.uniform(50, 150),
              c = random.uniform(100, 250);
    // A draw of 0.5 gives f 1.15 and a coin that needs 1.65 seconds. It is counted before the
    // picture is loaded, so a missing picture leaves the wait in place.
    longest = std::max(longest, kCoinPause + f);
    auto coin = kit::frame("goods_01.png");
    if (!coin) continue;
    coin->setScale(0.5f);
    coin->setVisible(false);
    coin->setPosition(from);
    const float sign = side == 1 ? -1.0f : 1.0f;
    const engine::BezierConfig path{from + engine::Vec2{sign * static_cast<float>(a), 0},
                                    from + engine::Vec2{sign * static_cast<float>(a + b), static_cast<float>(c)}, to};
    coin->run(engine::sequence(engine::delay(kCoinPause), engine::show(),
                               engine::spawn(engine::sequence(engine::scaleTo(f / 2, 2), engine::scaleTo(f / 2, 0.8f)),
                                             engine::easeSineOut(engine::bezierTo(f, path))),
                               engine::removeSelf()));
    p->addChild(std::move(coin), 1000);
  }
  return longest;
}

void UIResultWnd::Coin_Sync_Fix() {
  if (UserSaveData* save = UserSaveData::getInstance()) shownCoins_ = save->UserCoinData;
  writeCoins(shownCoins_);
}

void UIResultWnd::Up_Count_Action_BonusCoin() {
  auto coin = kit::frame("goods_01.png");
  if (!coin) return;
  const engine::Director& d = engine::Director::get();
  coin->setPosition(
      convertToNodeSpace(d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2}));
  coin->setVisible(false);
  coin->setOpacity(0);
  coin->setScale(2);
  const engine::Size cs = coin->contentSize();
  kit::burst(coin.get(), "Particles/gem_ticle.plist", {cs.width / 2, cs.height / 2}, 1);
  PuzzlePlay* b = board();
  if (auto count = engine::Label::createWithBMFont(kBitmapFont, kit::fill("+%d", {b ? b->getBreakCoinCount() : 0}))) {
    count->setFontSize(28);
    count->setPosition(cs.width / 2, cs.height);
    coin->addChild(std::move(count), 3);
  }
  // The coin moves in the window's space and the plate's position is in its parent's, so the plate
  // goes through world space. With no plate the target is the coin's own start: it stays put, but
  // the counter is still synced.
  engine::Vec2 plate = coin->position();
  if (coinPlate_ && coinPlate_->parent()) {
    plate = convertToNodeSpace(coinPlate_->parent()->convertToWorldSpace(coinPlate_->position()));
  }
  coin->run(engine::sequence(engine::show(), engine::fadeIn(0.1f), engine::delay(0.5f),
                             engine::spawn(engine::easeSineOut(engine::moveTo(0.6f, plate)),
                                           engine::sequence(engine::delay(0.4f), engine::scaleTo(0.2f, 0.1f))),
                             engine::call([this] { Coin_Sync_Fix(); }), engine::removeSelf()));
  addChild(std::move(coin), 10002);
}

// ---- Next and the butler's basket ----------------------------------------------------------------------------------

void UIResultWnd::ShowNextBtn() {
  const float wait = settled_ ? 0.2f : 0.5f;
  if (engine::ui::Button* next = next_.get()) {
    next->stopAllActions();
    // touchEvent turns Next away at an opacity of 200 or less, so zero here also blocks taps until
    // about 0.4 seconds into the fade.
    next->setOpacity(0);
    next->run(engine::sequence(engine::delay(wait), engine::call([this] { fnButlerSetting(); }), engine::show(),
                               engine::fadeIn(0.5f)));
  } else {
    fnButlerSetting();
  }
}

void UIResultWnd::raiseButlerStep() {
  if (butlerDone_) return;
  // Latched before the save is looked at, so fnButlerSetting and fnNextBtn can both call this and
  // the first one settles it.
  butlerDone_ = true;
  UserSaveData* save = UserSaveData::getInstance();
  // The win takes its step as it settles; this is for a result that settled none.
  if (!save || save->winSettlement().butlerSettled()) return;
  if (save->Find_Now_MapIndex() > kButlerGate) save->fnButlerStepUpdate(false);
}

void UIResultWnd::replaceBasket(int step, bool grow) {
  engine::Sprite* back = butlerBack_.get();
  if (!back) return;
  if (basket_) basket_->removeFromParent();
  basket_ = nullptr;
  const std::string icon = basketIcon(step);
  auto b = engine::ui::Button::create(icon, icon, icon, engine::ui::TextureSource::Frame);
  b->setPosition(64, 70);
  // The basket matches neither button branch in touchEvent, so an accepted tap on it plays the tap
  // sound and does nothing more.
  b->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
  if (grow) {
    b->setScale(0);
    b->run(engine::easeBackOut(engine::scaleTo(0.2f, 1)));
  }
  basket_ = back->addChild(std::move(b), 3);
}

void UIResultWnd::fnButlerSetting() {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return;
  if (butlerDone_) return;
  const WinSettlement& win = save->winSettlement();
  // Has to be read before raiseButlerStep. A settled win has already taken its step, so its record
  // supplies the old one; otherwise the save still holds it.
  const int before = win.butlerSettled() ? win.butlerBefore() : save->getButlerStep();
  raiseButlerStep();
  engine::Sprite* back = butlerBack_.get();
  if (!back) return;
  if (!save->getButlerTutorial()) {
    back->setVisible(false);
    return;
  }
  replaceBasket(before, false);
  back->setVisible(true);
  back->setScale(0);
  back->run(engine::easeBackOut(engine::scaleTo(kButlerGrow, 0.8f)));
  if (butlerCount_) butlerCount_->setString(kit::fill("%d/3", {before}));
  // Going from step 1 to 2 moves the bar from 33.3 to 66.7 percent. An unchanged step returns
  // below with the gauge shown and its bar still.
  const float from = static_cast<float>(before) / kButlerSteps * 100;
  const float to = static_cast<float>(save->getButlerStep()) / kButlerSteps * 100;
  if (butlerBar_) butlerBar_->setPercentage(from);
  if (from == to) return;
  if (engine::Sprite* glow = butlerGlow_.get(); glow && before > 0) {
    glow->stopAllActions();
    glow->setOpacity(0);
    glow->setScale(0);
    glow->run(engine::sequence(engine::delay(kButlerGrow),
                               engine::spawn(engine::fadeIn(0.2f), engine::scaleTo(0.2f, 0.65f))));
    glow->run(engine::repeatForever(engine::rotateBy(15, 360)));
  }
  if (butlerBar_) {
    butlerBar_->stopAllActions();
    butlerBar_->run(engine::sequence(engine::delay(kButlerGrow), engine::progressTo(0.4f, to)));
  }
  // The old basket shrinks from 0.5 to 0.7 seconds while the bar fills from 0.5 to 0.9, so the new
  // one appears before the bar has finished.
  if (basket_) {
    basket_->run(engine::sequence(engine::delay(kButlerGrow), engine::scaleTo(0.2f, 0),
                                  engine::call([this] { fnButlerBasketChange(); })));
  }
}

void UIResultWnd::fnButlerBasketChange() {
  UserSaveData* save = UserSaveData::getInstance();
  // Reads the step again after it was raised, so the icon and the count show the new value.
  const int step = save ? save->getButlerStep() : 0;
  sound("sound/Stage_Change");
  replaceBasket(step, true);
  if (butlerCount_) butlerCount_->setString(kit::fill("%d/3", {step}));
  if (engine::Sprite* glow = butlerGlow_.get()) {
    // Drops the spin that fnButlerSetting may have started, so two do not run at once.
    glow->stopAllActions();
    glow->run(engine::spawn(engine::fadeIn(0.2f), engine::scaleTo(0.2f, 0.65f)));
    glow->run(engine::repeatForever(engine::rotateBy(15, 360)));
  }
  if (basket_) {
    kit::burst(basket_.get(), "Particles/basketupdate.plist",
               {basket_->contentSize().width / 2, basket_->contentSize().height / 2}, 10000);
  }
}

}  // namespace dorvy
