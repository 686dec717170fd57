// UIStageWnd: the scrolling stage list, four stages a row in 302 rows (stages 1 to 1208), each with its number,
// stars, hard-stage ring and main-mission icon; a tap on an open stage starts it. The game creates the list and
// never builds it: it stays an empty, visible node that takes no touches and never counts as an open window, and
// the lobby and the start window carry the way into a stage. initUI builds it for the tools that show it.
#pragma once

#include <array>
#include <string>

#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "ui/ui_base.h"
#include "ui/windows/ui_stage_new_wnd.h"

namespace dorvy {

class UIStageWnd : public UIBase {
 public:
  static constexpr int kSpawnCount = 12;
  static constexpr int kTotalCount = 302;
  static constexpr float kRowHeight = 180;
  static constexpr float kMargin = 4;
  static constexpr float kBufferZone = 900;
  static constexpr float kUpdateInterval = 1.0f / 24;

  UIStageWnd() : UIBase("UIStageWnd") {}
  bool UITouchBegan(const engine::Touch&) override { return false; }
  void UITouchEnded(const engine::Touch&) override {}
  void update(engine::Seconds dt) override;

  void initUI();
  void setShow_StageUI(bool show);
  void Make_First_Items();
  void Move_Scroll(int stage);
  void Move_Scroll_Delay();
  void Move_Scroll_Delay2();
  void List_Invisible_Action(bool show);
  void List_Invisible_Action_true() { List_Invisible_Action(true); }
  void List_Invisible_Action_false() { List_Invisible_Action(false); }
  void setting_controll_Able() {}
  // Binds row r of the twelve to list row `tag`: stages 4 tag + 1 .. 4 tag + 4.
  void updateItem(int row, int tag);
  void updateItem2(int row, int tag) { updateItem(row, tag); }

  // The list's icon for a stage's main-mission code.
  static std::string iconFor(int code);
  // The list's vertical percentage that shows the row of stage k.
  static float scrollPercent(int k);

  engine::ui::ScrollView* getStageListView() const { return list_.get(); }
  void setStageListView(engine::ui::ScrollView* list) { list_ = list; }
  bool getbFirst() const { return bFirst_; }
  void setbFirst(bool on) { bFirst_ = on; }
  bool built() const { return built_; }
  int rowTag(int row) const { return rows_[row].tag; }
  float rowY(int row) const;
  engine::ui::Button* stageButton(int row, int slot) const { return rows_[row].cells[slot].button.get(); }
  bool starShown(int row, int slot, int star) const;

 private:
  struct Cell {
    engine::Handle<engine::ui::Button> button;
    engine::Handle<engine::Sprite> hardLocked, hardOpen, icon, highlight;
    std::array<engine::Handle<engine::Sprite>, 3> stars;
    engine::Handle<engine::Label> number;
    engine::Vec2 at;
    int stage = 0;
  };
  struct Row {
    engine::Handle<engine::Node> node;
    std::array<Cell, 4> cells;
    int tag = -1;
  };
  void makeRow(Row& row);
  // One stage cell of a row: its button, lock pictures, number and stars.
  void MakeItem(Row& row, engine::Vec2 at, int slot);

 public:
  // Kept for the window's interface; nothing in the game calls them. The item's y in the list's own space from
  // the list's anchor; a node taken off its parent; the log line of a list selection.
  float getItemPositionYInView(const engine::Node* item) const;
  static void Remove_ShapeSprite(engine::Node* node);
  static void selectedItemEvent(const engine::Node* item, bool ended);
  static void selectedItemEventScrollView(const engine::Node*, bool) {}

 private:
  void ChangeItem(Cell& cell, int stage, int slot);
  void tapStage(int stage);
  float innerHeight() const { return (kRowHeight + kMargin) * kTotalCount; }
  float rowBottomFor(int tag) const { return innerHeight() - (tag + 1) * kRowHeight - tag * kMargin; }

  engine::Handle<engine::ui::ScrollView> list_;
  std::array<Row, kSpawnCount> rows_;
  float updateTimer_ = 0;
  float lastContentPosY_ = 0;
  bool bFirst_ = false;
  bool built_ = false;
};

}  // namespace dorvy
