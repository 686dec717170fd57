/*
 * Shows one remotely configured gift and pays it when the receive button is pressed. fnInit builds
 * the board with the popup's own texts. setVisible swaps in the configured texts, keeps the kinds,
 * counts and version in members and puts the goods' pictures on the board. The button handler
 * closes the popup, saves the version, pays both goods and then lets the start-up go on. The
 * stored kinds and counts stay as they came in and pass through sanitiseGift only at payment.
 */
#include "popups/game_popup_config_gift.h"

#include <algorithm>

#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/event_layout.h"
#include "popups/event_reward.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Size kDesign{720, 1280};
constexpr engine::Vec2 kBoardPoint{365, 641};
constexpr int kTitleText = 220, kBodyText = 281, kReceiveText = 91;
constexpr float kSpinTime = 10;

// The text indexes come from remote configuration: one that is not a row of the text table keeps the popup's own.
int knownText(int index, int own) {
  // Without a game there is no text table to ask, so the index is passed on unchecked.
  const GameCalls* game = dorvy::game();
  if (!game || game->texts().hasText_at_Index(index)) return index;
  engine::log("gift popup: text {} is not in the text table; text {} is shown", index, own);
  return own;
}

engine::Vec2 design(engine::Vec2 p) {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}
}  // namespace

GiftGrant sanitiseGift(int kind, int count) {
  // Kind 0 stands for an empty slot and is dropped silently; other bad pairs leave a log line. So
  // (0, 0) says nothing, while (11, 5) and (7, 0) are logged, and all three give an empty grant.
  if (kind < 1 || kind > 10 || count < 1) {
    if (kind != 0) engine::log("gift: kind {} with count {} ignored", kind, count);
    return {};
  }
  // Kinds 8 to 10 are counted in minutes and have their own ceiling: (8, 20000) is cut to 10080,
  // while (7, 20000) is cut to 9999.
  const int most = kind >= 8 ? GamePopupFirebaseConfigGift::kMinutesMax : GamePopupFirebaseConfigGift::kCountMax;
  return {kind, std::min(count, most)};
}

void GamePopupFirebaseConfigGift::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  // The click callback carries only the widget, so Ended is filled in here to pass the type check
  // in CBBtnEvent.
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  auto b = event::frameOrBlank("guide_board.png", {600, 760});
  b->setPosition(design(kBoardPoint));
  b->setScale(screenScale_);
  board_ = addChild(std::move(b), 1);
  // Everything on the board is placed by fractions of this size and is a child of the board, so it
  // moves and scales with it.
  const engine::Size size = board_->contentSize();
  if (auto title = kit::label(kit::text(kTitleText), 40, {size.width * 0.8f, 0})) {
    title->setPosition(size.width * 0.5f, size.height * 0.93f);
    title->setColor({158, 66, 244});
    // setVisible and titleString find the title again through this slot and cast it back to a
    // label.
    nodes_[1] = board_->addChild(std::move(title), 3);
  }
  auto receive = kit::captionButton("exit_bt_02.png", kReceiveText, 46, handler);
  receive->setPosition(size.width * 0.5f, size.height * 0.09f);
  // Slot 3 is what receiveButton() returns, and CBBtnEvent accepts no other sender.
  buttons_[3] = board_->addChild(std::move(receive), 3);
  if (auto body = kit::label(kit::text(kBodyText), 32, {size.width * 0.8f, size.height * 0.24f})) {
    body->setPosition(size.width * 0.5f, size.height * 0.33f);
    body->setColor({155, 64, 41});
    body_ = board_->addChild(std::move(body), 3);
  }
}

void GamePopupFirebaseConfigGift::addSpot(engine::Vec2 at, float backScale, float lightScale, const std::string& icon,
                                          float iconScale) {
  // The disc and the light turn in opposite directions on layer 1. The picture is their sibling on
  // layer 2, not a child of either, so it stays upright and in front.
  engine::Node* b = board_.get();
  if (!b) return;
  ++spots_;
  if (auto back = kit::frame("sub_b_imege_00.png")) {
    back->setPosition(at);
    back->setScale(backScale);
    back->run(engine::repeatForever(engine::rotateBy(kSpinTime, 360)));
    b->addChild(std::move(back), 1);
  }
  if (auto light = kit::frame("icon_eff_01.png")) {
    light->setPosition(at);
    light->setScale(lightScale);
    light->run(engine::repeatForever(engine::rotateBy(kSpinTime, -360)));
    b->addChild(std::move(light), 1);
  }
  if (icon.empty()) return;
  if (auto picture = kit::frame(icon)) {
    picture->setPosition(at);
    picture->setScale(iconScale);
    b->addChild(std::move(picture), 2);
  }
}

void GamePopupFirebaseConfigGift::setVisible(bool show, int version, int kind1, int count1, int kind2, int count2,
                                             int titleText, int bodyText) {
  // Hiding goes through the base class at once and ignores the gift arguments.
  if (!show) return showAtOnce(false);
  setOpenActionUse(0);
  // A label that could not be built leaves its handle null; the cast then gives null and the text
  // is skipped.
  if (auto* title = dynamic_cast<engine::Label*>(nodes_[1].get()))
    title->setString(kit::text(knownText(titleText, kTitleText)));
  if (auto* body = dynamic_cast<engine::Label*>(body_.get()))
    body->setString(kit::text(knownText(bodyText, kBodyText)));
  kind1_ = kind1;
  count1_ = count1;
  kind2_ = kind2;
  count2_ = count2;
  version_ = version;
  const std::string icon1 = reward::picture(kind1), icon2 = reward::picture(kind2);
  if (board_) {
    const engine::Size size = board_->contentSize();
    // Two spots need a picture for both goods; on a board 600 wide they sit at 180 and 420.
    // Otherwise one larger spot stands in the middle with the first good's picture.
    if (!icon1.empty() && !icon2.empty()) {
      addSpot({size.width * 0.3f, size.height * 0.62f}, 0.7f, 0.7f, icon1, 1.3f);
      addSpot({size.width * 0.7f, size.height * 0.62f}, 0.7f, 0.78f, icon2, 1.3f);
    } else {
      addSpot({size.width * 0.5f, size.height * 0.62f}, 1.1f, 1.1f, icon1, 1.5f);
    }
  }
  GamePopupBase::setVisible(true);
}

std::string GamePopupFirebaseConfigGift::titleString() const {
  auto* title = dynamic_cast<engine::Label*>(nodes_[1].get());
  return title ? title->string() : std::string();
}

std::string GamePopupFirebaseConfigGift::bodyString() const {
  auto* body = dynamic_cast<engine::Label*>(body_.get());
  return body ? body->string() : std::string();
}

void GamePopupFirebaseConfigGift::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive() || sender != receiveButton()) return;
  GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr();
  if (manager) manager->fnClosePopup(GamePopupMgr::kPopupConfigGift);
  // The version is saved whatever the grants turn out to be, so a gift whose goods are both
  // ignored is recorded as well.
  if (UserSaveData* save = UserSaveData::getInstance()) save->fnFirebaseRemoteConfigGiftVerSave(version_);
  // Paid as every event reward is, without its sound: the goods fly to the coin bar or the play button.
  float flight = 0;
  // Both goods are paid in the same moment, so the wait is the longer flight, not the sum: flights
  // of 0.8 and 1.2 seconds give 1.2.
  for (const GiftGrant grant : {sanitiseGift(kind1_, count1_), sanitiseGift(kind2_, count2_)})
    flight = std::max(flight, reward::pay(grant.kind, grant.count, true));
  // What the start-up opens next (the update prompt, the lobby's first window) waits until the goods have landed,
  // so that none flies over its buttons.
  GameCalls* game = dorvy::game();
  UIManager* ui = game ? game->getUIManager() : nullptr;
  // With nothing in flight, or no UI manager to carry the delay, the start-up goes on immediately.
  if (!ui || flight <= 0) {
    if (game) game->Title_Loading_PlayPush();
    return;
  }
  // The delay runs on the UI manager because this popup has already been told to close. The
  // callback captures nothing and looks the game up afresh when it fires.
  ui->run(engine::sequence(engine::delay(flight), engine::call([] {
                             if (GameCalls* g = dorvy::game()) g->Title_Loading_PlayPush();
                           })));
}

}  // namespace dorvy
