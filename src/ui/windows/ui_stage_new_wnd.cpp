/*
 * Builds the night reef from atlas frames set around the visible centre and runs it on actions.
 * initUI makes the nodes once and then goes through setShow_NewStageUI, which starts the balloon's
 * bob and the sky cycle afresh at each showing. Hiding stops both; a release on the start button
 * starts a stage and hides the window. A missing frame leaves its handle empty, so later steps
 * test the handles first.
 */
#include "ui/windows/ui_stage_new_wnd.h"

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/director.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr engine::Vec2 kDots[7] = {{-120, 280}, {-300, 300}, {-250, 80}, {80, 150}, {240, -40}, {330, 300}, {330, 470}};
constexpr engine::Vec2 kStars[3] = {{-230, 190}, {130, 10}, {180, 180}};
constexpr engine::Vec2 kTwinkles[3] = {{-180, 10}, {280, 70}, {-50, 150}};
// Stars: delay, peak, hold. Twinkles: delay, peak.
constexpr float kStarTimes[3][3] = {{0, 1.3f, 6}, {2, 1.4f, 1}, {4, 1.3f, 1}};
// The last twinkle ends at 5 + 0.5 + 0.1 + 3 + 0.3 = 8.9 seconds and the longest star at 9, both
// inside the 10 second cycle of Make_ShapeAction; longer times would be cut off by its restart.
constexpr float kTwinkleTimes[3][2] = {{1, 1.1f}, {3, 1.2f}, {5, 1.1f}};
constexpr float kBob = 30;
constexpr int kSkyTag = 7222;
}  // namespace

// A balloon 400 high on a visible height of 1280 rests at 640 + 200 - 80 = 760. Without a balloon
// its height counts as 0.
engine::Vec2 UIStageNewWnd::balloonRest() const {
  const engine::Director& d = engine::Director::get();
  const float h = balloon_ ? balloon_->contentSize().height : 0;
  return {look::visibleCentre().x, d.visibleSize().height / 2 + h / 2 - 80};
}

void UIStageNewWnd::initUI() {
  if (built_) return;
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 c = look::visibleCentre();
  if (auto bg = kit::frame("stage_bg.png")) {
    bg->setPosition(c.x, d.visibleSize().height / 2);
    background_ = addChild(std::move(bg), 0);
  }
  auto balloon = kit::frame("stage02_balloon.png");
  // The balloon is the parent of the basket and the character and is used below without a test, so
  // an empty sprite takes the place of a missing frame.
  if (!balloon) balloon = engine::Sprite::create();
  engine::Sprite* b = addChild(std::move(balloon), 2);
  balloon_ = b;
  b->setPosition(balloonRest());
  const float bw = b->contentSize().width;
  if (auto basket = kit::frame("stage02_balloon_basket.png")) {
    basket->setPosition(bw / 2 + 14, -55);
    basket_ = b->addChild(std::move(basket), 2);
  }
  for (int i = 0; i < 7; ++i) {
    if (auto s = kit::frame("stage02_bg_dot.png")) {
      s->setPosition(c + kDots[i]);
      dots_[i] = addChild(std::move(s), 1);
    }
  }
  for (int i = 0; i < 3; ++i) {
    if (auto s = kit::frame("stage02_bg_star.png")) {
      s->setPosition(c + kStars[i]);
      stars_[i] = addChild(std::move(s), 1);
    }
    if (auto s = kit::frame("stage02_bg_twinkle.png")) {
      s->setPosition(c + kTwinkles[i]);
      twinkles_[i] = addChild(std::move(s), 1);
    }
  }
  if (GameCalls* gm = game()) gm->BackgroundControl_atIndex(0, 0);
  scheduleUpdate();
  Make_ShapeAction();
  // music_ is still false here, so this first showing does not start the lobby music; later
  // showings do.
  setShow_NewStageUI(true);
  // A child of the balloon, so it rides the bob, and at z 1 to stay behind the basket at z 2.
  if (auto ch = SpineManager::getInstance()->MakeSpine("spine/", "char_stage")) {
    ch->setPosition(bw / 2 + 14, -28);
    ch->setAnimation(0, "char_stage", true);
    character_ = b->addChild(std::move(ch), 1);
  }
  built_ = true;
}

void UIStageNewWnd::setShow_NewStageUI(bool show) {
  if (!show) {
    setVisible(false);
    if (engine::Sprite* b = balloon_.get()) {
      b->stopAllActions();
      b->setPosition(balloonRest());
    }
    // Ends the sky cycle's timer. The stars keep their own actions until Make_ShapeAction clears
    // them at the next showing.
    stopAllActions();
    return;
  }
  GameCalls* gm = game();
  if (music_ && gm) gm->sounds().PlaySound_Background_Music("sound/BGM_lobby");
  music_ = true;
  if (gm) gm->BackgroundControl_atIndex(0, 0);
  BalloonActionControll(true);
  Make_ShapeAction();
  setVisible(true);
}

// The balloon goes back to its rest before the bob starts, so an interrupted swing leaves no
// offset. A full swing between 30 above and 30 below the rest takes 4 seconds.
void UIStageNewWnd::BalloonActionControll(bool move) {
  engine::Sprite* b = balloon_.get();
  if (!b) return;
  b->stopAllActions();
  const engine::Vec2 rest = balloonRest();
  b->setPosition(rest);
  if (!move) return;
  b->run(
      engine::repeatForever(engine::sequence(engine::easeBackInOut(engine::moveTo(2, rest + engine::Vec2{0, kBob})),
                                             engine::easeBackInOut(engine::moveTo(2, rest - engine::Vec2{0, kBob})))));
}

// Stops the pending restart first, so that an extra call does not leave two cycles running. Scale
// 0 hides the shapes until their delay is over, and the rotation is reset because a twinkle may
// have been cut off at any angle.
void UIStageNewWnd::Init_BackAnimation() {
  stopAction(kSkyTag);
  for (auto* list : {&stars_, &twinkles_}) {
    for (auto& h : *list) {
      if (engine::Sprite* s = h.get()) {
        s->stopAllActions();
        s->setRotation(0);
        s->setScale(0);
      }
    }
  }
}

engine::Action UIStageNewWnd::make_StarAction(float delay, float peak, float hold) {
  return engine::sequence(engine::delay(delay), engine::easeBackOut(engine::scaleTo(0.5f, peak)),
                          engine::scaleTo(0.5f, 0.85f), engine::scaleTo(0.5f, 1.1f), engine::scaleTo(0.5f, 0.85f),
                          engine::scaleTo(0.5f, 1), engine::delay(hold), engine::scaleTo(0.5f, 0));
}

engine::Action UIStageNewWnd::make_TwinkleAction(float delay, float peak, float hold) {
  return engine::sequence(engine::delay(delay), engine::easeBackOut(engine::scaleTo(0.5f, peak)),
                          engine::scaleTo(0.1f, 1), engine::rotateBy(3, 180), engine::delay(hold),
                          engine::scaleTo(0.3f, 0));
}

void UIStageNewWnd::Make_ShapeAction() {
  Init_BackAnimation();
  for (int i = 0; i < 3; ++i) {
    if (engine::Sprite* s = stars_[i].get()) {
      const float* t = kStarTimes[i];
      s->run(make_StarAction(t[0], t[1], t[2]));
    }
    if (engine::Sprite* s = twinkles_[i].get()) {
      const float* t = kTwinkleTimes[i];
      s->run(engine::sequence(engine::delay(t[0]), engine::easeBackOut(engine::scaleTo(0.5f, t[1])),
                              engine::scaleTo(0.1f, 1), engine::rotateBy(3, 180), engine::scaleTo(0.3f, 0)));
    }
  }
  run(engine::sequence(engine::delay(10), engine::call([this] { Make_ShapeAction(); })), kSkyTag);
}

void UIStageNewWnd::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended) return;
  kit::tapSound();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  // An empty startButton_ gives null, so a null sender is turned away before the comparison.
  if ((ui && ui->IsPopupVisible()) || !sender || sender != startButton_.get()) return;
  kit::tapSound();
  GameCalls* gm = game();
  UserSaveData* save = UserSaveData::getInstance();
  if (PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr) {
    // The stage after the saved index; without a save that is 0 + 1 = stage 1.
    board->Start_SelectStage((save ? save->Find_Now_MapIndex() : 0) + 1);
  }
  setShow_NewStageUI(false);
}

}  // namespace dorvy
