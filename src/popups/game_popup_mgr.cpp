/*
 * Runs one shared layer that makes popups on demand, stacks their numbers and decides which one
 * takes touches. An opener passes a number and a show call to openPopup, which finds or adopts the
 * popup, shows it and hands it to stackShown to be stacked or dropped. Closing has two stages:
 * hide asks the popup to go, and fnReleasePopup takes its number off the stack and the popup out
 * of the scene. The stack may hold a number twice while the map keeps one handle per number, so
 * fnZOrderValue has to follow a stack change.
 */
#include "popups/game_popup_mgr.h"

#include <algorithm>

#include "app/game_calls.h"
#include "engine/director.h"
#include "engine/log.h"
#include "popups/game_popup_ads_event.h"
#include "popups/game_popup_base.h"
#include "popups/game_popup_booster_ads.h"
#include "popups/game_popup_config_gift.h"
#include "popups/game_popup_magic_pass.h"
#include "popups/game_popup_propeller.h"
#include "popups/startup_popups.h"

namespace dorvy {
namespace {
// Borrowed: the scene tree owns the manager. Its destructor clears this, so the next request
// builds a new one instead of returning a dead pointer.
GamePopupMgr* gShared = nullptr;
}  // namespace

GamePopupMgr* GamePopupMgr::getShareGamePopupMgr() {
  if (gShared) return gShared;
  GameCalls* manager = game();
  if (!manager) return nullptr;
  gShared = manager->rootNode()->addChild(engine::make<GamePopupMgr>(), kManagerZ);
  return gShared;
}

GamePopupMgr::GamePopupMgr() {
  setContentSize(engine::Director::get().visibleSize());
  setAnchorPoint({0, 0});
  schedule([this](engine::Seconds dt) { fnTick(dt); }, "popupTick");
}

GamePopupMgr::~GamePopupMgr() {
  if (gShared == this) gShared = nullptr;
}

bool GamePopupMgr::isOpen(int number) const { return std::find(stack_.begin(), stack_.end(), number) != stack_.end(); }

GamePopupBase* GamePopupMgr::popup(int number) const {
  auto it = popups_.find(number);
  return it == popups_.end() ? nullptr : it->second.get();
}

// fnInit runs before the popup has its number or a parent, so it can rely on neither. The scene
// takes ownership; the map keeps only a handle.
GamePopupBase* GamePopupMgr::adopt(int number, std::unique_ptr<GamePopupBase> created) {
  created->fnInit();
  created->setPopupNumber(number);
  GamePopupBase* raw = addChild(std::move(created));
  popups_[number] = raw;
  return raw;
}

void GamePopupMgr::stackShown(int number, GamePopupBase* shown) {
  if (!shown->isVisible()) {
    // It refused to show: nothing of it may stay behind to block the screen.
    if (!isOpen(number)) {
      popups_.erase(number);
      shown->removeFromParent();
    }
    fnZOrderValue();
    return;
  }
  // A number lower in the stack is stacked again: with 1 and 2 open, reopening 1 gives 1, 2, 1.
  // fnZOrderValue goes upwards, so the last entry decides and popup 1 ends on top with touch.
  stack_.push_back(number);
  fnZOrderValue();
}

void GamePopupMgr::fnGamePopupMagicPassStart(bool) {
  openPopup<GamePopupMagicPassStart>(kPopupMagicPassStart, [](GamePopupMagicPassStart& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupFirebaseConfigGift(int version, int kind1, int count1, int kind2, int count2,
                                                 int titleText, int bodyText) {
  // Capturing by reference is fine because openPopup runs the call before it returns.
  openPopup<GamePopupFirebaseConfigGift>(kPopupConfigGift, [&](GamePopupFirebaseConfigGift& p) {
    p.setVisible(true, version, kind1, count1, kind2, count2, titleText, bodyText);
  });
}

void GamePopupMgr::fnGamePopupAppUpdate() {
  openPopup<GamePopupAppUpdate>(kPopupAppUpdate, [](GamePopupAppUpdate& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupBoosterADS(int stage) {
  openPopup<GamePopupBoosterADS>(kPopupBoosterADS, [stage](GamePopupBoosterADS& p) { p.setVisible(true, stage); });
}

void GamePopupMgr::fnGamePopupNotic(int viewType) {
  openPopup<GamePopupNotic>(kPopupNotic, [viewType](GamePopupNotic& p) { p.setVisible(true, viewType); });
}

// These three kinds take extra arguments in setVisible, so each needs its own type; the number
// decides the cast and must match the class its opener used. The others go through the
// one-argument form.
void GamePopupMgr::hide(int number, GamePopupBase* shown) {
  switch (number) {
    case kPopupConfigGift:
      static_cast<GamePopupFirebaseConfigGift*>(shown)->setVisible(false, 0, 0, 0, 0, 0, 0, 0);
      break;
    case kPopupBoosterADS:
      static_cast<GamePopupBoosterADS*>(shown)->setVisible(false, 0);
      break;
    case kPopupNotic:
      static_cast<GamePopupNotic*>(shown)->setVisible(false, 0);
      break;
    default:
      shown->setVisible(false);
      break;
  }
}

void GamePopupMgr::fnClosePopup(int number) {
  if (stack_.empty()) return;
  if (isOpen(number)) {
    if (GamePopupBase* shown = popup(number)) hide(number, shown);
  }
  fnZOrderValue();
}

void GamePopupMgr::fnReleasePopup(int number, bool, bool keep) {
  if (number == 0) return;
  // Removes every entry of the number, repeated ones included. With keep the popup stays in the
  // map, and the next openPopup shows it again instead of building one.
  std::erase(stack_, number);
  if (keep) return;
  auto it = popups_.find(number);
  if (it == popups_.end()) return;
  GamePopupBase* gone = it->second.get();
  popups_.erase(it);
  if (gone) gone->removeFromParent();
}

void GamePopupMgr::fnZOrderValue() {
  // The cast comes before the subtraction, so an empty stack gives -1 and the loop does not run.
  // With 8 and 9 stacked, 8 gets z 0 without touch and 9 gets z 1 with touch.
  const int top = static_cast<int>(stack_.size()) - 1;
  for (int i = 0; i <= top; ++i) {
    GamePopupBase* p = popup(stack_[i]);
    if (!p) continue;
    p->setLocalZOrder(i);
    p->setTouchEnabled(i == top);
    p->fnScrollEnable();
    p->setGlobalZOrder(GamePopupBase::kPopupGlobalZ);
  }
}

bool GamePopupMgr::fnBackKey() {
  if (stack_.empty()) return false;
  // Copied, since hiding the popup may change the stack.
  const int number = stack_.back();
  if (GamePopupBase* shown = popup(number)) {
    if (number == kPopupBoosterADS) {
      static_cast<GamePopupBoosterADS*>(shown)->fnBackKeyPress();
    } else if (number == kPopupNotic) {
      static_cast<GamePopupNotic*>(shown)->fnBackKeyPress();
    } else {
      hide(number, shown);
      if (number == kPopupConfigGift) {
        if (GameCalls* manager = game()) manager->Title_Loading_PlayPush();
      }
    }
  } else {
    // A number with no popup behind it would block the HUD for ever.
    std::erase(stack_, number);
  }
  fnZOrderValue();
  return true;
}

void GamePopupMgr::fnCompleteWatchRewardADS(int number) {
  GamePopupBase* shown = popup(number);
  if (shown) {
    shown->fnCompleteWatchRewardADS();
  } else if (number == kPopupADSEvent) {
    GamePopupADSEvent::fnCompleteWithoutPopup();
  } else if (number == kPopupBoosterADS) {
    GamePopupBoosterADS::fnCompleteWithoutPopup();
  }
  // These two kinds stay open after a video; any other number is asked to close, whether or not
  // its popup was found.
  if (number != kPopupADSEvent && number != kPopupBoosterADS) fnClosePopup(number);
}

void GamePopupMgr::fnTick(float dt) {
  // The season pass, propeller and video event popups run their countdowns here once they exist.
  if (auto* videos = dynamic_cast<GamePopupADSEvent*>(popup(kPopupADSEvent)); videos && videos->isVisible()) {
    videos->fnTick(dt);
  }
  if (auto* pass = dynamic_cast<GamePopupMagicPass*>(popup(kPopupMagicPass)); pass && pass->isVisible())
    pass->fnTick(dt);
  if (auto* propeller = dynamic_cast<GamePopupPropeller*>(popup(kPopupPropeller));
      propeller && propeller->isVisible()) {
    propeller->fnTick(dt);
  }
}

void GamePopupMgr::fnAllClosePopup() {
  engine::log("### all close popup count = {} ###", stack_.size());
  // Works on a copy because hiding may release a popup and shrink the stack during the loop. The
  // done list keeps a number stacked twice from being hidden twice.
  std::vector<int> numbers = stack_;
  std::vector<int> done;
  for (int number : numbers) {
    if (std::find(done.begin(), done.end(), number) != done.end()) continue;
    done.push_back(number);
    if (GamePopupBase* shown = popup(number)) hide(number, shown);
  }
  stack_.clear();
}

void GamePopupMgr::fnOutSideTocuhClose(engine::Vec2, int) {
  // Closes nothing; it only reapplies z and touch.
  if (!stack_.empty()) fnZOrderValue();
}

void GamePopupMgr::fnPopupDestroy() {
  unschedule("popupTick");
  stack_.clear();
  // Popups leave the scene directly, without their hide step, and the manager itself stays in
  // place.
  for (auto& [number, h] : popups_) {
    if (GamePopupBase* p = h.get()) p->removeFromParent();
  }
  popups_.clear();
}

}  // namespace dorvy
