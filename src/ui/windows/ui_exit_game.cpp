/*
 * Plays the quit question over the lobby: a panel that pops in and shrinks away, a dark layer
 * behind it and the lobby otter faded out meanwhile. setShow_ExitGameUI builds the nodes if needed
 * and goes on to open() or close(), whose panel animations report back through UIAction_End and
 * UIMissionAction_End. actionPlay_ is raised from the start of an opening to its end and holds
 * back both taps and a second opening. Hiding goes through setVisible, which gives the otter its
 * full opacity back.
 */
#include "ui/windows/ui_exit_game.h"

#include <cmath>

#include "app/factories/game_image_mgr.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "effects/back_ground_play.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr float kPopTime = 0.5f;
constexpr float kDimTime = 0.2f;
// The 0.3 s of waiting and 0.2 s of fading add up to the 0.5 s of kPopTime, so the dark and the
// otter finish together with the shrinking panel. Change the three together.
constexpr float kDimDelayOnClose = 0.3f;
constexpr std::uint8_t kDimOpacity = 150;
constexpr float kBackdropScale = 14;
// Texts of the table: the question, the quit answer, the stay answer.
constexpr int kQuestionText = 106;
constexpr int kQuitText = 93;
constexpr int kStayText = 94;
constexpr float kCaptionSize = 50;
// The answers sit this far either side of the panel's middle, below its lower edge.
constexpr float kButtonSpread = 140;
constexpr float kButtonY = -160;
// The ribbon's flat face, between its folded ends and clear of its rounded corners, and how far the face's middle
// stands above the middle of the ribbon's picture (its lower edge is the face's shadow): the question keeps to it.
constexpr float kRibbonFaceWidth = 520;
constexpr float kRibbonFaceRise = 10;
constexpr float kQuestionHeight = 80;
// The question is white with the ribbon's own deep blue edge.
constexpr engine::Color4B kQuestionRim{13, 78, 168, 255};
constexpr int kQuestionRimWidth = 3;
// The fade of the lobby otter, run on the window so that the otter's own moves cannot cut it short.
constexpr int kCharacterFadeTag = 7101;

// Looked up again at each use rather than kept; null without a game or a background, so callers
// test the result.
engine::Node* lobbyCharacter() {
  GameCalls* gm = game();
  BackGroundPlay* background = gm ? gm->getSpriteBackReal() : nullptr;
  return background ? background->getChar_Stage_Hud() : nullptr;
}
}  // namespace

void UIExitGame::initUI() {
  built_ = true;
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 origin = d.visibleOrigin();
  const engine::Size visible = d.visibleSize();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", visible.width, visible.height,
              origin.x, origin.y);
  baseScale_ = look::fitScale();
  const engine::Vec2 centre = look::visibleCentre();
  const GameImageMgr* images = GameImageMgr::getShareGameImageMgr();

  if (auto dim = images->fnCreateImgAtCash("back_white.png")) {
    dim->setPosition(centre);
    dim->setScale(kBackdropScale);
    dim->setColor({0, 0, 0});
    dim->setOpacity(0);
    dim_ = addChild(std::move(dim));
  }
  auto panel = images->fnCreateImgAtCash("bt_blue.png");
  // The ribbon, the character picture, both answers and the question are children of the panel, so
  // an empty sprite stands in when its picture is missing.
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(centre);
  panel->setScale(baseScale_);
  engine::Sprite* p = addChild(std::move(panel), 1);
  panel_ = p;
  const engine::Size size = p->contentSize();

  engine::Vec2 bannerAt{size.width / 2, 35};
  if (auto banner = images->fnCreateImgAtCash("exit_bg.png")) {
    // The ribbon's top edge stays at y 35 whatever its height: a picture 100 high is centred at 35
    // - 50 = -15. Without the picture bannerAt keeps y 35 and the question is placed from there.
    bannerAt.y = 35 - banner->contentSize().height / 2;
    banner->setPosition(bannerAt);
    ribbon_ = p->addChild(std::move(banner), 1);
  }
  if (auto character = images->fnCreateImgAtCash("exit_character.png")) {
    character->setPosition(size.width / 2, size.height / 2 - 15);
    p->addChild(std::move(character), 2);
  }
  auto listener = [this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); };
  // The caption is a sibling of its button, not its child, so anything that moves or hides one
  // must do the same to the other.
  auto answer = [&](const char* picture, float x, int textIndex, engine::Handle<engine::ui::Button>& slot,
                    engine::Handle<engine::Label>& caption) {
    auto b = look::button(picture, listener);
    b->setPosition(x, kButtonY);
    // The caption keeps to the face of its button.
    const float width = std::max(b->contentSize().width - 40, 100.0f);
    // The move empties b, so the caption's width has to be read before it: a button 240 wide gives
    // 200, one 120 wide gives 80 and is raised to 100.
    slot = p->addChild(std::move(b), 2);
    if (auto l = look::label(look::text(textIndex), kCaptionSize, {width, 80})) {
      l->setOverflow(engine::LabelOverflow::Shrink);
      kit::rimCaption(l.get());
      l->setPosition(x, kButtonY);
      caption = p->addChild(std::move(l), 2);
    }
  };
  answer("exit_bt_01.png", size.width / 2 - kButtonSpread, kQuitText, quitButton_, quitLabel_);
  answer("exit_bt_02.png", size.width / 2 + kButtonSpread, kStayText, closeButton_, closeLabel_);
  if (auto title = look::label(look::text(kQuestionText), kCaptionSize, {kRibbonFaceWidth, kQuestionHeight})) {
    title->setOverflow(engine::LabelOverflow::Shrink);
    title->enableOutline(kQuestionRim, kQuestionRimWidth);
    title->setPosition(bannerAt + engine::Vec2{0, kRibbonFaceRise});
    titleLabel_ = p->addChild(std::move(title), 2);
  }
}

void UIExitGame::setShow_ExitGameUI(bool show) {
  if (!built_) initUI();
  if (show) {
    open();
  } else {
    close();
  }
}

void UIExitGame::open() {
  // A second call during the pop-in would restart the panel and the dark, so it is dropped.
  if (actionPlay_) return;
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->AllVisibleControll_PopupUIs(this);
  actionPlay_ = true;
  kit::popIn(panel_.get(), baseScale_, kPopTime, [this] { UIAction_End(); });
  setVisible(true);
  fadeLobbyCharacter(0, 0);
  if (engine::Sprite* dim = dim_.get()) {
    dim->setOpacity(0);
    dim->stopAllActions();
    dim->run(engine::easeBackOut(engine::fadeTo(kDimTime, kDimOpacity)));
  }
}

void UIExitGame::close() {
  // A close may cut an opening short, so the flag is lowered here instead of waiting for
  // UIAction_End. The panel gets its full scale back for the same reason: the shrink must not
  // start from a half-popped size.
  actionPlay_ = false;
  stopAllActions();
  if (engine::Sprite* p = panel_.get()) p->setScale(baseScale_);
  kit::shrinkOut(panel_.get(), kPopTime, [this] { UIMissionAction_End(); });
  fadeLobbyCharacter(255, kDimDelayOnClose);
  if (engine::Sprite* dim = dim_.get()) {
    // Set outright so that the fade out starts from the full dark even when the opening had not
    // reached it.
    dim->setOpacity(kDimOpacity);
    dim->stopAllActions();
    dim->run(engine::sequence(engine::delay(kDimDelayOnClose), engine::easeBackIn(engine::fadeTo(kDimTime, 0))));
  }
}

void UIExitGame::fadeLobbyCharacter(std::uint8_t opacity, float delay) {
  // Both directions share one tag: a new fade replaces the running one, or two tweens would write
  // the opacity in turn.
  stopAllActionsByTag(kCharacterFadeTag);
  engine::Node* character = lobbyCharacter();
  if (!character) return;
  // The otter's puffs and bubble trail fade with it.
  character->setCascadeOpacityEnabled(true);
  // Starting from the present opacity avoids a jump when the direction turns midway: a close at
  // 100 waits, then goes from 100 to 255.
  const float from = character->opacity();
  // Finds the otter again at every step instead of capturing the pointer, which could dangle if
  // the background went away during the fade.
  auto fade = engine::tween(kDimTime, from, opacity, [](float o) {
    if (engine::Node* c = lobbyCharacter()) c->setOpacity(static_cast<std::uint8_t>(std::lround(o)));
  });
  run(engine::sequence(engine::delay(delay), std::move(fade)), kCharacterFadeTag);
}

void UIExitGame::setVisible(bool show) {
  UIBase::setVisible(show);
  // Showing leaves the otter to open(). Hiding first ends a fade still under way, since its next
  // step would overwrite the 255.
  if (show) return;
  stopAllActionsByTag(kCharacterFadeTag);
  if (engine::Node* character = lobbyCharacter()) character->setOpacity(255);
}

void UIExitGame::UIAction_End() { actionPlay_ = false; }

void UIExitGame::UIMissionAction_End() {
  actionPlay_ = false;
  setVisible(false);
}

void UIExitGame::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || actionPlay_) return;
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
  // A missing button's handle gives null, so without the sender test a null sender would match it
  // and quit the game.
  if (sender && sender == quitButton_.get()) {
    engine::Director::get().end();
  } else if (sender && sender == closeButton_.get()) {
    close();
  }
}

}  // namespace dorvy
