/*
 * Runs the piggy-bank show as a chain of timed actions and two per-frame counts. Init builds the
 * nodes; fnActionStart has settingInfoBeforeAction work out the amounts and flight points and
 * store the payment, then drops the piggy, opens the balloons and starts the count down. update
 * drains reward_, hands over to getCoinAction or reflectCoin, and after the coin's flight raises
 * total_ to target_. The end of that count, a tap on the curtain and a failed start all meet in
 * fnReleaseAction, which released_ lets through once a run.
 */
#include "effects/productions/game_production_piggy_bank.h"

#include <algorithm>

#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/productions/production_kit.h"
#include "engine/particles/particle_system.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"

namespace dorvy {
namespace {
constexpr engine::Color3B kCountColour{241, 116, 101};

std::unique_ptr<engine::Label> countLabel() {
  GameCalls* gm = game();
  auto label =
      GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate("0", gm ? gm->texts().getBold_Font() : std::string(), 30);
  if (label) label->setTextColor({kCountColour.r, kCountColour.g, kCountColour.b, 255});
  return label;
}
}  // namespace

// update is called from construction on, but does nothing until one of the two counting flags is
// set.
GameProductionPiggyBank::GameProductionPiggyBank() { scheduleUpdate(); }
GameProductionPiggyBank::~GameProductionPiggyBank() { unscheduleUpdate(); }

void GameProductionPiggyBank::Init() {
  if (built_) return;
  built_ = true;
  const engine::Vec2 middle = production::design(360, 640);
  // The curtain is a button as large as the layer, so a tap on it ends the show early through
  // CBBtnEvent. It is built hidden and showCurtain reveals it; opacity 229 of 255 lets about a
  // tenth of the stage show through.
  auto curtain = engine::ui::Button::create("ui/1px.png", "ui/1px.png", "ui/1px.png", engine::ui::TextureSource::File);
  if (curtain) {
    curtain->setScale9Enabled(true);
    curtain->setContentSize(contentSize());
    curtain->setAnchorPoint({0.5f, 0.5f});
    curtain->setPosition(middle);
    curtain->setColor({51, 51, 51});
    curtain->setOpacity(229);
    curtain->setVisible(false);
    curtain->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType type) {
      if (type == engine::ui::TouchEventType::Ended) CBBtnEvent();
    });
    curtain_ = addChild(std::move(curtain), 0);
  }
  for (const char* light : {"sub_e_light05.png", "sub_e_light04.png"}) {
    if (auto l = production::sprite(light)) {
      l->setPosition(middle);
      addChild(std::move(l), 0);
    }
  }
  // The back picture, the piggy and the front picture share z 0, so the order they are added in
  // puts the piggy between the other two.
  if (auto back = production::sprite("sub_e_imege_b.png")) {
    back->setPosition(production::design(360, 560));
    addChild(std::move(back), 0);
  }
  if (auto piggy = production::sprite("sub_e_imege02.png")) {
    piggy->setPosition(middle);
    piggy->setVisible(false);
    const engine::Size ps = piggy->contentSize();
    // Both balloons are children of the piggy: their positions are in its space, and they ride
    // along with its drop and squash.
    if (auto balloon = production::sprite("sub_e_coin_a.png")) {
      balloon->setPosition(-45, 0.9f * ps.height);
      if (auto icon = production::sprite("goods_01.png")) {
        icon->setScale(0.7f);
        icon->setPosition(30, 50);
        balloon->addChild(std::move(icon), 1);
      }
      if (auto label = countLabel()) {
        label->setPosition(85, 50);
        totalLabel_ = balloon->addChild(std::move(label), 2);
      }
      totalBalloon_ = piggy->addChild(std::move(balloon), 1);
    }
    if (auto balloon = production::sprite("sub_e_coin_b.png")) {
      balloon->setGlobalZOrder(1);
      balloon->setPosition(ps.width - 20, 20);
      const engine::Size bs = balloon->contentSize();
      if (auto icon = production::sprite("goods_01.png")) {
        icon->setGlobalZOrder(1);
        icon->setPosition(15, 0.5f * bs.height);
        balloon->addChild(std::move(icon), 1);
      }
      if (auto label = countLabel()) {
        label->setGlobalZOrder(1);
        label->setPosition(bs.width / 2 + 10, bs.height / 2);
        rewardLabel_ = balloon->addChild(std::move(label), 2);
      }
      rewardBalloon_ = piggy->addChild(std::move(balloon), 2);
    }
    piggy_ = addChild(std::move(piggy), 0);
  }
  if (auto front = production::sprite("sub_e_imege_a.png")) {
    front->setPosition(production::design(360, 560));
    addChild(std::move(front), 0);
  }
  if (auto top = production::sprite("sub_e_light01.png")) {
    top->setAnchorPoint({0.5f, 1});
    top->setPosition(production::design(360, 1280));
    const engine::Vec2 c{top->contentSize().width / 2, top->contentSize().height / 2};
    if (auto a = production::sprite("sub_e_light02.png")) {
      a->setPosition(c);
      // This glow starts dark and the next one starts lit, with their fades in opposite order, so
      // one brightens while the other dims.
      a->setOpacity(0);
      a->run(engine::repeatForever(engine::sequence(engine::fadeIn(1), engine::fadeOut(1))));
      top->addChild(std::move(a), 1);
    }
    if (auto b = production::sprite("sub_e_light03.png")) {
      b->setPosition(c);
      b->run(engine::repeatForever(engine::sequence(engine::fadeOut(1), engine::fadeIn(1))));
      top->addChild(std::move(b), 1);
    }
    topLight_ = addChild(std::move(top), 0);
  }
  if (auto coin = production::sprite("goods_01.png")) {
    coin->setScale(0);
    coin_ = addChild(std::move(coin), 0);
  }
}

// Prepares one run; without a board or save data it changes nothing and returns false. It must run
// before spawnPiggyBank lifts the piggy off the screen, because the coin's start and end are
// measured from the piggy's resting place.
bool GameProductionPiggyBank::settingInfoBeforeAction() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  UserSaveData* save = UserSaveData::getInstance();
  if (!board || !save) return false;
  if (totalBalloon_) totalBalloon_->setScale(0);
  if (topLight_) topLight_->setScale(1);
  engine::Sprite* piggy = piggy_.get();
  // The balloon's position is in the piggy's space while the coin is a child of this layer, so the
  // point is converted by way of world space.
  if (rewardBalloon_) coinStart_ = convertToNodeSpace(production::worldOf(rewardBalloon_.get()));
  if (coin_) {
    coin_->setScale(0);
    coin_->setPosition(coinStart_);
  }
  const engine::Vec2 at = piggy ? piggy->position() : production::design(360, 640);
  const float ph = piggy ? piggy->contentSize().height : 0;
  // For a piggy 400 high the coin ends 0.5 * 400 - 20 = 180 above the piggy's position.
  flightEnd_ = at + engine::Vec2{0, 0.5f * ph - 20};
  control1_ = coinStart_ + engine::Vec2{200, 250};
  control2_ = coinStart_ + engine::Vec2{-50, 350};
  // The win has paid the piggy's share as it was earned (WinSettlement); the show counts from the total before it,
  // and what is still due for the moves left is stored now, before anything is shown.
  WinSettlement& win = save->winSettlement();
  const int stage = board->getMapIndex();
  if (!win.underWay(stage)) win.begin(stage, {});
  reward_ = rewardFor(board->getMoveCount());
  total_ = win.piggyBefore();
  // With 6950 in the bank and a reward of 200 the target is capped at 7000: the total rises by
  // only 50 although the reward label counts down the whole 200.
  target_ = std::min(total_ + reward_, kFull);
  // Both counts move by a tenth of the reward per tick. A reward of 200 gives steps of 20 and ten
  // ticks down; 105 gives steps of 10, and an eleventh tick clears the last 5.
  step_ = reward_ / 10;
  if (rewardLabel_) rewardLabel_->setString(std::to_string(reward_));
  if (rewardBalloon_) rewardBalloon_->setScale(0);
  if (totalLabel_) totalLabel_->setString(std::to_string(total_));
  // Stars and coins are passed at the amounts already paid, so this call asks for more only on the
  // piggy's share. It has to use reward_ here, while it holds the full amount, since update counts
  // that field down to 0.
  win.payUpTo({win.paid().stars, win.paid().coins, reward_});
  save->setPrePiggyBankCoin(total_);
  return true;
}

// Ignores its delay and returns 0 on both paths, so the result can't serve as the show's length.
// The curtain shows at 0.1 s, the piggy has settled by 0.55 s, the balloons open at 1 s and the
// count down begins at 1.5 s.
float GameProductionPiggyBank::fnActionStart(float) {
  setVisible(true);
  if (!settingInfoBeforeAction()) {
    // released_ is true outside a run and makes fnReleaseAction return at once; clearing it lets a
    // failed start still open the result.
    released_ = false;
    fnReleaseAction(0);
    return 0;
  }
  released_ = false;
  countingDown_ = countingUp_ = false;
  auto step = [](std::function<void()> fn) { return engine::call(std::move(fn)); };
  run(engine::sequence(step([this] {
                         showCurtain();
                         spawnPiggyBank(production::design(360, 1500), production::design(360, 640));
                       }),
                       engine::delay(0.5f), engine::delay(0.5f), step([this] {
                         spawnBalloon();
                         spawnReward();
                       }),
                       engine::delay(0.5f), step([this] {
                         downRewardCoinLB();
                         showLightEffect();
                       })));
  return 0;
}

// Design y 1500 lies above the 1280 design height, so the piggy falls in from outside the screen.
// Its show() undoes the hidden state Init left.
void GameProductionPiggyBank::spawnPiggyBank(engine::Vec2 from, engine::Vec2 to) {
  engine::Sprite* piggy = piggy_.get();
  if (!piggy) return;
  piggy->setPosition(from);
  // Flattened to 0.9 about its centre, the piggy loses a twentieth of its height at the foot.
  // Moving down by that much, 20 for a height of 400, keeps the foot on the ground.
  const engine::Vec2 squashAt = production::design(360, 640 - 0.05f * piggy->contentSize().height);
  piggy->run(engine::sequence(
      engine::show(), engine::easeSineIn(engine::moveTo(0.25f, to)),
      engine::call([] { production::sound("sound/Pop"); }),
      engine::easeSineOut(engine::spawn(engine::scaleTo(0.2f, 1.1f, 0.9f), engine::moveTo(0.2f, squashAt))),
      engine::easeSineIn(engine::spawn(engine::scaleTo(0.1f, 1), engine::moveTo(0.1f, to)))));
}

void GameProductionPiggyBank::squash(float wait) {
  engine::Sprite* piggy = piggy_.get();
  if (!piggy) return;
  const engine::Vec2 rest = production::design(360, 640);
  const engine::Vec2 squashAt = production::design(360, 640 - 0.05f * piggy->contentSize().height);
  piggy->run(engine::sequence(
      engine::delay(wait), engine::show(),
      engine::easeSineOut(engine::spawn(engine::scaleTo(0.2f, 1.1f, 0.9f), engine::moveTo(0.2f, squashAt))),
      engine::easeSineIn(engine::spawn(engine::scaleTo(0.1f, 1), engine::moveTo(0.1f, rest)))));
}

void GameProductionPiggyBank::spawnBalloon() {
  if (totalBalloon_) totalBalloon_->run(engine::scaleTo(0.1f, 1.3f));
}
void GameProductionPiggyBank::spawnReward() {
  if (rewardBalloon_) rewardBalloon_->run(engine::scaleTo(0.1f, 1));
}
void GameProductionPiggyBank::showLightEffect() {
  if (topLight_) topLight_->run(engine::scaleTo(0.1f, 1));
}
void GameProductionPiggyBank::hideLightEffect() {
  if (topLight_) topLight_->run(engine::scaleTo(0.1f, 0));
}

void GameProductionPiggyBank::showCurtain() {
  if (engine::ui::Button* c = curtain_.get()) c->run(engine::sequence(engine::delay(0.1f), engine::show()));
}
void GameProductionPiggyBank::hideCurtain() {
  if (engine::ui::Button* c = curtain_.get()) c->run(engine::sequence(engine::delay(0.1f), engine::hide()));
}

// The loop sound started here runs until update sees the reward reach zero and stops it.
void GameProductionPiggyBank::downRewardCoinLB() {
  tick_ = 0;
  countingDown_ = true;
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound_ForLoopCoin();
}

void GameProductionPiggyBank::upCurrentCoinLB() {
  // The two counts share tick_, so it is cleared to give the first step up a full interval.
  tick_ = 0;
  countingUp_ = true;
}

// The coin takes 0.1 s to grow and 0.5 s to fly, so the squash is told to wait 0.6 s and begins as
// the coin arrives. The count up starts from the coin's last step.
void GameProductionPiggyBank::getCoinAction() {
  burst_ = nullptr;
  if (auto p = engine::ParticleSystem::create("Particles/gold_ticket_particle.plist")) {
    p->setPosition(flightEnd_);
    p->setDuration(0.5f);
    p->setAutoRemoveOnFinish(true);
    // The burst is made ahead but held stopped; resetSystem starts it when the coin lands.
    p->stopSystem();
    burst_ = addChild(std::move(p), 3);
  }
  squash(0.6f);
  engine::Sprite* coin = coin_.get();
  // The count up must start even without a coin picture, because the end of that count is what
  // releases the production.
  if (!coin) return upCurrentCoinLB();
  coin->run(engine::sequence(engine::scaleTo(0.1f, 1),
                             engine::easeSineIn(engine::bezierTo(0.5f, {control1_, control2_, flightEnd_})),
                             engine::scaleTo(0.01f, 0), engine::call([this] {
                               if (auto* p = dynamic_cast<engine::ParticleSystem*>(burst_.get())) p->resetSystem();
                               hideLightEffect();
                               upCurrentCoinLB();
                               production::sound("sound/EFF_get_Coins");
                               if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound_ForLoopCoin();
                             })));
}

// For a bank already at 7000. The coin flies the same path, then hops 300 right and 300 down,
// shrinking in the last 0.1 s of the hop; the sound waits 0.6 s to fall on the hit.
// upCurrentCoinLB still follows: total_ already equals target_, so its first tick ends the run.
void GameProductionPiggyBank::reflectCoin() {
  run(engine::sequence(engine::delay(0.6f), engine::call([] { production::sound("sound/Coin_Get"); })));
  engine::Sprite* coin = coin_.get();
  if (!coin) return upCurrentCoinLB();
  coin->run(engine::sequence(engine::scaleTo(0.1f, 1),
                             engine::easeSineIn(engine::bezierTo(0.5f, {control1_, control2_, flightEnd_})),
                             engine::call([this] { hideLightEffect(); }),
                             engine::spawn(engine::jumpBy(0.5f, {300, -300}, 200, 1),
                                           engine::sequence(engine::delay(0.4f), engine::scaleTo(0.1f, 0))),
                             engine::call([this] { upCurrentCoinLB(); })));
}

// The counts run on the values; a missing balloon or label only goes unseen, so the result always comes.
void GameProductionPiggyBank::update(engine::Seconds dt) {
  if (countingDown_) {
    tick_ += dt;
    if (tick_ < kTick) return;
    // Surplus time is dropped, not carried over, so a frame makes at most one step: a 0.2 s frame
    // moves the count once, not four times.
    tick_ = 0;
    reward_ -= step_;
    if (reward_ < 1) {
      reward_ = 0;
      // Cleared before the hand-over, so no further tick arrives while the balloon closes and next
      // runs once.
      countingDown_ = false;
      if (GameCalls* gm = game()) gm->sounds().StopSound_Effect_Sound_ForLoopCoin();
      const bool room = total_ < kFull;
      auto next = [this, room] {
        if (room) {
          getCoinAction();
        } else {
          reflectCoin();
        }
      };
      if (rewardBalloon_) {
        rewardBalloon_->run(engine::sequence(engine::scaleTo(0.1f, 0), engine::delay(0.1f), engine::call(next)));
      } else {
        next();
      }
    }
    if (rewardLabel_) rewardLabel_->setString(std::to_string(reward_));
    return;
  }
  if (!countingUp_) return;
  tick_ += dt;
  if (tick_ >= kTick) {
    total_ += step_;
    // From 6950 towards 7000 by steps of 20 the total goes 6970, 6990, 7010; the third tick passes
    // the target and is set back to 7000. The final total then stands for 0.5 s before the
    // release.
    if (total_ >= target_) {
      countingUp_ = false;
      if (GameCalls* gm = game()) gm->sounds().StopSound_Effect_Sound_ForLoopCoin();
      total_ = target_;
      run(engine::sequence(engine::delay(0.5f), engine::call([this] { fnReleaseAction(0); })));
    }
    tick_ = 0;
  }
  total_ = std::min(total_, target_);
  if (totalLabel_) totalLabel_->setString(std::to_string(total_));
}

void GameProductionPiggyBank::CBBtnEvent() { fnReleaseAction(0); }

void GameProductionPiggyBank::fnReleaseAction(float delay) {
  // A tap on the curtain can come before the count's own release; the first call sets released_
  // and a later one does nothing.
  if (released_) return;
  released_ = true;
  GameCalls* gm = game();
  if (PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr) board->setIsEnddingAction(false);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIResultWnd* result = ui ? ui->getUIResult() : nullptr) result->setShow_ResultUI_Succese(true);
  // The base call comes last because the manager's release rule may destroy this production.
  GameProductionBase::fnReleaseAction(delay);
}

}  // namespace dorvy
