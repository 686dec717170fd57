/*
 * Offers a start booster for a video before a stage, then draws it with a roulette. setVisible
 * with a stage resets the roulette state and slides the widgets in; the watch button asks for the
 * video and leaves the popup open. The video's report arrives in fnCompleteWatchRewardADS, which
 * draws and stores the booster first and then starts the roulette, so the spin merely reveals a
 * result already fixed. fnGetBoosterItemPDStart schedules itself again step by step until it may
 * stop on target_, and the Play button then appears. Each way out goes through closeAndPlay.
 */
#include "popups/game_popup_booster_ads.h"

#include <algorithm>

#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/event_reward.h"
#include "popups/game_popup_mgr.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Size kDesign{720, 1280};
// Where each sliding widget rests, in design units: plate, frame, text, watch button, close button.
constexpr engine::Vec2 kRest[] = {{351, 991}, {359, 705}, {360, 485}, {360, 330}, {360, 200}};
constexpr float kSlideTime = 0.4f;
constexpr float kSlideStagger = 0.05f;
// Covers the whole staggered slide: the fifth widget starts after 4 * 0.05 = 0.2 s and moves for
// 0.4 s, so it rests at 0.6 s. A change to the stagger, the slide time or the number of widgets
// has to be carried over here.
constexpr float kOpenTime = 0.6f;
constexpr float kWatchCaptionWidth = 150;
constexpr int kTitleText = 252, kBodyText = 253, kWatchText = 250, kPlayText = 134;
constexpr float kPulse = 0.2f;
// The offer's text sits on the cream of the reward frame's panel, clear of its gold rim, in the panel's brown.
constexpr engine::Size kBodyBox{520, 120};
constexpr engine::Color4B kBodyColour{112, 58, 20, 255};

void tapSound() {
  if (GameCalls* m = game()) m->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
}
}  // namespace

GamePopupBoosterADS::GamePopupBoosterADS() {
  if (GameImageMgr* images = GameImageMgr::getShareGameImageMgr()) {
    // Read in the constructor, ahead of fnInit, so that the sheet's frames are ready when the
    // widgets are built. The destructor drops the same sheet.
    images->fnImageFileReadPlist("ui/booster.plist", "ui/booster.png");
  }
}

GamePopupBoosterADS::~GamePopupBoosterADS() {
  if (GameImageMgr* images = GameImageMgr::getShareGameImageMgr()) images->fnImageFileDestroyPlist("ui/booster.plist");
}

engine::Vec2 GamePopupBoosterADS::design(engine::Vec2 p) const {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}

float GamePopupBoosterADS::iconScale(engine::Node* icon) const {
  engine::Node* f = frame_.get();
  if (!icon || !f || icon->contentSize().width <= 0) return 1;
  // Makes the icon half as wide as the frame: a 600 wide frame and a 200 wide icon give 300 / 200
  // = 1.5. The icon is a child of the frame, so screenScale_ is left out here. An icon without
  // width gets 1, which avoids a division by zero.
  return f->contentSize().width * 0.5f / icon->contentSize().width;
}

void GamePopupBoosterADS::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  if (auto plate = kit::frame("sub_all_title.png")) {
    // The opening slide later replaces this position with the widget's entry in kRest.
    plate->setPosition(design({360, 991}));
    plate->setScale(screenScale_);
    if (auto title = kit::label(kit::text(kTitleText), 38)) {
      title->setPosition(plate->contentSize().width * 0.5f, plate->contentSize().height * 0.7f);
      plate->addChild(std::move(title), 1);
    }
    // The ribbon lies across the top edge of the reward frame's panel.
    plate_ = addChild(std::move(plate), 2);
  }
  if (auto f = kit::frame("start_reward_01.png")) {
    f->setPosition(design({360, 705}));
    f->setScale(screenScale_);
    frame_ = addChild(std::move(f), 1);
    const engine::Vec2 centre{frame_->contentSize().width / 2, frame_->contentSize().height / 2};
    for (int i = 0; i < 3; ++i) {
      auto icon = kit::frame("propeller_0" + std::to_string(i + 1) + ".png");
      if (!icon) continue;
      // The three icons lie on top of each other; the roulette shows one at a time. A missing
      // picture leaves its handle empty, which the later loops test for.
      icon->setPosition(centre);
      icon->setScale(iconScale(icon.get()));
      icons_[i] = frame_->addChild(std::move(icon), 1);
    }
    if (auto cover = kit::frame("start_reward_02.png")) {
      cover->setPosition(centre);
      cover_ = frame_->addChild(std::move(cover), 2);
    }
  }
  if (auto body = kit::label(kit::text(kBodyText), 36, kBodyBox)) {
    body->setTextColor(kBodyColour);
    // Three lines in the longer languages shrink into the box rather than run up into the prize's window.
    body->setOverflow(engine::LabelOverflow::Shrink);
    body->setPosition(design({360, 485}));
    body->setScale(screenScale_);
    text_ = addChild(std::move(body), 1);
  }
  auto watch = kit::captionButton("bt_play_ad.png", kWatchText, 40, handler);
  watch->setPosition(design({360, 330}));
  watch->setScale(screenScale_);
  if (auto badge = kit::frame("ui_3_free.png")) {
    badge->setPosition(watch->contentSize().width * 0.25f, watch->contentSize().height * 0.5f);
    watch->addChild(std::move(badge), 2);
  }
  if (engine::Label* caption = watch->titleRenderer()) {
    caption->setPosition(watch->contentSize().width * 0.65f, watch->contentSize().height * 0.5f);
    // A long caption shrinks to the face right of the badge.
    if (const GameLabelMgr* labels = GameLabelMgr::getShareGameLabelMgr()) {
      labels->fnLabelRangeScale(caption, kWatchCaptionWidth);
    }
  }
  buttons_[3] = addChild(std::move(watch), 2);
  auto play = kit::captionButton("bt_play.png", kPlayText, 46, handler);
  // Shares its place with the watch button, so the two must not be visible together.
  play->setPosition(design({360, 330}));
  play->setScale(screenScale_);
  buttons_[2] = addChild(std::move(play), 2);
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(design({360, 200}));
  close->setScale(screenScale_);
  setCloseBtn(addChild(std::move(close), 2));
}

// The stage matters for a show alone. The inherited setVisible with one argument stays callable
// but does none of this preparation.
void GamePopupBoosterADS::setVisible(bool show, int stage) {
  if (!show) {
    setCloseActionUse(fnCloseAction());
    GamePopupBase::setVisible(false);
    return;
  }
  for (auto& icon : icons_) {
    if (icon) icon->setVisible(false);
  }
  if (cover_) cover_->setVisible(true);
  if (getCloseBtn()) getCloseBtn()->setVisible(true);
  if (playButton()) playButton()->setVisible(false);
  stage_ = stage;
  // Drops the booster of an earlier offer: a drawn one is stored as 1 to 3, so 0 means none.
  if (UserSaveData* save = UserSaveData::getInstance()) save->setUsedStartItem_ADS(0);
  stepDelay_ = 0;
  highlighted_ = 0;
  stopping_ = false;
  done_ = false;
  setOpenActionUse(fnOpenAction());
  GamePopupBase::setVisible(true);
}

float GamePopupBoosterADS::fnOpenAction() {
  engine::Node* sliding[] = {plate_.get(), frame_.get(), text_.get(), watchButton(), getCloseBtn()};
  const float width = contentSize().width;
  // The index ties each widget to its entry in kRest and to its start time, so both lists must
  // keep the same order. The frame, at index 1, starts at 0.05 s and arrives at 0.45 s.
  for (int i = 0; i < 5; ++i) {
    engine::Node* n = sliding[i];
    if (!n) continue;
    const engine::Vec2 rest = design(kRest[i]);
    n->stopAllActions();
    n->setPosition(rest.x + width, rest.y);
    n->run(engine::sequence(engine::delay(kSlideStagger * static_cast<float>(i)),
                            engine::easeBackOut(engine::moveTo(kSlideTime, rest))));
  }
  return kOpenTime;
}

float GamePopupBoosterADS::fnCloseAction() {
  engine::Node* sliding[] = {plate_.get(), frame_.get(), text_.get(), watchButton(), getCloseBtn()};
  const float width = contentSize().width;
  for (int i = 0; i < 5; ++i) {
    engine::Node* n = sliding[i];
    if (!n) continue;
    const engine::Vec2 rest = design(kRest[i]);
    n->stopAllActions();
    // Puts the widget at rest first, so a close that interrupts the opening slide still leaves
    // from the right place.
    n->setPosition(rest);
    n->run(engine::easeBackOut(engine::moveTo(kSlideTime, {rest.x + width, rest.y})));
  }
  // Play has no entry in kRest, so it moves by one width from wherever it stands.
  if (engine::Node* play = playButton()) play->run(engine::easeBackOut(engine::moveBy(kSlideTime, {width, 0})));
  return kSlideTime;
}

void GamePopupBoosterADS::closeAndPlay() {
  // Copied first, so nothing is read from the popup once the manager has been asked to close it.
  const int stage = stage_;
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr())
    manager->fnClosePopup(GamePopupMgr::kPopupBoosterADS);
  // The local variable hides the function of the same name, hence the qualified call.
  GameCalls* game = dorvy::game();
  if (PuzzlePlay* board = game ? game->getPuzzlePlay() : nullptr) board->Start_SelectStage(stage);
}

void GamePopupBoosterADS::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  tapSound();
  if (sender == getCloseBtn() || sender == playButton()) {
    closeAndPlay();
  } else if (sender == watchButton()) {
    GameCalls* game = dorvy::game();
    if (!game) return;
    game->analytics().FirebaseAnalytics_SendLog("Watch_video1", "where", "14", "Empty", "Empty", "Empty", "Empty");
    game->ads().setRewardAD_Type(9);
    game->ads().ShowAd_RewardVideo();
  }
}

void GamePopupBoosterADS::fnBackKeyPress() { closeAndPlay(); }

void GamePopupBoosterADS::fnCompleteWatchRewardADS() {
  for (engine::Node* n : {getCloseBtn(), cover_.get(), playButton(), watchButton()}) {
    if (n) n->setVisible(false);
  }
  GameMath* math = GameMath::getShareGameMath();
  target_ = math ? math->fnRandom(0, 2) : 0;
  // Stored as 1 to 3 and before the spin, so the draw stands even if the back key closes the popup
  // while the roulette still runs.
  if (UserSaveData* save = UserSaveData::getInstance()) save->setUsedStartItem_ADS(target_ + 1);
  stopping_ = false;
  stepsLeft_ = kStepsAfterStop;
  fnGetBoosterItemPDStart();
  run(engine::sequence(engine::delay(kStopAfter), engine::call([this] { fnGetBoosterItemPDStop(); })));
}

void GamePopupBoosterADS::fnCompleteWithoutPopup() {
  GameCalls* game = dorvy::game();
  if (!game || !game->ads().isRewardVideoOutstanding()) return;
  GameMath* math = GameMath::getShareGameMath();
  const int kind = math ? math->fnRandom(0, 2) : 0;
  // Start boosters are eITEM_TYPE 4 to 6.
  reward::pay(4 + kind, 1);
}

// One step of the roulette. Until the stop request each step lasts 0.05 s. After it, five steps
// grow by 1.7 each: 0.085, 0.14, 0.25, 0.42 and 0.71 s. If the highlight is not on target_ by
// then, one or two still slower steps follow, since three icons bring the target round within two
// moves.
void GamePopupBoosterADS::fnGetBoosterItemPDStart() {
  if (stopping_ && highlighted_ == target_ && stepsLeft_ <= 0) {
    fnGetBoosterItemPDFinish();
    return;
  }
  highlighted_ = (highlighted_ + 1) % 3;
  for (int i = 0; i < 3; ++i) {
    if (icons_[i]) icons_[i]->setVisible(i == highlighted_);
  }
  if (stopping_) {
    stepDelay_ *= kSlowdown;
    --stepsLeft_;
  } else {
    stepDelay_ *= 0.5f;
  }
  // This floor sets the fast pace: the delay starts at 0, which halves to 0, and later 0.05 halves
  // to 0.025; both are lifted back to 0.05.
  stepDelay_ = std::max(stepDelay_, kFastStep);
  run(engine::sequence(engine::delay(stepDelay_), engine::call([this] { fnGetBoosterItemPDStart(); })));
}

void GamePopupBoosterADS::fnGetBoosterItemPDFinish() {
  done_ = true;
  if (engine::Node* icon = icons_[highlighted_].get()) {
    // Worked out afresh so that the pulse ends at the icon's normal size: 1.5 grows to 1.8 and
    // returns to 1.5.
    const float base = iconScale(icon);
    icon->run(
        engine::sequence(engine::delay(kPulse), engine::scaleTo(kPulse, base * 1.2f), engine::scaleTo(kPulse, base)));
  }
  if (engine::Node* f = frame_.get()) {
    kit::burst(f, "Particles/Result_Star.plist", {f->contentSize().width / 2, f->contentSize().height / 2}, 10);
    if (!f->children().empty() && f->children().back()) f->children().back()->setScale(2);
  }
  if (engine::Node* play = playButton()) play->setVisible(true);
}

}  // namespace dorvy
