/*
 * Shows the coins saved in the piggy bank, playing the gain since the last showing, and a guide
 * that leads back to it. The save holds two amounts: the content and the amount last shown.
 * Opening slides the board in and, if the content is larger, starts the bar and then the counter;
 * update moves the counter each tick and reacts when the bar passes a mark. Closing sets the last
 * shown amount to the content, so a gain is played once. Both popups share the board, slide and
 * label helpers, and open and close through GamePopupMgr by number.
 */
#include "popups/game_popup_piggy_bank.h"

#include <algorithm>
#include <string>

#include "app/factories/game_button_mgr.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Size kDesign{720, 1280};
// Points in the 720 by 1280 design space: the rest point is its centre, and the other lies 280
// units past its right edge.
constexpr engine::Vec2 kRest{360, 640}, kAside{1000, 640};
constexpr int kTitleText = 211, kGuideTitleText = 215, kGuideText = 212, kOkText = 91;
constexpr engine::Color4B kTitleOutline{181, 70, 122, 255};
constexpr engine::Color4B kCountColour{241, 116, 101, 255};
// The butler explanation follows the bank from this first uncleared stage index on.
constexpr int kButlerFrom = 31;
// The bar starts 0.7 s after opening and is full length at 1.2 s; a bounce takes 0.05 s, half up
// and half down.
constexpr float kBarDelay = 0.7f, kBarTime = 0.5f, kBounceTime = 0.025f;
// The title sits on the plate's ribbon, a little above its middle.
constexpr engine::Vec2 kPlateAt{0, 420}, kTitleAt{0, 444};
constexpr float kTitleWidth = 400;
// Where the half mark sits on the bar, in percent. The float factor comes first, so nothing is
// lost to integer division: marks of 3000 and 7000, as the boxes read, give about 42.86.
constexpr float kHalfPercent = 100.0f * piggy_bank::kHalf / piggy_bank::kFull;

engine::Vec2 design(engine::Vec2 p) {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}

// The cast keeps the division in floats; between integers any count below full would give 0. The
// result is not clamped, so a count above full gives more than 100.
float percentOf(int count) { return static_cast<float>(count) / piggy_bank::kFull * 100; }

// Accepts null on either side and returns null, so a missing picture drops out along with whatever
// would hang on it, and the rest is still built. The returned pointer is borrowed; the parent owns
// the child.
engine::Node* put(engine::Node* parent, std::unique_ptr<engine::Node> child, engine::Vec2 at, int z = 0) {
  if (!parent || !child) return nullptr;
  child->setPosition(at);
  return parent->addChild(std::move(child), z);
}

// The board both popups build on: a holder at the rest point and the screen scale, with the title plate.
engine::Node* addBoard(engine::Node* popup, float scale) {
  // Everything placed on the board uses offsets from this holder, so its scale and the slide carry
  // the whole content together.
  auto holder = std::make_unique<engine::Node>();
  holder->setPosition(design(kRest));
  holder->setScale(scale);
  engine::Node* board = popup->addChild(std::move(holder), 1);
  put(board, kit::frame("sub_all_title.png"), kPlateAt);
  return board;
}

std::unique_ptr<engine::Label> titleLabel(int text, float size) {
  auto title = kit::label(kit::text(text), size, {kTitleWidth, 0});
  if (title) title->enableOutline(kTitleOutline, 2);
  return title;
}

void wobble(engine::Node* button) {
  if (GameButtonMgr* buttons = GameButtonMgr::getShareGameButtonMgr()) buttons->fnBlingBlingBtnAdd(button);
}

// A slide of the container between its rest and a point off to the right.
void slide(engine::Node* container, engine::Vec2 from, engine::Vec2 to, bool in, float seconds) {
  // Running actions are stopped and the start point is set outright, so a close during the fly-in
  // jumps to rest and leaves from there instead of two moves competing. The ease overshoots at the
  // end on the way in and draws back first on the way out.
  if (!container) return;
  container->stopAllActions();
  container->setPosition(design(from));
  engine::Action move = engine::moveTo(seconds, design(to));
  container->run(in ? engine::easeBackOut(std::move(move)) : engine::easeBackIn(std::move(move)));
}

std::unique_ptr<engine::Node> milestoneBox(const std::string& frame, float pileScale, const char* amount) {
  auto box = kit::frame(frame);
  if (!box) return nullptr;
  const engine::Size bs = box->contentSize();
  if (auto pile = kit::frame("goods_02.png")) {
    pile->setScale(pileScale);
    put(box.get(), std::move(pile), {bs.width / 2, bs.height / 2}, 1);
  }
  if (auto plate = kit::frame("sub_e_black.png")) {
    plate->setScale(0.6f);
    // Size and label are dealt with before the plate is moved into the box, as the pointer is
    // empty afterwards.
    const engine::Size ps = plate->contentSize();
    if (auto l = kit::label(amount, 23)) put(plate.get(), std::move(l), {ps.width / 2, ps.height / 2}, 1);
    put(box.get(), std::move(plate), {bs.width / 2, 2}, 2);
  }
  return box;
}
}  // namespace

// The higher mark is tested first, because a full bank also passes the half test. Both marks are
// inclusive: with 3000 and 7000, 2999 gives 212, 3000 gives 213 and 7000 gives 214.
int piggy_bank::statusText(int count) {
  if (count >= kFull) return 214;
  return count >= kHalf ? 213 : 212;
}

// True when the content has reached a mark that the shown amount has not. With a half mark of
// 3000, content 3200 against shown 2900 is true, against shown 3000 false.
bool piggy_bank::crossedMark(int content, int shown) {
  return (content >= kFull && shown < kFull) || (content >= kHalf && shown < kHalf);
}

// ---- The bank -------------------------------------------------------------------------------------------------------

GamePopupPiggyBank::GamePopupPiggyBank() {
  schedule([this](engine::Seconds dt) { update(dt); }, "piggyBankUpdate");
}

GamePopupPiggyBank::~GamePopupPiggyBank() { unschedule("piggyBankUpdate"); }

engine::ProgressTimer* GamePopupPiggyBank::gaugeBar() const {
  return dynamic_cast<engine::ProgressTimer*>(gauge_.get());
}
engine::Label* GamePopupPiggyBank::statusLabel() const { return dynamic_cast<engine::Label*>(status_.get()); }
engine::Label* GamePopupPiggyBank::countLabel() const { return dynamic_cast<engine::Label*>(count_.get()); }

void GamePopupPiggyBank::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  UserSaveData* save = UserSaveData::getInstance();
  // Starts from the amount last shown, not the present content; the difference is what the opening
  // plays.
  displayed_ = save ? save->getPrePiggyBankCoin() : 0;
  // The buttons report only the widget, so the tap is passed on as an Ended event and all buttons
  // share one handler.
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  engine::Node* c = addBoard(this, screenScale_);
  container_ = c;
  buttons_[0] = put(c, kit::button("main_q.png", handler), {-250, 420}, 12);
  wobble(buttons_[0].get());
  setCloseBtn(put(c, kit::button("comm_x.png", handler), {250, 420}, 12));
  wobble(getCloseBtn());
  put(c, kit::frame("sub_e_light05.png"), {0, 120});
  put(c, kit::frame("sub_e_light04.png"), {0, 120});
  put(c, kit::frame("sub_e_imege_b.png"), {0, 20});
  // The counter hangs on the bubble and the bubble on the pig; if a picture is missing the label
  // stays null, which its users check.
  if (engine::Node* pig = put(c, kit::frame("sub_e_imege02.png"), {0, 120})) {
    if (engine::Node* bubble = put(pig, kit::frame("sub_e_coin_a.png"), {-45, pig->contentSize().height * 0.9f})) {
      if (auto coin = kit::frame("goods_01.png")) {
        coin->setScale(0.7f);
        put(bubble, std::move(coin), {25, 50}, 1);
      }
      if (auto count = kit::label(std::to_string(displayed_), 30)) {
        count->setTextColor(kCountColour);
        count_ = put(bubble, std::move(count), {85, 50}, 1);
      }
    }
  }
  put(c, kit::frame("sub_e_imege_a.png"), {0, 20});
  status_ = put(c, kit::label(kit::text(piggy_bank::statusText(displayed_)), 30, {560, 0}), {0, -280});
  GameCalls* game = dorvy::game();
  const std::string code = game ? game->texts().getLanguageCode() : std::string();
  put(c, titleLabel(kTitleText, code == "fr" || code == "it" ? 30 : 34), kTitleAt, 1);
  engine::Node* frame = put(c, kit::frame("sub_all_gage02.png"), {0, -150});
  // Without the frame there is no bar, and then neither the opening animation nor update does
  // anything.
  if (!frame) return;
  const engine::Size fs = frame->contentSize();
  gauge_ = kit::progressBar(frame, kit::frame("sub_all_gage01.png"), nullptr, {.percent = percentOf(displayed_)}).bar;
  put(frame, kit::frame("goods_00.png"), {15, fs.height / 2}, 2);
  // Three sevenths of the width is where 3000 of 7000 falls, in line with the amounts on the two
  // boxes.
  put(frame, kit::frame("sub_e_gage.png"), {fs.width * 3 / 7, fs.height / 2}, 2);
  halfBox_ = put(frame, milestoneBox("sub_b_icon01.png", 0.85f, "3000"), {fs.width * 3 / 7, fs.height + 40}, 3);
  fullBox_ = put(frame, milestoneBox("sub_c_icon01.png", 1, "7000"), {fs.width - 30, fs.height / 2 + 5}, 3);
}

void GamePopupPiggyBank::setVisible(bool show) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!show) {
    // A second close while sliding out would run the fly-in and the follow-ups again.
    if (getCloseAction()) return;
    // A close from a button takes no time, because another popup may follow at once; any other
    // close slides out. This reads pressed_, so it must come before the reset below.
    setCloseActionUse(pressed_ ? 0 : fnCloseAction());
    step_ = 0;
    pressed_ = counting_ = halfBounced_ = fullBounced_ = false;
    // Settles the count even if it was still running, so the next opening starts from the full
    // content.
    const int content = save ? save->getPiggyBankCoin() : displayed_;
    displayed_ = content;
    if (save) save->setPrePiggyBankCoin(content);
    if (firstShowing_) {
      if (UIManager* ui = UIManager::_sm_SharedUIManager) {
        if (UIMainHud* hud = ui->getUIMainHudWnd()) hud->fnPiggyBtnAction();
      }
    }
    GamePopupBase::setVisible(false);
    return;
  }
  // The save is marked at once, but the member stays set while the popup lives, because the close
  // and the button handler still ask whether this was the first showing.
  firstShowing_ = save && !save->getPiggyBankOpen();
  if (firstShowing_) save->fnSavePiggyBankOpen(true);
  setOpenActionUse(fnOpenAction());
  GamePopupBase::setVisible(true);
}

float GamePopupPiggyBank::fnOpenAction() {
  if (GameCalls* game = dorvy::game()) game->sounds().PlaySound_Effect_Sound("sound/Coin_Get");
  slide(container(), kAside, kRest, true, kSlideTime);
  UserSaveData* save = UserSaveData::getInstance();
  const int content = save ? save->getPiggyBankCoin() : displayed_;
  // A tenth of the gain per step: from 1000 to 1250 it is 25, ten steps in all. A gain under 10
  // gives 0, which update raises to 1. If the content is not larger, nothing is played.
  step_ = (content - displayed_) / 10;
  if (displayed_ < content) {
    if (engine::ProgressTimer* bar = gaugeBar()) {
      bar->run(engine::sequence(
          engine::delay(kBarDelay),
          engine::spawn(engine::progressTo(kBarTime, percentOf(content)), engine::call([this] { actionCoinUp(); }))));
    }
  }
  return kSlideTime;
}

float GamePopupPiggyBank::fnCloseAction() {
  slide(container(), kRest, kAside, false, kSlideTime);
  return kSlideTime;
}

void GamePopupPiggyBank::actionCoinUp() {
  counting_ = true;
  elapsed_ = 0;
}

void GamePopupPiggyBank::bounce(engine::Node* box) {
  if (!box) return;
  box->run(engine::sequence(engine::easeSineOut(engine::scaleTo(kBounceTime, 1.1f)),
                            engine::easeSineIn(engine::scaleTo(kBounceTime, 1))));
}

void GamePopupPiggyBank::update(float dt) {
  UserSaveData* save = UserSaveData::getInstance();
  engine::ProgressTimer* bar = gaugeBar();
  if (!save || !bar) return;
  const float p = bar->percentage();
  const int shown = save->getPrePiggyBankCoin();
  // The marks follow the bar, not the counter. The counter lags, so the amount saved may still be
  // under the mark and this branch then repeats each tick; the bounced flags limit the box to one
  // bounce. With a half mark of 3000, a gain from 2900 to 3200 counts 2930, 2960, 2990, and only
  // 3020 ends the repeats.
  if (p >= 100 && shown < piggy_bank::kFull) {
    if (engine::Label* status = statusLabel()) status->setString(kit::text(214));
    if (!fullBounced_) bounce(fullBox_.get());
    fullBounced_ = true;
    save->setPrePiggyBankCoin(displayed_);
  } else if (p >= kHalfPercent && shown < piggy_bank::kHalf) {
    if (engine::Label* status = statusLabel()) status->setString(kit::text(213));
    if (!halfBounced_) bounce(halfBox_.get());
    halfBounced_ = true;
    save->setPrePiggyBankCoin(displayed_);
  }
  if (!counting_) return;
  elapsed_ += dt;
  const int content = save->getPiggyBankCoin();
  // At most one step per tick, however long the tick was. The cap matters when the gain does not
  // divide evenly: 259 takes ten steps of 25 and a last one of 9.
  if (displayed_ < content && elapsed_ >= kStepEvery) {
    displayed_ = std::min(displayed_ + std::max(step_, 1), content);
    if (engine::Label* count = countLabel()) count->setString(std::to_string(displayed_));
    elapsed_ = 0;
  }
}

void GamePopupPiggyBank::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  kit::tapSound();
  GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (!manager) return;
  if (sender == getCloseBtn()) {
    // Copied before the close, since the popup may be on its way out afterwards; from there on
    // only locals are used.
    const bool first = firstShowing_;
    pressed_ = true;
    manager->fnClosePopup(GamePopupMgr::kPopupPiggyBank);
    UserSaveData* save = UserSaveData::getInstance();
    GameCalls* game = dorvy::game();
    // Only one follow-up opens, and the butler explanation goes first. The start information also
    // waits for a later showing than the first.
    if (save && save->Find_Now_MapIndex() >= kButlerFrom && !save->getButlerTutorial()) {
      manager->fnGamePopupButlerExplicate(true);
    } else if (game && game->getGetMagicPassShowStartInfo() && !first && ui) {
      ui->fnShowStartinfoByForce();
    }
  } else if (sender == guideButton()) {
    // Set before closing, so the bank disappears without a slide and the guide can come in
    // directly.
    pressed_ = true;
    manager->fnClosePopup(GamePopupMgr::kPopupPiggyBank);
    if (ui) ui->fnGamePopupPiggyBankGuide(true);
  }
}

// ---- The guide ------------------------------------------------------------------------------------------------------

void GamePopupPiggyBankGuide::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  engine::Node* c = addBoard(this, screenScale_);
  container_ = c;
  setCloseBtn(put(c, kit::button("comm_x.png", handler), {250, 420}, 12));
  wobble(getCloseBtn());
  buttons_[0] = put(c, kit::captionButton("bt_play.png", kOkText, 40, handler), {0, -350}, 12);
  wobble(buttons_[0].get());
  if (auto from = kit::frame("sub_e_imege03.png")) {
    from->setScale(0.8f);
    put(c, std::move(from), {-170, 80});
  }
  put(c, kit::frame("guide_arrow.png"), {0, 80});
  if (auto to = kit::frame("sub_e_imege02.png")) {
    to->setScale(0.8f);
    put(c, std::move(to), {170, 80});
  }
  put(c, kit::label(kit::text(kGuideText), 30, {600, 0}), {0, -140});
  put(c, titleLabel(kGuideTitleText, 34), kTitleAt, 1);
}

void GamePopupPiggyBankGuide::setVisible(bool show) {
  if (show) {
    setOpenActionUse(fnOpenAction());
  } else {
    // No slide out: the guide goes at once while the bank slides in.
    setCloseActionUse(0);
  }
  GamePopupBase::setVisible(show);
}

float GamePopupPiggyBankGuide::fnOpenAction() {
  slide(container_.get(), kAside, kRest, true, GamePopupPiggyBank::kSlideTime);
  return GamePopupPiggyBank::kSlideTime;
}

float GamePopupPiggyBankGuide::fnCloseAction() {
  slide(container_.get(), kRest, kAside, false, GamePopupPiggyBank::kSlideTime);
  return GamePopupPiggyBank::kSlideTime;
}

void GamePopupPiggyBankGuide::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive()) return;
  if (sender != getCloseBtn() && sender != okButton()) return;
  kit::tapSound();
  // The bank is opened before the guide closes, so the stack does not run empty in between and the
  // HUD stays blocked. The bank lands above the guide and keeps the top place when the guide
  // leaves.
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnGamePopupPiggyBank(true);
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
    manager->fnClosePopup(GamePopupMgr::kPopupPiggyBankGuide);
  }
}

// ---- Openers --------------------------------------------------------------------------------------------------------

void GamePopupMgr::fnGamePopupPiggyBank(bool) {
  openPopup<GamePopupPiggyBank>(kPopupPiggyBank, [](GamePopupPiggyBank& p) { p.setVisible(true); });
}

void GamePopupMgr::fnGamePopupPiggyBankGuide(bool) {
  openPopup<GamePopupPiggyBankGuide>(kPopupPiggyBankGuide, [](GamePopupPiggyBankGuide& p) { p.setVisible(true); });
}

// Window code reaches the popup through UIManager; without a popup manager the call does nothing.
void UIManager::fnGamePopupPiggyBank(bool show) {
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupPiggyBank(show);
}

void UIManager::fnGamePopupPiggyBankGuide(bool show) {
  if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupPiggyBankGuide(show);
}

}  // namespace dorvy
