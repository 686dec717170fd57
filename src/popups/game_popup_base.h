// GamePopupBase: what every live-event popup shares. A popup is a full-screen layer that GamePopupMgr creates when
// it opens, adds as its child, stacks by its popup number and removes again when it has hidden. The base gives the
// dark curtain behind the widgets, the open delay (buttons blocked while the popup slides in), the close delay (the
// popup stays up, blocked, until it hides) and the hand-over to the manager on hide.
//
// After the hand-over the popup is off the stack and out of the scene at once; the engine frees it at the end of
// the step, so a button handler that closes its own popup may still read its members until it returns.
#pragma once

#include <string>

#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/types.h"
#include "engine/ui/list_view.h"

namespace dorvy {

class GamePopupBase : public engine::Layer {
 public:
  // The curtain every popup draws behind its widgets.
  static constexpr const char* kCurtainFrame = "PremiumPass_1px.png";
  static constexpr engine::Color3B kCurtainColor{51, 51, 51};
  static constexpr std::uint8_t kCurtainOpacity = 229;
  // Popups draw above every window: the manager gives each this global z.
  static constexpr float kPopupGlobalZ = 1000;

  GamePopupBase();
  ~GamePopupBase() override;

  // Builds the widget tree; called once by the manager right after construction.
  virtual void fnInit() {}
  // Shows with the open delay or hides after the close delay (then hands the popup back to the manager).
  void setVisible(bool show) override;

  virtual void fnCreateCurtain(const std::string& name, bool fromCache);
  virtual void fnCreateScroll(engine::Size size, engine::Vec2 position, float margin,
                              engine::ui::ScrollDirection direction);
  virtual void fnCurtainVisible(bool show);
  virtual void fnADSActivity(bool) {}
  // A rewarded video asked for by this popup has paid.
  virtual void fnCompleteWatchRewardADS() {}

  // The list view is live only while this popup is on top and takes touches.
  void fnScrollEnable();
  void fnHideAction();
  void CBPopupTitleAction() {}
  void fnPopupTitleSpine(engine::Node*, engine::Vec2, int, float) {}
  // Cascaded fades over a subtree: in over 0.15 s; out after 0.1 s over 0.15 s.
  static void fnPopupOpenAction(engine::Node* node);
  static void fnPopupCloseAction(engine::Node* node);

  // True when a press on this popup's buttons may act: it is the top of the stack, neither opening nor closing.
  bool buttonsLive() const;
  // The manager's touch flag: true only for the top popup.
  bool isTouchEnabled() const { return touchEnabled_; }
  void setTouchEnabled(bool on) { touchEnabled_ = on; }
  engine::Sprite* curtain() const { return curtain_.get(); }
  engine::ui::ListView* listView() const { return listView_.get(); }
  void setListView(engine::ui::ListView* list) { listView_ = list; }

  engine::Node* getCloseBtn() const { return closeBtn_.get(); }
  void setCloseBtn(engine::Node* button) { closeBtn_ = button; }
  float getOpenActionUse() const { return openDelay_; }
  void setOpenActionUse(float seconds) { openDelay_ = seconds; }
  bool getOpenAction() const { return opening_; }
  void setOpenAction(bool on) { opening_ = on; }
  float getCloseActionUse() const { return closeDelay_; }
  void setCloseActionUse(float seconds) { closeDelay_ = seconds; }
  // Shows or hides the popup with no opening or closing show of its own.
  void showAtOnce(bool show) {
    if (show) {
      setOpenActionUse(0);
    } else {
      setCloseActionUse(0);
    }
    GamePopupBase::setVisible(show);
  }
  int getPopupNumber() const { return popupNumber_; }
  void setPopupNumber(int number) { popupNumber_ = number; }
  bool getCloseAction() const { return closing_; }
  void setCloseAction(bool on) { closing_ = on; }
  bool getNotAlphaAction() const { return notAlpha_; }
  void setNotAlphaAction(bool on) { notAlpha_ = on; }
  bool getNotRelease() const { return notRelease_; }
  void setNotRelease(bool on) { notRelease_ = on; }
  bool getADSView() const { return adsView_; }
  void setADSView(bool on) { adsView_ = on; }
  bool getNodeVisible() const { return nodeVisible_; }
  void setNodeVisible(bool on) { nodeVisible_ = on; }

 protected:
  // Further buttons and widgets of a derived popup; the destructor takes them off the idle wobble.
  engine::Handle<engine::Node> buttons_[4];
  engine::Handle<engine::Node> nodes_[2];
  float screenScale_ = 1;
  float screenWidthScale_ = 1;

 private:
  engine::Handle<engine::Sprite> curtain_;
  engine::Handle<engine::Node> closeBtn_;
  engine::Handle<engine::ui::ListView> listView_;
  float openDelay_ = 0;
  bool opening_ = false;
  float closeDelay_ = 0;
  int popupNumber_ = 0;
  bool closing_ = false;
  bool notAlpha_ = false;
  bool notRelease_ = false;
  bool adsView_ = false;
  bool nodeVisible_ = false;
  bool touchEnabled_ = false;
  // Set once the popup has hidden and gone back to the manager: later shows and hides do nothing.
  bool released_ = false;
};

}  // namespace dorvy
