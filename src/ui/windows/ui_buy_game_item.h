// UIBuyGameItem: sells for coins during a stage and before it: three of an in-play item, three of a start booster,
// or a continue (five more moves once the moves have run out), the continue also for a rewarded video. Closing the
// continue offer gives the stage up. The offer kind (eBUY_ITEM_TYPE) is passed when the window opens.
#pragma once

#include <array>

#include "engine/input.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIBuyGameItem : public UIBase {
 public:
  // Offer kinds.
  static constexpr int kItem1 = 0, kItem2 = 1, kItem3 = 2, kContinue = 3, kBooster1 = 4, kBooster2 = 5, kBooster3 = 6,
                       kContinueVideo = 7;
  static constexpr int kContinueMoves = 5;
  // Continue prices within one attempt at a stage: the first, the second, every later one.
  static constexpr std::array<int, 3> kContinuePrice{800, 1500, 2500};

  // Where the continue strip's coin and video buttons stand on a strip of this width, and the width both take.
  struct StripLayout {
    engine::Vec2 coinAt, videoAt;
    float buttonWidth;
  };
  static StripLayout stripLayout(float stripWidth);

  UIBuyGameItem();
  // The window takes no raw touches; its buttons act through their own listeners.
  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  // Closing from outside: the continue offer is only closed by its own buttons or a paid video.
  void setShow(bool show) override;
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kOffer; }
  bool takeBackKey(UIManager& windows) override;
  void update(engine::Seconds dt) override;

  void setShow_BuyGameItemUI(bool show, int kind);
  void setting_UI(int kind);
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  void initUI();
  void UIAction_End() { busy_ = false; }
  void UIMissionAction_End() { setVisible(false); }
  engine::Vec2 getUIPos_at_Type(int type) const;
  void run_Go_StageUI();
  // The back key on this window: a coin window over it closes first; then the continue offer acts as its close
  // button, the others close.
  void onBackKey();

  // The price of the next continue of the current attempt (offers opened earlier in it decide).
  int continuePrice() const;
  int offerKind() const { return kind_; }
  bool isBusy() const { return busy_; }
  bool isClosing() const { return closing_; }
  bool isWarned() const { return warned_; }
  engine::Node* closeButton() const { return close_.get(); }
  engine::Node* panelCoinButton() const { return coinButton_.get(); }
  engine::Node* stripCoinButton() const { return stripCoin_.get(); }
  engine::Node* videoButton() const { return video_.get(); }
  engine::Node* strip() const { return strip_.get(); }
  engine::Node* picture(int kind) const { return kind >= 0 && kind < 7 ? pictures_[kind].get() : nullptr; }
  engine::Label* countLabel() const { return count_.get(); }
  engine::Label* descriptionLabel() const { return description_.get(); }
  // The mascot over the title: downcast on the continue offers, cheerful on the others.
  engine::Node* otter() const { return otter_.get(); }
  engine::Label* priceLabel() const { return price_.get(); }
  engine::Label* stripPriceLabel() const { return stripPrice_.get(); }
  engine::Label* coinLabel() const { return coins_.get(); }

 private:
  void pressCoin();
  void pressClose();
  void pressVideo();
  void buyContinue();
  void giveUp(bool resetButler);
  // Counts continue offers per attempt: a new board build is a new attempt.
  void noteAttempt();
  void setText(engine::Label* label, const std::string& s);

  engine::Handle<engine::Sprite> backdrop_;
  engine::Handle<engine::Node> panel_;
  engine::Handle<engine::Node> close_, coinButton_, coinIcon_, freeBadge_, strip_, video_, stripCoin_;
  std::array<engine::Handle<engine::Node>, 7> pictures_;
  engine::Handle<engine::Node> conditionPicture_;
  // The slot tile under an item's or a booster's picture (the continue's picture is a tile of its own).
  engine::Handle<engine::Node> tile_;
  engine::Handle<engine::SkeletonAnimation> otter_;
  engine::Handle<engine::Label> price_, coins_, count_, description_, title_, stripPrice_;
  int kind_ = 0;
  bool busy_ = true;
  bool closing_ = false;
  bool built_ = false;
  float normalScale_ = 1;
  bool warned_ = false;
  int continueOffers_ = 0;
  int attempt_ = -1;
};

}  // namespace dorvy
