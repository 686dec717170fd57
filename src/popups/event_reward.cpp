/*
 * Draws, stores and animates rewards by their kind number. pay is the whole path: store writes the
 * stock, then the sound plays and fly starts the flight, and a refused store stops both. fly
 * itself writes no stock, so a caller that stored the reward earlier calls fly alone. Kind ranges
 * are compared by order, so the kinds must keep their sequence.
 */
#include "popups/event_reward.h"

#include <algorithm>
#include <limits>

#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "core/game_data_records.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/director.h"
#include "engine/text/label.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy::reward {
namespace {
constexpr engine::Size kDesign{720, 1280};
constexpr engine::Vec2 kCoinStart{360, 640};  // design point the coins fly from
constexpr int kHudCoins = 1, kHudPlay = 2;    // targets of UIMainHud::fnGetGlobalPosition

std::unique_ptr<engine::Label> amountLabel(const std::string& s, float size, bool ttf) {
  if (ttf) return GameLabelMgr::getShareGameLabelMgr()->fnLabelCreateTTF(s, {}, size);
  return kit::label(s, size);
}

// A missing link in the chain of game, UI manager and HUD gives the point (0, 0), so the flight
// still has a target.
engine::Vec2 hudPoint(int target) {
  GameCalls* game = dorvy::game();
  UIManager* ui = game ? game->getUIManager() : nullptr;
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  return hud ? hud->fnGetGlobalPosition(target) : engine::Vec2{};
}

engine::Vec2 design(engine::Vec2 p) {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}
}  // namespace

bool known(int type) { return type >= kItemPlay1 && type <= kItemUnlimited3; }

bool isMinutes(int type) { return type >= kItemUnlimited1 && type <= kItemUnlimited3; }

std::string picture(int type) {
  switch (type) {
    case 0:
      return {};
    case 1:
    case 8:
      return "play_item_icon.png";
    case 2:
    case 9:
      return "play_item_icon_2.png";
    case 3:
    case 10:
      return "play_item_icon_3.png";
    case 5:
      return "item_02.png";
    case 6:
      return "item_03.png";
    case 7:
      return "goods_06.png";
    // Kind 4, the first start booster, has no case of its own and is served here.
    default:
      return "item_01.png";
  }
}

void addAmount(engine::Node* rewardPicture, int type, int count, float labelSize, bool ttf) {
  if (!rewardPicture || type == 0) return;
  const engine::Size size = rewardPicture->contentSize();
  if (!isMinutes(type)) {
    if (auto amount = amountLabel("X" + std::to_string(count), labelSize, ttf)) {
      amount->setAnchorPoint({0, 0});
      amount->setPosition(size.width * 0.8f, 0);
      rewardPicture->addChild(std::move(amount), 2);
    }
    return;
  }
  auto plate = kit::frame("sub_e_black.png");
  if (!plate) return;
  plate->setAnchorPoint({0.5f, 0});
  plate->setPosition(size.width * 0.5f, -0.15f * size.height);
  const engine::Size plateSize = plate->contentSize();
  // The width test avoids a division by zero. A picture 100 wide and a plate 60 wide give 1.2 *
  // 100 / 60 = 2, so the plate is drawn 120 wide.
  if (plateSize.width > 0) plate->setScale(1.2f * size.width / plateSize.width);
  if (auto minutes = amountLabel(kit::fill(kit::text(kMinutesText), {count}), labelSize, ttf)) {
    // Scaled with the plate, so that it stays inside it.
    minutes->setPosition(plateSize.width * 0.5f, plateSize.height * 0.5f);
    plate->addChild(std::move(minutes), 1);
  }
  rewardPicture->addChild(std::move(plate), 1);
}

std::unique_ptr<engine::Sprite> makePicture(int type, int count, float labelSize, bool ttf) {
  const std::string name = picture(type);
  if (name.empty()) return nullptr;
  auto sprite = kit::frame(name);
  if (sprite) addAmount(sprite.get(), type, count, labelSize, ttf);
  return sprite;
}

bool store(int type, int count) {
  UserSaveData* save = UserSaveData::getInstance();
  // Kinds outside 1..10 and counts below 1 are refused before any write, which lets the branches
  // below test only upper bounds.
  if (!save || !known(type) || count < 1) return false;
  if (type < kItemStart1) {
    save->SaveUserData_UserItemCount(type, count);
  } else if (type < kItemCoin) {
    // Start boosters are stored under 1..3, so kind 5 becomes 2.
    save->SaveUserData_UserStartItemCount(type - 3, count);
  } else if (type == kItemCoin) {
    save->SaveUserData_UserCoinCount(count);
  } else {
    // Seconds of unlimited use; a count too large for them is cut rather than wrapped.
    const int minutes = std::min(count, std::numeric_limits<int>::max() / 60);
    // Kinds 8..10 map to boosters 1..3: kind 9 with 30 minutes gives booster 2 and 1800 seconds.
    // With a 32-bit int the cap is 35791394 minutes, whose product 2147483640 still fits.
    save->fnStartBoosterItemUnLimitTimeSetting(type - 7, minutes * 60);
  }
  return true;
}

std::string sound(int type) {
  if (!known(type)) return {};
  return type == kItemCoin ? kCoinSound : kItemSound;
}

float fly(int type, int count) {
  GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr();
  if (!productions || !known(type)) return 0;
  if (type == kItemCoin)
    return productions->fnGameProductionGoodsAtCoin(count, design(kCoinStart), hudPoint(kHudCoins));
  return productions->fnGameProductionGoodsAtItem(count, type, hudPoint(kHudPlay));
}

float pay(int type, int count, bool quiet) {
  // Stock first: the reward is already kept when the flight is cut short or cannot start.
  if (!store(type, count)) return 0;
  if (!quiet) {
    // store has accepted the kind, so sound(type) is not empty.
    if (GameCalls* game = dorvy::game()) game->sounds().PlaySound_Effect_Sound(sound(type));
  }
  return fly(type, count);
}

}  // namespace dorvy::reward
