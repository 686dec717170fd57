// Small animated operations of the HUD that others call at fixed moments: the gift balloon's drift and the gift
// box its video pays, the coins of a cleared stage flying to the counter, the start button's effects, and the
// bubble-gun gauge's arrival step, the item count icons and the world positions that reward flights aim at.
//
// The gift box's coins are stored with the time of the reward in the step the video reports; the box and the
// flight only show them, so ending the game during the show loses nothing, and a late second report pays nothing.
#include <cmath>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "effects/back_ground_play.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"

namespace dorvy {
namespace {
// The dim lies just under the box and the coin just over it, so the box stands out against the
// darkened screen and the coin flies in front of both.
constexpr int kBoxZ = 10001, kDimZ = 10000, kCoinZ = 10002;
constexpr float kFarDrift = 500, kNearDrift = 20;

// Does nothing while there is no UI manager. Every lock taken here has to be matched by a release
// once its show has ended.
void touchLock(bool on) {
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->Setting_UI_Touch_Lock(on);
}
// A node's position is in its parent's space, so the parent does the conversion; a node without a
// parent is taken to be in world space already, and null gives the zero vector.
engine::Vec2 worldOf(const engine::Node* n) {
  if (!n) return {};
  return n->parent() ? n->parent()->convertToWorldSpace(n->position()) : n->position();
}
}  // namespace

// ---- Gift balloon
// ----------------------------------------------------------------------------------------------------

void UIMainHud::Action_ADBallon() {
  engine::ui::Button* balloon = giftBalloon_.get();
  if (!balloon) return;
  const engine::Vec2 o = convertToNodeSpace(engine::Director::get().visibleOrigin());
  const engine::Size v = engine::Director::get().visibleSize();
  engine::Random& random = engine::Random::ui();
  // Dividing by 2^32 turns the draw into a fraction, which is stretched over lo to hi: a draw of
  // 2147483648 is 0.5 and lands halfway.
  auto draw = [&random](float lo, float hi) {
    return lo + (hi - lo) * static_cast<float>(static_cast<double>(random.engine()()) / 4294967296.0);
  };
  // The margins keep the balloon's position 50 units from the sides and 120 from the top and
  // bottom: with the origin at 0 and a width of 720, x falls between 50 and 670.
  const engine::Vec2 target{draw(o.x + 50, o.x + v.width - 50), draw(o.y + 120, o.y + v.height - 120)};
  const engine::Vec2 d = target - balloon->position();
  const float distance = std::sqrt(d.x * d.x + d.y * d.y);
  // Each leg or wait ends by calling this method again, so one call keeps the balloon drifting. A
  // call during a leg would start a second chain beside the first.
  auto again = engine::call([this] { Action_ADBallon(); });
  if (distance > kFarDrift) {
    balloon->run(engine::sequence(engine::easeSineInOut(engine::moveTo(7.5f, target)), again));
  } else if (distance > kNearDrift) {
    // 1.5 s for each 100 units, so 300 units take 4.5 s. At 500 units this comes to 7.5 s, the
    // fixed time of the longer legs, so the two cases meet without a jump.
    balloon->run(engine::sequence(engine::easeSineInOut(engine::moveTo(distance / 100 * 1.5f, target)), again));
  } else {
    run(engine::sequence(engine::delay(1), again));
  }
}

// The coin that flies from the middle of the screen to the counter, with its sparkle and its "+n".
engine::Sprite* UIMainHud::makeRewardCoin(int amount) {
  auto coin = engine::Sprite::createWithFrame("goods_01.png");
  if (!coin) return nullptr;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  coin->setPosition(convertToNodeSpace(o + engine::Vec2{v.width / 2, v.height / 2}));
  // Starts hidden, clear and at double size: the caller's sequence shows and fades it in, and
  // coinToLabel() shrinks it on the way.
  coin->setVisible(false);
  coin->setOpacity(0);
  coin->setScale(2);
  const engine::Size cs = coin->contentSize();
  if (auto sparkle = engine::ParticleSystem::create("Particles/gem_ticle.plist")) {
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(cs.width / 2, cs.height / 2);
    coin->addChild(std::move(sparkle), 1);
  }
  if (auto label = engine::Label::createWithBMFont("fonts/bitmapfont.fnt", "+" + std::to_string(amount))) {
    label->setFontSize(28);
    label->setPosition(cs.width / 2, 0);
    coin->addChild(std::move(label), 3);
  }
  // The HUD owns the coin and the pointer is only lent. The caller must run a sequence that ends
  // by removing it, and must handle null when the frame can't be had.
  return addChild(std::move(coin), kCoinZ);
}

// The flight lasts 1 s, while the second track waits 0.4 s, shrinks for 0.3 s and fades for 0.1 s;
// the coin has thus vanished at 0.8 s, just before it arrives. The target is worked out when the
// action is built, not when the coin leaves. Without a counter label it is the HUD's own origin.
engine::Action UIMainHud::coinToLabel() const {
  const engine::Vec2 to = coinLabel_ ? convertToNodeSpace(worldOf(coinLabel_.get())) : engine::Vec2{};
  return engine::spawn(engine::easeSineOut(engine::moveTo(1, to)),
                       engine::sequence(engine::delay(0.4f), engine::scaleTo(0.3f, 1), engine::fadeOut(0.1f)));
}

void UIMainHud::getJewelsAction_for_GardenAdsShow() {
  // One payment a tap on the balloon: stored now with the time of the reward, in one flush.
  if (!giftPending_) return;
  // Cleared before anything is stored, so a repeated call stops at the check above until another
  // tap on the balloon sets it in touchEvent().
  giftPending_ = false;
  if (UserSaveData* save = UserSaveData::getInstance()) {
    const std::int64_t now = engine::Clock::get().now();
    if (GameCalls* gm = game()) gm->setADsJewelGetTime(now);
    // Written ahead of the coin save, because this method doesn't flush the settings itself.
    engine::Settings::get().setInt("ADsJewelGetTime", static_cast<int>(now));
    save->SaveUserData_UserCoinCount(kGiftCoins);
  }
  // A box still held from an earlier show goes first, so that two never stand on top of each
  // other.
  if (giftBox_) giftBox_->removeFromParent();
  giftBox_ = nullptr;
  const engine::Vec2 o = engine::Director::get().visibleOrigin();
  const engine::Size v = engine::Director::get().visibleSize();
  const engine::Vec2 middle = convertToNodeSpace(o + engine::Vec2{v.width / 2, v.height / 2});
  if (box_) {
    auto box = engine::SkeletonAnimation::create(box_);
    if (box) {
      box->setScale(0.2f);
      box->setPosition(middle);
      // From here giftBox_ also tells the end of this method which route to take: when set, the
      // box's own sequence calls Delay_Spine_Action(); when null, the HUD has to do it.
      giftBox_ = addChild(std::move(box), kBoxZ);
      giftBox_->run(engine::sequence(engine::easeSineOut(engine::scaleTo(1, 1)), engine::delay(0.5f),
                                     engine::call([this] { Delay_Spine_Action(); })));
    }
  }
  if (auto dim = engine::Sprite::createWithFrame("back_white_alpha50.png")) {
    dim->setColor({0, 0, 0});
    dim->setOpacity(0);
    dim->setScale(14);
    dim->setPosition(middle);
    // These add up to 3.9 s. The coin sets off about 3.75 s after the start (1.5 + 1.65 + 0.1 +
    // 0.5), so the screen clears just as it leaves; change these times together.
    dim->run(engine::sequence(engine::fadeIn(0.2f), engine::delay(3.5f), engine::fadeOut(0.2f), engine::removeSelf()));
    addChild(std::move(dim), kDimZ);
  }
  touchLock(true);
  // Without the box the coin comes straight away, so the lock never outlives the show.
  if (!giftBox_) run(engine::sequence(engine::delay(1.5f), engine::call([this] { Delay_Spine_Action(); })));
}

// Second half of the gift show, reached 1.5 s after the first, with or without a box.
void UIMainHud::Delay_Spine_Action() {
  if (engine::SkeletonAnimation* box = giftBox_.get()) {
    box->setAnimation(0, "normal", false);
    // The same 1.65 s as the coin's first delay below, so the coin appears as the opened box goes
    // away.
    box->run(engine::sequence(engine::delay(1.65f), engine::removeSelf()));
  }
  // Only the handle is dropped; the box stays on the HUD until its own sequence removes it.
  giftBox_ = nullptr;
  coinLock_ = true;
  engine::Sprite* coin = makeRewardCoin(kGiftCoins);
  // With no coin there is no sequence to finish the show, so it is finished here; otherwise touch
  // would stay locked.
  if (!coin) {
    coinLock_ = false;
    getGem_Action_End();
    return;
  }
  coin->run(engine::sequence(engine::delay(1.65f), engine::show(), engine::fadeIn(0.1f), engine::delay(0.5f),
                             coinToLabel(), engine::call([this] {
                               coinLock_ = false;
                               getGem_Action_End();
                             }),
                             engine::removeSelf()));
}

// Both endings of the gift show come through here, and it is what lifts the touch lock set by
// getJewelsAction_for_GardenAdsShow().
void UIMainHud::getGem_Action_End() {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/EFF_bl_match");
  touchLock(false);
}

// ---- The stage's coins
// -------------------------------------------------------------------------------------------------

void UIMainHud::ActionGetCoin(float delay) {
  // A stage without broken coins, or without a board, starts no flight at all.
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  if (!board || board->getBreakCoinCount() < 1) return;
  run(engine::sequence(engine::delay(delay), engine::call([this] { DelayActionGetCoin(0); })));
}

// The count is read again after the delay, so the "+n" shows the board's figure at that moment.
// The argument is not used.
void UIMainHud::DelayActionGetCoin(float) {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  engine::Sprite* coin = makeRewardCoin(board ? board->getBreakCoinCount() : 0);
  if (!coin) return;
  coin->run(engine::sequence(engine::delay(0), engine::show(), engine::fadeIn(0.1f), engine::delay(0.5f), coinToLabel(),
                             engine::call([this] {
                               touchLock(false);
                               coinLock_ = false;
                             }),
                             engine::removeSelf()));
}

// ---- Start button
// ------------------------------------------------------------------------------------------------------

void UIMainHud::PlayBtn_Action() {
  engine::ui::Button* start = gameStart_.get();
  // The particles become a sibling of the button, so its position can be used as it is; that needs
  // a parent.
  if (!start || !start->parent()) return;
  if (auto p = engine::ParticleSystem::create("Particles/play_btn_effect.plist")) {
    p->setAutoRemoveOnFinish(true);
    p->setPosition(start->position());
    start->parent()->addChild(std::move(p), 10000);
  }
  start->run(engine::sequence(engine::easeSineOut(engine::scaleTo(0.3f, 0.7f)),
                              engine::easeElasticOut(engine::scaleTo(1, 1), 0.3f)));
}

void UIMainHud::PlayBtn_Action_FirstLogin_Touch() {
  engine::ui::Button* start = gameStart_.get();
  if (!start) return;
  // An earlier hint is stopped first, or two would run together and their moves would add up.
  // touchEvent() looks for the same tag to end the hint.
  start->stopAction(kStartHintTag);
  // The moves are relative and cancel out over a full cycle of about 1.33 s. Stopped midway, the
  // button is left off its place, so whoever stops the hint must set the position again.
  start->run(engine::repeatForever(engine::sequence(engine::delay(0.6335f), engine::moveBy(0.1f, {0, -10}),
                                                    engine::easeElasticOut(engine::moveBy(0.5f, {0, 10}), 0.3f),
                                                    engine::delay(0.1f))),
             kStartHintTag);
}

void UIMainHud::fnStartPopupOpen(bool) {
  UserSaveData* save = UserSaveData::getInstance();
  if (UIManager* ui = UIManager::_sm_SharedUIManager) {
    // The window takes the map index plus one; without save data it gets 1.
    ui->setShow_StartInfoUI(true, (save ? save->Find_Now_MapIndex() : 0) + 1, 1);
  }
}

// ---- Small operations ----------------------------------------------------------------------------------------------

void UIMainHud::Effect_Action_For_Gage(engine::Node* icon) {
  // Each call with an icon counts one more deleted block on the board. A null icon adds nothing
  // and only refreshes the two gauge pictures below.
  if (icon) {
    icon->run(engine::sequence(engine::scaleTo(0.05f, 1.2f), engine::scaleTo(0.05f, 1)));
    GameCalls* gm = game();
    if (PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr) {
      board->setDeleteBlockCount(board->getDeleteBlockCount() + 1);
    }
  }
  if (engine::ProgressTimer* gauge = bubbleGunGauge_.get()) {
    // This is the percentage the gauge shows now. The block just counted reaches it only when
    // refreshBubbleGun() next runs its fill.
    const bool full = gauge->percentage() >= 100;
    if (bubbleGunFull_) bubbleGunFull_->setVisible(full);
    if (bubbleGunCharge_) bubbleGunCharge_->setVisible(!full);
  }
}

void UIMainHud::setting_VisibleControl_CountIcon(int item, bool show) {
  // Items are numbered from 1 here, while the array starts at 0; other numbers are ignored.
  if (item < 1 || item > 3) return;
  if (engine::Sprite* plus = itemPlus_[item - 1].get()) plus->setVisible(show);
}

// Targets 4 to 6 are the item buttons 0 to 2. An unknown target gives the zero vector, the same
// answer as for a widget that isn't there.
engine::Vec2 UIMainHud::fnGetGlobalPosition(int target) const {
  switch (target) {
    case 1:
      return worldOf(coinIcon_.get());
    case 2:
      return worldOf(gameStart_.get());
    case 3:
      return worldOf(inGameOption_.get());
    case 4:
    case 5:
    case 6:
      return worldOf(itemBtn_[target - 4].get());
    default:
      return {};
  }
}

void UIMainHud::Charicter_Move_Controller() {
  GameCalls* gm = game();
  if (gm && gm->getSpriteBackReal()) gm->getSpriteBackReal()->Charicter_Move_Controller();
}

}  // namespace dorvy
