/*
 * Darkens the screen around a hole, with a balloon, a character and a text that fade in, and waits
 * for a tap. In-game mode reads up to three steps from the stage's row of TutoData.csv, so the
 * table has to be read before a lesson opens; window mode shows one hole and one text given by its
 * caller. Both modes go through Init_Action, setting_Clipper and setting_UI_position_and_action,
 * and a timed action then clears busy_ so that taps count. releaseAt moves to the next step or
 * closes, and closing hides the guide before it runs closeCallback_. Points passed between these
 * methods are in world space and are converted just before a node is placed.
 */
#include "ui/windows/ui_tutorial_guide.h"

#include <algorithm>
#include <cmath>

#include "app/game_calls.h"
#include "board/puzzle_play.h"
#include "core/csv_reader.h"
#include "core/game_math.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/clipping_node.h"
#include "engine/director.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scale9_sprite.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr const char* kClipperName = "tag_Clipper";
// Serves both as the length of the hole's growth and as the wait before busy_ is cleared. The
// growth starts kHoleDelay later, so the hole reaches full size 0.7 s after the step begins.
constexpr float kOpenTime = 0.5f;
constexpr float kHoleDelay = 0.2f;
constexpr std::uint8_t kDimOpacity = 165;
constexpr engine::Color4B kTextColour{204, 112, 21, 255};
constexpr int kPlaceholderText = 57;
constexpr float kCellHole = 76, kItemHole = 104, kGaugeHole = 140;

// Null while there is no UIManager; setting_tutorial then turns the steps that point at the HUD
// into steps without a target.
UIMainHud* hud() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  return ui ? ui->getUIMainHudWnd() : nullptr;
}
// Columns run from 0 to 8 and rows from 0 to 10, so (8, 10) is on the board and (9, 0) is not.
bool onBoard(int x, int y) { return x >= 0 && x < 9 && y >= 0 && y < 11; }
}  // namespace

void UITutorialGuide::setBoard(PuzzlePlay* board) { board_ = board; }

// A board given through setBoard comes before the game's own. The result can be null, and callers
// look it up again each time instead of keeping the pointer.
PuzzlePlay* UITutorialGuide::board() const {
  if (PuzzlePlay* b = board_.get()) return b;
  return game() ? game()->getPuzzlePlay() : nullptr;
}

// ---- Table --------------------------------------------------------------------------------------------------------

void UITutorialGuide::ReadTutoPuzzlePlayData() {
  // Optional: without the table no stage has a guide.
  if (!engine::Files::get().exists("TutoData.csv")) return;
  if (auto text = engine::Files::get().readText("TutoData.csv")) readRows(*text);
}

// Appends to rows_ without clearing it, so reading a table twice leaves duplicate rows; row() then
// takes the later one and getMapIndex_Playing_Tutorial the earlier one.
void UITutorialGuide::readRows(const std::string& text) {
  CCSVReader table(",");
  if (!table.CSVRead(text)) return;
  // Row 0 is not taken as data; cells are looked up by column name.
  for (int r = 1; r < static_cast<int>(table.rowCount()); ++r) {
    auto info = std::make_unique<Tutorial_Info>();
    auto cell = [&](const std::string& column) { return static_cast<int>(table.getDataVal(r, column)); };
    info->MapIndex = cell("MapIndex");
    // Columns are numbered from 1 and the arrays from 0: k = 0 reads PlayType_1, Target_1_X,
    // Target_1_Y and TextIndex_1.
    for (int k = 0; k < 3; ++k) {
      const std::string n = std::to_string(k + 1);
      info->PlayType[k] = cell("PlayType_" + n);
      info->TargetX[k] = cell("Target_" + n + "_X");
      info->TargetY[k] = cell("Target_" + n + "_Y");
      info->TextIndex[k] = cell("TextIndex_" + n);
    }
    // Index 0 has to stay free of rows: getMapIndex_Playing_Tutorial returns it for "none", and
    // closing a lesson from a tap sets stage_ to it.
    if (info->MapIndex != 0) rows_.push_back(std::move(info));
  }
}

bool UITutorialGuide::getIngameTuto_ableTutorial(int mapIndex) const {
  for (const auto& r : rows_) {
    if (r->MapIndex == mapIndex) return true;
  }
  return false;
}

// Finds the stage whose first step has the type code + 50: code 3 looks for a PlayType_1 of 53.
// The first match wins, and 0 means that no row has it.
int UITutorialGuide::getMapIndex_Playing_Tutorial(int code) const {
  for (const auto& r : rows_) {
    if (r->PlayType[0] == code + 50) return r->MapIndex;
  }
  return 0;
}

// Goes through all rows without stopping, so the last one wins when a stage is listed twice. Null
// when the stage has no guide.
const Tutorial_Info* UITutorialGuide::row() const {
  const Tutorial_Info* found = nullptr;
  for (const auto& r : rows_) {
    if (r->MapIndex == stage_) found = r.get();
  }
  return found;
}

// ---- Build --------------------------------------------------------------------------------------------------------

void UITutorialGuide::initUI() {
  built_ = true;
  viewScale_ = look::fitScale(50, 50);
  const engine::Director& d = engine::Director::get();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", d.visibleSize().width,
              d.visibleSize().height, d.visibleOrigin().x, d.visibleOrigin().y);
  // Parts start hidden and fully transparent, ready for the fade-in. A frame that cannot be made
  // gives an empty handle, which later code tests before use.
  auto part = [&](const char* frame, int z) {
    auto s = kit::frame(frame);
    if (!s) return engine::Handle<engine::Sprite>();
    s->setVisible(false);
    s->setOpacity(0);
    return engine::Handle<engine::Sprite>(addChild(std::move(s), z));
  };
  balloon_ = part("tutorial_text.png", 2);
  character_ = part("tutorial_character.png", 2);
  if (auto l = look::label(look::text(kPlaceholderText), 30, {380, 130})) {
    // A long text is made smaller to stay inside the 380 by 130 box.
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->setTextColor(kTextColour);
    l->setPosition(105, 245);
    l->setVisible(false);
    l->setOpacity(0);
    label_ = addChild(std::move(l), 3);
  }
}

// Brings the parts back to the state the entrance starts from. Opacity has to return to 0 here,
// because the entrance fades to 255 from whatever value it finds. The hand is hidden too, and
// setting_Clipper shows it again in in-game mode only.
void UITutorialGuide::Init_Action() {
  for (engine::Node* n : std::initializer_list<engine::Node*>{balloon_.get(), character_.get(), label_.get()}) {
    if (!n) continue;
    n->stopAllActions();
    n->setVisible(false);
    n->setOpacity(0);
  }
  if (engine::SkeletonAnimation* h = hand_.get()) h->setVisible(false);
}

// Replaces the dark layer with one whose hole is centred on `centre`, in world space. A size of
// {0, 0} keeps the hole frame's natural size. With `focus` the frame is resized to the wanted size
// and grows to scale 1; without it the frame keeps its size and is scaled: a frame 52 wide would
// grow to scale 2 for a hole of 104.
void UITutorialGuide::setting_Clipper(engine::Vec2 centre, engine::Vec2 size, bool focus) {
  if (engine::Node* old = childByName(kClipperName)) old->removeFromParent();
  auto stencil = kit::frame("ui_tutorial_01.png");
  if (!stencil) stencil = engine::Sprite::create();
  const engine::Size natural = stencil->contentSize();
  const bool sized = size.x != 0 || size.y != 0;
  const engine::Vec2 target = sized && natural.width > 0 && natural.height > 0
                                  ? engine::Vec2{size.x / natural.width, size.y / natural.height}
                                  : engine::Vec2{1, 1};
  const engine::Vec2 p = parent() ? convertToNodeSpace(centre) : centre;
  const engine::Vec2 extent = sized ? size : engine::Vec2{natural.width, natural.height};
  // The hole's final rectangle in world space, known before the growth has run: centre (360, 640)
  // with size 76 by 76 gives the corner (322, 602).
  hole_ = {centre - extent * 0.5f, {extent.x, extent.y}};
  stencil->setTag(100);
  stencil->setPosition(p);
  // Starting from scale 0 keeps the screen wholly dark until the hole begins to open.
  stencil->setScale(0, 0);
  if (focus && sized) stencil->setContentSize({size.x, size.y});
  const engine::Vec2 grow = focus ? engine::Vec2{1, 1} : target;
  stencil->run(
      engine::sequence(engine::delay(kHoleDelay), engine::easeBackOut(engine::scaleTo(kOpenTime, grow.x, grow.y))));
  auto clip = engine::ClippingNode::create(std::move(stencil));
  clip->setAlphaThreshold(0.05f);
  // Inverted, the clipper draws its children everywhere except where the stencil is, which makes
  // the stencil a hole. The alpha threshold keeps the nearly transparent pixels of the frame from
  // cutting.
  clip->setInverted(true);
  clip->setTag(101);
  clip->setName(kClipperName);
  auto dim =
      look::button("back_white.png", [this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 visibleMiddle =
      d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2};
  // The guide may not stand at the origin of its parent, so the middle of the visible area is
  // converted to its own space. The scale of 14 spreads the button far beyond its image, to catch
  // taps away from the hole as well.
  dim->setPosition(parent() ? convertToNodeSpace(visibleMiddle) : visibleMiddle);
  dim->setScale(14);
  dim->setOpacity(kDimOpacity);
  dim->setColor({0, 0, 0});
  dimButton_ = clip->addChild(std::move(dim));
  // The dark layer itself; the button above is its touch.
  if (auto shade = kit::dim(kDimOpacity)) {
    // Order -1 puts the shade behind the button inside the same clipper, so the hole cuts both.
    shade->setPosition(dimButton_->position());
    clip->addChild(std::move(shade), -1);
  }
  addChild(std::move(clip), 1);

  // The outline around the hole.
  if (focus) {
    // The outline outlives the clipper: it is reused from step to step and made again only after
    // removeMarks has taken it away. Order 3 draws it over the dark layer, which has order 1.
    if (!focusOutline_) {
      if (auto o = engine::Scale9Sprite::createWithFrame("ui_tutorial_02.png", {30, 30, 40, 40})) {
        focusOutline_ = addChild(std::move(o), 3);
      }
    }
    if (engine::Scale9Sprite* o = focusOutline_.get()) {
      if (sized) o->setContentSize({size.x, size.y});
      o->setPosition(p);
      o->setScale(0, 0);
      o->setVisible(true);
      o->run(engine::sequence(engine::delay(kHoleDelay), engine::easeBackOut(engine::scaleTo(kOpenTime, 1))));
    }
  } else {
    if (!outline_) {
      if (auto o = kit::frame("ui_tutorial_02.png")) outline_ = addChild(std::move(o), 3);
    }
    if (engine::Sprite* o = outline_.get()) {
      o->setPosition(p);
      o->setScale(0, 0);
      o->setVisible(true);
      o->run(engine::sequence(engine::delay(kHoleDelay),
                              engine::easeBackOut(engine::scaleTo(kOpenTime, target.x, target.y))));
    }
  }
  // The hand belongs to the in-game lesson; window mode ends here.
  if (!inGame_) return;
  if (!hand_) {
    if (auto h = SpineManager::getInstance()->MakeSpine("play/spine/", "hand")) {
      h->setAnchorPoint({0.5f, 0.5f});
      h->setScale(0.29f * GameMath::getShareGameMath()->fnScreenViewSizeScale());
      h->setGlobalZOrder(10);
      hand_ = addChild(std::move(h), 100);
    }
  }
  if (engine::SkeletonAnimation* h = hand_.get()) {
    h->setVisible(true);
    h->setAnimation(0, "04", true);
    // Lowers the hand by its scaled height, so that it stands under the hole's centre.
    h->setPosition(p - engine::Vec2{0, h->contentSize().height * h->scale()});
  }
}

void UITutorialGuide::setting_UI_position_and_action(engine::Vec2 at) {
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 world{d.visibleOrigin().x + d.visibleSize().width / 2, at.y};
  const engine::Vec2 n = parent() ? convertToNodeSpace(world) : world;
  const float s = viewScale_;
  struct Part {
    engine::Node* node;
    engine::Vec2 end, start;
    float delay;
  };
  const engine::Vec2 balloonEnd = n + engine::Vec2{75 * s, 0};
  const engine::Vec2 labelEnd = n + engine::Vec2{93 * s, 0};
  const engine::Vec2 characterEnd = n + engine::Vec2{-220 * s, 10};
  for (const Part& part : {Part{balloon_.get(), balloonEnd, balloonEnd - engine::Vec2{0, 50}, 0.5f},
                           Part{character_.get(), characterEnd, characterEnd - engine::Vec2{0, 50}, 0.6f},
                           Part{label_.get(), labelEnd, labelEnd + engine::Vec2{30 * s, 0}, 0.8f}}) {
    if (!part.node) continue;
    part.node->setScale(s);
    part.node->setPosition(part.start);
    part.node->stopAllActions();
    // Init_Action left the part hidden, so it has to be shown before the fade can be seen.
    part.node->run(engine::sequence(
        engine::delay(part.delay), engine::show(),
        engine::spawn(engine::fadeTo(0.5f, 255), engine::easeBackOut(engine::moveTo(0.5f, part.end)))));
  }
}

// ---- In-game mode -------------------------------------------------------------------------------------------------

void UITutorialGuide::setShow_Tutorial_Guide_InGame(bool show, int mapIndex, int, engine::Vec2, engine::Vec2,
                                                    std::function<void()> callback) {
  // The stage is set even on closing; the guide's own taps pass 0, for which the table keeps no
  // row.
  if (!show) {
    stage_ = mapIndex;
    closeInGame();
    return;
  }
  if (!built_) initUI();
  // A lesson that is already open stays as it is, and the new callback is dropped.
  if (isVisible()) return;
  stepCount_ = 0;
  closeCallback_ = std::move(callback);
  inGame_ = true;
  lessonOpen_ = true;
  // Closing resets step_ to 0, so a newly opened lesson starts at step 1.
  step_ += 1;
  stage_ = mapIndex;
  // Paired with setting_tuto_block_bright_Off in closeInGame, where lessonOpen_ makes sure it runs
  // once for each opening.
  if (PuzzlePlay* b = board()) b->setting_tuto_block_bright();
  setting_tutorial();
  setVisible(true);
}

// Builds the current step from scratch; used for the first step and again by releaseAt for the
// following ones. It picks the target by type, opens the hole there and places text and hand.
void UITutorialGuide::setting_tutorial() {
  if (engine::Node* old = childByName(kClipperName)) old->removeFromParent();
  busy_ = true;
  Init_Action();
  // Scheduled before the row is looked up, so that a stage without a row still clears busy_ and
  // tells the board that the opening is over.
  run(engine::sequence(engine::delay(kOpenTime), engine::call([this] { UIAction_End(); })));
  const Tutorial_Info* r = row();
  if (!r) return;
  stepCount_ = 0;
  for (int type : r->PlayType) stepCount_ += type > 0;
  // Steps count from 1; a number past the row's three steps shows the last.
  const int k = std::clamp(step_, 1, 3) - 1;
  const int x = r->TargetX[k], y = r->TargetY[k];
  // A centre of (0, 0) means that no particular spot has to be hit: releaseAt then closes the
  // lesson on a tap anywhere. Area, gauge and target-less steps leave it so.
  holeCentre_ = {};
  PuzzlePlay* b = board();
  UIMainHud* h = hud();
  engine::Vec2 centre, size;
  int type = r->PlayType[k];
  // A step that points at a cell off the board, or needs a board or HUD that is not there, has no target.
  if ((type == kCell && (!onBoard(x, y) || !b)) || (type == kArea && (!onBoard(x, r->TargetY[1]) || !b)) ||
      ((type == kGunGauge || (type >= kItem1 && type <= kItem3)) && !h)) {
    type = kNoTarget;
  }
  if (type == kCell) {
    centre = b->getWorldPos_at_MapXY(x, y);
    holeCentre_ = centre;
    size = {kCellHole, kCellHole};
  } else if (type == kArea) {
    const float s = b->scale();
    // The column comes from this step and the row from the second step's target, the same pair the
    // check above tested. The hole follows the board's scale plus a fixed rim of 10: at scale 0.5
    // it is 162 by 86. This step returns without text or balloon.
    centre = b->getWorldPos_at_MapXY(x, r->TargetY[1]) + engine::Vec2{36.5f * s, 36.5f * s};
    setting_Clipper(centre, {304 * s + 10, 152 * s + 10}, false);
    return;
  } else if (type == kGunGauge) {
    centre = h->getUIPosition(7);
    size = {kGaugeHole, kGaugeHole};
    // Takes the place of the callback the opener passed. The board is looked up when the callback
    // runs, since it may have changed by then.
    closeCallback_ = [this] {
      if (PuzzlePlay* bb = board()) bb->use_tutorial_GageCharge();
    };
  } else if (type >= kItem1 && type <= kItem3) {
    // Turns the type into item number 1, 2 or 3, which relies on the three item types having
    // consecutive values. The table below maps them to HUD positions: item 2 reads index 1 and
    // points at position 4.
    const int item = type - kItem1 + 1;
    static constexpr int kHudTargets[3] = {5, 4, 0};
    centre = h->getUIPosition(kHudTargets[item - 1]);
    holeCentre_ = centre;
    size = {kItemHole, kItemHole};
    const int tx = r->TargetX[1], ty = r->TargetY[1];
    if (r->PlayType[1] == kCell && onBoard(tx, ty)) {
      // Set in the item's step but run only when the lesson closes, after the player has also
      // tapped the cell of the second step. The target is captured by value because stage_ has
      // changed by then and row() would no longer find this row.
      closeCallback_ = [this, item, tx, ty] {
        PuzzlePlay* bb = board();
        if (!bb) return;
        if (item == 1) bb->use_tutorial_Item_1(tx, ty);
        if (item == 2) bb->use_tutorial_Item_2(tx, ty);
        if (item == 3) bb->use_tutorial_Item_3(tx, ty);
      };
    }
    h->setting_VisibleControl_CountIcon(item, true);
  }
  setting_Clipper(centre, size, false);
  if (label_) label_->setString(look::text(r->TextIndex[k]));
  setting_UI_position_and_action(centre + engine::Vec2{0, 170});
}

// End of a step's opening: taps count from now on. The board is told only in in-game mode.
void UITutorialGuide::UIAction_End() {
  busy_ = false;
  if (PuzzlePlay* b = board(); b && inGame_) b->PlayTutorial_End();
}

void UITutorialGuide::UIAction_End_ForBooster() { busy_ = false; }

// Takes away the marks that live outside the clipper; setting_Clipper makes new ones when it finds
// their handles empty.
void UITutorialGuide::removeMarks() {
  for (engine::Node* n : std::initializer_list<engine::Node*>{hand_.get(), outline_.get(), focusOutline_.get()}) {
    Delete_Sprite(n);
  }
}

void UITutorialGuide::Delete_Sprite(engine::Node* node) {
  if (node && node->parent()) node->removeFromParent();
}

bool UITutorialGuide::isFocusTutorial() const {
  return std::find(focusStages_.begin(), focusStages_.end(), stage_) != focusStages_.end();
}

void UITutorialGuide::closeInGame() {
  step_ = 0;
  // Drops the pending end of the opening too, so it cannot reach the board after the close.
  stopAllActions();
  removeMarks();
  // The board is handed back whatever way the lesson ends: the end of a step's opening may have been dropped.
  if (lessonOpen_) {
    lessonOpen_ = false;
    if (PuzzlePlay* b = board()) {
      b->setting_tuto_block_bright_Off();
      b->PlayTutorial_End();
    }
  }
  // Moved out and cleared before it runs, so a callback that opens another lesson can store its
  // own without losing it.
  std::function<void()> callback = std::move(closeCallback_);
  closeCallback_ = nullptr;
  // The guide is hidden before the callback runs; otherwise a callback that opens the next lesson
  // would be turned away by the isVisible test.
  run(engine::sequence(engine::delay(0), engine::call([this, callback] {
                         UIMissionAction_End();
                         if (callback) callback();
                       })));
}

// ---- Window mode --------------------------------------------------------------------------------------------------

void UITutorialGuide::setShow_Tutorial_Guide_UI(bool show, int textIndex, engine::Vec2 textAt, engine::Vec2 holeCentre,
                                                engine::Vec2 holeSize, std::function<void()> callback, bool focus) {
  if (!show) {
    closeWindowMode();
    return;
  }
  // Unlike in-game mode there is no test for an open guide: a second call replaces the hole, the
  // text and the callback, and the earlier callback does not run.
  if (!built_) initUI();
  busy_ = true;
  closeCallback_ = std::move(callback);
  step_ += 1;
  inGame_ = false;
  Init_Action();
  setting_Clipper(holeCentre, holeSize, focus);
  if (label_) label_->setString(look::text(textIndex));
  setting_UI_position_and_action(textAt);
  run(engine::sequence(engine::delay(kOpenTime), engine::call([this, focus] {
                         if (focus) {
                           UIAction_End_ForBooster();
                         } else {
                           UIAction_End();
                         }
                       })));
  setVisible(true);
}

void UITutorialGuide::closeWindowMode() {
  step_ = 0;
  stopAllActions();
  removeMarks();
  std::function<void()> callback = std::move(closeCallback_);
  closeCallback_ = nullptr;
  // With a callback the dark layer stays 0.1 s longer; the hand and the outlines are already gone.
  run(engine::sequence(engine::delay(callback ? 0.1f : 0), engine::call([this, callback] {
                         UIMissionAction_End();
                         if (callback) callback();
                       })));
}

void UITutorialGuide::UIMissionAction_End() {
  if (engine::Node* clip = childByName(kClipperName)) clip->removeFromParent();
  busy_ = false;
  setVisible(false);
}

void UITutorialGuide::setShow(bool show) {
  if (show) return;  // opened only through its two show operations
  // Closes window mode as well: lessonOpen_ is false there, so the board is left alone, while the
  // marks are removed and the callback still runs.
  setShow_Tutorial_Guide_InGame(false, 0, 0, {}, {}, nullptr);
}

// ---- Taps ---------------------------------------------------------------------------------------------------------

void UITutorialGuide::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  // Releases during a step's opening are ignored, so a quick second tap cannot skip a step.
  if (busy_ || !isVisible() || type != engine::ui::TouchEventType::Ended) return;
  kit::tapSound();
  if (!sender || sender != dimButton_.get()) return;
  releaseAt(sender->touchEndPosition());
}

// Decides what a release at a world point does. In window mode it closes wherever it lands. In a
// lesson with a target it has to fall inside kTapRadius around the hole's centre: one 30 to the
// side and 40 up is 50 away and counts only if the radius is larger than 50.
void UITutorialGuide::releaseAt(engine::Vec2 at) {
  if (!inGame_) {
    setShow_Tutorial_Guide_UI(false, 0, {}, {}, {}, nullptr, false);
    return;
  }
  if (holeCentre_.x == 0 && holeCentre_.y == 0) {
    setShow_Tutorial_Guide_InGame(false, 0, 0, {}, {}, nullptr);
    return;
  }
  const float dx = at.x - holeCentre_.x, dy = at.y - holeCentre_.y;
  if (std::sqrt(dx * dx + dy * dy) >= kTapRadius) return;
  // With two steps, the first hit moves step_ from 1 to 2 and rebuilds the guide; the second finds
  // 2 < 2 false and closes it.
  if (step_ < stepCount_) {
    step_ += 1;
    setting_tutorial();
  } else {
    setShow_Tutorial_Guide_InGame(false, 0, 0, {}, {}, nullptr);
  }
}

}  // namespace dorvy
