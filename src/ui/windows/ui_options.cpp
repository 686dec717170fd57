/*
 * Runs the settings fan: buttons that spring from a screen corner along an arc and fold back into
 * a corner. openLayout picks the lobby fan, the in-game fan or the game-service panel, and the
 * matching setting_ method decides which buttons show and where they fly; foldBack gathers them
 * and hides the window. busy_ locks taps during an opening, and lobbyMode_ remembers that the
 * lobby fan is the one in use, which decides the corner and the way back. touchEvent carries out
 * the taps, and quitStage chooses between the fail screens and the return to the lobby.
 */
#include "ui/windows/ui_options.h"

#include <algorithm>
#include <cmath>

#include "app/bridge/host_bridge.h"
#include "app/factories/game_image_mgr.h"
#include "app/game_ads.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
using Btn = UIOptions::Btn;

constexpr float kFanTime = 0.5f;
constexpr float kOpenTime = 0.5f;
constexpr float kFoldTime = 0.4f;
constexpr float kButtonScale = 0.9f;
constexpr std::uint8_t kBackdropOpacity = 150;
// Layout codes of openLayout.
constexpr int kLobby = 0;
constexpr int kInGame = 1;
constexpr int kPanel = 2;

// One row per button for initUI. A toggle has two icons, of which updateToggleIcons or
// setting_GoogleOption shows one; a null name means no such icon. disabledLook passes the normal
// picture as the disabled one too, so a disabled button keeps its face.
struct ButtonLook {
  Btn id;
  const char* picture;
  const char* on;
  const char* off;
  bool disabledLook;
};
constexpr ButtonLook kLooks[] = {
    {Btn::MusicA, "bt_yellow.png", "icon_05.png", "icon_06.png", false},
    {Btn::EffectsA, "bt_yellow.png", "icon_07.png", "icon_08.png", false},
    {Btn::MusicB, "bt_yellow.png", "icon_05.png", "icon_06.png", false},
    {Btn::EffectsB, "bt_yellow.png", "icon_07.png", "icon_08.png", false},
    {Btn::Service, "bt_yellow.png", "icon_01.png", nullptr, false},
    {Btn::Mail, "bt_yellow.png", "icon_03.png", nullptr, false},
    {Btn::Quit, "bt_yellow.png", "icon_11.png", nullptr, false},
    {Btn::SignIn, "icon_17.png", nullptr, nullptr, false},
    {Btn::SignOut, "icon_17.png", nullptr, nullptr, false},
    {Btn::Achievements, "bt_yellow.png", "icon_15.png", "icon_16.png", true},
    {Btn::Leaderboard, "bt_yellow.png", "icon_09.png", "icon_10.png", true},
    {Btn::Shop, "bt_yellow.png", "icon_shop.png", nullptr, true},
};

// Buttons that fold back to the top corner when the lobby fan closes: the fan's own and the game-service panel
// that the fan opens.
bool foldsToTop(Btn b) {
  // MusicB, EffectsB and Quit belong to the in-game fan and are left out, so they go to the bottom
  // corner. A button added to the lobby fan has to be added here as well.
  return b == Btn::MusicA || b == Btn::EffectsA || b == Btn::Service || b == Btn::Mail || b == Btn::Shop ||
         b == Btn::SignIn || b == Btn::SignOut || b == Btn::Achievements || b == Btn::Leaderboard;
}

// The in-game HUD shrinks by the visible share of the design height on screens that crop it (4:3 tablets); the
// fan from its gear shrinks with it, so the buttons keep their size beside the HUD's.
float playScale() {
  // With 960 of 1280 design units visible the factor is 0.75; the cap keeps it from growing past
  // 1, and a window height of 0 gives 1 instead of a division by zero.
  const engine::Director& d = engine::Director::get();
  const float h = d.windowSize().height;
  return h > 0 ? std::min(d.visibleSize().height / h, 1.0f) : 1.0f;
}

// Accepts null, so callers need not check for a button that is not built yet or an icon whose
// picture is missing.
void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
}  // namespace

// Measured from the visible area, not the design size, so the corner stays on screen when edges
// are cropped: with 720 by 1280 visible at origin 0,0 it is 650,1130.
engine::Vec2 UIOptions::topAnchor() {
  const engine::Director& d = engine::Director::get();
  return d.visibleOrigin() + engine::Vec2{d.visibleSize().width - 70, d.visibleSize().height - 150};
}

engine::Vec2 UIOptions::bottomAnchor() {
  const engine::Director& d = engine::Director::get();
  return d.visibleOrigin() + engine::Vec2{d.visibleSize().width - 70, 70};
}

// The offset is subtracted, so 0 degrees points straight left and 90 straight down. At 23 degrees
// and distance 250 it gives -230.13,-97.68, the second place of the lobby fan.
engine::Vec2 UIOptions::getPosition_To_TargetPos_Angle(engine::Vec2 centre, float degrees, float distance) {
  const float r = degrees * 3.14159265f / 180.0f;
  return centre - engine::Vec2{std::cos(r) * distance, std::sin(r) * distance};
}

// These three give null before initUI has run and for a part that has no picture.
engine::ui::Button* UIOptions::button(Btn b) const { return slot(b).button.get(); }
engine::Sprite* UIOptions::onIcon(Btn b) const { return slot(b).on.get(); }
engine::Sprite* UIOptions::offIcon(Btn b) const { return slot(b).off.get(); }

void UIOptions::initUI() {
  auto listener = [this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); };
  // The dark layer is a button itself, so a tap beside the fan reaches touchEvent and closes the
  // window. It is added below the other buttons, which get order 2, or it would take their taps.
  auto backdrop = look::button("back_white.png", listener);
  backdrop->setPosition(look::visibleCentre());
  backdrop->setScale(14);
  backdrop->setCascadeColorEnabled(true);
  backdrop->setCascadeOpacityEnabled(true);
  backdrop->setColor({0, 0, 0});
  backdrop->setOpacity(kBackdropOpacity);
  slot(Btn::Backdrop).button = addChild(std::move(backdrop));

  const GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  for (const ButtonLook& l : kLooks) {
    auto b = look::button(l.picture, listener, l.disabledLook ? l.picture : "");
    b->setScale(kButtonScale);
    b->setPosition(bottomAnchor());
    const engine::Vec2 mid{b->contentSize().width / 2, b->contentSize().height / 2};
    Slot& s = slot(l.id);
    // Each name is paired with the address of the handle it fills, so one pass serves both icons.
    // They sit on the same spot, which is why just one of them may be visible at a time.
    for (auto [name, handle] : {std::pair{l.on, &s.on}, std::pair{l.off, &s.off}}) {
      if (!name) continue;
      if (auto icon = images->fnCreateImgAtCash(name)) {
        icon->setPosition(mid);
        *handle = b->addChild(std::move(icon), 1);
      }
    }
    s.button = addChild(std::move(b), 2);
  }
  // The shop takes taps where it stands but is never seen.
  if (engine::ui::Button* shop = button(Btn::Shop)) {
    // Cascading makes the icon vanish with the button. Showing and hiding elsewhere works through
    // visibility, so the opacity of 0 holds for every layout.
    shop->setCascadeOpacityEnabled(true);
    shop->setOpacity(0);
  }
  scheduleUpdate();
  built_ = true;
}

// Reads the stored state back instead of taking it as an argument, so a toggle has to store its
// new value before calling this. Music comes from the save when there is one, effects from the
// settings in either case. The lobby and the in-game pair are both set, whichever is showing.
void UIOptions::updateToggleIcons() {
  UserSaveData* save = UserSaveData::getInstance();
  const bool musicOff = save ? save->getIsSoundOff() : engine::Settings::get().getBool("IsSoundOff");
  const bool effectsOff = engine::Settings::get().getBool("IsNotiOff");
  for (Btn b : {Btn::MusicA, Btn::MusicB}) {
    setShown(onIcon(b), !musicOff);
    setShown(offIcon(b), musicOff);
  }
  for (Btn b : {Btn::EffectsA, Btn::EffectsB}) {
    setShown(onIcon(b), !effectsOff);
    setShown(offIcon(b), effectsOff);
  }
}

// Counts from 1, so the button numbered 0 keeps its state. The bound of 13 is repeated in foldBack
// and setting_AcceptOption and has to grow with the buttons.
void UIOptions::hideAllBut(std::initializer_list<Btn> shown) {
  for (int i = 1; i < 13; ++i) {
    const Btn b = static_cast<Btn>(i);
    bool on = false;
    for (Btn s : shown) on = on || s == b;
    setShown(button(b), on);
  }
}

void UIOptions::fanOut(Btn b, engine::Vec2 from, engine::Vec2 offset, float wait, float scale) {
  engine::ui::Button* btn = button(b);
  if (!btn) return;
  // A fold may still be running on the button; its move would pull against the new one.
  btn->stopAllActions();
  btn->setScale(kButtonScale * scale);
  btn->setPosition(from);
  // The distance shrinks together with the button: at scale 0.75 an offset of 200 becomes 150 and
  // the button is drawn at 0.9 * 0.75 = 0.675.
  engine::Action move = engine::easeSineOut(engine::moveTo(kFanTime, from + offset * scale));
  btn->run(wait > 0 ? engine::sequence(engine::delay(wait), move) : move);
}

void UIOptions::setting_StageOption() {
  hideAllBut({Btn::MusicA, Btn::EffectsA, Btn::Shop, Btn::Service, Btn::Mail});
  updateToggleIcons();
  // Radius 250, one button every 23 degrees from straight left.
  const engine::Vec2 t = topAnchor();
  // Each button starts 0.05 s after the one before it, so the fan opens as a sweep from left to
  // straight down.
  fanOut(Btn::Service, t, {-250, 0}, 0);
  fanOut(Btn::MusicA, t, {-230.13f, -97.68f}, 0.05f);
  fanOut(Btn::EffectsA, t, {-173.66f, -179.83f}, 0.1f);
  fanOut(Btn::Mail, t, {-89.59f, -233.40f}, 0.15f);
  fanOut(Btn::Shop, t, {8.72f, -249.85f}, 0.2f);
}

void UIOptions::setting_InGameOption() {
  hideAllBut({Btn::Quit, Btn::MusicB, Btn::EffectsB, Btn::Shop});
  updateToggleIcons();
  // Radius 200 from straight up.
  const engine::Vec2 b = bottomAnchor();
  const float s = playScale();
  // From here the places follow in steps of about 30 degrees towards the left: 90, 120, 151 and
  // 182 degrees. The last one therefore lies slightly below the corner's height.
  fanOut(Btn::Quit, b, {0, 200}, 0, s);
  fanOut(Btn::MusicB, b, {-100, 173.21f}, 0.1f, s);
  fanOut(Btn::EffectsB, b, {-174.92f, 96.96f}, 0.15f, s);
  fanOut(Btn::Shop, b, {-199.88f, -6.98f}, 0.2f, s);
}

void UIOptions::setting_GoogleOption() {
  // openLayout builds before it calls this, so the test matters for a direct call made earlier
  // than that.
  if (!built_) return;
  for (Btn b :
       {Btn::MusicA, Btn::MusicB, Btn::EffectsA, Btn::EffectsB, Btn::Shop, Btn::Service, Btn::Mail, Btn::Quit}) {
    setShown(button(b), false);
  }
  const bool signedIn = engine::Settings::get().getBool("IsGoogleLogin");
  // Sign-in and sign-out are exclusive: one of the two is visible, chosen by the stored login
  // flag.
  setShown(button(Btn::SignIn), !signedIn);
  setShown(button(Btn::SignOut), signedIn);
  // Both stay in view when signed out, but disabled and with their off icons, so the panel keeps
  // its shape.
  for (Btn b : {Btn::Achievements, Btn::Leaderboard}) {
    if (engine::ui::Button* btn = button(b)) {
      btn->setVisible(true);
      btn->setEnabled(signedIn);
    }
    setShown(onIcon(b), signedIn);
    setShown(offIcon(b), !signedIn);
  }
  // Opened from the lobby fan, the panel springs from the fan's top corner and opens downwards, where the fan stood:
  // from the bottom corner it would cover the lobby's Stage button.
  const engine::Vec2 at = lobbyMode_ ? topAnchor() : bottomAnchor();
  // Flips the vertical offsets only: sign-in lies 246.20 above the bottom corner but 246.20 below
  // the top one, while the leaderboard stays straight left in both cases.
  const float up = lobbyMode_ ? -1.0f : 1.0f;
  fanOut(Btn::SignIn, at, {-43.41f, 246.20f * up}, 0);
  // The same place as sign-in, since just one of the two is visible.
  fanOut(Btn::SignOut, at, {-43.41f, 246.20f * up}, 0.05f);
  fanOut(Btn::Achievements, at, {-216.51f, 125 * up}, 0.1f);
  fanOut(Btn::Leaderboard, at, {-250, 0}, 0.15f);
}

// Taps are held back for kOpenTime and then released by UIAction_End. The two fans set lobbyMode_,
// but the panel leaves it alone: it still tells which fan the panel was opened from, and
// setting_GoogleOption needs that for its corner.
void UIOptions::openLayout(int layout) {
  if (!built_) initUI();
  busy_ = true;
  if (layout == kLobby) {
    lobbyMode_ = true;
    setting_StageOption();
  } else if (layout == kInGame) {
    lobbyMode_ = false;
    setting_InGameOption();
  } else {
    setting_GoogleOption();
  }
  setVisible(true);
  run(engine::sequence(engine::delay(kOpenTime), engine::call([this] { UIAction_End(); })));
}

void UIOptions::foldBack(bool lobbyToTop) {
  // Also drops a pending UIAction_End from the opening, which would otherwise clear the busy_ that
  // an in-game close has just raised.
  stopAllActions();
  for (int i = 1; i < 13; ++i) {
    const Btn b = static_cast<Btn>(i);
    engine::ui::Button* btn = button(b);
    // Hidden buttons are skipped; fanOut puts them back at their corner before they are next used.
    if (!btn || !btn->isVisible()) continue;
    const engine::Vec2 to = lobbyToTop && foldsToTop(b) ? topAnchor() : bottomAnchor();
    btn->stopAllActions();
    btn->run(engine::easeSineOut(engine::moveTo(kFanTime, to)));
  }
  // The window hides after 0.4 s while the moves take 0.5 s, so the buttons disappear just before
  // they reach the corner.
  run(engine::sequence(engine::delay(kFoldTime), engine::call([this] { UIMissionAction_End(); })));
}

void UIOptions::setShow(bool show) {
  if (!show) {
    setShow_BackButtonClose();
    return;
  }
  UIManager* ui = UIManager::_sm_SharedUIManager;
  // The HUD decides which fan fits: the in-game one while it is in playing mode, otherwise the
  // lobby one, also when there is no HUD.
  const UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  if (hud && hud->isPlayingMode()) {
    setShow_InGameOptionUI(true);
  } else {
    setShow_StageOptionUI(true);
  }
}

void UIOptions::setShow_StageOptionUI(bool show) {
  if (show) {
    openLayout(kLobby);
    return;
  }
  if (!built_) initUI();
  // Unlike the in-game close, this one leaves taps open while the buttons fold.
  busy_ = false;
  lobbyMode_ = false;
  foldBack(true);
}

void UIOptions::setShow_InGameOptionUI(bool show) {
  if (show) {
    openLayout(kInGame);
    return;
  }
  if (!built_) initUI();
  // Presses wait until the window has hidden.
  busy_ = true;
  lobbyMode_ = false;
  foldBack(false);
}

void UIOptions::setShow_GoogleOptionUI(bool show) {
  if (show) {
    openLayout(kPanel);
    return;
  }
  // A close may come before any opening; the build makes sure foldBack has buttons to look at.
  if (!built_) initUI();
  busy_ = false;
  lobbyMode_ = false;
  foldBack(false);
}

// Hides at once, without the fold.
void UIOptions::setShow_BackButtonClose() { setVisible(false); }

// Includes number 0, unlike hideAllBut. Service is skipped, not shown: its visibility and place
// stay as the last layout left them.
void UIOptions::setting_AcceptOption() {
  for (int i = 0; i < 13; ++i) {
    if (static_cast<Btn>(i) != Btn::Service) setShown(button(static_cast<Btn>(i)), false);
  }
}

void UIOptions::setShow_AcceptOptionUI(bool show) {
  if (!built_) initUI();
  if (show) {
    busy_ = true;
    setting_AcceptOption();
    setVisible(true);
    run(engine::sequence(engine::delay(kOpenTime), engine::call([this] { busy_ = false; })));
    return;
  }
  // Cleared before stopAllActions, which may remove the timer that would have cleared it;
  // otherwise closing during the opening would leave the buttons locked. This close has no fold:
  // the window hides after 0.5 s.
  busy_ = false;
  stopAllActions();
  run(engine::sequence(engine::delay(kOpenTime), engine::hide()));
}

void UIOptions::UIAction_End() { busy_ = false; }

void UIOptions::UIMissionAction_End() {
  busy_ = false;
  setVisible(false);
}

void UIOptions::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  // Acts on the release only. A null sender is turned away here because it would equal button(b)
  // for any button that does not exist.
  if (type != engine::ui::TouchEventType::Ended || busy_ || !sender) return;
  GameCalls* gm = game();
  if (gm) gm->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
  engine::Settings& settings = engine::Settings::get();
  UserSaveData* save = UserSaveData::getInstance();
  HostBridge& host = HostBridge::get();
  auto is = [&](Btn b) { return sender == button(b); };

  if (is(Btn::Backdrop)) {
    // With the panel opened from the lobby fan lobbyMode_ is still true, so this tap folds the
    // panel to the top corner, where it came from.
    if (lobbyMode_) {
      setShow_StageOptionUI(false);
    } else {
      setShow_InGameOptionUI(false);
    }
  } else if (is(Btn::MusicA) || is(Btn::MusicB)) {
    // Inverts the value from the same source updateToggleIcons reads, then writes it to the save
    // and the settings so that both agree. The icons and the sound follow after the store.
    const bool off = !(save ? save->getIsSoundOff() : settings.getBool("IsSoundOff"));
    if (save) save->setIsSoundOff(off);
    settings.setBool("IsSoundOff", off);
    settings.flush();
    updateToggleIcons();
    if (gm) gm->sounds().Sound_Controll(true);
  } else if (is(Btn::EffectsA) || is(Btn::EffectsB)) {
    // For effects the settings are the source and the save gets a copy, the reverse of the music
    // toggle.
    const bool off = !settings.getBool("IsNotiOff");
    settings.setBool("IsNotiOff", off);
    settings.flush();
    if (save) save->setIsNotiOff(off);
    updateToggleIcons();
    if (gm) gm->sounds().Sound_Controll(true);
  } else if (is(Btn::Mail)) {
    engine::log("menuCloseCallback_Email Call");
    host.getAdId();
  } else if (is(Btn::Service)) {
    // Goes straight from the fan to the panel without a fold: setting_GoogleOption hides the fan's
    // buttons, and lobbyMode_ carries over.
    setShow_GoogleOptionUI(true);
  } else if (is(Btn::SignIn) || is(Btn::SignOut)) {
    const bool in = is(Btn::SignIn);
    engine::log("{}", in ? "GoogleSignin JNI Call" : "GoogleSignout JNI Call");
    if (in) {
      host.GoogleSignin();
    } else {
      host.GoogleSignout();
    }
    settings.setBool("IsGoogleLogin", in);
    settings.flush();
    if (gm) gm->setIsNoShowAdResume(true);
  } else if (is(Btn::Achievements)) {
    engine::log("ShowAchievement Call");
    host.ShowAchievement();
    if (gm) gm->setIsNoShowAdResume(true);
  } else if (is(Btn::Leaderboard)) {
    engine::log("ShowLeaderboard1 Call");
    host.ShowLeaderboard1();
    if (gm) gm->setIsNoShowAdResume(true);
  } else if (is(Btn::Shop)) {
    UIManager* ui = UIManager::_sm_SharedUIManager;
    if (UIBase* shop = ui ? ui->windowByClass("UIShop") : nullptr) shop->setShow(true);
    setShow_InGameOptionUI(false);
  } else if (is(Btn::Quit)) {
    quitStage();
  }
}

// Checks in a fixed order: a propeller event first, then a running butler, and last the plain
// return to the lobby. The first two end in a fail popup or the fail result, so the board is not
// cleared here for them.
void UIOptions::quitStage() {
  GameData* data = GameData::getShareGameData();
  UserSaveData* save = UserSaveData::getInstance();
  GamePopupMgr* popups = GamePopupMgr::getShareGamePopupMgr();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  const bool butlerRunning = save && save->getButlerStep() != 0;
  if (data && data->fnGetCurrentPropellerRewardInfo()) {
    // With the event all clear, a running butler gets its popup and no butler means the fail
    // result. Otherwise the propeller popup is shown, even if a butler is running too.
    if (data->fnPropellerEventAllClear()) {
      if (butlerRunning) {
        // The butler popup returns at once, here and below, so this window is not folded; the
        // other ways out close it at the end.
        if (popups) popups->fnGamePopupButlerFail(true);
        return;
      }
      if (UIResultWnd* result = ui ? ui->getUIResult() : nullptr) result->setShow_ResultUI_Fail(true);
    } else if (popups) {
      popups->fnGamePopupPropellerFail(true);
    }
    setShow_InGameOptionUI(false);
    return;
  }
  if (butlerRunning) {
    if (popups) popups->fnGamePopupButlerFail(true);
    return;
  }
  GameCalls* gm = game();
  if (gm) gm->ads().ShowAd_TimeCheck(2);
  if (data) data->setPropellerUpdataCount(0);
  UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr;
  if (hud) hud->setting_Mode(UIMainHud::kModeBackToLobby);
  if (PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr) {
    // The map is cleared at once, but the board node hides a second later through an action of its
    // own.
    board->ClearMap();
    board->run(engine::sequence(engine::delay(1), engine::hide()));
  }
  if (gm) {
    // The callback runs later, so it holds a handle instead of the raw pointer and tests it.
    // Without a HUD the screen change still plays and the callback does nothing.
    engine::Handle<UIMainHud> target(hud);
    const engine::Color3B lobby{75, 49, 100};
    gm->MoveScreen_Action(lobby, lobby, engine::call([target] {
                            if (target) target->run_Go_StageUI();
                          }),
                          1);
  }
  setShow_InGameOptionUI(false);
}

}  // namespace dorvy
