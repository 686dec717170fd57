/*
 * Shows the ladder of pass steps as a scrolling list under a gauge, with the coins held and the
 * time left in the term. fnInit builds the board and one row per usable step; setVisible then
 * picks the term, slides the board in and has fnInfoUpdate fill the gauge and rows or schedule the
 * step-up production. fnTick keeps coins and time current and closes the popup when the term is
 * over or was never found, so term_ has to be set before the first tick. While levelUpPD_ is set,
 * the list and both buttons are dead. Closing by the button may lead on to one further popup.
 */
#include "popups/game_popup_magic_pass.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/factories/game_button_mgr.h"
#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "core/game_data.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/ui/list_view.h"
#include "popups/game_popup_magic_pass_guide.h"
#include "popups/game_popup_magic_pass_item.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Size kDesign{720, 1280};
constexpr engine::Vec2 kBoardRest{360, 603};
// The slide-in starts here, with the board's centre 561 above the top edge of the 1280-high
// design.
constexpr engine::Vec2 kBoardAbove{365, 1841};
// The board's size when its picture is missing, so the widgets still lay out.
constexpr engine::Size kBoardSize{648, 1240};
constexpr engine::Size kListSize{607, 700};
constexpr engine::Color4B kStatusShadow{0, 90, 24, 255};
constexpr engine::Color3B kTitleColor{193, 31, 97};
constexpr float kTitleWidth = 270;
// The title stands in the middle of the board's rose head band, above the band's three dots.
constexpr float kTitleDrop = 80;
constexpr const char* kTicketParticle = "Particles/gold_ticket_particle.plist";
// The lobby gates of the follow-ups, on the first uncleared stage index.
constexpr int kAdsEventAbove = 21, kPiggyAbove = 14, kButlerAbove = 30;
constexpr int kPiggyHalf = 3000, kPiggyFull = 7000;

std::unique_ptr<engine::Sprite> additive(const std::string& name) {
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  return images ? images->fnCreateImgAtCash(name, true) : nullptr;
}

std::unique_ptr<engine::Label> bold(const std::string& s, float size) {
  return GameLabelMgr::getShareGameLabelMgr()->fnLabelCreateTTF(s, "", size);
}

// The gold ticket's particle at the centre of a picture.
void ticketSparkle(engine::Sprite* ticket) {
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  if (!ticket || !images) return;
  if (auto p = images->fnParticleCreateImg(kTicketParticle, engine::PositionType::Relative)) {
    p->setPosition(ticket->contentSize().width / 2, ticket->contentSize().height / 2);
    ticket->addChild(std::move(p), 1);
  }
}

// Gives the node to the parent and returns a plain pointer that does not own it, in the node's own
// type. A missing parent or picture yields null instead of failing, so calls can be nested and a
// lost picture costs only itself and what would have hung on it.
template <class T>
T* place(engine::Node* parent, std::unique_ptr<T> node, engine::Vec2 at, int z = 0) {
  if (!parent || !node) return nullptr;
  node->setPosition(at);
  return parent->addChild(std::move(node), z);
}

}  // namespace

// The particle description is read once here; if the plist cannot be read, levelUpParticle_ keeps
// its default value.
GamePopupMagicPass::GamePopupMagicPass() {
  if (auto description = engine::readPlist("Particles/magic_pass_lv_update.plist")) levelUpParticle_ = *description;
}

// fnInit registered the guide button with the button manager, so it is taken off that list before
// the popup's nodes are gone.
GamePopupMagicPass::~GamePopupMagicPass() {
  if (GameButtonMgr* buttons = GameButtonMgr::getShareGameButtonMgr()) buttons->fnBlingBlingBtnErase(guide_.get());
}

// Turns a point of the 720 by 1280 design into one on the visible screen; without the math helper
// the point is used as it is.
engine::Vec2 GamePopupMagicPass::design(engine::Vec2 p) const {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnDisPlaySizeToPos(engine::Director::get().visibleSize(), p, kDesign) : p;
}

// fnInit and CBGetItemPD both take the scale from here, so the board comes back from its shrink at
// exactly the size it was built with.
float GamePopupMagicPass::restScale() const { return screenScale_ * 0.95f; }

void GamePopupMagicPass::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { CBBtnEvent(w, engine::ui::TouchEventType::Ended); };
  auto b = kit::frame("main_board.png");
  // A plain sprite of the fallback size stands in for a missing picture, because the fixed
  // positions below and the title's place depend on the board's size.
  if (!b) {
    b = std::make_unique<engine::Sprite>();
    b->setContentSize(kBoardSize);
  }
  b->setPosition(design(kBoardRest));
  b->setScale(restScale());
  board_ = addChild(std::move(b), 1);
  engine::Sprite* board = board_.get();
  const engine::Size size = board->contentSize();

  auto list = engine::ui::ListView::create();
  list->setDirection(engine::ui::ScrollDirection::Vertical);
  list->setBounceEnabled(false);
  list->setContentSize(kListSize);
  list->setItemsMargin(0);
  list->setAnchorPoint({0.5f, 0.5f});
  // The anchor is the centre, so a height of 700 around y 496 covers the board from 146 to 846.
  list_ = place(board, std::move(list), {324, 496}, 1);
  setListView(list_.get());

  if (engine::Sprite* panel = place(board, kit::frame("PremiumPass_coin02.png"), {163, 1169}, 11)) {
    panel->setScale(0.8f);
    const engine::Size p = panel->contentSize();
    if (engine::Sprite* icon = place(panel, kit::frame("goods_01.png"), {40, 0.55f * p.height}, 1)) {
      icon->setScale(0.8f);
    }
    if (auto coins = engine::Label::createWithBMFont("fonts/bitmapfont.fnt", "0")) {
      coins->setFontSize(26);
      // Stays null when the font cannot be loaded; fnCoinUpdate checks for that.
      coinText_ = place(panel, std::move(coins), {0.6f * p.width, 0.55f * p.height}, 1);
    }
    coinPanel_ = panel;
  }
  GameButtonMgr* wobble = GameButtonMgr::getShareGameButtonMgr();
  engine::Node* close = place(board, kit::button("comm_x.png", handler), {591, 1163}, 11);
  setCloseBtn(close);
  guide_ = place(board, kit::button("main_q.png", handler), {74, 1070}, 12);
  if (wobble) {
    wobble->fnBlingBlingBtnAdd(close);
    wobble->fnBlingBlingBtnAdd(guide_.get());
  }
  // The strips lie on layer 4 and the list on layer 1, so rows scroll beneath them. The gauge,
  // coins and buttons have higher layers still.
  place(board, kit::frame("main_top.png"), {323, 914}, 4);
  place(board, kit::frame("main_bottom.png"), {324, 85}, 4);
  place(board, kit::frame("main_free.png"), {155, 912}, 5);
  ticketSparkle(place(board, kit::frame("main_gold_light.png"), {488, 912}, 5));

  if (engine::Sprite* frame = place(board, kit::frame("main_gage_02.png"), {322, 962}, 6)) {
    const engine::Size f = frame->contentSize();
    // The text and the full bar are only starting values; showStep or the filling in fnInfoUpdate
    // replaces them on opening.
    const kit::ProgressBar bar = kit::progressBar(frame, kit::frame("main_gage_01.png"), bold("10/10", 18),
                                                  {.percent = 100, .barOffset = {0, 0.01f * f.height + 1}});
    gauge_ = bar.bar;
    gaugeText_ = bar.count;
    if (engine::Sprite* star = place(frame, kit::frame("homebanner_star.png"), {20, 39}, 2)) {
      // Brings the star to a width of 50 whatever its picture measures, so one 80 wide gets scale
      // 0.625. The test keeps an empty picture from dividing by zero.
      if (star->contentSize().width > 0) star->setScale(50 / star->contentSize().width);
    }
    if (engine::Sprite* badge = place(frame, kit::frame("main_gage_number.png"), {176, 38}, 2)) {
      const engine::Size s = badge->contentSize();
      levelText_ = place(badge, bold("99", 18), {s.width / 2, s.height / 2}, 2);
      // The glow lies over the badge, so that its flash lights the badge up.
      if (engine::Sprite* glow = place(badge, additive("main_gage_number.png"), {s.width / 2, s.height / 2}, 1)) {
        glow->setVisible(false);
        badgeGlow_ = glow;
      }
      levelBadge_ = badge;
    }
  }
  if (engine::Sprite* box = place(board, kit::frame("main_time.png"), {321, 914}, 6)) {
    // Sample text that fnTick overwrites with the real time left.
    timeText_ =
        place(box, kit::label("240d:24h", 22), {0.63f * box->contentSize().width, 0.5f * box->contentSize().height});
  }
  if (engine::Sprite* gold = place(board, kit::frame("main_gold_light.png"), {157, 86}, 5)) {
    gold->setScale(0.87f);
    ticketSparkle(gold);
    statusCheck_ = place(gold, kit::frame("main_mini_check.png"),
                         {0.7f * gold->contentSize().width, 0.52f * gold->contentSize().height}, 2);
  }
  if (engine::Label* status = place(board, kit::label(kit::text(kStatusText), 30), {423, 90}, 5)) {
    GameLabelMgr::getShareGameLabelMgr()->fnCreateShadow(status, kStatusShadow, {0, 0});
    statusText_ = status;
  }
  if (engine::Label* title =
          place(board, kit::label(kit::text(kTitleText), 40), {0.5f * size.width, size.height - kTitleDrop}, 5)) {
    title->setColor(kTitleColor);
    // Between the coin bar and the close button.
    GameLabelMgr::getShareGameLabelMgr()->fnLabelRangeScale(title, kTitleWidth);
  }

  GameData* data = GameData::getShareGameData();
  if (!data || !list_) return;
  data->fnGetMagicPassInfoCount();  // reads the ladder when it is not read yet
  for (const auto& step : data->magicPassSteps()) {
    auto row = engine::make<GamePopupMagicPassItem>();
    // A step whose row refuses to initialise gets no row at all, so a row's place in the list need
    // not match its order. Rows are therefore looked up by order in rowOf.
    if (!row->fnInit(this, step.get())) continue;
    rows_.push_back(list_->pushBackCustomItem(std::move(row)));
  }
  // Lays the rows out now, before setVisible has the list jump to one of them.
  list_->doLayout();
}

// Compares the step's order, not the position in the list, and returns null when no row has that
// order.
GamePopupMagicPassItem* GamePopupMagicPass::rowOf(int order) const {
  for (const auto& row : rows_) {
    if (GamePopupMagicPassItem* r = row.get(); r && r->order() == order) return r;
  }
  return nullptr;
}

// Brings the middle of the row to the middle of the list, gliding for a positive time and jumping
// otherwise. An order without a row leaves the list where it is, so callers may pass order - 1
// without checking it.
void GamePopupMagicPass::centreRow(int order, float seconds) {
  engine::ui::ListView* list = list_.get();
  GamePopupMagicPassItem* row = rowOf(order);
  if (!list || !row) return;
  const int index = list->index(row);
  if (index < 0) return;
  if (seconds > 0) {
    list->scrollToItem(static_cast<std::size_t>(index), {0.5f, 0.5f}, {0.5f, 0.5f}, seconds);
  } else {
    list->jumpToItem(static_cast<std::size_t>(index), {0.5f, 0.5f}, {0.5f, 0.5f});
  }
}

// ---- Showing and hiding --------------------------------------------------------------------------------------------

void GamePopupMagicPass::setVisible(bool show) {
  // Hiding plays no closing motion, so the close action's time is set to 0 first.
  if (!show) {
    setCloseActionUse(0);
    GamePopupBase::setVisible(false);
    return;
  }
  GameData* data = GameData::getShareGameData();
  // Stays null when there is no game data or no current term; the first tick then closes the
  // popup.
  term_ = data ? data->fnGetMagicPassCurrentTermInfo(false) : nullptr;
  setOpenActionUse(fnOpenAction());
  // Has to be read before fnInfoUpdate, which chooses its branch by it.
  firstOpen_ = game() && game()->getMagicPassFirstOpen();
  fnInfoUpdate();
  // The badge glow, check mark and status text go back to their starting look on each opening. The
  // production comes only after a delay, so it finds them in this state.
  if (engine::Sprite* glow = badgeGlow_.get()) glow->setVisible(false);
  if (engine::Sprite* check = statusCheck_.get()) check->setVisible(true);
  if (engine::Label* status = statusText_.get()) status->setString(kit::text(kStatusText));
  fnCoinUpdate();
  GamePopupBase::setVisible(true);
}

// Returns how long the slide takes, which setVisible hands on as the open action's time; without a
// board nothing moves and it is 0. Earlier actions are stopped first so that no other motion pulls
// at the board.
float GamePopupMagicPass::fnOpenAction() {
  engine::Sprite* b = board_.get();
  if (!b) return 0;
  b->stopAllActions();
  b->setPosition(design(kBoardAbove));
  b->run(engine::easeBackOut(engine::moveTo(kOpenTime, design(kBoardRest))));
  return kOpenTime;
}

// ---- Filling
// ---------------------------------------------------------------------------------------------------------

void GamePopupMagicPass::showStep(const tagMAGIC_PASS_REWARD& step) {
  // The cast comes before the division, which would otherwise drop the fraction: 3 of 5 gives 60.
  // A condition of 0 or less shows an empty bar instead of dividing by it.
  const float percent = step.condition > 0 ? static_cast<float>(step.progress) / step.condition * 100 : 0;
  if (engine::ProgressTimer* g = gauge_.get()) {
    // A fill left running from an earlier update would overwrite the percentage set here.
    g->stopAllActions();
    g->setPercentage(percent);
  }
  if (engine::Label* t = gaugeText_.get())
    t->setString(std::to_string(step.progress) + "/" + std::to_string(step.condition));
  if (engine::Label* t = levelText_.get()) t->setString(std::to_string(step.order));
}

void GamePopupMagicPass::updateRows(int mark, bool firstOpen) {
  for (const auto& row : rows_) {
    if (GamePopupMagicPassItem* r = row.get()) r->fnUpdate(mark, firstOpen);
  }
}

// Takes one of three ways: the first opening after a step was reached replays that step's filling,
// a pending update action starts the production for the last rewarded step, and otherwise the
// current state is simply shown. Without a current step it changes nothing.
void GamePopupMagicPass::fnInfoUpdate() {
  GameData* data = GameData::getShareGameData();
  tagMAGIC_PASS_REWARD* cur = data ? data->fnCurrentMagicPassInfo() : nullptr;
  if (!cur) return;
  current_ = cur;
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  // While the step is in the kMagicPassCurrent state, the mark handed to the rows is the order
  // before it: order 5 gives 4. In other states the mark is the step's own order, 5.
  const int mark = cur->state == kMagicPassCurrent ? cur->order - 1 : cur->order;
  auto startProduction = [this] {
    // The delay runs on the popup itself, so it goes away with the popup and the captured pointer
    // stays valid for as long as the action can fire.
    run(engine::sequence(engine::delay(kProductionDelay), engine::call([this] { CBProductionStart(); })));
  };
  if (firstOpen_) {
    tagMAGIC_PASS_REWARD* prev = data->fnFindMagicPassInfoAtIndex(cur->order - 1);
    if (prev && popups && popups->getRewardPass()) {
      // Opened by itself for the step just reached: the gauge shows that step filling up.
      const float from = prev->condition > 0 ? static_cast<float>(prev->condition - 1) / prev->condition * 100 : 0;
      if (engine::ProgressTimer* g = gauge_.get()) {
        g->stopAllActions();
        g->setPercentage(from);
        g->run(engine::sequence(engine::delay(1.2f), engine::progressTo(1, 100)));
      }
      const std::string full = std::to_string(prev->condition);
      if (engine::Label* t = gaugeText_.get()) t->setString(full + "/" + full);
      if (engine::Label* t = levelText_.get()) t->setString(std::to_string(prev->order));
      // Read again in followUp, which opens the start info after this popup is closed if nothing
      // more pressing is due.
      if (game()) game()->setGetMagicPassShowStartInfo(true);
      startProduction();
    } else {
      showStep(*cur);
    }
    updateRows(mark, true);
    centreRow(cur->order - 1, 0);
    // The flag is used up by this opening whichever branch ran, so the filling is not replayed for
    // the same step next time.
    if (popups) popups->setRewardPass(false);
    return;
  }
  showStep(*cur);
  tagMAGIC_PASS_REWARD* last = data->fnLastRewardMagicPassInfo();
  // The rows are drawn up to the last rewarded step instead of the current mark, and the list is
  // moved to the row before that step, ahead of the production.
  if (data->fnMagicPassPopupUpdateAction() && last) {
    updateRows(last->order, false);
    centreRow(last->order - 1, 0);
    startProduction();
    return;
  }
  updateRows(mark, false);
  centreRow(cur->order - 1, 0);
}

// Groups digits by hand. Only the leading group keeps the sign and the others come from the
// absolute value, so -1234 gives "-1,234"; zero padding keeps 1005 as "1,005" and 1234567 gives
// "1,234,567". Widening to long long first lets even the smallest int have an absolute value.
std::string GamePopupMagicPass::coinText(int c) {
  char text[40];
  const long long v = c;
  const long long a = std::llabs(v);
  if (a <= 999) {
    std::snprintf(text, sizeof text, "%lld", v);
  } else if (a <= 999999) {
    std::snprintf(text, sizeof text, "%lld,%03lld", v / 1000, a % 1000);
  } else {
    std::snprintf(text, sizeof text, "%lld,%03lld,%03lld", v / 1000000, a % 1000000 / 1000, a % 1000);
  }
  return text;
}

// The shrink begins with the second comma: 999999 is drawn at full size, 1000000 at 0.7.
float GamePopupMagicPass::coinScale(int c) { return std::llabs(static_cast<long long>(c)) <= 999999 ? 1.f : 0.7f; }

void GamePopupMagicPass::fnCoinUpdate() {
  engine::Label* label = coinText_.get();
  UserSaveData* save = UserSaveData::getInstance();
  if (!label || !save) return;
  const int coins = save->UserCoinData;
  label->setString(coinText(coins));
  label->setScale(coinScale(coins));
}

// Uses days and hours from one day up, and a clock below that. 100000 seconds are 1 day with 13600
// left, so 1 and 3; 5000 seconds give 1 hour, 23 minutes and 20 seconds.
std::string GamePopupMagicPass::timeText(long long remaining) {
  const long long days = static_cast<long long>(static_cast<double>(remaining) / 86400.0);
  const long long rest = remaining - days * 86400;
  const long long hours = static_cast<long long>(static_cast<double>(rest) / 3600.0);
  if (days < 1) {
    return kit::fill(kit::text(kTimeClockText), {hours, (rest - hours * 3600) / 60, remaining % 60});
  }
  return kit::fill(kit::text(kTimeDaysText), {days, hours});
}

void GamePopupMagicPass::fnTick(float) {
  fnCoinUpdate();
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  if (!term_) {
    if (popups) popups->fnClosePopup(GamePopupMgr::kPopupMagicPass);
    return;
  }
  if (engine::ui::ListView* list = list_.get()) {
    // The list follows the popup's own touch state and is locked during the step-up. It is written
    // only on a change, but the list's real state is compared too, so a switch made elsewhere is
    // corrected on the next tick.
    const bool live = !levelUpPD_ && isTouchEnabled();
    if (live != listLive_ || list->isEnabled() != live) {
      listLive_ = live;
      list->setEnabled(live);
    }
  }
  const long long remaining = static_cast<long long>(term_->end) - engine::Clock::get().now();
  // The term's end second already counts as over: when now equals the end, 0 remains and the popup
  // closes.
  if (remaining < 1) {
    if (popups) popups->fnClosePopup(GamePopupMgr::kPopupMagicPass);
    return;
  }
  if (engine::Label* t = timeText_.get()) {
    t->setString(timeText(remaining));
    // Back to full size before fitting, or the scale from the previous tick would carry over to
    // the new text.
    t->setScale(1);
    GameLabelMgr::getShareGameLabelMgr()->fnLabelRangeScale(t, kTimeWidth);
  }
}

// ---- Buttons
// -----------------------------------------------------------------------------------------------------------

void GamePopupMagicPass::CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !buttonsLive() || levelUpPD_) return;
  const bool close = sender == getCloseBtn();
  // Other senders are turned away before the tap sound, so only the two known buttons click.
  if (!close && sender != guide_.get()) return;
  kit::tapSound();
  if (close) {
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr())
      popups->fnClosePopup(GamePopupMgr::kPopupMagicPass);
    // Runs after the close request, so whatever it opens follows this popup. Closing by fnTick at
    // the end of the term does not come through here.
    followUp();
    return;
  }
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnGamePopupMagicPassGuide(true);
}

// Opens at most one thing, the first whose condition holds, so the order of the tests is the order
// of importance.
void GamePopupMagicPass::followUp() {
  UserSaveData* save = UserSaveData::getInstance();
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  if (!save || !popups) return;
  const int i = save->Find_Now_MapIndex();
  // A piggy bank mark counts as newly passed when the coins have reached it and the amount last
  // shown had not. 3500 coins with 2000 shown passes the 3000 mark; with 3200 shown nothing is due
  // until 7000.
  const int coins = save->getPiggyBankCoin(), shown = save->getPrePiggyBankCoin();
  // The index must be above the gate, so 21 is still too low and 22 is the first to qualify. Then
  // either the event was never opened, or it was not opened for the day although the daily play
  // flag is set.
  if (i > kAdsEventAbove &&
      (!save->getADSEventWatchOpen() || (!save->getADSEventWatchDailyOpen() && save->getPlayGameDaily()))) {
    popups->fnGamePopupADSEvent(true);
  } else if ((i > kPiggyAbove && !save->getPiggyBankOpen()) || (coins >= kPiggyFull && shown < kPiggyFull) ||
             (coins >= kPiggyHalf && shown < kPiggyHalf)) {
    popups->fnGamePopupPiggyBank(true);
  } else if (i > kButlerAbove && !save->getButlerTutorial()) {
    popups->fnGamePopupButlerExplicate(true);
  } else if (game() && game()->getGetMagicPassShowStartInfo()) {
    if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->fnShowStartinfoByForce();
  }
}

// Clears the stage for an item's production and brings it back: false hides the curtain and
// shrinks the board to nothing, true shows the curtain and grows the board to its resting scale.
void GamePopupMagicPass::CBGetItemPD(bool show) {
  fnCurtainVisible(show);
  engine::Sprite* b = board_.get();
  if (!b) return;
  b->stopAllActions();
  if (show) {
    // Stopping the actions may have cut the opening slide short, so the board is put at its
    // resting place before it grows.
    b->setPosition(design(kBoardRest));
    b->run(engine::easeBackOut(engine::scaleTo(kBoardTime, restScale())));
  } else {
    b->run(engine::easeSineOut(engine::scaleTo(kBoardTime, 0)));
  }
}

}  // namespace dorvy

// ---- Openers of the popup manager
// ------------------------------------------------------------------------------------

namespace dorvy {

// The argument is ignored: the call opens the popup and never hides it. Hiding goes through
// fnClosePopup with the same popup id.
void GamePopupMgr::fnGamePopupMagicPass(bool) {
  openPopup<GamePopupMagicPass>(kPopupMagicPass, [](GamePopupMagicPass& p) { p.setVisible(true); });
}

// Ignores its argument in the same way. It is a popup of its own with its own id, so opening it
// makes no request to close the pass.
void GamePopupMgr::fnGamePopupMagicPassGuide(bool) {
  openPopup<GamePopupMagicPassGuide>(kPopupMagicPassGuide, [](GamePopupMagicPassGuide& p) { p.setVisible(true); });
}

}  // namespace dorvy
