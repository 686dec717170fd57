/*
 * Shows 302 list rows with twelve row nodes that are moved and bound again as the list scrolls. A
 * row's tag is its place in the list, and both its height and its four stage numbers follow from
 * it, so updateItem can turn a node into another row. ChangeItem paints a cell from the mission
 * table and the saved progress. update does the moving, the Move_Scroll methods jump to a stage,
 * and List_Invisible_Action slides the rows in and out when the window shows or hides.
 */
#include "ui/windows/ui_stage_wnd.h"

#include <algorithm>
#include <cstdio>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ui/mission_icons.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr float kCellX[] = {135, 285, 435, 585};
constexpr float kCellY = 75;
constexpr float kRowWidth = 700;
constexpr float kSlideFrom = -700;
constexpr engine::Color3B kLockedGrey{166, 166, 166};

}  // namespace

// A code without a picture in objectMissionIcon falls back by range: 10 gives icon_star.png, 9
// gives icon_block0004.png.
std::string UIStageWnd::iconFor(int code) {
  if (const char* icon = objectMissionIcon(code)) return icon;
  return code > 9 ? "icon_star.png" : "icon_block0004.png";
}

// Stage 101 is in row 101 / 4 = 25 and gives 25 / 298 * 100, about 8.4 percent. Anything below 1
// counts as 1, and from stage 1192 on the result is 100.
float UIStageWnd::scrollPercent(int k) {
  const int r = std::max(k, 1) / 4;
  return std::min(static_cast<float>(r) / (kTotalCount - 4) * 100, 100.0f);
}

float UIStageWnd::rowY(int row) const { return rows_[row].node ? rows_[row].node->positionY() : 0; }

bool UIStageWnd::starShown(int row, int slot, int star) const {
  const engine::Sprite* s = rows_[row].cells[slot].stars[star].get();
  return s && s->isVisible();
}

void UIStageWnd::initUI() {
  if (built_) return;
  built_ = true;
  if (GameCalls* gm = game()) gm->BackgroundControl_atIndex(5, 0.5f);
  const engine::Director& d = engine::Director::get();
  auto list = engine::ui::ScrollView::create();
  list->setDirection(engine::ui::ScrollDirection::Vertical);
  list->setContentSize({720, 1200});
  list->setBounceEnabled(true);
  list->setAnchorPoint({0.5f, 1});
  list->setScale(kit::fitScale(50, 100));
  list->setPosition(d.visibleOrigin().x + d.visibleSize().width / 2,
                    d.visibleOrigin().y + d.visibleSize().height * (1 - 370.0f / 1280));
  // Room for all 302 rows, 184 * 302 = 55568, though twelve nodes exist; the scroll range comes
  // from this height and not from the nodes.
  list->setInnerContainerSize({720, innerHeight()});
  list_ = addChild(std::move(list), 0);
  for (int r = 0; r < kSpawnCount; ++r) {
    makeRow(rows_[r]);
    updateItem(r, r);
  }
  list_->jumpToTop();
  // Taken after the jump, so that the first update does not see the jump as a scroll.
  lastContentPosY_ = list_->innerContainerPosition().y;
  scheduleUpdate();
  setVisible(false);
  run(engine::sequence(engine::delay(0), engine::call([this] { Make_First_Items(); })));
}

void UIStageWnd::makeRow(Row& row) {
  auto node = engine::Node::create();
  node->setContentSize({kRowWidth, kRowHeight});
  // Lets the row's fades in List_Invisible_Action reach its cells.
  node->setCascadeOpacityEnabled(true);
  engine::Node* n = list_->addContent(std::move(node));
  row.node = n;
  for (int s = 0; s < 4; ++s) MakeItem(row, {kCellX[s], kCellY}, s);
}

void UIStageWnd::MakeItem(Row& row, engine::Vec2 at, int s) {
  engine::Node* n = row.node.get();
  if (!n) return;
  Cell& c = row.cells[s];
  c.at = at;
  auto add = [&](const char* frame, engine::Vec2 where, int z) -> engine::Sprite* {
    auto sprite = kit::frame(frame);
    if (!sprite) return nullptr;
    sprite->setPosition(where);
    return n->addChild(std::move(sprite), z);
  };
  auto button =
      engine::ui::Button::create("stage_03.png", "stage_03.png", "stage_02.png", engine::ui::TextureSource::Frame);
  button->setPressedActionEnabled(true);
  button->setPosition(c.at);
  button->setName("ItemSpr000" + std::to_string(s + 1));
  // The listener holds the cell and not a stage number, so after the row is reused a tap starts
  // the stage now bound to it. The cells live in rows_, a fixed array of the window, so the
  // reference holds as long as the window does.
  button->addTouchEventListener([this, &c](engine::ui::Widget*, engine::ui::TouchEventType type) {
    if (type == engine::ui::TouchEventType::Ended) tapStage(c.stage);
  });
  c.button = n->addChild(std::move(button), 0);
  c.hardLocked = add("hard_stage_02.png", c.at - engine::Vec2{0, 10}, 0);
  c.hardOpen = add("hard_stage_03.png", c.at, 0);
  if (auto number = engine::Label::createWithBMFont("fonts/bitmapfont.fnt", "")) {
    number->setScale(0.35f);
    number->setFontSize(100);
    number->setPosition(c.at + engine::Vec2{-47, 47});
    c.number = n->addChild(std::move(number), 6);
  }
  for (int k = 0; k < 3; ++k) {
    if ((c.stars[k] = add("stage_star_02.png", c.at + engine::Vec2{-27.0f + 27 * k, -68}, 7))) {
      c.stars[k]->setVisible(false);
    }
  }
  if ((c.highlight = add("stage_03.png", c.at, 1))) c.highlight->setVisible(false);
}

float UIStageWnd::getItemPositionYInView(const engine::Node* item) const {
  const engine::ui::ScrollView* list = list_.get();
  if (!item || !list) return 0;
  return item->position().y - list->anchorPoint().y * list->contentSize().height;
}

void UIStageWnd::Remove_ShapeSprite(engine::Node* node) {
  if (node) node->removeFromParent();
}

void UIStageWnd::selectedItemEvent(const engine::Node* item, bool ended) {
  const int index = item ? item->tag() : -1;
  if (ended) {
    engine::log("select child end index = {}", index);
  } else {
    engine::log("select child start index = {}", index);
  }
}

// Tag 5 puts the row at 55568 - 6 * 180 - 5 * 4 = 54468 and binds stages 21 to 24.
void UIStageWnd::updateItem(int r, int tag) {
  Row& row = rows_[r];
  if (!row.node) return;
  row.tag = tag;
  row.node->setTag(tag);
  row.node->setPosition(0, rowBottomFor(tag));
  for (int s = 0; s < 4; ++s) ChangeItem(row.cells[s], 4 * tag + s + 1, s + 1);
}

// Cells are reused, so both the open and the locked branch set the colour, button, icon, lock
// pictures and highlight anew. With a saved index of 7, stages 1 to 7 show stars, stage 8 pulses,
// and stages from 9 on are grey and disabled. Without a save just stage 1 is open.
void UIStageWnd::ChangeItem(Cell& c, int stage, int) {
  c.stage = stage;
  if (c.number) c.number->setString(std::to_string(stage));
  for (auto& s : c.stars) {
    if (s) s->setVisible(false);
  }
  // The picture depends on the stage's mission, so the old sprite goes; the handle is emptied in
  // case no new one follows.
  if (c.icon) c.icon->removeFromParent();
  c.icon = nullptr;
  GameCalls* gm = game();
  engine::Node* parent = c.button ? c.button->parent() : nullptr;
  if (parent) {
    if (auto icon = kit::frame(iconFor(gm ? gm->texts().getMapClear_Index(stage) : 0))) {
      icon->setPosition(c.at);
      icon->setScale(0.8f);
      c.icon = parent->addChild(std::move(icon), 6);
    }
  }
  UserSaveData* save = UserSaveData::getInstance();
  const int m = save ? save->Find_Now_MapIndex() : 0;
  const bool hard = gm && gm->texts().getMapIndex_Hard(stage);
  auto shown = [](engine::Node* n, bool on) {
    if (n) n->setVisible(on);
  };
  // A pulse left from an earlier binding would run on beside a new one and change the opacity.
  if (c.highlight) c.highlight->stopAllActions();
  if (stage <= m + 1) {
    if (c.number) c.number->setColor({255, 255, 255});
    if (c.button) c.button->setEnabled(true);
    shown(c.icon.get(), true);
    shown(c.hardLocked.get(), false);
    shown(c.hardOpen.get(), hard);
    if (stage == m + 1) {
      if (engine::Sprite* h = c.highlight.get()) {
        h->setVisible(true);
        h->setOpacity(50);
        h->run(engine::repeatForever(
            engine::sequence(engine::fadeTo(0.5f, 255), engine::fadeTo(0.5f, 50), engine::delay(0.1f))));
      }
    } else {
      shown(c.highlight.get(), false);
      const int stars = save ? save->getMapClearData_at_MapIndex(stage) : 0;
      // A cleared stage shows its first star even when the saved count is 0; a count of 2 lights
      // the first two.
      for (int k = 0; k < 3; ++k) shown(c.stars[k].get(), k == 0 || stars > k);
    }
  } else {
    if (c.number) c.number->setColor(kLockedGrey);
    if (c.button) c.button->setEnabled(false);
    shown(c.icon.get(), false);
    shown(c.highlight.get(), false);
    shown(c.hardLocked.get(), hard);
    shown(c.hardOpen.get(), false);
  }
}

void UIStageWnd::tapStage(int stage) {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (ui && ui->getPossible_ChildUIOpen()) return;
  GameCalls* gm = game();
  if (PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr) board->Start_SelectStage(stage);
  // Drops a pending scroll or slide-in. It must come before the hide and the slide-out are
  // started, because both run actions on the window too.
  stopAllActions();
  run(engine::sequence(engine::delay(1), engine::hide()));
  bFirst_ = true;
  List_Invisible_Action(false);
}

void UIStageWnd::update(engine::Seconds dt) {
  engine::ui::ScrollView* list = list_.get();
  if (!list || !isVisible()) return;
  updateTimer_ += dt;
  if (updateTimer_ < kUpdateInterval) return;
  updateTimer_ = 0;
  const float h = list->contentSize().height;
  const float y = list->innerContainerPosition().y;
  const float total = innerHeight() - kMargin;
  // 12 * 184 = 2208, the step that takes a row past the other eleven.
  const float reuse = (kRowHeight + kMargin) * kSpawnCount;
  for (int r = 0; r < kSpawnCount; ++r) {
    Row& row = rows_[r];
    if (!row.node) continue;
    // The row's height in the list, measured from the list's top.
    const float p = y + row.node->positionY() - h;
    // A falling y means the list goes back towards stage 1. A row more than 1800 below the list's
    // top, so 600 under its 1200 high view, moves up by twelve rows unless that would lead above
    // row 0.
    if (y < lastContentPosY_) {
      if (p < -2 * kBufferZone && row.node->positionY() + reuse < total) updateItem(r, row.tag - kSpawnCount);
    } else if (p > h - kBufferZone / 2 && row.node->positionY() - reuse >= 0) {
      // The other way, and also while the list stands still, a row more than 750 above the top
      // moves down by twelve. Row 289 at y 2212 may still go, to row 301 at y 4; row 290 at y 2028
      // may not.
      updateItem(r, row.tag + kSpawnCount);
    }
  }
  lastContentPosY_ = y;
}

void UIStageWnd::Make_First_Items() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  if (list_) list_->jumpToPercentVertical(scrollPercent(board ? board->getMapIndex() : 0));
}

void UIStageWnd::Move_Scroll(int stage) {
  if (list_) list_->jumpToPercentVertical(scrollPercent(stage));
}

void UIStageWnd::Move_Scroll_Delay() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  if (list_) list_->jumpToPercentVertical(scrollPercent(board ? board->getMapIndex() - 1 : 0));
  // Binds each row to the tag it already has, which repaints its cells from the saved progress;
  // tag -1 marks a row not bound yet.
  for (int r = 0; r < kSpawnCount; ++r) {
    if (rows_[r].tag >= 0) updateItem(r, rows_[r].tag);
  }
}

void UIStageWnd::Move_Scroll_Delay2() {
  GameCalls* gm = game();
  PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  if (list_) list_->jumpToPercentVertical(scrollPercent(board ? board->getMapIndex() - 1 : 0));
}

void UIStageWnd::List_Invisible_Action(bool show) {
  std::array<int, kSpawnCount> order{};
  for (int r = 0; r < kSpawnCount; ++r) order[r] = r;
  // Reuse mixes the array order, so the rows are ranked by height: the topmost moves first and
  // each next one 0.05 seconds later.
  std::sort(order.begin(), order.end(), [this](int a, int b) { return rowY(a) > rowY(b); });
  for (int rank = 0; rank < kSpawnCount; ++rank) {
    engine::Node* n = rows_[order[rank]].node.get();
    if (!n) continue;
    const float y = n->positionY();
    n->stopAllActions();
    const float wait = rank * 0.05f;
    if (show) {
      n->setPositionX(kSlideFrom);
      n->setOpacity(0);
      n->run(engine::sequence(engine::delay(wait),
                              engine::spawn(engine::easeBackOut(engine::moveTo(0.7f, {0, y})), engine::fadeIn(0.1f))));
    } else {
      n->setPositionX(0);
      // The fade fills the last 0.2 of the slide's 0.6 seconds.
      n->run(engine::sequence(engine::delay(wait),
                              engine::spawn(engine::easeBackIn(engine::moveTo(0.6f, {kSlideFrom, y})),
                                            engine::sequence(engine::delay(0.4f), engine::fadeOut(0.2f)))));
    }
  }
  run(engine::sequence(engine::delay(kSpawnCount * 0.05f + 0.6f), engine::call([this] { setting_controll_Able(); })));
}

void UIStageWnd::setShow_StageUI(bool show) {
  if (!show) {
    stopAllActions();
    run(engine::sequence(engine::delay(1), engine::hide()));
    bFirst_ = true;
    List_Invisible_Action(false);
    return;
  }
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Background_Music("sound/BGM_lobby");
  setVisible(false);
  // The scroll comes before the slide at 0.5 seconds, since updateItem sets the rows to x 0 and
  // would disturb a slide in progress.
  run(engine::sequence(engine::delay(0.1f), engine::call([this] { Move_Scroll_Delay(); })));
  setVisible(true);
  // bFirst_ is set by a hide or a started stage, which leave the rows off to the left; before that
  // they stand in place and need no slide.
  if (bFirst_) run(engine::sequence(engine::delay(0.5f), engine::call([this] { List_Invisible_Action(true); })));
}

}  // namespace dorvy
