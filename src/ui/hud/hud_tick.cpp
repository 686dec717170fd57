// The HUD's refresh every 0.3 s and its button handler.
#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "level/map_parser.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_simple_windows.h"

namespace dorvy {
namespace {
// From this amount on the label reads "Full": 6999 is still shown as a number, 7000 is not.
constexpr int kPiggyFullText = 7000;
// Below this map index the tick doesn't hide the event button, even when its videos have been
// watched.
constexpr int kAdsEventFrom = 22;
constexpr int kAdsEventVideos = 3;
constexpr int kAdsEventPopup = 10;
// Blocks deleted in a stage that fill the bubble-gun gauge, and the least that lets it fire.
constexpr int kGunFullBlocks = 80;
constexpr int kGunLeastBlocks = 15;
// Item tutorial stages: an empty item is selected rather than offered there.
constexpr int kItemTutorialStage[] = {9, 10, 11};
// The badges under a booster button's stock: its count, or the plus of an empty booster.
constexpr std::string_view kItemBadgeCount = "ui_item_03.png", kItemBadgeEmpty = "ui_item_04.png";
constexpr const char* kStarSounds[] = {"sound/Star 1", "sound/Star 2", "sound/Star 3"};

// Null when there is no game or no board, so callers must check it.
PuzzlePlay* board() {
  GameCalls* gm = game();
  return gm ? gm->getPuzzlePlay() : nullptr;
}
// Points into the parser's current stage, so it is fetched anew on each tick rather than kept.
// Null when no parser or no stage record is there.
const MapDataLight* currentRecord() {
  CMapParser* parser = CMapParser::_sm_SharedMapParser;
  return parser && parser->stage.mission ? &*parser->stage.mission : nullptr;
}
}  // namespace

// Each stretch between two star scores has its own slope, so the fill meets the star marks however
// unevenly the scores are spaced. With 1000, 2000 and 3000, a score of 500 gives 18.5 and 1500
// gives about 48.2. The checks on t1, t2 and t3 also keep the divisions from having a zero
// divisor.
float UIMainHud::starGaugePercent(int p, int t1, int t2, int t3) {
  if (p <= 0) return 0;
  if (t1 > 0 && p <= t1) return 37.0f * p / t1;
  if (p <= t2 && t2 > t1) return 37.0f + 22.33333f * (p - t1) / (t2 - t1);
  if (p <= t3 && t3 > t2) return 59.3333f + 41.33333f * (p - t2) / (t3 - t2);
  return 100;
}

// Longer numbers get a smaller scale. The lower groups are padded to three digits, so 1005 becomes
// "1,005" and 1234567 becomes "1,234,567" at 0.7. Four to six digits are shrunk only outside play.
UIMainHud::CoinText UIMainHud::coinText(int coins, bool playing) {
  if (coins >= 1000000) {
    return {fmt::format("{},{:03d},{:03d}", coins / 1000000, coins / 1000 % 1000, coins % 1000), 0.7f};
  }
  if (coins < 1000) return {std::to_string(coins), 1.0f};
  return {fmt::format("{},{:03d}", coins / 1000, coins % 1000), playing ? 1.0f : 0.9f};
}

std::string UIMainHud::adsEventCountText(int watched) {
  return std::to_string(watched) + "/" + std::to_string(kAdsEventVideos);
}

// Each part checks the widget and data it needs, so a missing one skips that part and leaves the
// rest of the refresh working.
void UIMainHud::tick_for_MainHud(float) {
  fnPropellerEventCountDown();
  PuzzlePlay* b = board();
  UserSaveData* save = UserSaveData::getInstance();
  const MapDataLight* record = currentRecord();
  const int index = save ? save->Find_Now_MapIndex() : 0;

  if (adsEvent_ && adsEvent_->isVisible() && save && index >= kAdsEventFrom &&
      save->getDailyADSEventWatchCount() >= kAdsEventVideos) {
    adsEvent_->setVisible(false);
  }
  if (piggyBankLabel_ && save) {
    const int coins = save->getPiggyBankCoin();
    piggyBankLabel_->setString(coins < kPiggyFullText ? std::to_string(coins) : std::string("Full"));
  }
  // The daily video event starts over when its reset time has come: no video watched of three.
  if (adsEvent_ && save && engine::Clock::get().now() >= save->getDailyADSEventTimer()) {
    save->fnDailyADSEventInit();
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnClosePopup(kAdsEventPopup);
    // Nothing else in this tick writes the event's gauge or label, so they are set back here along
    // with the stored count.
    if (adsEventGauge_) adsEventGauge_->setPercentage(0);
    if (adsEventLabel_) adsEventLabel_->setString(adsEventCountText(0));
  }
  if (engine::Label* skip = endingSkip_.get()) {
    const bool show = b && b->getMapIndex() >= 1 && b->isVisible() && b->getIsEnddingAction();
    // Placed when it shows: the board has come to rest at its home by then.
    if (show && !skip->isVisible()) placeEndingSkip(*b);
    skip->setVisible(show);
  }
  const bool playing = isPlayingMode();
  // Needs the stage record, the playing mode and the board together; otherwise the stage widgets
  // keep what they last showed.
  if (record && playing && b) {
    Update_MissionCount();
    if (moveCount_) moveCount_->setString(std::to_string(b->getMoveCount()));
    refreshStarGauge(b->getScore(), *record);
    // Without save data all three stocks count as zero and the buttons show as empty.
    const int stocks[] = {save ? save->getItemCount_1() : 0, save ? save->getItemCount_2() : 0,
                          save ? save->getItemCount_3() : 0};
    for (int i = 0; i < 3; ++i) showItemStock(i, stocks[i]);
    refreshBubbleGun();
  }
  if (coinLabel_ && save) {
    const CoinText coins = coinText(save->UserCoinData, record && playing);
    coinLabel_->setString(coins.text);
    coinLabel_->setScale(coins.scale);
  }
}

// item counts from 0 here. The label's text serves as the memory of the last state: when it is
// unchanged the method returns, so opacity and badge change only together with the text. Code that
// sets this text elsewhere must set those two as well.
void UIMainHud::showItemStock(int item, int stock) {
  engine::Label* count = itemCount_[item].get();
  if (!count) return;
  const bool empty = stock < 1;
  const std::string text = empty ? std::string("+") : std::to_string(stock);
  if (count->string() == text) return;
  count->setString(text);
  // An empty booster shows the green plus badge, which draws its own plus: the label's glyph gives way to it.
  count->setOpacity(empty ? 0 : 255);
  if (engine::Sprite* badge = itemBadge_[item].get()) badge->setSpriteFrame(empty ? kItemBadgeEmpty : kItemBadgeCount);
}

void UIMainHud::refreshStarGauge(int score, const MapDataLight& record) {
  engine::ProgressTimer* gauge = scoreGauge_.get();
  // A hidden gauge skips the stars below too, so none light up and no sound plays.
  if (!gauge || !gauge->isVisible()) return;
  const float target = starGaugePercent(score, record.rankScore1, record.rankScore2, record.rankScore3);
  if (gauge->percentage() == target) {
    gauge->setPercentage(target);
  } else {
    // The 0.2 s fill is over before the next refresh 0.3 s later, so fills don't pile up.
    gauge->run(engine::progressTo(0.2f, target));
  }
  const int thresholds[] = {record.rankScore1, record.rankScore2, record.rankScore3};
  GameCalls* gm = game();
  for (int n = 0; n < 3; ++n) {
    // Stops at the first score not passed, which relies on the scores rising from star to star.
    // The score must exceed the mark: at exactly 1000 of 1000 the gauge reaches 37 but the star
    // waits for the next point.
    if (score <= thresholds[n]) break;
    engine::Sprite* lit = starOn_[n].get();
    // A lit star's visibility records that it was already celebrated, so the effect and sound
    // don't repeat on each tick. One big gain can light several stars in the same pass.
    if (!lit || lit->isVisible()) continue;
    lit->setScale(2.5f);
    lit->setVisible(true);
    lit->run(engine::sequence(engine::scaleTo(0.3f, 0.9f), engine::scaleTo(0.1f, 1.1f), engine::scaleTo(0.1f, 1.0f)));
    if (gm) gm->sounds().PlaySound_Effect_Sound(kStarSounds[n]);
    Make_Particle(lit->position());
  }
}

void UIMainHud::refreshBubbleGun() {
  PuzzlePlay* b = board();
  engine::ProgressTimer* gauge = bubbleGunGauge_.get();
  // While a fill is running it is left to finish; blocks deleted meanwhile are picked up by the
  // first tick after it.
  if (!b || !gauge || gauge->hasAction(kGaugeProgressTag)) return;
  // 40 deleted blocks give 50 percent. The uncapped figure decides on full below, while the gauge
  // gets the capped one, so 100 blocks still show as 100.
  const float raw = b->getDeleteBlockCount() * 100.0f / kGunFullBlocks;
  const float value = std::min(raw, 100.0f);
  // Once the gauge stands at its value nothing is started, which also keeps the charge effect from
  // replaying every 0.3 s.
  if (value == gauge->percentage()) return;
  gauge->run(engine::progressTo(0.2f, value), kGaugeProgressTag);
  for (auto& spin : bubbleGunSpin_) {
    // The spin pictures brighten with the charge, up to about half opacity: 50 percent gives 63, a
    // full gauge 127.
    if (spin) spin->setOpacity(static_cast<std::uint8_t>(static_cast<int>(value / 100 * 127)));
  }
  const bool full = raw >= 100;
  // Switched as the fill starts, from the value it is heading for, not the one on show.
  if (bubbleGunFull_) bubbleGunFull_->setVisible(full);
  if (bubbleGunCharge_) bubbleGunCharge_->setVisible(!full);
  Play_GageChargeAction();
}

void UIMainHud::touchEvent(engine::ui::Widget* widget, engine::ui::TouchEventType type) {
  // While the HUD is busy the whole event is dropped, before any sound or scaling.
  if (busy_ || !widget) return;
  const bool start = widget == gameStart_.get();
  if (start) {
    // Only the start button reacts to being pressed or dragged; every other widget acts on release
    // alone.
    if (type == engine::ui::TouchEventType::Began || type == engine::ui::TouchEventType::Moved) {
      if (gameStartEx_) gameStartEx_->setScale(1.1f);
      return;
    }
    if (type != engine::ui::TouchEventType::Ended) return;
    if (gameStartEx_) gameStartEx_->setScale(1.0f);
  } else if (type != engine::ui::TouchEventType::Ended) {
    return;
  }
  GameCalls* gm = game();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  UserSaveData* save = UserSaveData::getInstance();
  // Played before the checks below, so a tap that a popup blocks still clicks.
  if (gm) gm->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
  if ((ui && ui->IsPopupVisible()) || (save && save->getMagicPassTouchLock())) return;
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  const bool playAction = gm && gm->getIsGame_PlayAction();
  // Branches that set this run on to the end, where the game is told; those that return early
  // leave that call out.
  bool lobbyAction = false;

  if (widget == stageOption_.get()) {
    if (ui && ui->getUIOptions()) ui->getUIOptions()->setShow(true);
    lobbyAction = true;
  } else if (widget == propeller_.get()) {
    // A full gauge opens the claim view; the button shows the taken reward once the claim has paid.
    engine::ProgressTimer* gauge = propellerInfo_ ? propellerInfo_->gauge.get() : nullptr;
    // Taken before the popup opens, since it decides both what the popup shows and whether the
    // button is refreshed later.
    const bool full = gauge && gauge->percentage() >= 100;
    if (popups) popups->fnGamePopupPropeller(true, full, false);
    if (full) run(engine::sequence(engine::delay(2.5f), engine::call([this] { fnPropellerEventUIUpdate(); })));
    lobbyAction = true;
  } else if (widget == ceiling_.button.get()) {
    if (popups) popups->fnGamePopupCeiling(true);
    lobbyAction = true;
  } else if (widget == butler_.button.get()) {
    if (popups) popups->fnGamePopupButlerExplicate(true);
    lobbyAction = true;
  } else if (start) {
    // The hint may be caught in mid-bounce, so the button is put back at its home, centred and 110
    // above the bottom of the visible area.
    if (gameStart_->hasAction(kStartHintTag)) {
      gameStart_->stopAction(kStartHintTag);
      const engine::Vec2 o = engine::Director::get().visibleOrigin();
      gameStart_->setPosition(o + engine::Vec2{engine::Director::get().visibleSize().width / 2, 110});
    }
    // Checked before the mode changes, so a refused tap leaves the lobby as it was.
    if (ui && ui->getPossible_ChildUIOpen()) return;
    setting_Mode(kModeWindowOverLobby);
    if (ui) ui->setShow_StartInfoUI(true, (save ? save->Find_Now_MapIndex() : 0) + 1, 1);
    return;
  } else if (widget == shop_.get() || widget == coinPlus_.get()) {
    if (ui) {
      if (UIBase* shopWnd = ui->windowByClass("UIShop")) shopWnd->setShow(true);
    }
    // The plus beside the coins opens the same shop but skips the lobby action.
    if (widget == coinPlus_.get()) return;
    lobbyAction = true;
  } else if (widget == inGameOption_.get()) {
    if (playAction) return;
    // With an item selected this button cancels the selection; only without one does it open the
    // options.
    if (itemSelected_ != 0) {
      setting_ItemUse(0);
    } else if (ui && ui->getUIOptions()) {
      ui->getUIOptions()->setShow(true);
    }
    return;
  } else if (widget == bubbleGun_.get()) {
    if (playAction || (bubbleGunLock_ && bubbleGunLock_->isVisible())) return;
    engine::ProgressTimer* gauge = bubbleGunGauge_.get();
    if (!gauge || !gauge->isVisible()) return;
    PuzzlePlay* b = board();
    if (gauge->percentage() >= 100) {
      // The gauge is animated and can trail the board, so the block count is checked as well: a
      // gauge still showing 100 after the count has dropped below 15 doesn't fire.
      if (!b || b->getDeleteBlockCount() < kGunLeastBlocks) return;
      Play_BubbleGun_Toss_Effect();
      if (ui) ui->Play_Char_FaceAction(3);
      if (gm) gm->setIsBubbleGunAction(true);
    } else if (ui) {
      // A tap on a gauge that isn't full yet opens a popup instead of firing.
      ui->setShow_UIPopup(true, 1);
    }
    return;
  } else if (widget == piggyBank_.get()) {
    if (ui) ui->fnGamePopupPiggyBank(true);
    lobbyAction = true;
  } else if (widget == adsEvent_.get()) {
    if (popups) popups->fnGamePopupADSEvent(true);
    lobbyAction = true;
  } else if (widget == ceiling_.button.get() || widget == butler_.button.get()) {
    lobbyAction = true;
  } else if (widget == magicPass_.button.get()) {
    if (ui) ui->fnGamePopupMagicPass(true);
    lobbyAction = true;
  } else if (widget == giftBalloon_.get()) {
    // The balloon's video pays once for this tap, whenever its reward arrives.
    giftPending_ = true;
    const std::int64_t now = engine::Clock::get().now();
    if (gm) gm->setADsJewelGetTime(now);
    engine::Settings::get().setInt("ADsJewelGetTime", static_cast<int>(now));
    // Flushed at once, so the time of the tap is kept even if the game closes during the video;
    // the reward later overwrites it with its own time.
    engine::Settings::get().flush();
    // Ends a drift leg under way, whose last step would otherwise start the next one.
    giftBalloon_->stopAllActions();
    giftBalloon_->setVisible(false);
    if (ui) ui->setShow_UIPopup(true, 0);
    return;
  } else {
    for (int i = 0; i < 3; ++i) {
      if (widget != itemBtn_[i].get()) continue;
      if (playAction) return;
      const int stocks[] = {save ? save->getItemCount_1() : 0, save ? save->getItemCount_2() : 0,
                            save ? save->getItemCount_3() : 0};
      PuzzlePlay* b = board();
      // An empty item leads to the purchase offer, except on its own tutorial stage: the first
      // item can be selected with no stock at map index 9, the second at 10, the third at 11.
      if (stocks[i] < 1 && (!b || b->getMapIndex() != kItemTutorialStage[i])) {
        if (ui) {
          if (UIBuyGameItem* offer = ui->getUIBuyGameItem()) offer->setShow_BuyGameItemUI(true, i);
        }
        setting_ItemUse(0);
      } else {
        // Any selection is cleared first, even another item's: with item 1 selected, a tap on item
        // 2 passes 0, and it takes a further tap to pass 2. The +1 is there because 0 means no
        // item.
        setting_ItemUse(itemSelected_ == 0 ? i + 1 : 0);
      }
      return;
    }
  }
  (void)popups;
  if (lobbyAction && gm) gm->MakeMoveControllerAction();
}

void UIMainHud::placeEndingSkip(const PuzzlePlay& board) {
  engine::Label* skip = endingSkip_.get();
  if (!skip) return;
  // A cell reaches 38 units below its centre; the board's frame adds its rim under that.
  constexpr float kCellReach = 38 + 12;
  SkipBand band{};
  // Stands for "no cell found yet". If it is still there after the loop, the board has no cell in
  // use and the label stays where it is.
  band.boardBottom = std::numeric_limits<float>::max();
  forEachCell([&](Cell c) {
    if (!board.state().inUse(c)) return;
    const engine::Vec2 rim = board.cellCentre(c) - engine::Vec2{0, kCellReach};
    // Taken from board to world to HUD space, since the label is placed in HUD space. The lowest
    // rim of all cells in use counts, so boards of uneven shape are cleared too.
    band.boardBottom = std::min(band.boardBottom, toHud(board.convertToWorldSpace(rim)).y);
  });
  if (band.boardBottom == std::numeric_limits<float>::max()) return;
  band.screenBottom = toHud(engine::Director::get().visibleOrigin()).y;
  // Without item buttons their band shrinks to nothing at the bottom of the screen.
  band.itemsTop = band.itemsBottom = band.screenBottom;
  bool anyItem = false;
  for (const auto& item : itemBtn_) {
    if (!item) continue;
    const engine::Rect box = item->boundingBox();
    // The first button replaces the placeholder instead of being compared with it. Otherwise the
    // lower edge would stay at the screen's bottom: buttons spanning 40 to 120 and 50 to 130 must
    // give 40 and 130, not 0 and 130.
    band.itemsTop = anyItem ? std::max(band.itemsTop, box.maxY()) : box.maxY();
    band.itemsBottom = anyItem ? std::min(band.itemsBottom, box.minY()) : box.minY();
    anyItem = true;
  }
  // Only the height is worked out; the label keeps its horizontal place.
  skip->setPosition({skip->position().x, endingSkipY(band)});
}

}  // namespace dorvy
