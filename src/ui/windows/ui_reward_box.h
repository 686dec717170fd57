// UIRewardBox: the star reward box that opens over the result window when its star gauge fills. A treasure box
// drops in with a puff of smoke; a tap opens it; two cards fly out and turn over: 100 coins, and 100 more coins on
// the early stages (10 and lower) or one in-game item or start booster. A rewarded video doubles both.
//
// What the box gives is settled when it opens: card 2 is drawn then, and the cards are stored at once (together
// with the result window's gauge, in the same flush), so that the back key in any state pays what was drawn and an
// app that ends during the show loses nothing. A video pays its doubling the moment the host reports it, once per
// opening; a report that comes after the box closed pays nothing. The ending only shows and closes.
#pragma once

#include <array>
#include <string>

#include "engine/node.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_base.h"

namespace dorvy {

class UIRewardBox : public UIBase {
 public:
  static constexpr int kVideoRewardType = 6;

  UIRewardBox() : UIBase("UIRewardBox") {}

  // Opens the box when it is ready; never claims the touch.
  bool UITouchBegan(const engine::Touch&) override;
  void UITouchEnded(const engine::Touch&) override {}
  // The window manager's close (the back key) collects; its open is the result window's.
  void setShow(bool show) override;
  BackKeyPlace backKeyPlace() const override { return BackKeyPlace::kRewardBox; }

  void setShow_RewardBoxUI(bool show);
  // Draws the next opening's card and stores it now; that opening shows it and pays nothing more.
  void payAhead();
  // A rewarded video of reward type 6 has paid: both cards double, then the box collects 2.1 s later.
  void fnADSReward();
  // The doubling of a box whose video was ordered before the game was ended, paid from what the order stored.
  static void payStoredDoubling();
  // The stored doubling is settled (paid by its box, or given up).
  static void forgetStoredDoubling();
  // Removes the cards, flies the coins on the result window and closes. Pays nothing: the opening did.
  void Make_Box_Action_Part_Ending();
  void touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);

  void setOriginFlag(int flag) { origin_ = flag; }
  int originFlag() const { return origin_; }
  bool getLock() const { return busy_; }
  bool isBusy() const { return busy_; }
  int multiplier() const { return multiplier_; }
  // Card 2's kind as drawn at this opening: 0..2 in-game item 1..3, 3..5 start booster 1..3.
  int cardKind() const { return kind_; }
  // Card 2 pays coins on the early stages.
  bool cardIsCoins() const;
  // The amount a card shows, single or doubled.
  std::string cardText(int card, int times) const;
  engine::ui::Button* openButton() const { return openButton_.get(); }
  engine::ui::Button* videoButton() const { return videoButton_.get(); }
  engine::ui::Button* closeButton() const { return closeButton_.get(); }
  engine::ui::Button* backgroundButton() const { return background_.get(); }
  bool offersVideo() const;

 private:
  void initUI();
  void Make_Box_Action_Part_1();
  void Make_Box_Action_Part_2();
  void Make_Box_Action_Part_3();
  void Make_Box_Action_Part_4();
  void Make_Box_Action_Part_5();
  void fnADSBtnShow();
  void fnADSRewardChange();
  void UIMissionAction_End();
  // The reward chime of a card's turn.
  static void PlaySound_DelayTime();
  // Takes a node off its parent, when it has one.
  static void Delete_Sprite(engine::Node* node);
  // Would hide the box's optional decorations; this box makes none of them.
  void Init_Action() {}
  // Stores card 1 and card 2 `times` over.
  void pay(int times);
  // Keeps what the doubling video would pay, for a report that comes after a new start.
  void storeDoubling() const;
  void makeCard(int index, engine::Vec2 centre, float delay);
  // The board's stage number, 0 without a board.
  static int boardStage();

  engine::Handle<engine::ui::Button> background_, openButton_, videoButton_, closeButton_;
  engine::Handle<engine::Node> videoOffer_, plainCollect_;
  engine::Handle<engine::SkeletonAnimation> box_;
  int origin_ = 0;
  int multiplier_ = 1;
  int kind_ = 0;
  bool busy_ = true;
  bool built_ = false;
  // This opening's video doubling was paid; this opening is over (a late video pays nothing).
  bool doubled_ = false;
  bool paidAhead_ = false;
  bool closed_ = true;
};

}  // namespace dorvy
