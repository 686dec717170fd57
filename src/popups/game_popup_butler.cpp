/*
 * Shows the three streak steps on a single panel node that carries the widgets above the curtain.
 * setVisible(true) notes whether this is the first showing, marks the pillar of the saved step and
 * lets the panel grow, with the open delay set to the same time. Hiding has no delay, so the popup
 * goes back to the manager within the call, and on a first showing the HUD is told just before
 * that.
 */
#include "popups/game_popup_butler.h"

#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "popups/event_layout.h"
#include "popups/game_popup_mgr.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr engine::Size kDesign{720, 1280};
constexpr engine::Vec2 kTitlePlate{358, 1039}, kClose{652, 1118}, kDescription{360, 415}, kOk{360, 210};
constexpr float kPillarX[3] = {233, 360, 489};
constexpr float kPillarFoot = 515;
constexpr float kSmall = 0.2f;
}  // namespace

void GamePopupButlerExplicate::fnInit() {
  fnCreateCurtain(kCurtainFrame, true);
  auto handler = [this](engine::ui::Widget* w) { touchEvent(w, engine::ui::TouchEventType::Ended); };
  // The panel is as large as the design canvas and centred on it, so its children take design
  // coordinates unchanged: the close button sits at 652, 1118 as written. The screen scale is
  // applied once, here, and reaches the children through the panel.
  auto board = std::make_unique<engine::Node>();
  board->setContentSize(kDesign);
  board->setAnchorPoint({0.5f, 0.5f});
  board->setPosition(event::designPoint({360, 640}));
  board->setScale(screenScale_);
  engine::Node* p = addChild(std::move(board), 1);
  panel_ = p;
  if (auto plate = kit::frame("petbasket_title.png")) {
    plate->setPosition(kTitlePlate);
    const engine::Size size = plate->contentSize();
    if (auto title = kit::label(kit::text(kTitleText), 38)) {
      title->setPosition(size.width * 0.5f, size.height * 0.5f + 5.5f);
      title->setColor({196, 91, 0});
      plate->addChild(std::move(title), 1);
    }
    p->addChild(std::move(plate), 2);
  }
  auto close = kit::button("comm_x.png", handler);
  close->setPosition(kClose);
  setCloseBtn(p->addChild(std::move(close), 4));
  for (int n = 1; n <= 3; ++n) {
    auto pillar = kit::frame("petbasket_pillar_0" + std::to_string(n) + ".png");
    if (!pillar) continue;
    // Anchored at the foot, so pillars of different heights stand on the same line.
    pillar->setAnchorPoint({0.5f, 0});
    pillar->setPosition(kPillarX[n - 1], kPillarFoot);
    const engine::Size size = pillar->contentSize();
    if (auto basket = kit::frame("petbasket_pillar_0" + std::to_string(n) + "_02.png")) {
      basket->setAnchorPoint({0.5f, 0});
      // The basket's foot sinks 50 below the pillar's top, while the mark hangs from a point 200
      // above it. On a pillar 300 high that is 250 for the basket and 500 for the mark's upper
      // edge.
      basket->setPosition(size.width * 0.5f, size.height - 50);
      pillar->addChild(std::move(basket), 1);
    }
    if (auto mark = kit::frame("petbasket_check.png")) {
      mark->setAnchorPoint({0.5f, 1});
      mark->setPosition(size.width * 0.5f + 10, size.height + 200);
      mark->setVisible(false);
      checks_[n - 1] = pillar->addChild(std::move(mark), 2);
    }
    p->addChild(std::move(pillar), 1);
  }
  if (auto description = kit::label(kit::text(kDescriptionText), 30)) {
    description->setPosition(kDescription);
    description->setColor({255, 255, 255});
    p->addChild(std::move(description), 2);
  }
  auto ok = kit::button("bt_play.png", handler);
  ok->setPosition(kOk);
  const engine::Size size = ok->contentSize();
  if (auto caption = kit::label(kit::text(kOkText), 44, {450, 80})) {
    caption->setPosition(size.width * 0.5f, size.height * 0.53f);
    caption->setColor({255, 255, 255});
    caption->setGlobalZOrder(3);
    ok->addChild(std::move(caption), 2);
  }
  buttons_[0] = p->addChild(std::move(ok), 4);
}

void GamePopupButlerExplicate::setVisible(bool show) {
  if (!show) {
    setCloseActionUse(0);
    if (firstShowing_) {
      UIManager* ui = UIManager::_sm_SharedUIManager;
      // Has to come before the base call, which hands this popup back to the manager.
      if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->fnButlerBtnAction();
    }
    GamePopupBase::setVisible(false);
    return;
  }
  UserSaveData* save = UserSaveData::getInstance();
  // Read before the update below, so it tells how the save stood when the popup opened.
  firstShowing_ = save && !save->getButlerTutorial();
  if (save) save->fnButlerTutorialUpdate();
  const int step = save ? save->getButlerStep() : 0;
  for (int n = 1; n <= 3; ++n) {
    // A step of 0, which also stands in when there is no save data, leaves all three marks hidden.
    if (engine::Node* mark = check(n)) mark->setVisible(step == n);
  }
  fnOpenAction();
  setOpenActionUse(kGrowTime);
  GamePopupBase::setVisible(true);
}

void GamePopupButlerExplicate::fnOpenAction() {
  engine::Node* p = panel_.get();
  if (!p) return;
  p->stopAllActions();
  // Growth starts from a fifth of full size and ends at screenScale_, not at 1, because the panel
  // carries the scale for the whole board. Older actions are stopped first so that two growths
  // cannot compete.
  p->setScale(kSmall);
  p->run(engine::easeBackOut(engine::scaleTo(kGrowTime, screenScale_)));
}

void GamePopupButlerExplicate::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended) return;
  kit::tapSound();
  auto* s = static_cast<engine::Node*>(sender);
  // The tap sound has already played by now, whichever widget was released.
  if (s != getCloseBtn() && s != okButton()) return;
  if (GamePopupMgr* manager = GamePopupMgr::getShareGamePopupMgr()) manager->fnClosePopup(getPopupNumber());
}

}  // namespace dorvy
