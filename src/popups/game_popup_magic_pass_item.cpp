/*
 * Draws one ladder step as a row, with its number between a free and a gold reward board, and pays
 * a side when its get button is tapped. fnInit has to come first, as it stores the step the other
 * methods read; fnUpdate then settles which buttons, checks, locks and gold line show. A tap goes
 * from CBBtnEvent to collect, which pays through fnRewardPD, marks the side taken, saves, and
 * hides the owner's board during the flight. The productions animate the nodes fnUpdate sets at
 * rest, and fnCloseGoldLineAction finally clears the owner's level-up flag, which blocks taps.
 */
#include "popups/game_popup_magic_pass_item.h"

#include <algorithm>

#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_data.h"
#include "engine/action.h"
#include "engine/particles/particle_system.h"
#include "engine/text/label.h"
#include "popups/event_reward.h"
#include "popups/game_popup_magic_pass.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr int kGetText = 174, kMinutesText = 200;
constexpr engine::Color4B kGetShadow{0, 90, 24, 255};
constexpr engine::Color4B kCountOutline{158, 68, 44, 255};
constexpr const char* kSparkleName = "screen_effect";
// Every icon is drawn this many units wide at base scale 1.
constexpr float kIconWidth = 150;

// Gives null without an image manager; the row is then built without that glow, and the
// productions skip it.
std::unique_ptr<engine::Sprite> additive(const std::string& name) {
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  return images ? images->fnCreateImgAtCash(name, true) : nullptr;
}

std::unique_ptr<engine::Label> bold(const std::string& s, float size) {
  return GameLabelMgr::getShareGameLabelMgr()->fnLabelCreateTTF(s, "", size);
}

// The languages whose "Claim" runs long.
bool longWords() {
  const GameCalls* game = dorvy::game();
  const std::string lang = game ? game->texts().getLanguageCode() : "";
  return lang == "ru" || lang == "es" || lang == "pt" || lang == "fr" || lang == "it";
}

struct Slots {
  std::vector<engine::Vec2> at;
  float scale;
};

// Where a side's n rewards go on its board, and their base scale.
Slots slotsFor(std::size_t n, engine::Size board) {
  // Three rewards use the four-place grid and leave its lower right place free. An empty list also
  // gets the single centre place, but fnRewardItemSetting takes the smaller of the two counts and
  // draws nothing.
  if (n <= 1) return {{{board.width / 2, board.height / 2}}, 0.6f};
  if (n == 2) return {{{78, 86}, {174, 86}}, 0.55f};
  return {{{81, 111}, {168, 111}, {81, 60}, {168, 60}}, 0.35f};
}

// Shows a get button at scale 0 and grows it after the delay.
void popUp(engine::Node* button, float delay) {
  if (!button) return;
  // An earlier pop would go on changing the scale, so it is stopped before the button starts again
  // from 0.
  button->stopAllActions();
  button->setVisible(true);
  button->setScale(0);
  button->run(engine::sequence(engine::delay(delay),
                               engine::easeBackOut(engine::scaleTo(GamePopupMagicPassItem::kPopTime, 1))));
}

void setShown(engine::Node* node, bool on) {
  if (node) node->setVisible(on);
}
}  // namespace

GamePopupMagicPassItem::GamePopupMagicPassItem() {
  setContentSize(kRowSize);
  setAnchorPoint({0.5f, 0.5f});
}

GamePopupMagicPassItem::~GamePopupMagicPassItem() = default;

std::string GamePopupMagicPassItem::iconFrame(int type) {
  switch (type) {
    case 0:
      return {};
    case 1:
      return "play_item_icon.png";
    case 2:
      return "play_item_icon_2.png";
    case 3:
      return "play_item_icon_3.png";
    case 5:
    case 9:
      return "item_02.png";
    case 6:
    case 10:
      return "item_03.png";
    case 7:
      return "goods_06.png";
    default:
      return "item_01.png";
  }
}

const std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD_INFO>>& GamePopupMagicPassItem::rewards(Side side) const {
  return side == Side::Free ? step_->freeRewards : step_->goldRewards;
}

bool GamePopupMagicPassItem::taken(Side side) const { return side == Side::Free ? step_->freeTaken : step_->goldTaken; }

// Refuses a null step before anything is stored or built. After a successful build the get button,
// check and lock of a side are all still visible, so fnUpdate has to run before the row looks
// right.
bool GamePopupMagicPassItem::fnInit(GamePopupMagicPass* owner, tagMAGIC_PASS_REWARD* step) {
  if (!step) return false;
  owner_ = owner;
  // Set before buildSide, which reads the reward lists through it.
  step_ = step;
  if (auto plate = kit::frame("main_number.png")) {
    plate->setPosition(302, 97);
    if (auto number = bold(std::to_string(step->order), 28)) {
      number->setPosition(plate->contentSize().width / 2, plate->contentSize().height / 2);
      plate->addChild(std::move(number));
    }
    addChild(std::move(plate), 0);
  }
  buildSide(Side::Free, {137, 100});
  buildSide(Side::Gold, {466, 100});
  if (auto separator = kit::frame("main_line.png")) {
    separator->setAnchorPoint({0.5f, 0});
    separator->setPosition(kRowSize.width / 2, 0);
    addChild(std::move(separator), 0);
  }
  if (auto line = kit::frame("main_yellowline.png")) {
    line->setPosition(kRowSize.width * 0.48f, 7);
    const engine::Size size = line->contentSize();
    if (auto cap = kit::frame("main_yellowline_02.png")) {
      // Anchored at the line's left end, so a change of its x scale grows or shrinks the cap from
      // that end. The right cap mirrors this with anchor x 1 and a flipped picture.
      cap->setAnchorPoint({0, 0.5f});
      cap->setPosition(0, size.height / 2);
      cap->setVisible(false);
      leftCap_ = line->addChild(std::move(cap));
    }
    if (auto cap = kit::frame("main_yellowline_02.png")) {
      cap->setAnchorPoint({1, 0.5f});
      cap->setFlippedX(true);
      cap->setPosition(size.width, size.height / 2);
      cap->setVisible(false);
      rightCap_ = line->addChild(std::move(cap));
    }
    if (auto glow = additive("main_yellowline.png")) {
      glow->setPosition(size.width / 2, size.height / 2);
      glow->setVisible(false);
      lineGlow_ = line->addChild(std::move(glow));
    }
    line_ = addChild(std::move(line), 2);
  }
  if (auto lock = kit::frame("main_yellowline_lock.png")) {
    lock->setPosition(kRowSize.width * 0.49f, 7);
    if (auto glow = additive("main_yellowline_lock.png")) {
      glow->setPosition(lock->contentSize().width / 2, lock->contentSize().height / 2);
      glow->setVisible(false);
      lockGlow_ = lock->addChild(std::move(glow));
    }
    lineLock_ = addChild(std::move(lock), 3);
  }
  if (auto light = kit::frame("main_clear_light.png")) {
    light->setPosition(kRowSize.width / 2, kRowSize.height / 2);
    light->setVisible(false);
    clearLight_ = addChild(std::move(light), 6);
  }
  return true;
}

// Without the board's picture the side gets no button, check, lock or icons, which is why the
// other methods test those pointers before using them.
void GamePopupMagicPassItem::buildSide(Side side, engine::Vec2 at) {
  const bool free = side == Side::Free;
  auto board = kit::frame(free ? "main_smallboard_free.png" : "main_smallboard_gold.png");
  if (!board) return;
  board->setPosition(at);
  engine::Sprite* b = addChild(std::move(board), 5);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  auto get = kit::captionButton("main_get.png", kGetText, 30, handler);
  get->setPosition(129, 10);
  if (engine::Label* caption = get->titleRenderer()) {
    caption->setScale(longWords() ? 0.7f : 1);
    GameLabelMgr::getShareGameLabelMgr()->fnCreateShadow(caption, kGetShadow, {0, 0});
  }
  engine::ui::Button* button = b->addChild(std::move(get), 8);
  engine::Sprite* check = nullptr;
  engine::Sprite* lock = nullptr;
  if (auto c = kit::frame("main_mini_check.png")) {
    c->setPosition(20, 110);
    check = b->addChild(std::move(c), 10);
  }
  if (auto l = kit::frame("main_mini_lock.png")) {
    l->setPosition(20, 120);
    lock = b->addChild(std::move(l), 10);
  }
  std::vector<const tagMAGIC_PASS_REWARD_INFO*> list;
  for (const auto& r : rewards(side)) list.push_back(r.get());
  // The board must be stored before fnRewardItemSetting runs, because that method compares its
  // argument with goldBoard_ to choose the icon list. Stored later, the gold icons would end up in
  // freeIcons_.
  if (free) {
    freeBoard_ = b;
    freeGet_ = button;
    freeCheck_ = check;
    freeLock_ = lock;
  } else {
    goldBoard_ = b;
    goldGet_ = button;
    goldCheck_ = check;
    goldLock_ = lock;
  }
  fnRewardItemSetting(b, list);
}

void GamePopupMagicPassItem::fnRewardItemSetting(engine::Sprite* board,
                                                 const std::vector<const tagMAGIC_PASS_REWARD_INFO*>& list) {
  if (!board) return;
  std::vector<engine::Handle<engine::Sprite>>& out = board == goldBoard_.get() ? goldIcons_ : freeIcons_;
  out.clear();
  const Slots slots = slotsFor(list.size(), board->contentSize());
  // The load drops steps with more than four rewards a side; a longer list shows its first four.
  const std::size_t n = std::min(list.size(), slots.at.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int type = list[i]->type, count = list[i]->count;
    auto icon = kit::frame(iconFrame(type));
    // A skipped icon leaves its place empty, since places go by index and the later icons do not
    // move up. The width test also keeps the division by w below from a zero.
    if (!icon) continue;
    const float w = icon->contentSize().width, h = icon->contentSize().height;
    if (w <= 0) continue;
    const float s = slots.scale;
    icon->setPosition(slots.at[i]);
    // Pictures of different widths come out equally wide: at base scale 0.6 one of 100 units gets
    // 0.6 * 150 / 100 = 0.9 and one of 200 gets 0.45, both drawn 90 wide. Coins take 1.25 times
    // the base scale instead, so their drawn width follows the picture.
    icon->setScale(type == kItemCoin ? s * 1.25f : s * kIconWidth / w);
    if (type >= kItemPlay1 && type <= kItemCoin) {
      auto label = bold(type == kItemCoin ? GameLabelMgr::fnAddComma(count) : "+" + std::to_string(count), 28);
      if (label) {
        if (type == kItemCoin) {
          label->setAnchorPoint({0, 0});
          label->setPosition(0.23f * w, -25);
        } else {
          label->setAnchorPoint({0.5f, 0});
          label->setPosition(0.9f * w, 0);
        }
        // The label is scaled along with its icon, and this cancels the icon's share. At width 100
        // and base scale 0.6 it gets 0.85 * 100 / 90, about 0.944, which times the icon's 0.9
        // gives 0.85. Counts other than coins so keep one text size in every layout.
        label->setScale(0.85f * w / (kIconWidth * s));
        GameLabelMgr::getShareGameLabelMgr()->fnCreateOutLine(label.get(), kCountOutline, 1);
        icon->addChild(std::move(label), 1);
      }
    } else if (type >= kItemUnlimited1 && type <= kItemUnlimited3) {
      if (auto plate = kit::frame("sub_e_black.png")) {
        plate->setAnchorPoint({0.5f, 0});
        plate->setPosition(0.5f * w, -0.15f * h);
        // Makes the plate 1.2 times as wide as the icon picture, in the icon's own units: a plate
        // of 80 on an icon of 100 gets 1.5 and covers 120. The minutes are placed in the plate's
        // unscaled units and grow with it.
        if (plate->contentSize().width > 0) plate->setScale(1.2f * w / plate->contentSize().width);
        if (auto minutes = kit::label(kit::fill(kit::text(kMinutesText), {count}), 30)) {
          minutes->setPosition(plate->contentSize().width / 2, plate->contentSize().height / 2);
          plate->addChild(std::move(minutes), 1);
        }
        icon->addChild(std::move(plate), 1);
      }
    }
    // The upper row above the lower one, so that a count hanging below an icon stays readable.
    out.push_back(board->addChild(std::move(icon), n > 2 && i < 2 ? 3 : 2));
  }
}

// ---- Looks ---------------------------------------------------------------------------------------------------------

void GamePopupMagicPassItem::openSide(Side side) {
  // A side without rewards counts as finished, so it shows the check and no button, just like a
  // side already taken.
  const bool canTake = hasRewards(side) && !taken(side);
  if (engine::ui::Button* get = getButton(side)) {
    get->stopAllActions();
    // popUp starts from scale 0, and stopping it midway would leave the button too small.
    get->setScale(1);
    get->setVisible(canTake);
  }
  setShown(check(side), !canTake);
  setShown(lock(side), false);
}

void GamePopupMagicPassItem::lockedSide(Side side) {
  if (engine::ui::Button* get = getButton(side)) {
    // A delayed pop must not go on working on a button that is being locked.
    get->stopAllActions();
    get->setVisible(false);
  }
  setShown(check(side), false);
  setShown(lock(side), true);
}

// Puts the row into its resting look. With firstOpen false only a Done step opens; with it true a
// Reached one does too. If getRewardPass() is also set, rows from mark on stay locked and the line
// moves one row back: for mark 5, row 4 carries the line and row 5 is locked whatever its state.
void GamePopupMagicPassItem::fnUpdate(int mark, bool firstOpen) {
  if (!step_) return;
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  const bool rewardPass = firstOpen && popups && popups->getRewardPass();
  bool open = false;
  if (!firstOpen) {
    open = step_->state == kMagicPassDone;
  } else {
    open = step_->state == kMagicPassReached || step_->state == kMagicPassDone;
    if (rewardPass && step_->order >= mark) open = false;
  }
  for (Side side : {Side::Free, Side::Gold}) {
    if (open) {
      openSide(side);
    } else {
      lockedSide(side);
    }
  }
  const int lineAt = rewardPass ? mark - 1 : mark;
  const bool here = step_->order == lineAt;
  // The line productions leave the line at opacity 0 or the lock at scale 0, so both are put back
  // here, after stopping whatever still runs on them.
  if (engine::Sprite* line = line_.get()) {
    line->stopAllActions();
    line->setVisible(here);
    line->setOpacity(255);
  }
  if (engine::Sprite* lock = lineLock_.get()) {
    lock->stopAllActions();
    lock->setVisible(here);
    lock->setScale(1);
  }
  for (engine::Sprite* n : {leftCap_.get(), rightCap_.get(), lineGlow_.get(), lockGlow_.get()}) setShown(n, false);
}

// ---- Collecting ----------------------------------------------------------------------------------------------------

void GamePopupMagicPassItem::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !step_) return;
  // Like every popup button: only while the window is on top, not sliding in, and not playing its level-up.
  GamePopupMagicPass* owner = owner_.get();
  if (owner && (owner->getLevelUpPD() || !owner->buttonsLive())) return;
  // A side that was never built has an empty handle, and a null sender would compare equal to it.
  if (sender == nullptr) return;
  if (sender == freeGet_.get()) {
    collect(Side::Free);
  } else if (sender == goldGet_.get()) {
    collect(Side::Gold);
  }
}

void GamePopupMagicPassItem::collect(Side side) {
  // A hidden button may still get a release that began before it went away; a taken side pays nothing again.
  engine::ui::Button* get = getButton(side);
  if (!get || !get->isVisible()) return;
  if (taken(side)) {
    openSide(side);
    return;
  }
  kit::tapSound();
  float longest = 0;
  // The flights are started together, so the wait is the longest one, not the sum. With flights of
  // 1 and 1.6 seconds the board is called back after 0.3 + 1.6 = 1.9 seconds.
  for (const auto& r : rewards(side)) longest = std::max(longest, fnRewardPD(r->type, r->count));
  // Marked before the save, so that the save call already finds the flag set; taken() reads the
  // same flag and turns away a second tap.
  if (side == Side::Free) {
    step_->freeTaken = true;
  } else {
    step_->goldTaken = true;
  }
  if (GameData* data = GameData::getShareGameData()) data->fnMagicPassSave();
  if (GamePopupMagicPass* owner = owner_.get()) {
    owner->CBGetItemPD(false);
    // The wait runs on the window, and its callback goes through a handle, so a window that is
    // gone by then is not called.
    engine::Handle<GamePopupMagicPass> back(owner);
    owner->run(
        engine::sequence(engine::delay(GamePopupMagicPass::kBoardTime), engine::delay(longest), engine::call([back] {
                           if (GamePopupMagicPass* w = back.get()) w->CBGetItemPD(true);
                         })));
  }
  get->setVisible(false);
  setShown(check(side), true);
  setShown(lock(side), false);
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnHomeUIMagicPassGageUpdate();
}

// Returns the seconds the flight takes. A reward that store() turns down is not flown and adds
// nothing to the wait in collect.
float GamePopupMagicPassItem::fnRewardPD(int type, int count) {
  if (!reward::store(type, count)) return 0;
  return reward::fly(type, count);
}

// ---- Productions ---------------------------------------------------------------------------------------------------

void GamePopupMagicPassItem::popGetButton(Side side, float delay) {
  setShown(lock(side), false);
  if (!hasRewards(side) || taken(side)) {
    if (engine::ui::Button* get = getButton(side)) get->setVisible(false);
    setShown(check(side), true);
    return;
  }
  setShown(check(side), false);
  popUp(getButton(side), delay);
}

// The returned time is the same whether or not a side had a button to pop, so the caller's timing
// does not depend on the rewards.
float GamePopupMagicPassItem::fnRewardPDAction() {
  popGetButton(Side::Free, 0);
  popGetButton(Side::Gold, 0);
  return kPopTime;
}

// Parts the gold line: the full line vanishes, and the two caps that replace it shrink from the
// middle towards the outer ends in half a second, while the lock shrinks away in 0.3.
void GamePopupMagicPassItem::fnOpenGoldLineAction() {
  // Made transparent instead of hidden, because the caps are its children and still have to be
  // drawn.
  if (engine::Sprite* line = line_.get()) line->setOpacity(0);
  if (engine::Sprite* lock = lineLock_.get()) {
    lock->stopAllActions();
    lock->run(engine::easeBackIn(engine::scaleTo(0.3f, 0)));
  }
  for (engine::Sprite* cap : {leftCap_.get(), rightCap_.get()}) {
    if (!cap) continue;
    cap->stopAllActions();
    cap->setVisible(true);
    cap->setScale(1, 1);
    cap->run(engine::easeSineIn(engine::scaleTo(0.5f, 0, 1)));
  }
  setShown(lineGlow_.get(), false);
  setShown(lockGlow_.get(), false);
}

void GamePopupMagicPassItem::fnCloseGoldLineAction() {
  popGetButton(Side::Free, 0.9f);
  popGetButton(Side::Gold, 0.9f);
  if (engine::Sprite* line = line_.get()) {
    line->stopAllActions();
    line->setVisible(true);
    line->setOpacity(0);
    // A fade of length 0 switches the line on in one step at 0.5 seconds, just as the caps reach
    // full width and hide.
    line->run(engine::sequence(engine::delay(0.5f), engine::fadeTo(0, 255)));
  }
  if (engine::Sprite* lock = lineLock_.get()) {
    lock->stopAllActions();
    lock->setVisible(true);
    lock->setScale(0);
    lock->run(engine::easeBackOut(engine::scaleTo(0.3f, 1)));
  }
  for (engine::Sprite* cap : {leftCap_.get(), rightCap_.get()}) {
    if (!cap) continue;
    cap->stopAllActions();
    cap->setVisible(true);
    cap->setScale(0, 1);
    cap->run(engine::sequence(engine::easeSineOut(engine::scaleTo(0.5f, 1, 1)), engine::hide()));
  }
  for (engine::Sprite* glow : {lineGlow_.get(), lockGlow_.get()}) {
    if (!glow) continue;
    glow->stopAllActions();
    glow->setVisible(true);
    glow->setOpacity(0);
    // The glow starts as the line appears and is over at 0.5 + 0.2 + 0.3 = 1 second.
    glow->run(engine::sequence(engine::delay(0.5f), engine::easeSineOut(engine::fadeIn(0.2f)),
                               engine::easeSineOut(engine::fadeOut(0.3f))));
  }
  engine::Handle<GamePopupMagicPass> owner(owner_.get());
  // Until this runs, CBBtnEvent ignores taps in the rows, so both the path with the light and the
  // one without it have to reach it.
  auto finish = [owner] {
    if (GamePopupMagicPass* w = owner.get()) w->setLevelUpPD(false);
  };
  engine::Sprite* light = clearLight_.get();
  if (!light || light->contentSize().width <= 0) {
    // Without the light the production still ends when the sweep would have.
    run(engine::sequence(engine::delay(kSweepDelay + kSweepTime), engine::call(finish)));
    return;
  }
  // Stretches the light to the row's width; the check above keeps this from dividing by zero.
  // Moving its centre from -0.5 to 1.5 row widths then carries it from just outside the left edge
  // to just outside the right one.
  const float k = kRowSize.width / light->contentSize().width;
  light->stopAllActions();
  light->setVisible(true);
  light->setPosition(-0.5f * kRowSize.width, light->position().y);
  light->setScale(k, 1);
  light->setOpacity(0);
  const float half = kSweepTime / 2;
  // Within the spawn the move, the fades and the sparkle start together. The sparkle is taken off
  // after kSweepTime, when the move ends, and only then is the light hidden and the production
  // finished.
  light->run(engine::sequence(engine::delay(kSweepDelay),
                              engine::spawn(engine::moveTo(kSweepTime, {1.5f * kRowSize.width, light->position().y}),
                                            engine::sequence(engine::fadeIn(half), engine::fadeOut(half)),
                                            engine::call([this] { fnScreenEffectParticle(false); }),
                                            engine::sequence(engine::delay(kSweepTime),
                                                             engine::call([this] { fnScreenEffectParticle(true); }))),
                              engine::hide(), engine::call(finish)));
}

void GamePopupMagicPassItem::fnScreenEffectParticle(bool remove) {
  engine::Sprite* light = clearLight_.get();
  if (!light) return;
  if (remove) {
    // Found again by the name given when it was added; if none was created there is nothing to
    // remove.
    if (engine::Node* sparkle = light->childByName(kSparkleName)) sparkle->removeFromParent();
    return;
  }
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  auto sparkle =
      images ? images->fnParticleCreateImg("Particles/screen_effect.plist", engine::PositionType{}) : nullptr;
  if (!sparkle) return;
  sparkle->setAnchorPoint({1, 0.5f});
  // Sits on the light's right edge, which leads as the light moves right.
  sparkle->setPosition(light->contentSize().width, light->contentSize().height / 2);
  // Cancels the light's stretch, which would otherwise distort the sparkle: with the light at x
  // scale 2 the sparkle gets 0.4 and is drawn at 0.8, the same as in y.
  if (light->scaleX() != 0 && light->scaleY() != 0) sparkle->setScale(0.8f / light->scaleX(), 0.8f / light->scaleY());
  sparkle->setName(kSparkleName);
  light->addChild(std::move(sparkle), 1);
}

engine::Vec2 GamePopupMagicPassItem::lineLockWorld() const {
  if (engine::Sprite* lock = lineLock_.get()) return lock->worldPosition();
  // Without a lock picture this gives the point fnInit would have placed it at, so the two
  // positions have to be changed together.
  return convertToWorldSpace({kRowSize.width * 0.49f, 7});
}

}  // namespace dorvy
