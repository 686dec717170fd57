/*
 * Takes a popup from hidden to shown and back to the manager. A show makes the layer visible at
 * once and keeps opening_ set for the open delay; a hide sets closing_ for the close delay and
 * ends in fnHideAction, which gives the popup number back to the manager. buttonsLive reads the
 * same flags, so presses are refused during both waits. A derived popup has to set its delays
 * before it calls setVisible here, because they are read during that call.
 */
#include "popups/game_popup_base.h"

#include "app/factories/game_button_mgr.h"
#include "app/factories/game_image_mgr.h"
#include "core/game_math.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui/list_view.h"
#include "popups/game_popup_mgr.h"

namespace dorvy {
namespace {
// The curtain covers the design canvas, centred on this design point.
constexpr engine::Vec2 kCurtainCentre{360, 640};
constexpr engine::Size kDesign{720, 1280};
constexpr float kFadeTime = 0.15f;
constexpr float kCloseFadeDelay = 0.1f;
}  // namespace

GamePopupBase::GamePopupBase() {
  const engine::Director& director = engine::Director::get();
  setContentSize(director.visibleSize());
  setAnchorPoint({0, 0});
  setPosition(0, 0);
  // Hidden until the manager shows it, so a popup that refuses to show is seen as such.
  engine::Layer::setVisible(false);
  if (GameMath* math = GameMath::getShareGameMath()) {
    screenScale_ = math->fnScreenViewSizeScale();
    screenWidthScale_ = math->fnScreenViewWidthSizeScale();
  }
}

GamePopupBase::~GamePopupBase() {
  if (GameButtonMgr* buttons = GameButtonMgr::getShareGameButtonMgr()) {
    buttons->fnBlingBlingBtnErase(closeBtn_.get());
    for (auto& b : buttons_) buttons->fnBlingBlingBtnErase(b.get());
  }
}

bool GamePopupBase::buttonsLive() const {
  if (opening_ || closing_ || released_) return false;
  GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr();
  return manager && manager->topPopup() == popupNumber_;
}

void GamePopupBase::setVisible(bool show) {
  // In this mode the call just switches drawing on or off: no delay, no flags and no hand-over, so
  // the popup keeps its place on the stack.
  if (nodeVisible_) {
    engine::Layer::setVisible(show);
    return;
  }
  // A second hide during the close delay stops here, so one close leads to one timer and one
  // hand-over.
  if (closing_ || released_) return;
  if (!show) {
    if (closeDelay_ > 0) {
      closing_ = true;
      run(engine::sequence(engine::delay(closeDelay_), engine::call([this] { fnHideAction(); })));
    } else {
      fnHideAction();
    }
    return;
  }
  if (openDelay_ > 0) {
    opening_ = true;
    run(engine::sequence(engine::delay(openDelay_), engine::call([this] {
                           CBPopupTitleAction();
                           setOpenAction(false);
                         })));
  } else {
    CBPopupTitleAction();
  }
  // The layer appears while the open delay still runs: the delay holds back the buttons, not the
  // drawing.
  engine::Layer::setVisible(true);
}

void GamePopupBase::fnHideAction() {
  if (released_) return;
  engine::Layer::setVisible(false);
  closing_ = false;
  // With notRelease_ set the popup can be shown again later. The flag is set before the manager is
  // called, so a further hide from inside that call would return at the top.
  released_ = !notRelease_;
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) {
    manager->fnReleasePopup(popupNumber_, adsView_, notRelease_);
  }
}

void GamePopupBase::fnCreateCurtain(const std::string& name, bool fromCache) {
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  if (!images) return;
  std::unique_ptr<engine::Sprite> sprite = fromCache ? images->fnCreateImgAtCash(name) : images->fnCreateImg(name);
  if (!sprite) return;
  const engine::Director& director = engine::Director::get();
  sprite->setAnchorPoint({0.5f, 0.5f});
  if (GameMath* math = GameMath::getShareGameMath()) {
    sprite->setPosition(math->fnDisPlaySizeToPos(director.visibleSize(), kCurtainCentre, kDesign));
  }
  sprite->setContentSize(contentSize());
  sprite->setColor(kCurtainColor);
  sprite->setOpacity(kCurtainOpacity);
  curtain_ = addChild(std::move(sprite));
}

void GamePopupBase::fnCreateScroll(engine::Size size, engine::Vec2 position, float margin,
                                   engine::ui::ScrollDirection direction) {
  std::unique_ptr<engine::ui::ListView> list = engine::ui::ListView::create();
  if (!list) return;
  list->setDirection(direction);
  list->setBounceEnabled(true);
  list->setContentSize(size);
  list->setItemsMargin(margin);
  list->setAnchorPoint({0.5f, 0.5f});
  list->setPosition(position);
  listView_ = addChild(std::move(list));
}

void GamePopupBase::fnCurtainVisible(bool show) {
  if (engine::Sprite* c = curtain_.get()) {
    c->stopAllActions();
    c->setVisible(show);
  }
}

void GamePopupBase::fnScrollEnable() {
  // setTouchEnabled stores the flag and nothing more; the list follows it once this has been
  // called.
  if (engine::ui::ListView* list = listView_.get()) list->setEnabled(touchEnabled_);
}

// The node passed in keeps its own opacity. Its descendants all start fading together, whatever
// their depth.
void GamePopupBase::fnPopupOpenAction(engine::Node* node) {
  if (!node) return;
  for (engine::Node* child : node->children()) {
    child->setOpacity(0);
    child->run(engine::fadeIn(kFadeTime));
    if (child->childCount() > 0) fnPopupOpenAction(child);
  }
}

// Unlike the opening fade, this one includes the node itself. All levels start together, so the
// whole subtree is gone after 0.1 + 0.15 = 0.25 s.
void GamePopupBase::fnPopupCloseAction(engine::Node* node) {
  if (!node) return;
  node->run(engine::sequence(engine::delay(kCloseFadeDelay), engine::fadeOut(kFadeTime)));
  for (engine::Node* child : node->children()) fnPopupCloseAction(child);
}

}  // namespace dorvy
