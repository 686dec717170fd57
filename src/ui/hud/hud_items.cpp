// The HUD's in-game item bar during play: selecting an item for its target cell, the blinking hint that asks for
// the cell, and the bubble gun's shot from the gauge to the HUD character.
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/progress_timer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_tutorial_guide.h"

namespace dorvy {

namespace {

constexpr int kTextItemUse = 80;
constexpr int kItemUseTag = 8080;
// The hint's text box, in the units of its 680 x 100 plate: the plate's part right of the finger's divider (x 150)
// and clear of its rounded ends, so that a long hint wraps and shrinks on the plate instead of running off it.
constexpr engine::Size kItemHintBox{490, 70};
constexpr float kItemHintShift = 65;     // the box's centre right of the plate's centre
constexpr float kItemHintPlateRise = 5;  // the plate's centre above the box's
// While the guide of a stage that introduces an item is up, its balloon tells what to do. The board's tutorial step
// tells nothing here: it keeps the 100 that the last won stage's ending left, so that after a win in the same run
// the hint would never come on these stages.
bool itemTutorialRuns(const PuzzlePlay* board) {
  const UIManager* ui = UIManager::_sm_SharedUIManager;
  const UITutorialGuide* guide = ui ? ui->getUITutorialGuide() : nullptr;
  if (!board || !guide || !guide->isVisible()) return false;
  const int stage = board->getMapIndex();
  return stage == 9 || stage == 10 || stage == 11;
}

engine::Vec2 origin() { return engine::Director::get().visibleOrigin(); }
engine::Size visible() { return engine::Director::get().visibleSize(); }

PuzzlePlay* board() {
  GameCalls* gm = game();
  return gm ? gm->getPuzzlePlay() : nullptr;
}

}  // namespace

void UIMainHud::buildItemUseLabel() {
  const engine::Size v = visible();
  const engine::Vec2 at = origin() + engine::Vec2{v.width / 2 + kItemHintShift * panelRatio_, 100 * panelScale_};
  engine::Label* label = addBoldLabel("", 30, kItemHintBox, this, at, 2);
  if (!label) return;
  label->setScale(panelRatio_);
  label->setVisible(false);
  if (auto plate = engine::Sprite::createWithFrame("tutorial_text_2.png")) {
    plate->setPosition({kItemHintBox.width / 2 - kItemHintShift, kItemHintBox.height / 2 + kItemHintPlateRise});
    label->addChild(std::move(plate), -1);
  }
  itemUse_ = label;
}

engine::Label* UIMainHud::itemUseLabel() const { return itemUse_.get(); }

void UIMainHud::setting_ItemUse(int item) {
  PuzzlePlay* b = board();
  if (b) b->Use_Item_Mode_Change(item);
  if (itemTutorialRuns(b)) return;
  GameCalls* gm = game();
  engine::Label* label = itemUse_.get();
  if (item == 0) {
    if (label) {
      label->stopAllActions();
      label->setVisible(false);
    }
    itemSelected_ = 0;
    if (gm) gm->BackgroundControl_atIndex(2, 0.2f);
    return;
  }
  if (item < 1 || item > 3) return;
  itemSelected_ = item;
  if (label) {
    using namespace engine;
    label->setVisible(true);
    label->stopAllActions();
    label->setString(gm ? gm->texts().getText_at_Index(kTextItemUse) : std::string());
    label->setColor({255, 255, 255});
    label->run(repeatForever(sequence(tintTo(0.2f, {128, 128, 128}), tintTo(0.2f, {255, 255, 255}), delay(2))),
               kItemUseTag);
  }
  if (gm) gm->BackgroundControl_atIndex(1, 0.2f);
}

void UIMainHud::Play_BubbleGun_Toss_Effect() {
  using namespace engine;
  PuzzlePlay* b = board();
  if (b) {
    b->setDeleteBlockCount(0);
    b->setBubbleShotPoint(1);
  }
  if (ProgressTimer* gauge = bubbleGunGauge_.get()) gauge->setPercentage(0);
  for (auto& spin : bubbleGunSpin_)
    if (Sprite* s = spin.get()) s->setOpacity(0);

  run(sequence(delay(1.5f), call([] {
                 if (PuzzlePlay* p = board()) p->Serch_CrashBlock_for_BubbleGun();
               }),
               delay(0.5f), call([] {
                 // The board's aim: the HUD character takes its aiming face.
                 if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->Play_Char_FaceAction(4);
               })));

  ProgressTimer* gauge = bubbleGunGauge_.get();
  Node* holder = gauge ? gauge->parent() : nullptr;
  auto shot = Sprite::createWithFrame("gauge_05.png");
  if (!shot || !holder) return;
  const Vec2 start = convertToNodeSpace(holder->convertToWorldSpace(gauge->position()));
  shot->setPosition(start);
  shot->setOpacity(0);
  shot->setScale(0.25f);
  const Director& d = Director::get();
  const Vec2 o = d.visibleOrigin();
  const Size v = d.visibleSize();
  Vec2 end = start;
  if (Node* face = character()) end = convertToNodeSpace(face->convertToWorldSpace({0, 0}));
  end = end + Vec2{30, -30};
  const BezierConfig curve{convertToNodeSpace(o + Vec2{0.8f * v.width, 0.3f * v.height}),
                           convertToNodeSpace(o + Vec2{0.7f * v.width, 0.7f * v.height}), end};
  addChild(std::move(shot), 10000)
      ->run(sequence(spawn(fadeIn(0.02f), easeSineOut(bezierTo(0.9f, curve)), rotateBy(0.9f, -720),
                           sequence(scaleTo(0.3f, 0.9f), delay(0.1f), scaleTo(0.5f, 0.25f))),
                     removeSelf()));
  if (Sprite* full = bubbleGunFull_.get()) full->setVisible(false);
  if (Sprite* charge = bubbleGunCharge_.get()) charge->setVisible(true);
}

}  // namespace dorvy
