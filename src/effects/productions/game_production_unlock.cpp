/*
 * Plays a lock that pops up, opens and shrinks away over a dark curtain. fnImgSetting builds the
 * curtain, lock and title; fnActionStart resets them and gives lock and title sequences of equal
 * timing. The lock's sequence also calls CBOpenLockPD at full size and fnReleaseAction at the end,
 * so without a lock the start has to release the production itself.
 */
#include "effects/productions/game_production_unlock.h"

#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "effects/productions/production_kit.h"
#include "effects/spine_manager.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr float kPop = 0.2f, kHold = 1, kShrink = 0.25f;
}  // namespace

void GameProductionUnLock::fnImgSetting() {
  const float s = productionScale();
  const engine::Vec2 middle = production::design(360, 640);
  if (auto curtain = production::sprite("PremiumPass_1px.png")) {
    curtain->setPosition(middle);
    curtain->setContentSize(contentSize());
    curtain->setColor({51, 51, 51});
    curtain->setOpacity(229);
    curtain_ = addChild(std::move(curtain), 0);
  }
  if (auto lock = SpineManager::getInstance()->MakeSpine("spine/etc/", "lock")) {
    lock->setPosition(middle);
    lock->setScale(s);
    lock->setAnimation(0, "1", true);
    if (auto light = production::sprite("unlock_light_l.png")) {
      light->run(engine::repeatForever(engine::rotateBy(10, 360)));
      // As a child of the lock the light scales with it and needs no pop or shrink of its own.
      lock->addChild(std::move(light), -1);
    }
    lock_ = addChild(std::move(lock), 0);
  }
  GameCalls* gm = game();
  if (auto title = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
          kit::text(kTitleText), gm ? gm->texts().getBold_Font() : std::string(), 48)) {
    title->setPosition(production::design(360, 450));
    title->setScale(s);
    title_ = addChild(std::move(title), 0);
  }
}

float GameProductionUnLock::fnActionStart(float delay, bool) {
  setVisible(true);
  if (engine::Sprite* curtain = curtain_.get()) {
    curtain->setVisible(false);
    curtain->run(engine::sequence(engine::delay(delay), engine::show()));
  }
  engine::SkeletonAnimation* lock = lock_.get();
  if (!lock) {
    fnReleaseAction(0);
    return 0;
  }
  const float s = productionScale();
  lock->setScale(0);
  // CBOpenLockPD leaves the skeleton on "3", so a production kept for another run must go back to
  // "1" before it shows.
  lock->setAnimation(0, "1", true);
  lock->run(engine::sequence(engine::delay(delay), engine::easeBackOut(engine::scaleTo(kPop, s)),
                             engine::call([this] { CBOpenLockPD(); }), engine::delay(kHold),
                             engine::easeBackIn(engine::scaleTo(kShrink, 0)),
                             engine::call([this] { fnReleaseAction(0); })));
  if (engine::Label* title = title_.get()) {
    title->setScale(0);
    title->run(engine::sequence(engine::delay(delay), engine::easeBackOut(engine::scaleTo(kPop, s)),
                                engine::delay(kHold), engine::easeBackIn(engine::scaleTo(kShrink, 0))));
  }
  // With a delay of 0.5 s the lock is full size at 0.7 s, starts to shrink at 1.7 s and is gone at
  // 1.95 s, the value returned. Keep this sum equal to the sequence above.
  return delay + kPop + kHold + kShrink;
}

void GameProductionUnLock::CBOpenLockPD() {
  production::sound("sound/Big_Get");
  if (engine::SkeletonAnimation* lock = lock_.get()) {
    // "2" plays once, and "3" is queued behind it to loop while the lock is held and shrinks.
    lock->setAnimation(0, "2", false);
    lock->addAnimation(0, "3", true, 0);
  }
  production::burst(this, "Particles/twinkle_lock.plist", production::design(360, 640), 2);
}

}  // namespace dorvy
