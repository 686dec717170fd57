// The start window's three booster slots: locked before stage 6, the stock or "+", the check of a chosen booster
// and the countdown of a period of unlimited use. A tap chooses or unchooses, or opens the coin offer for three;
// the first opening from stage 6 gifts one of each. Play settles the choice.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_start_info.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr const char* kIcons[] = {"item_01.png", "item_02.png", "item_03.png"};
constexpr float kSlotGap = 170;
constexpr float kSlotY = 300;
constexpr float kSlotScale = 0.95f;
// tapSlot adds the booster number less one: boosters 1, 2 and 3 open offers 4, 5 and 6.
constexpr int kOfferFirstBooster = 4;
// A booster offer over the window shrinks the panel out of its way, and its closing brings the panel back.
constexpr engine::Seconds kMakeWayTime = 0.5f;
constexpr float kMadeWayScale = 0.1f;
constexpr int kGiftGuideText = 158;
constexpr int kFailGuideText = 150;
// The guide's balloon stands this far under the booster it points at, and at least this far (its half height and a
// little room) under Play's lower edge, so that a balloon that says "Tap Play" never covers Play.
constexpr float kGuideBelowSlot = 240;
constexpr float kGuideBelowPlay = 100;
// Room around the slots inside the gift guide's hole, so that its frame lies on the panel and not on the slots.
constexpr float kGuideHoleMargin = 16;

void sound(const char* name) {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound(name);
}
// The key of the stored flag that booster n's gift was used. A changed spelling would miss the
// flags already stored and give the gift again.
std::string giftKey(int n) { return "StartItem_FirstOpened_" + std::to_string(n); }
long long now() { return engine::Clock::get().now(); }
// The stored end of booster n's unlimited period, on the same clock as now(); 0 means no period,
// or no save.
unsigned int endOf(int n) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return 0;
  return n == 1   ? save->getStartBoosterUnLimitTime1()
         : n == 2 ? save->getStartBoosterUnLimitTime2()
                  : save->getStartBoosterUnLimitTime3();
}
void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
}  // namespace

// The end itself no longer counts: with an end of 1000, the time 999 is unlimited and 1000 is not.
bool UIStartInfo::unlimited(int n) {
  const unsigned int end = endOf(n);
  return end >= 1 && now() < static_cast<long long>(end);
}

int UIStartInfo::stock(int n) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return 0;
  return n == 1 ? save->getStartItemCount_1() : n == 2 ? save->getStartItemCount_2() : save->getStartItemCount_3();
}

// The saved choice, which can differ from the slot's selected: an unlimited period selects the
// slot without saving.
bool UIStartInfo::storedChoice(int n) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return false;
  return n == 1 ? save->getIsUsedStartItem_1() : n == 2 ? save->getIsUsedStartItem_2() : save->getIsUsedStartItem_3();
}

// Minutes run on past the hour: 3725 seconds give 62:05. A negative count would print minus signs,
// so both callers test the end first.
std::string UIStartInfo::countdownText(long long seconds) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", seconds / 60, seconds % 60);
  return buffer;
}

// The parts are children of the button and placed in its own space, so they move and scale with
// it. Missing frames leave empty handles, which the other methods test. What each slot shows is
// left to setting_ItemUseInfo, which has to run before the slots are seen.
void UIStartInfo::buildBoosterSlots(engine::Node* panel) {
  const float w = panel->contentSize().width;
  for (int i = 0; i < 3; ++i) {
    BoosterSlot& s = slots_[i];
    auto button = engine::ui::Button::create("ui_item_02.png", "ui_item_02.png", "", engine::ui::TextureSource::Frame);
    button->setPressedActionEnabled(true);
    button->setPosition(w / 2 + (i - 1) * kSlotGap, kSlotY);
    button->setScale(kSlotScale);
    const int n = i + 1;
    // Taps are dropped while getActionPlay holds or the gift action runs, since a refresh in the
    // middle would bring back the parts that the gift has hidden. The listener outlives the loop,
    // so it keeps its own copy of n.
    button->addTouchEventListener([this, n](engine::ui::Widget* sender, engine::ui::TouchEventType type) {
      if (type != engine::ui::TouchEventType::Ended || getActionPlay() || hasAction(kGiftTag)) return;
      (void)sender;
      sound("sound/Bubble Tap");
      tapSlot(n);
    });
    engine::ui::Button* b = panel->addChild(std::move(button), 2);
    s.button = b;
    const float bw = b->contentSize().width, bh = b->contentSize().height;
    auto add = [b](std::unique_ptr<engine::Sprite> sprite, engine::Vec2 at, int z) -> engine::Sprite* {
      if (!sprite) return nullptr;
      sprite->setPosition(at);
      return b->addChild(std::move(sprite), z);
    };
    s.icon = add(kit::frame(kIcons[i]), {bw / 2, bh / 2}, 2);
    if ((s.lock = add(kit::frame("stage_hold.png"), {bw / 2, bh / 2}, 2))) s.lock->setVisible(false);
    if ((s.check = add(kit::frame("mark_play_check0009.png"), {bw / 2, bh - 30}, 5))) {
      s.check->setScale(2);
      s.check->setVisible(false);
    }
    s.countBadge = add(kit::frame("ui_item_03.png"), {bw - 20, 20}, 2);
    if (auto count = engine::Label::createWithBMFont("fonts/bitmapfont.fnt", "")) {
      count->setFontSize(28);
      count->setPosition(bw - 20, 20);
      s.count = b->addChild(std::move(count), 3);
    }
    s.unlimitedBadge = add(kit::frame("ui_item_05.png"), {bw - 20, 20}, 2);
    if ((s.banner = add(kit::frame("sub_e_black02.png"), {bw / 2, bh * 0.9f}, 0))) {
      if (auto countdown = kit::label("14:00", 32)) {
        countdown->setPosition(s.banner->contentSize().width / 2, s.banner->contentSize().height * 0.65f);
        s.countdown = s.banner->addChild(std::move(countdown), 0);
      }
    }
  }
  schedule([this](engine::Seconds dt) { fnTick(dt); }, "fnTick", 1);
}

// Repaints the three slots from the save, with the first state that fits: an unlimited period,
// then locked before kBoosterFromStage, then the stock. An unlimited period therefore works even
// before that stage. It also writes to the save, clearing choices that can no longer stand.
void UIStartInfo::setting_ItemUseInfo() {
  UserSaveData* save = UserSaveData::getInstance();
  for (int n = 1; n <= 3; ++n) {
    BoosterSlot& s = slots_[n - 1];
    if (unlimited(n)) {
      setShown(s.check.get(), false);
      setShown(s.icon.get(), true);
      setShown(s.countBadge.get(), false);
      setShown(s.count.get(), false);
      setShown(s.lock.get(), false);
      setShown(s.banner.get(), true);
      setShown(s.unlimitedBadge.get(), true);
      // Chosen in memory only; settleBoosters saves it if the period still runs at Play.
      s.selected = true;
      if (s.countdown) s.countdown->setString(countdownText(static_cast<long long>(endOf(n)) - now()));
      continue;
    }
    if (endOf(n) >= 1 && save) save->fnStartBoosterItemUnLimitTimeInit(n);
    setShown(s.banner.get(), false);
    setShown(s.unlimitedBadge.get(), false);
    if (stage() < kBoosterFromStage) {
      setShown(s.check.get(), false);
      setShown(s.icon.get(), false);
      setShown(s.countBadge.get(), false);
      setShown(s.count.get(), false);
      setShown(s.lock.get(), true);
      s.selected = false;
      if (save) save->SaveUserData_IsUsedStartItem(n, false);
      continue;
    }
    setShown(s.icon.get(), true);
    setShown(s.countBadge.get(), true);
    setShown(s.count.get(), true);
    setShown(s.lock.get(), false);
    const int have = stock(n);
    // Must come before storedChoice is read, or a booster with no stock could show as chosen.
    if (have < 1 && save) save->SaveUserData_IsUsedStartItem(n, false);
    s.selected = storedChoice(n);
    if (s.count) s.count->setString(have < 1 ? std::string("+") : std::to_string(have));
    setShown(s.check.get(), s.selected);
  }
}

void UIStartInfo::tapSlot(int n) {
  BoosterSlot& s = slots_[n - 1];
  if ((s.lock && s.lock->isVisible()) || unlimited(n)) return;
  UserSaveData* save = UserSaveData::getInstance();
  if (stock(n) > 0) {
    s.selected = !s.selected;
    // Saved before the refresh, which reads the choice back and would otherwise return the old
    // one.
    if (save) save->SaveUserData_IsUsedStartItem(n, s.selected);
    setting_ItemUseInfo();
    return;
  }
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIBuyGameItem* offer = ui ? ui->getUIBuyGameItem() : nullptr) {
    offer->setShow_BuyGameItemUI(true, kOfferFirstBooster - 1 + n);
    Change_Scale_UI(false);
  }
}

void UIStartInfo::Change_Scale_UI(bool grow) {
  if (!panel_) return;
  // A shrink still running would pull against the growth, so the last call wins. The panel returns
  // to restScale_, which need not be 1.
  panel_->stopAllActions();
  if (grow) {
    panel_->run(engine::easeSineOut(engine::scaleTo(kMakeWayTime, restScale_)));
  } else {
    panel_->run(engine::easeSineIn(engine::scaleTo(kMakeWayTime, kMadeWayScale)));
  }
}

// Goes by the slot's state at Play: a gifted booster is flagged and costs nothing, an unlimited
// one is marked as used at no cost, and a chosen one with stock costs one unit, so 3 become 2.
void UIStartInfo::settleBoosters() {
  UserSaveData* save = UserSaveData::getInstance();
  engine::Settings& settings = engine::Settings::get();
  for (int n = 1; n <= 3; ++n) {
    BoosterSlot& s = slots_[n - 1];
    if (s.freeFirst) {
      // The gifted unit is used without spending one; the gift is not offered again.
      if (!settings.getBool(giftKey(n))) {
        settings.setBool(giftKey(n), true);
        settings.flush();
      }
      continue;
    }
    if (!s.selected || !save) continue;
    if (unlimited(n)) {
      save->SaveUserData_IsUsedStartItem(n, true);
    } else if (storedChoice(n) && stock(n) >= 1) {
      save->SaveUserData_UserStartItemCount(n, -1);
    } else {
      // Chosen only by a period of unlimited use that has just ended: nothing is given, so nothing is spent.
      s.selected = false;
      save->SaveUserData_IsUsedStartItem(n, false);
    }
  }
}

void UIStartInfo::fnTick(float) {
  if (!isVisible()) return;
  UserSaveData* save = UserSaveData::getInstance();
  for (int n = 1; n <= 3; ++n) {
    const unsigned int end = endOf(n);
    if (end == 0) continue;
    const long long left = static_cast<long long>(end) - now();
    BoosterSlot& s = slots_[n - 1];
    // At 0 the label shows 00:00; the period is cleared on the next tick that finds it below 0.
    if (left < 0) {
      if (save) save->fnStartBoosterItemUnLimitTimeInit(n);
      s.selected = false;
      setting_ItemUseInfo();
    } else if (s.countdown) {
      s.countdown->setString(countdownText(left));
    }
  }
}

// True when at least one gift starts. The flags are set by settleBoosters and not here, so a gift
// plays again at each check until Play has settled it.
bool UIStartInfo::First_Item_Check() {
  if (stage() < kBoosterFromStage) return false;
  bool played = false;
  for (int n = 1; n <= 3; ++n) {
    if (engine::Settings::get().getBool(giftKey(n))) continue;
    First_Item_Get_Action(n);
    played = true;
  }
  return played;
}

void UIStartInfo::First_Item_Get_Action(int n) {
  BoosterSlot& s = slots_[n - 1];
  // settleBoosters spends nothing for a slot with this mark, and UIAction_End shows the gift guide
  // for it.
  s.freeFirst = true;
  for (engine::Node* node : {static_cast<engine::Node*>(s.icon.get()), static_cast<engine::Node*>(s.count.get()),
                             static_cast<engine::Node*>(s.countBadge.get())}) {
    if (!node) continue;
    node->setVisible(false);
    node->setOpacity(0);
    // The parts come back after 0.2 + 1 = 1.2 seconds, just as the lock's wobble ends and it
    // bursts.
    node->run(engine::sequence(engine::delay(0.2f), engine::delay(1), engine::show(), engine::fadeIn(0.1f)));
  }
  setShown(s.banner.get(), false);
  setShown(s.unlimitedBadge.get(), false);
  if (engine::Sprite* lock = s.lock.get()) {
    lock->stopAllActions();
    // An earlier gift leaves the lock hidden, faded out and five times its size, so each value is
    // set back.
    lock->setVisible(true);
    lock->setOpacity(255);
    lock->setScale(1);
    lock->setRotation(0);
    // The wobble takes 8 * 0.1 + 4 * 0.05 = 1 second, and the last angle of 0 leaves the lock
    // upright for the burst.
    constexpr int kSwings = 8;
    constexpr float kSettle[] = {5.0f, -5.0f, 5.0f, 0.0f};
    std::vector<engine::Action> wobble;
    wobble.reserve(kSwings + std::size(kSettle));
    for (int k = 0; k < kSwings; ++k) wobble.push_back(engine::rotateTo(0.1f, k % 2 == 0 ? 10.0f : -10.0f));
    for (float a : kSettle) wobble.push_back(engine::rotateTo(0.05f, a));
    lock->run(engine::sequence(engine::delay(0.2f),
                               engine::spawn(engine::sequence(std::move(wobble)), engine::scaleTo(0.7f, 1.5f)),
                               engine::spawn(engine::scaleTo(0.3f, 5), engine::fadeOut(0.2f)), engine::hide()));
  }
  if (engine::ui::Button* b = s.button.get()) {
    const engine::Vec2 at =
        s.lock ? s.lock->position() : engine::Vec2{b->contentSize().width / 2, b->contentSize().height / 2};
    // Two sparkles on the same spot, at z 1 under the icon. The longest branch ends 0.2 + 1 + 0.4
    // = 1.6 seconds in, and each sparkle then removes itself.
    for (int k = 0; k < 2; ++k) {
      auto sparkle = kit::frame("eff_daily.png");
      if (!sparkle) continue;
      sparkle->setPosition(at);
      sparkle->setScale(0.1f);
      sparkle->run(engine::sequence(
          engine::delay(0.2f),
          engine::spawn(
              engine::scaleTo(0.3f, 1.5f), engine::rotateBy(1.3f, 180),
              engine::sequence(engine::delay(1), engine::spawn(engine::fadeOut(0.3f), engine::scaleTo(0.4f, 0.1f)))),
          engine::removeSelf()));
      b->addChild(std::move(sparkle), 1);
    }
  }
  // Waits 1.7 seconds, longer than the sparkles' 1.6, so the refresh finds the effects done. Its
  // tag is what the slot listener tests to drop taps.
  run(engine::sequence(engine::delay(1.7f), engine::call([this] { Delay_Sound_GetItem(); }), engine::call([this, n] {
                         if (n == 1) Delay_Checked_ItemUseInfo_1();
                         if (n == 2) Delay_Checked_ItemUseInfo_2();
                         if (n == 3) Delay_Checked_ItemUseInfo_3();
                       })),
      kGiftTag);
  // A unit is added just when there is none, so a gift that plays at several openings does not
  // pile up: 0 becomes 1, and 1 stays 1.
  if (stock(n) < 1) {
    if (UserSaveData* save = UserSaveData::getInstance()) save->SaveUserData_UserStartItemCount(n, 1);
  }
  sound("sound/Effect_result_getCoin");
}

void UIStartInfo::Delay_Sound_GetItem() { sound("sound/EFF_Mission_get"); }
void UIStartInfo::Delay_Checked_ItemUseInfo_1() { setting_ItemUseInfo(); }
void UIStartInfo::Delay_Checked_ItemUseInfo_2() { setting_ItemUseInfo(); }
void UIStartInfo::Delay_Checked_ItemUseInfo_3() { setting_ItemUseInfo(); }

// Up to three icons fly from the panel's middle to the slot of booster n, each on its own random
// curve. A number outside 1 to 3 or an unbuilt slot does nothing.
void UIStartInfo::buy_Item_Action(int n) {
  engine::Node* p = panel_.get();
  if (!p || n < 1 || n > 3 || !slots_[n - 1].button) return;
  const engine::Vec2 centre{p->contentSize().width / 2, p->contentSize().height / 2};
  const engine::Vec2 to = slots_[n - 1].button->position();
  engine::Random& random = engine::Random::shared();
  for (int k = 0; k < 3; ++k) {
    auto icon = kit::frame(kIcons[n - 1]);
    const float c = static_cast<float>(random.uniform(-100, 100));
    const float d = static_cast<float>(random.uniform(0, 150));
    if (!icon) continue;
    icon->setPosition(centre);
    icon->setVisible(false);
    // Hidden for 0.5 seconds, then 1 second in flight. Each arrival repaints the slots, so the
    // count changes as the icon lands and not before.
    icon->run(engine::sequence(engine::delay(0.5f), engine::show(),
                               engine::easeSineOut(engine::bezierTo(
                                   1, {centre + engine::Vec2{c, d}, centre + engine::Vec2{c / 2, d / 2}, to})),
                               engine::call([this] { setting_ItemUseInfo(); }), engine::removeSelf()));
    p->addChild(std::move(icon), 1000);
  }
}

// The box around the slots in world space, or an empty one when no slot is built; UIAction_End
// tests the width for that.
engine::Rect UIStartInfo::slotsBounds() const {
  float left = 0, bottom = 0, right = 0, top = 0;
  // False until the first node, whose edges are taken as they are; merged with the starting zeros
  // the box would stretch to the world's origin.
  bool any = false;
  auto take = [&](const engine::Node* n) {
    if (!n) return;
    const engine::Vec2 a = n->convertToWorldSpace({0, 0});
    const engine::Vec2 b = n->convertToWorldSpace({n->contentSize().width, n->contentSize().height});
    const float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    left = any ? std::min(left, x0) : x0;
    right = any ? std::max(right, x1) : x1;
    bottom = any ? std::min(bottom, y0) : y0;
    top = any ? std::max(top, y1) : y1;
    any = true;
  };
  for (const BoosterSlot& s : slots_) {
    if (!s.button) continue;
    take(s.button.get());
    // The count badge stands out past the button's corner; it is still fading in when the guide opens.
    take(s.countBadge.get());
  }
  return any ? engine::Rect{left, bottom, right - left, top - bottom} : engine::Rect{};
}

// Works in world coordinates. With a slot at y 700, Play's lower edge at 520 and a restScale_ of
// 1, the text goes to min(460, 420) = 420.
engine::Vec2 UIStartInfo::guideTextAt(engine::Vec2 slotAt) const {
  const engine::Vec2 below = slotAt - engine::Vec2{0, kGuideBelowSlot};
  const engine::ui::Button* play = play_.get();
  if (!play || !play->parent()) return below;
  const engine::Rect r = play->boundingBox();
  const float playBottom = play->parent()->convertToWorldSpace({r.minX(), r.minY()}).y;
  return {below.x, std::min(below.y, playBottom - kGuideBelowPlay * restScale_)};
}

// Shows one guide at most: a gifted slot returns before the help after failures is looked at, and
// that help needs at least 4 failures and a stage where boosters are open.
void UIStartInfo::UIAction_End() {
  actionPlay_ = false;
  UIManager* ui = UIManager::_sm_SharedUIManager;
  for (int n = 1; n <= 3; ++n) {
    if (!slots_[n - 1].freeFirst) continue;
    // A first-time gift: the guide's hole takes in the three slots whole, count badges included, with room for its
    // frame.
    if (!ui) return;
    const engine::Rect hole = slotsBounds();
    if (hole.size.width <= 0) return;
    const float margin = kGuideHoleMargin * restScale_;
    const engine::Vec2 at{hole.midX(), hole.midY()};
    ui->setShow_Tutorial_Guide_UI(true, kGiftGuideText, guideTextAt(at), at,
                                  {hole.size.width + 2 * margin, hole.size.height + 2 * margin}, nullptr, true);
    return;
  }
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  if (!board || board->getUserFailCount() < 4 || stage() < kBoosterFromStage) return;
  int chosen = 0;
  // Takes the lowest numbered booster with stock; one in an unlimited period is passed over, as it
  // is chosen already.
  for (int n = 1; n <= 3 && chosen == 0; ++n) {
    if (stock(n) >= 1 && !unlimited(n)) chosen = n;
  }
  // With nothing to choose the failure count stays, so a later call tries again.
  if (chosen == 0) return;
  slots_[chosen - 1].selected = true;
  if (UserSaveData* save = UserSaveData::getInstance()) save->SaveUserData_IsUsedStartItem(chosen, true);
  setting_ItemUseInfo();
  // After repeated failures the chosen booster is pointed out, once: the count starts again.
  if (engine::ui::Button* b = slots_[chosen - 1].button.get(); b && b->parent() && ui) {
    const engine::Node* row = b->parent();
    const engine::Rect r = b->boundingBox();
    const engine::Vec2 at = b->worldPosition();
    // Both corners go to world space first, so the size includes the panel's scale. The hole is
    // then made a fifth larger: 120 becomes 144.
    const engine::Vec2 size =
        row->convertToWorldSpace({r.maxX(), r.maxY()}) - row->convertToWorldSpace({r.minX(), r.minY()});
    ui->setShow_Tutorial_Guide_UI(true, kFailGuideText, guideTextAt(at), at, size * 1.2f, nullptr, false);
  }
  board->setUserFailCount(0);
}

}  // namespace dorvy
