/*
 * Carries the board's requests to the HUD, windows, sounds, save data and effects, and answers its
 * questions about them. Each method looks up the shared object it needs at the moment of the call
 * and keeps no pointer to it, because games and windows can come and go while this host stays.
 * Commands are mostly dropped when their target is absent, and queries then give a neutral answer
 * such as false, 0 or an empty optional. The host's only state of its own is the list of carrier
 * nodes for collect flights; the busy flags live in GameManager. In a win, beginWin opens the
 * settlement in the save that payWinSoFar pays into, and showResult picks the closing window.
 */
#include "app/game_board_host.h"

#include <algorithm>
#include <string>

#include "app/factories/game_image_mgr.h"
#include "app/game_manager.h"
#include "app/player_state.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "effects/back_ground_play.h"
#include "effects/effect_layer.h"
#include "effects/productions/game_production_mgr.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/skeleton/skeleton_animation.h"
#include "level/map_parser.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/game_tutorial_mgr.h"
#include "ui/windows/ui_buy_game_item.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_tutorial.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {

namespace {

// The continue offer's window kind: five more moves for coins.
constexpr int kContinueOffer = 3;
// The HUD's numbering of its points: the item buttons (items 1 to 3) and the point below the otter.
constexpr int kItemButtonPoint[] = {5, 4, 0};
constexpr int kBubbleSourcePoint = 1;
// The flight of a given item: its icon by item, and the HUD's slot kind it flies as.
constexpr const char* kGivenItemIcons[] = {"play_item_icon.png", "play_item_icon_2.png", "play_item_icon_3.png"};
constexpr int kGivenItemFlight = 3;

// setHudMode passes the enum on as a plain int, so the two numberings must agree; if one of these
// values drifts, the build stops here. A new mode is covered only once it has an assertion of its
// own.
static_assert(static_cast<int>(HudMode::BoardBuilt) == UIMainHud::kModeBoardBuilt);
static_assert(static_cast<int>(HudMode::StageOver) == UIMainHud::kModeStageOver);
static_assert(static_cast<int>(HudMode::PlayAfterIntro) == UIMainHud::kModePlayAfterIntro);
static_assert(static_cast<int>(HudMode::StageChosen) == UIMainHud::kModeStageChosen);

UIManager* ui() { return UIManager::_sm_SharedUIManager; }
// Null when either the UI manager or its HUD window is absent, so callers need just one check.
UIMainHud* hud() { return ui() ? ui()->getUIMainHudWnd() : nullptr; }

}  // namespace

// Built on the first call and kept until the program ends, so it outlives any single GameManager.
// State added here is carried over into the next game unless it is cleared.
GameBoardHost& GameBoardHost::get() {
  static GameBoardHost host;
  return host;
}

void GameBoardHost::setBoardActionBusy(bool busy) {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->IsBoardActionBusy = busy;
}

void GameBoardHost::setTurnActionBusy(bool busy) {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->IsTurnActionBusy = busy;
}

// Without a game the board reads as not busy, so nothing waits on a flag that no one could clear.
bool GameBoardHost::boardActionBusy() const {
  return GameManager::_sm_SharedGameManager && GameManager::_sm_SharedGameManager->IsBoardActionBusy;
}
bool GameBoardHost::turnActionBusy() const {
  return GameManager::_sm_SharedGameManager && GameManager::_sm_SharedGameManager->IsTurnActionBusy;
}

void GameBoardHost::updateMissionCount(int missionCode) {
  UIMainHud* h = hud();
  if (!h) return;
  // A code of 0 or below skips the update for a single mission; the general one runs either way.
  if (missionCode > 0) h->Update_MissionCount2(missionCode);
  h->Update_MissionCount();
}

void GameBoardHost::playCharacterFace(int face) {
  if (UIManager* u = ui()) u->Play_Char_FaceAction(face);
}

void GameBoardHost::clearItemSelection() {
  if (UIMainHud* h = hud()) h->setting_ItemUse(0);
}

void GameBoardHost::setHudMode(HudMode mode) {
  UIMainHud* h = hud();
  if (!h) return;
  h->setting_Mode(static_cast<int>(mode));
  // The play layouts show the stage's missions.
  if (mode == HudMode::BoardBuilt) {
    CMapParser* parser = CMapParser::_sm_SharedMapParser;
    // The HUD receives a pointer into the parser's own stage, or null for a stage without a
    // mission. Ownership stays with the parser.
    h->setting_MissionInfo(parser && parser->stage.mission ? &*parser->stage.mission : nullptr);
  }
}

// Any one of three things counts: the tutorial window, the guide window, or a running focus
// lesson. A window that exists but is hidden does not.
bool GameBoardHost::tutorialShown() const {
  if (const UIManager* u = ui()) {
    const UITutorial* tutorial = u->getUITutorial();
    const UITutorialGuide* guide = u->getUITutorialGuide();
    if ((tutorial && tutorial->isVisible()) || (guide && guide->isVisible())) return true;
  }
  const GameTutorialMgr* lesson = GameTutorialMgr::existing();
  return lesson && lesson->fnGetStageFocusTutorialCheck();
}

// Starts the icon's flight and calls arrived once the flight's duration has passed. The caller
// gets its callback even when the UI or the game is absent, so a count that waits for landings is
// not left hanging.
void GameBoardHost::flyToMission(int missionCode, engine::Vec2 from, std::function<void()> arrived) {
  UIManager* u = ui();
  GameManager* g = GameManager::_sm_SharedGameManager;
  const MapDataLight* m = CMapParser::_sm_SharedMapParser && CMapParser::_sm_SharedMapParser->stage.mission
                              ? &*CMapParser::_sm_SharedMapParser->stage.mission
                              : nullptr;
  // The duration returned here times the landing below. Without a mission, 6 stands in for the
  // number of block kinds; without a UI the duration is 0 and the landing still goes through the
  // carrier.
  const float seconds =
      u ? u->Make_Get_Action(UIMainHud::missionIconFrame(missionCode, m ? m->blockKindCount : 6), from, missionCode, 1)
        : 0.0f;
  // With no game there is no node to run an action on, so the landing is reported at once.
  if (!g) {
    if (arrived) arrived();
    return;
  }
  // The landing waits on a carrier of its own, so that the count follows the flight: a game that ends mid-flight
  // (this host outlives it) or a skipped ending that stops the game's own actions leaves no flight counted for
  // ever, which would hold the next won stage back from its ending.
  std::erase_if(flights_, [](const engine::Handle<engine::Node>& f) { return !f; });
  engine::Node* carrier = g->addChild(engine::Node::create());
  flights_.emplace_back(carrier);
  // The raw carrier pointer is good inside the callback because the carrier itself runs this
  // action: if the node goes first, the callback goes with it.
  carrier->run(engine::sequence(engine::delay(seconds), engine::call([carrier, arrived = std::move(arrived)] {
                                  // Removing the carrier can destroy it together with its action
                                  // and this lambda's captures. The callback is therefore copied
                                  // to a local first, and nothing captured is touched after the
                                  // removal.
                                  const std::function<void()> landed = arrived;
                                  carrier->removeFromParent();
                                  if (landed) landed();
                                })));
}

// A handle turns false when its node is gone, so flights that landed or were cut off are not
// counted. Their dead handles stay in the list until the next flyToMission sweeps them out.
int GameBoardHost::flightsInProgress() const {
  return static_cast<int>(
      std::count_if(flights_.begin(), flights_.end(), [](const engine::Handle<engine::Node>& f) { return bool(f); }));
}

void GameBoardHost::playSound(std::string_view name) {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->PlaySound_Effect_Sound(std::string(name));
}

void GameBoardHost::showResult(bool won, int, int) {
  UIResultWnd* result = ui() ? ui()->getUIResult() : nullptr;
  // Checked before anything else, so without a result window the piggy bank does not start either,
  // as its end would have nothing to open.
  if (!result) return;
  UserSaveData* save = UserSaveData::getInstance();
  GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr();
  // A missing save or production manager only costs the piggy bank scene; the win then goes
  // straight to the result.
  if (won && save && save->getPiggyBankOpen() && productions) {
    // The piggy bank fills first; its end opens the result.
    productions->fnGameProductionPiggyBank();
  } else if (won) {
    result->setShow_ResultUI_Succese(true);
  } else {
    result->setShow_ResultUI_Fail(true);
  }
}

// Neither argument is used, and the callback is never called from here. A caller must not wait for
// it but follow the state that the window changes.
void GameBoardHost::offerContinue(int, std::function<void(bool)>) {
  // The window answers on its own: a purchase gives the moves back and frees the turn, a refusal ends the stage.
  if (UIBuyGameItem* offer = ui() ? ui()->getUIBuyGameItem() : nullptr)
    offer->setShow_BuyGameItemUI(true, kContinueOffer);
  clearItemSelection();
}

// The board's events carry a single pair; the other two are filled with the word Empty rather than
// left blank.
void GameBoardHost::sendEvent(std::string_view name, std::string_view key, std::string_view value) {
  if (GameManager* g = GameManager::_sm_SharedGameManager)
    g->FirebaseAnalytics_SendLog(std::string(name), std::string(key), std::string(value), "Empty", "Empty", "Empty",
                                 "Empty");
}

int GameBoardHost::stock(int itemCode) const {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return 0;
  switch (itemCode) {
    case 1:
      return save->getItemCount_1();
    case 2:
      return save->getItemCount_2();
    case 3:
      return save->getItemCount_3();
    // Only codes 1 to 3 have a stock; any other reads as none left.
    default:
      return 0;
  }
}

void GameBoardHost::changeStock(int itemCode, int delta) {
  if (UserSaveData* save = UserSaveData::getInstance()) save->SaveUserData_UserItemCount(itemCode, delta);
}

void GameBoardHost::reportCollection(int kind, int special, int count) {
  if (GameData* data = GameData::getShareGameData())
    data->fnUpdataCurrentCollectBlock(kind, special, count, false, false);
}

void GameBoardHost::butlerStageChosen() {
  if (UserSaveData* save = UserSaveData::getInstance()) save->fnButlerAppStartInit(true);
}

// The save holds the stars earned for a stage, as payWinSoFar stores them, so 0 means not cleared.
bool GameBoardHost::stageClearedBefore(int stage) const {
  const UserSaveData* save = UserSaveData::getInstance();
  return save && save->getMapClearData_at_MapIndex(stage) != 0;
}

int GameBoardHost::furthestStage() const {
  const UserSaveData* save = UserSaveData::getInstance();
  return save ? save->Find_Now_MapIndex() : 0;
}

// Without a save, the choice keeps its default values. This only reads: the line, bomb and colour
// marks are not cleared here, and the video value is reset by videoBoosterUsed.
rules::BoosterChoice GameBoardHost::startBoosterChoice() const {
  rules::BoosterChoice choice;
  if (UserSaveData* save = UserSaveData::getInstance()) {
    choice.line = save->getIsUsedStartItem_1();
    choice.bomb = save->getIsUsedStartItem_2();
    choice.colour = save->getIsUsedStartItem_3();
    choice.video = save->getUsedStartItem_ADS();
  }
  return choice;
}

void GameBoardHost::videoBoosterUsed() {
  // startBoosterChoice reads this value back as choice.video, so the reset keeps one video from
  // counting for another start.
  if (UserSaveData* save = UserSaveData::getInstance()) save->setUsedStartItem_ADS(0);
}

bool GameBoardHost::playsEndless() const {
  const UserSaveData* save = UserSaveData::getInstance();
  return save && save->fnMaxMapIndex();
}

void GameBoardHost::beginWin(int stage) {
  if (UserSaveData* save = UserSaveData::getInstance()) save->winSettlement().begin(stage, {});
}

// Endless stages replay cleared ones and their stars are not stored here.
void GameBoardHost::payWinSoFar(int stage, int stars, int coins, int piggyMoves, bool hasMission) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return;
  WinDue due;
  due.stars = stars;
  due.coins = coins;
  // With the bank closed, the piggy share keeps the default it has in WinDue.
  if (save->getPiggyBankOpen()) due.piggy = WinSettlement::piggyRewardFor(piggyMoves);
  // A stage's record only ever rises: with 2 stars stored, a win with 3 writes 3, and a win with 1
  // or 2 leaves it alone. The comparison is strict, so a repeated call with the same stars writes
  // nothing more. The range test comes before the lookup, which keeps numbers outside 1 to
  // kStageCount away from the save.
  if (hasMission && !save->fnMaxMapIndex() && stage >= 1 && stage <= UserSaveData::kStageCount &&
      stars > save->getMapClearData_at_MapIndex(stage)) {
    save->setMapClearData_at_MapIndex(stage, stars);
  }
  save->winSettlement().payUpTo(due);
}

void GameBoardHost::fiveMovesWarning() {
  if (UIManager* u = ui()) u->Five_Move_Action(true);
  if (UIMainHud* h = hud()) h->LowMove_ItemEffectControl(true);
}

void GameBoardHost::resetGauges() {
  if (UIManager* u = ui()) u->Init_Gage_Info_setting();
}

// Gives 0 when the game or its effect layer is absent, so a caller waiting for effects to finish
// is not held up.
int GameBoardHost::effectsRunning() const {
  EffectLayer* effects =
      GameManager::_sm_SharedGameManager ? GameManager::_sm_SharedGameManager->getEffectLayer() : nullptr;
  return effects ? effects->getEffectActionCount() : 0;
}

void GameBoardHost::playMusic(std::string_view name) {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->PlaySound_Background_Music(std::string(name));
}

void GameBoardHost::stopMusic() {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->StopSound_Background_Music();
}

// Each arming needs a bubbleGunDone later, which alone clears the flag in this class. The flag is
// set before the face is played, so the face action already finds the gun armed.
void GameBoardHost::armBubbleGun() {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->setIsBubbleGunAction(true);
  if (UIManager* u = ui()) {
    u->Play_Char_FaceAction(3);
    u->Play_BubbleGun_Toss_Effect();
  }
}

// The shot has landed or the fish have flown: the HUD character may go back to its normal face again.
void GameBoardHost::bubbleGunDone() {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->setIsBubbleGunAction(false);
}

void GameBoardHost::flyGaugeSparks(engine::Vec2 from, int count) {
  if (UIManager* u = ui()) u->Make_GetAction_Icon("", from, count);
}

bool GameBoardHost::resultShown() const {
  const UIResultWnd* result = ui() ? ui()->getUIResult() : nullptr;
  return result && result->isVisible();
}

void GameBoardHost::setRetryCount(bool reset) {
  if (UserSaveData* save = UserSaveData::getInstance()) save->setting_RetryCount(reset);
}

// True means that the build is handed to the stage transition and runs later, after its delay.
// False means that it will not run at all, and the caller has to build the stage itself.
bool GameBoardHost::enterStage(const std::function<void()>& build, float delay) {
  GameManager* g = GameManager::_sm_SharedGameManager;
  if (!g) return false;
  g->MoveScreen_Action({}, {}, engine::call(build), delay);
  return true;
}

// Either reason is enough: chosen boosters, or a butler step other than 0. With no boosters
// wanted, step 2 still starts the items and returns true, while step 0 returns false and the
// caller goes on without them.
bool GameBoardHost::beginStartItems() {
  GameManager* g = GameManager::_sm_SharedGameManager;
  if (!g || (!player::startBoostersWanted() && player::butlerStep() == 0)) return false;
  g->StartItem_Maker();
  return true;
}

int GameBoardHost::butlerStep() const { return player::butlerStep(); }

void GameBoardHost::fillButlerBasket(engine::Node* basket, int step) {
  GameImageMgr::getShareGameImageMgr()->fnButlerBasketSetting(basket, step);
}

// The list is passed on by non-const reference, so the caller should expect that it may come back
// changed. False means that there is no background actor to carry the boosters.
bool GameBoardHost::carryStartBoosters(std::vector<engine::Vec2>& cells) {
  BackGroundPlay* otter =
      GameManager::_sm_SharedGameManager ? GameManager::_sm_SharedGameManager->getSpriteBackReal() : nullptr;
  if (!otter) return false;
  otter->Actor_For_StartItemUse(cells);
  return true;
}

// Items count from 1 and the table from 0: item 1 gives point 5, item 2 point 4 and item 3 point
// 0. The range test has to come before the table is read.
std::optional<engine::Vec2> GameBoardHost::itemButtonPoint(int item) const {
  const UIMainHud* h = hud();
  if (!h || item < 1 || item > 3) return std::nullopt;
  return h->getUIPosition(kItemButtonPoint[item - 1]);
}

std::optional<engine::Vec2> GameBoardHost::bubbleSource() const {
  const UIMainHud* h = hud();
  if (!h) return std::nullopt;
  return h->getUIPosition(kBubbleSourcePoint);
}

void GameBoardHost::playBubbleSound() {
  if (GameManager* g = GameManager::_sm_SharedGameManager) g->PlaySound_Effect_Sound_ForMakeBubble();
}

void GameBoardHost::refreshHud() {
  // Runs the HUD's regular tick by hand, so its display need not wait for the next frame.
  if (UIMainHud* h = hud()) h->tick_for_MainHud(0);
}

void GameBoardHost::lessonItemUsed(int item) {
  if (UIMainHud* h = hud()) {
    h->setting_ItemUse(0);
    h->setting_VisibleControl_CountIcon(item, false);
  }
}

void GameBoardHost::flyGivenItem(int item, engine::Vec2 from) {
  if (item < 1 || item > 3) return;
  if (UIManager* u = ui()) u->Make_Get_Action(kGivenItemIcons[item - 1], from, item - 1, kGivenItemFlight);
}

BoardEffects* GameBoardHost::effects() const { return EffectLayer::sharedEffectLayer(); }

engine::SkeletonAnimation* GameBoardHost::playSkeleton(const SkeletonShow& show) {
  return SpineManager::getInstance()->playShow(show);
}

engine::SkeletonAnimation* GameBoardHost::addSkeleton(const std::string& directory, const std::string& name,
                                                      engine::Node* parent, int z) {
  return SpineManager::getInstance()->addUnder(directory, name, parent, z);
}

// The result tells the board whether the lesson took the touch: true means it is used up, false
// leaves it to the board. Only a running focus lesson takes touches here; the tutorial windows
// that tutorialShown also counts do not.
bool GameBoardHost::lessonTouch(TouchPhase phase, engine::Vec2 at) {
  GameTutorialMgr* lesson = GameTutorialMgr::existing();
  if (!lesson || !lesson->fnGetStageFocusTutorialCheck()) return false;
  switch (phase) {
    case TouchPhase::Began:
      lesson->fnTouchBegan(at);
      break;
    case TouchPhase::Moved:
      lesson->fnTouchMoved(at);
      break;
    case TouchPhase::Ended:
      lesson->fnTouchEnded(at);
      break;
  }
  return true;
}

}  // namespace dorvy
