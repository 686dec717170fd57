// GamePopupMagicPassItem: one row of the season pass window's ladder, the row of one step. The step's level sits in
// the middle, its free rewards on a board at the left and its gold rewards on a board at the right; each side has a
// get button, a check once taken and a small lock while the step is not reached. The progress line under a row
// marks the boundary between the steps reached and the rest; the window's level-up production moves it from row to
// row. A tap on a get button pays that side at once, shows the rewards flying to the lobby and marks the side taken.
//
// A side that is taken or has nothing to give never shows its get button, whatever the productions do, and a tap
// on a taken side pays nothing.
#pragma once

#include <vector>

#include "core/game_data_records.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/widget.h"

namespace dorvy {

class GamePopupMagicPass;

class GamePopupMagicPassItem : public engine::ui::Widget {
 public:
  static constexpr engine::Size kRowSize{608, 192};
  // How long a get button takes to pop up, seconds.
  static constexpr float kPopTime = 0.3f;
  // The clear light's sweep: it waits, then crosses the row; the production ends when it is over.
  static constexpr float kSweepDelay = 1.2f;
  static constexpr float kSweepTime = 1.4f;

  // One side of the row.
  enum class Side { Free, Gold };

  GamePopupMagicPassItem();
  ~GamePopupMagicPassItem() override;

  // False for a null step (the window then drops the row); otherwise builds the row.
  bool fnInit(GamePopupMagicPass* owner, tagMAGIC_PASS_REWARD* step);
  // Lays out a side's reward icons on its board.
  void fnRewardItemSetting(engine::Sprite* board, const std::vector<const tagMAGIC_PASS_REWARD_INFO*>& rewards);
  // The row's look from its step's state; `mark` is the order whose row carries the progress line.
  void fnUpdate(int mark, bool firstOpen);
  void CBBtnEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type);
  // Pays one reward and starts its flight; the flight's length in seconds (0 for a kind that pays nothing).
  float fnRewardPD(int type, int count);
  // A step played by the level-up production: its get buttons pop up. The longest animation, seconds.
  float fnRewardPDAction();
  // The progress line leaves this row.
  void fnOpenGoldLineAction();
  // This row becomes the boundary: buttons pop up, the line comes back and a light sweeps across; at its end the
  // window's level-up production is over.
  void fnCloseGoldLineAction();
  // Adds (false) or removes (true) the sparkle that rides on the clear light.
  void fnScreenEffectParticle(bool remove);

  tagMAGIC_PASS_REWARD* step() const { return step_; }
  int order() const { return step_ ? step_->order : 0; }
  engine::ui::Button* getButton(Side side) const { return side == Side::Free ? freeGet_.get() : goldGet_.get(); }
  engine::Sprite* check(Side side) const { return side == Side::Free ? freeCheck_.get() : goldCheck_.get(); }
  engine::Sprite* lock(Side side) const { return side == Side::Free ? freeLock_.get() : goldLock_.get(); }
  engine::Sprite* progressLine() const { return line_.get(); }
  engine::Sprite* lineLock() const { return lineLock_.get(); }
  engine::Sprite* clearLight() const { return clearLight_.get(); }
  // The world position of the line lock (where the level-up flight lands).
  engine::Vec2 lineLockWorld() const;
  // The icons laid out on a side's board, in slot order.
  const std::vector<engine::Handle<engine::Sprite>>& icons(Side side) const {
    return side == Side::Free ? freeIcons_ : goldIcons_;
  }

  // The picture of a reward kind in the ladder (empty for 0): the ladder shows the unlimited boosters 8..10 as
  // the start boosters they unlock.
  static std::string iconFrame(int type);

 private:
  // The side's rewards, taken flag and widgets.
  const std::vector<std::unique_ptr<tagMAGIC_PASS_REWARD_INFO>>& rewards(Side side) const;
  bool taken(Side side) const;
  bool hasRewards(Side side) const { return !rewards(side).empty(); }
  // Open look of one side: the get button while there is something left to take, else the check.
  void openSide(Side side);
  void lockedSide(Side side);
  // Pops the side's get button up after `delay` when the side still has something to take; hides its lock.
  void popGetButton(Side side, float delay);
  void collect(Side side);
  void buildSide(Side side, engine::Vec2 at);

  engine::Handle<GamePopupMagicPass> owner_;
  tagMAGIC_PASS_REWARD* step_ = nullptr;
  engine::Handle<engine::Sprite> freeBoard_, goldBoard_;
  engine::Handle<engine::ui::Button> freeGet_, goldGet_;
  engine::Handle<engine::Sprite> freeCheck_, goldCheck_, freeLock_, goldLock_;
  std::vector<engine::Handle<engine::Sprite>> freeIcons_, goldIcons_;
  engine::Handle<engine::Sprite> line_, lineGlow_, leftCap_, rightCap_, lineLock_, lockGlow_, clearLight_;
};

}  // namespace dorvy
