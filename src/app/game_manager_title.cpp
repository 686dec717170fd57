// GameManager: the title between the first frame and the lobby (update check, window manager, ad loading, gift and
// update prompts, the first screen), the ambient fish, and the stage start shortcut.
#include "app/game_manager.h"
#include "app/player_state.h"
#include "app/remote_gift.h"
#include "board/puzzle_play.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/platform.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_stage_wnd.h"

namespace dorvy {
namespace {

// Carries the game from the title to its first screen through a chain of delayed calls on the
// manager node. Delay_UpdateCheck polls until the update check is done, builds the UI manager and
// then schedules ad loading and Title_Loading_end. That step shows a gift popup or goes on to
// Title_Loading_PlayPush, which shows the update prompt or opens the first view and takes the
// title away. The title background doubles as the progress marker: once it is gone, both steps
// return early. Fish movement and the stage start are separate and use the same delayed actions.
constexpr float kUpdatePoll = 0.1f;
// Polls without an answer before the check counts as done (the fifth unanswered poll sets it).
constexpr int kUpdatePollsBeforeDone = 3;
// A high order keeps the windows above children of the manager that have a lower one.
constexpr int kUIManagerZ = 1000;
// Shared by ad loading and the end of the title, so both come due together.
constexpr float kTitleHold = 3;
constexpr float kTitleFade = 0.2f;
constexpr int kFishWobbleTag = 10;
// The application's store listing.
constexpr const char* kStoreUrl = "market://details?id=com.dorvy.match";

}  // namespace

// The next poll is queued before the counter is looked at, so the call that sets the flag still
// has a successor to act on it. Without an answer, the fifth call, about 0.4 s in, sets the flag
// and the one at about 0.5 s builds the UI.
void GameManager::Delay_UpdateCheck() {
  if (!player::updateChecked()) {
    run(engine::sequence(engine::delay(kUpdatePoll), engine::call([this] { Delay_UpdateCheck(); })));
    if (updateCheckPolls_ > kUpdatePollsBeforeDone) {
      player::setUpdateChecked(true);
    } else {
      ++updateCheckPolls_;
    }
    return;
  }
  // Keeps a repeated call from adding a second UI manager and scheduling the title steps twice.
  if (getUIManager()) return;
  UIManager* ui = addChild(engine::make<UIManager>(), kUIManagerZ);
  uiManager_ = ui;
  ui->initUIManager();
  ui->connectStageLessons();
  run(engine::sequence(engine::delay(kTitleHold), engine::call([this] { Start_Ad_Loading(); })));
  run(engine::sequence(engine::delay(kTitleHold), engine::call([this] { Title_Loading_end(); })));
}

// The result is dropped because the title does not wait for advertisements; its end runs on its
// own timer.
void GameManager::Start_Ad_Loading() { requestAdLoading(); }

void GameManager::Title_Loading_end() {
  engine::Sprite* back = getTitleBack();
  if (!back) return;
  const std::optional<RemoteGift> gift = parseRemoteGift(FirebaseRemoteConfigGift);
  // Only a version above the saved one counts: with 4 saved, gift 4 is passed over and gift 5 goes
  // on.
  if (!gift || gift->version <= player::giftVersion()) {
    Title_Loading_PlayPush();
  } else if (IsFirstOpened) {
    // This branch leaves the title background in place, only faded, and does not call
    // Title_Loading_PlayPush. A later call to that method therefore still finds the background and
    // can go on.
    if (engine::Sprite* play = getTitlePlay()) play->setVisible(false);
    back->run(engine::fadeOut(kTitleFade));
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) {
      popups->fnGamePopupFirebaseConfigGift(gift->version, gift->kind1, gift->count1, gift->kind2, gift->count2,
                                            gift->titleText, gift->bodyText);
    }
    FirebaseRemoteConfigGift.clear();
  } else {
    // First launch: this gift is for players who had the game before.
    player::saveGiftVersion(gift->version);
    FirebaseRemoteConfigGift.clear();
    Title_Loading_PlayPush();
  }
  if (engine::Sprite* logo = getTitleLogo()) logo->run(engine::fadeOut(kTitleFade));
}

void GameManager::Title_Loading_PlayPush() {
  // The prompt needs an older app version, no earlier prompt and a set IsFirstOpened, which here
  // marks a launch after the first. Equal versions do not prompt.
  if (AppVersion < FireBaseRemoteConfigVersion && !MarketUpdateCheck && IsFirstOpened) {
    if (engine::Sprite* back = getTitleBack()) back->setVisible(false);
    if (engine::Sprite* play = getTitlePlay()) play->setVisible(false);
    // Set before the popup opens, so the next call passes this test and reaches the first view.
    // The background is only hidden here, as that call needs it.
    MarketUpdateCheck = true;
    if (GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr()) popups->fnGamePopupAppUpdate();
    return;
  }
  engine::Sprite* back = getTitleBack();
  if (!back) return;
  if (engine::Sprite* play = getTitlePlay()) play->setVisible(false);
  UIManager* ui = getUIManager();
  if (IsFirstOpened) {
    const int today = engine::Clock::get().localNow().day;
    if (engine::Settings::get().getInt("LastLoginDay") == today) {
      if (ui) ui->First_View_Setting(2);
    } else {
      if (ui) ui->First_View_Setting(1);
      player::dailyVideoEventInit();
    }
  } else {
    if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(UIMainHud::kModeLobby);
    player::dailyVideoEventInit();
  }
  back->run(engine::sequence(engine::fadeOut(kTitleFade), engine::removeSelf()));
  // Clears the member at once while the sprite still fades for 0.2 s, so a repeated call stops at
  // the null test above.
  titleBack_.reset();
}

void GameManager::fnAppUpdateGoMarket() { engine::openUrl(kStoreUrl); }

// Runs one crossing and queues itself for the next, so a fish keeps swimming from a single call.
void GameManager::Fish_Move_Bottom_at_Node(engine::Node* fish) {
  if (!fish) return;
  const engine::Director& director = engine::Director::get();
  const engine::Vec2 origin = director.visibleOrigin();
  const float width = director.visibleSize().width;
  engine::Random& random = engine::Random::shared();
  // Both ends lie 50 units outside the view, so the jump to a new height and size happens out of
  // sight.
  const float left = origin.x - 50;
  const float right = origin.x + width + 50;

  fish->setScale(0.5f + 0.5f * random.unit());
  const float y = origin.y - 200 + 600 * random.unit();
  engine::Vec2 aim{right, y};
  // Picks the side the fish is nearer to. With origin 0 and width 720, right is 770: a fish at 770
  // gives 1 and swims left, and on arrival at -50 it gives about -0.06 and swims right.
  if (fish->positionX() / right > 0.5f) {
    fish->setPosition(right, y);
    aim = {left, y};
    // Mirrors the fish to face left. It must follow setScale, since it negates the scale chosen
    // there.
    fish->setScaleX(-fish->scaleX());
  } else {
    fish->setPosition(left, y);
  }
  // The queued call tests this handle, so the chain ends if the fish has gone by then.
  engine::Handle<engine::Node> self(fish);
  const float wait = 1 + 9 * random.unit();
  const float swim = 4 + 4 * random.unit();
  fish->run(engine::sequence(engine::delay(wait), engine::moveTo(swim, aim), engine::call([this, self] {
                               if (self) Fish_Move_Bottom_at_Node(self.get());
                             })));
  // Each crossing comes through here, and without the tag test another endless wobble would pile
  // up every time.
  if (!fish->hasAction(kFishWobbleTag)) {
    fish->run(
        engine::repeatForever(engine::sequence(engine::skewTo(0.3f, -1.5f, 1.5f), engine::skewTo(0.3f, 1.5f, -1.5f))),
        kFishWobbleTag);
  }
}

void GameManager::GameStart() {
  // The half second passes before the stage windows close and the board starts.
  run(engine::sequence(engine::delay(0.5f), engine::call([this] { GameStart_Delay(); })));
}

void GameManager::GameStart_Delay() {
  if (UIManager* ui = getUIManager()) {
    if (UIStageWnd* stage = ui->getUIStageWnd()) stage->setShow_StageUI(false);
    if (UIStageNewWnd* stageNew = ui->getUIStageNewWnd()) stageNew->setShow_NewStageUI(false);
  }
  if (PuzzlePlay* board = getPuzzlePlay()) {
    // Once all stages are cleared there is no next one to offer, so the endless stage is started.
    board->Start_SelectStage(player::allStagesCleared() ? player::endlessStage() : player::nextStage());
  }
}

}  // namespace dorvy
