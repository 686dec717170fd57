// GamePopupFirebaseConfigGift: the gift configured remotely, offered once at the end of the title. Up to two goods
// (item kinds of eITEM_TYPE) on spinning light, the gift's own title and body, and one receive button that grants
// them and goes on with the start-up. The back key goes on without granting, so the gift comes again next launch.
#pragma once

#include <string>

#include "engine/ui/widget.h"
#include "popups/game_popup_base.h"

namespace dorvy {

// One good of a gift as it will be paid: a known kind with a count of at least 1, clamped so that the stock and
// the minutes of unlimited use stay in range. Kinds 1..3 in-play items, 4..6 start boosters, 7 coins, 8..10
// minutes of an unlimited start booster.
struct GiftGrant {
  int kind = 0;
  int count = 0;
};
// The grant of a remote (kind, count): nothing (kind 0) for an unknown kind or a count below 1.
GiftGrant sanitiseGift(int kind, int count);

class GamePopupFirebaseConfigGift : public GamePopupBase {
 public:
  static constexpr int kCountMax = 9999;     // items, boosters and coins a gift may add at once
  static constexpr int kMinutesMax = 10080;  // a week of unlimited use

  void fnInit() override;
  using GamePopupBase::setVisible;
  virtual void setVisible(bool show, int version, int kind1, int count1, int kind2, int count2, int titleText,
                          int bodyText);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  float fnOpenAction() { return 0; }
  float fnCloseAction() { return 0; }

  int version() const { return version_; }
  engine::Node* receiveButton() const { return buttons_[3].get(); }
  engine::Node* board() const { return board_.get(); }
  // The reward spots shown (1 or 2).
  int spots() const { return spots_; }
  // What the title and body labels say.
  std::string titleString() const;
  std::string bodyString() const;

 private:
  void addSpot(engine::Vec2 at, float backScale, float lightScale, const std::string& icon, float iconScale);

  engine::Handle<engine::Node> board_, body_;
  int kind1_ = 0, count1_ = 0, kind2_ = 0, count2_ = 0;
  int version_ = 0;
  int spots_ = 0;
};

}  // namespace dorvy
