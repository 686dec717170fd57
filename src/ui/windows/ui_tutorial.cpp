/*
 * Runs the block tutorial window: a panel with a Play button and an inset where a small board
 * plays a short demonstration over and over. showDemonstration builds the window and its board on
 * first use, then setDemoBoard loads the topic's level and starts the loop. The loop goes from
 * remake_tutorial through playTopic and playFirst, for some topics also playSecond, to
 * clear_tutorial and back, each stage booking the next through script(). The steps share demo_ and
 * topic_, and do nothing while demo_ is null. stopDemo cancels the booked steps, so it has to run
 * before the topic changes or the window closes.
 */
#include "ui/windows/ui_tutorial.h"

#include <algorithm>
#include <cstdint>

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "tutorial_board/puzzle_play_tuto.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
// Text numbers handed to look::text, not sizes or positions.
constexpr int kTitleText = 28, kBodyText = 57, kPlayText = 91;
constexpr engine::Color4B kTitleColour{204, 112, 21, 255};
// The effects' draws start over from here for each topic's loop.
constexpr std::uint32_t kDemoEffectSeed = 2000;

using Step = void (UITutorial::*)();

// The second steps, and their hints, of the topics that fire the special they made.
struct SecondStep {
  // The key secondStepOf searches by. A topic without a row here is played as a single move and
  // then cleared.
  DemoTopic topic;
  Step step, hint;
};
// Each row's topic needs a second move in demoScripts(): the hints named here dereference it
// without a test.
constexpr SecondStep kSecondSteps[] = {
    {kDemoRocket, &UITutorial::Tutorial_Map_Rocket_2, &UITutorial::Tutorial_Hand_Map_Rocket_2},
    {kDemoBomb, &UITutorial::Tutorial_Map_Bomb_2, &UITutorial::Tutorial_Hand_Map_Bomb_2},
    {kDemoEqual, &UITutorial::Tutorial_Map_Equal_2, &UITutorial::Tutorial_Hand_Map_Equal_2},
    {kDemoMissile, &UITutorial::Tutorial_Map_Missile_2, &UITutorial::Tutorial_Hand_Map_Missile_2},
};
// Null means the topic has one move only, and playFirst takes that as the sign to book the
// clearing itself. The result points into a constant table, so a delayed step may keep it.
const SecondStep* secondStepOf(int topic) {
  for (const SecondStep& s : kSecondSteps)
    if (s.topic == topic) return &s;
  return nullptr;
}
}  // namespace

void UITutorial::initUI() {
  // Set by the build itself, so that setShow_TutorialUI and showDemonstration, whichever comes
  // first, build the window only once.
  built_ = true;
  // Kept in scale_ because children are placed in the window's scaled space: screen distances are
  // divided by it here and in setShow_TutorialUI.
  scale_ = look::fitScale(50, 100);
  setScale(scale_);
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  if (auto dim = kit::dim(114)) {
    // Dividing by the scale undoes the window's own scaling. With a visible width of 720, origin 0
    // and scale 0.8, the x is 360 / 0.8 = 450, which the window draws at 360 again.
    dim->setPosition((o + engine::Vec2{v.width / 2, v.height / 2}) * (1 / scale_));
    dim_ = addChild(std::move(dim));
  }
  auto panel = kit::frame("ui_tutorial.png");
  // With the picture missing, an empty sprite takes its place, so the labels, the button and later
  // the board still have a parent.
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(v.width / 2, v.height / 2);
  engine::Sprite* p = addChild(std::move(panel));
  panel_ = p;
  const engine::Size size = p->contentSize();
  if (auto t = look::label(look::text(kTitleText), 40, {300, 80})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor(kTitleColour);
    // The title is measured down from the panel's upper edge, while the body text and Play are
    // measured up from the lower edge. A change of the picture's height therefore moves only the
    // title.
    t->setPosition(size.width / 2, size.height - 45);
    p->addChild(std::move(t), 1);
  }
  if (auto t = look::label(look::text(kBodyText), 30, {430, 140})) {
    t->setOverflow(engine::LabelOverflow::Shrink);
    t->setTextColor({120, 80, 40, 255});
    t->setPosition(size.width / 2, 190);
    p->addChild(std::move(t), 1);
  }
  // The handler forwards every touch phase; touchEvent picks out the end of the touch.
  auto play =
      look::button("bt_play.png", [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); });
  play->setPressedActionEnabled(true);
  play->setPosition(size.width / 2, 65);
  play->setScale(0.9f);
  if (auto l = look::label(look::text(kPlayText), 40, {300, 80})) {
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->enableOutline({40, 90, 20, 255}, 2);
    // The caption is a child of the button, so it is centred in the button's own unscaled size and
    // shrinks with it to 0.9.
    l->setPosition(play->contentSize().width / 2, play->contentSize().height / 2);
    play->addChild(std::move(l), 3);
  }
  playButton_ = p->addChild(std::move(play), 2);
}

// Showing only readies the panel off to the side and returns; it neither makes the window visible
// nor starts a demonstration. Hiding slides the panel out and leaves the rest to
// UIMissionAction_End.
void UITutorial::setShow_TutorialUI(bool show, int) {
  if (!built_) initUI();
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Size v = d.visibleSize();
  // Half a visible width beyond the left edge, at mid height, in the window's scaled space. For
  // 720 by 1280 at origin 0 and scale 0.8 this is (-450, 800), drawn at (-360, 640).
  const engine::Vec2 left{(o.x - v.width / 2) / scale_, (o.y + v.height / 2) / scale_};
  engine::Sprite* p = panel_.get();
  if (show) {
    if (p) {
      // A slide still running from an earlier close would otherwise go on moving the panel after
      // it is placed.
      p->stopAllActions();
      p->setPosition(left);
      kit::burst(p, "Particles/UI_effect.plist", {p->contentSize().width / 2, p->contentSize().height / 2}, -1);
    }
    // Prepared and left hidden: the stage goes on at once.
    busy_ = false;
    return;
  }
  // Stopped before the slide, so that no booked step clears or remakes the board while the panel
  // leaves.
  stopDemo();
  if (p) {
    p->stopAllActions();
    p->setPosition(v.width / 2, v.height / 2);
    p->run(engine::easeSineOut(engine::moveTo(0.5f, left)));
  }
  // Drops an end still waiting from an earlier close, so that repeated calls lead to one
  // UIMissionAction_End. The delay matches the panel's half-second slide; change both together.
  stopAllActions();
  run(engine::sequence(engine::delay(0.5f), engine::call([this] { UIMissionAction_End(); })));
}

// The last step of closing: the stage's start items are asked for only now, once the panel has
// slid out.
void UITutorial::UIMissionAction_End() {
  clearBoard();
  busy_ = false;
  if (GameCalls* gm = game()) gm->StartItem_Maker();
  setVisible(false);
}

// Play counts only when the touch ends on it, with the window visible and not busy. Other senders
// are ignored.
void UITutorial::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !isVisible() || busy_) return;
  engine::ui::Button* play = playButton_.get();
  if (sender && sender == play && play->isVisible()) setShow_TutorialUI(false, 0);
}

// Puts the window away at once, without the slide. Unlike UIMissionAction_End, it does not itself
// call StartItem_Maker.
void UITutorial::MakePuzzle_tutorial(int) {
  if (engine::Sprite* p = panel_.get()) p->stopAllActions();
  stopDemo();
  clearBoard();
  busy_ = false;
  setVisible(false);
}

void UITutorial::Init_Action() {
  if (engine::Sprite* dim = dim_.get()) dim->setVisible(false);
}

// Accepts null and a node that has no parent; both are left alone.
void UITutorial::Delete_Sprite(engine::Node* node) {
  if (node && node->parent()) node->removeFromParent();
}

void UITutorial::PlaySound_DelayTime() {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Box_get_reward");
}

// ---- Demonstrations ---------------------------------------------------------------------------------------------

void UITutorial::setDemoBoard(TutorialDemoBoard* board, int topic) {
  // Has to come before demo_ is replaced: stopDemo stops the scripts of the board demo_ points to,
  // which is still the old one here.
  stopDemo();
  demo_ = board;
  topic_ = topic;
  const int level = demoLevelOf(topic);
  if (!demo_) return;
  // A level of 0 means the topic has no demonstration. Dropping demo_ on failure turns the later
  // steps into no-ops, and showDemonstration recognises the failure by it.
  if (level == 0 || !demo_->loadLevel(level)) {
    engine::log("block tutorial: no demonstration level for topic {}", topic);
    demo_ = nullptr;
    return;
  }
  // A new topic starts on an empty board: the old topic's pieces do not fade away over it.
  clearBoard(true);
  // The loop starts here and books its own next steps from then on.
  remake_tutorial();
}

// Returns the window's own board, or null when there is no panel or the topic's level did not
// load. The board and its effects layer are built once and reused for later topics, so only the
// level changes.
PuzzlePlaytuto* UITutorial::showDemonstration(int topic) {
  if (!built_) initUI();
  engine::Sprite* p = panel_.get();
  if (!p) return nullptr;
  PuzzlePlaytuto* board = board_.get();
  if (!board) {
    auto made = PuzzlePlaytuto::create();
    made->initPuzzle(demoHost_);
    board = p->addChild(std::move(made), 1);
    board_ = board;
    // The board's effects play over it, on a layer of the window's own: nothing of a demonstration reaches the
    // shared effect layer, which plays for the stage.
    auto fx = std::make_unique<TutorialDemoEffects>();
    fx->initOwnLayer();
    fx->setHost(&demoHost_);
    // The host gets the plain pointer before the layer is moved into the panel; after the move fx
    // is empty.
    demoHost_.setEffects(fx.get());
    effects_ = p->addChild(std::move(fx), 2);
  }
  setDemoBoard(board, topic);
  // setDemoBoard sets demo_ to null when the level fails, so a difference here means there is
  // nothing to fit or show.
  if (demo_ != board) return nullptr;
  fitBoard();
  return board;
}

PuzzlePlaytuto* UITutorial::ownBoard() const { return board_.get(); }

// Scales and centres the used cells in the panel's inset. It needs the loaded level's mask, so it
// runs after setDemoBoard.
void UITutorial::fitBoard() {
  PuzzlePlaytuto* board = board_.get();
  const MapData* area = board ? board->area() : nullptr;
  if (!area) return;
  // The field is the cells the level uses, with the outline the board draws round them.
  constexpr float kOutline = 8;
  // The bounds start inside out, so the first used cell sets all four. If no cell is used they
  // stay that way, and the test below returns with the board left as it was.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  forEachCell([&](Cell c) {
    if (!area->maskLayer[static_cast<std::size_t>(c.y)][static_cast<std::size_t>(c.x)]) return;
    const engine::Vec2 at = board->cellCentre(c);
    // A cell reaches 38 to each side and 37.5 up and down from its centre. With the outline of 8,
    // a single used cell gives a field 92 wide and 91 high.
    minX = std::min(minX, at.x - 38 - kOutline);
    maxX = std::max(maxX, at.x + 38 + kOutline);
    minY = std::min(minY, at.y - 37.5f - kOutline);
    maxY = std::max(maxY, at.y + 37.5f + kOutline);
  });
  if (maxX <= minX || maxY <= minY) return;
  // As large as the inset allows inside its margin, and never above the board's own size.
  const engine::Rect inset = demoInset();
  const float room = 2 * kInsetMargin;
  // The tighter direction decides. With 400 by 300 left inside the margins, a field of 500 by 300
  // gives 0.8 and 1.0, so 0.8 is used for both and cells keep their shape.
  const float s =
      std::min({(inset.size.width - room) / (maxX - minX), (inset.size.height - room) / (maxY - minY), 1.0f});
  board->setScale(s);
  // Puts the middle of the used cells, not the board's origin, on the inset's middle. With cells
  // from x 100 to 500 at scale 0.5, their middle lies 150 right of the origin, so the origin goes
  // 150 left of the inset's middle.
  const engine::Vec2 at{inset.origin.x + inset.size.width / 2 - s * (minX + maxX) / 2,
                        inset.origin.y + inset.size.height / 2 - s * (minY + maxY) / 2};
  board->setPosition(at);
  // The same field in the panel's coordinates, with the board's position and scale applied.
  field_ = {at.x + s * minX, at.y + s * minY, s * (maxX - minX), s * (maxY - minY)};
  // Sweeps and blasts that reach past the field stay inside the inset, off the title and the text.
  board->setDrawClip(inset);
  // The effects stand where the board stands, so that they land on the cells they name, and are cut alike; a
  // collect flight ends at the top of the field.
  if (TutorialDemoEffects* fx = effects_.get()) {
    fx->setPosition(at);
    fx->setScale(s);
    fx->setDrawClip(inset);
    // Given in unscaled board coordinates, because the layer already carries the board's position
    // and scale.
    fx->setFlightTarget({(minX + maxX) / 2, maxY});
  }
}

// atOnce picks clearAtOnce, used on a change of topic; otherwise ClearMap takes the pieces away,
// as at the end of a loop.
void UITutorial::clearBoard(bool atOnce) {
  if (demo_ && atOnce) {
    demo_->clearAtOnce();
  } else if (demo_) {
    demo_->ClearMap();
  }
  // The effects layer serves only the window's own board, so a different board given to
  // setDemoBoard leaves it untouched.
  if (TutorialDemoEffects* fx = effects_.get(); fx && demo_ == board_.get()) fx->clear(kDemoEffectSeed);
}

// Cancels both kinds of pending work: the steps booked here through script() and the board's own
// scripts. The window's closing sequence runs on another node and is not affected.
void UITutorial::stopDemo() {
  if (engine::Node* n = scripts_.get()) n->stopAllActions();
  if (demo_) demo_->stopScripts();
}

// Each call runs beside those already booked, so delays count from the call and not from the
// previous step. All run on one separate node, so stopDemo can drop them together without touching
// the window's or the panel's own actions.
void UITutorial::script(float seconds, std::function<void()> step) {
  engine::Node* n = scripts_.get();
  if (!n) {
    n = addChild(engine::Node::create());
    scripts_ = n;
  }
  n->run(engine::sequence(engine::delay(seconds), engine::call(std::move(step))));
}

// A tap uses only the move's first cell; a swap uses both. hint() makes the same choice, so the
// hand shows what will be played.
void UITutorial::play(const DemoMove& m) {
  if (!demo_) return;
  if (m.tap) {
    demo_->Tutorial_Touched(m.from.x, m.from.y);
  } else {
    demo_->Tutorial_MoveBlock(m.from.x, m.from.y, m.to.x, m.to.y);
  }
}

void UITutorial::hint(const DemoMove& m) {
  if (!demo_) return;
  if (m.tap) {
    demo_->Tutorial_TouchHand(m.from.x, m.from.y);
  } else {
    demo_->Tutorial_MoveHand(m.from.x, m.from.y, m.to.x, m.to.y);
  }
}

// A topic without a case plays nothing and books nothing, so the loop ends there with the board
// standing.
void UITutorial::playTopic(int topic) {
  if (!demo_) return;
  switch (topic) {
    case kDemoMatch3:
      return Tutorial_Map_Match_3_Block();
    case kDemoRocket:
      return Tutorial_Map_Rocket_1();
    case kDemoBomb:
      return Tutorial_Map_Bomb_1();
    case kDemoPowerfulBomb:
      return Tutorial_Map_PowerfulBomb_1();
    case kDemoTileCrash:
      return Tutorial_Map_Tile_Crash();
    case kDemoEqual:
      return Tutorial_Map_Equal_1();
    case kDemoHidden:
      return Tutorial_Map_Hidden_1();
    case kDemoMissile:
      return Tutorial_Map_Missile_1();
    case kDemoIceTile:
      return Tutorial_Map_IceTile_1();
    case kDemoDrop:
      return Tutorial_Map_Drop_1();
    case kDemoButterFly:
      return Tutorial_Map_ButterFly_1();
    case kDemoInfectionGood:
      return Tutorial_Map_InfectionGood_1();
    case kDemoInfectionStone:
      return Tutorial_Map_InfectionStone_1();
    case kDemoJewelry:
      return Tutorial_Map_Jewelry_1();
    case kDemoInfectionBad:
      return Tutorial_Map_InfectionBad_1();
    case kDemoBalloon:
      return Tutorial_Map_Balloon_1();
    case kDemoTube:
      return Tutorial_Map_Tube_1();
    case kDemoPinWheel:
      return Tutorial_Map_PinWheel_1();
    case kDemoCabinet:
      return Tutorial_Map_Cabinet_1();
    case kDemoStatue:
      return Tutorial_Map_Statue_1();
    case kDemoBush:
      return Tutorial_Map_Bush_1();
    case kDemoBirdHouse:
      return Tutorial_Map_BirdHouse_1();
    case kDemoMagicHat:
      return Tutorial_Map_MagicHat_1();
    case kDemoMail:
      return Tutorial_Map_Mail_1();
    case kDemoStrongBox:
      return Tutorial_Map_StrongBox_1();
    case kDemoPig:
      return Tutorial_Map_Pig_1();
    case kDemoVase:
      return Tutorial_Map_Vase_1();
    case kDemoDynamite:
      return Tutorial_Map_Dynamite_1();
    default:
      return;
  }
}

// The topic is used directly as an index into demoScripts(). Both delays of a two-step topic count
// from the first move, and the clearing is then left to playSecond; otherwise the clearing is
// booked here.
void UITutorial::playFirst(int topic) {
  if (!demo_) return;
  play(demoScripts()[topic].first);
  if (const SecondStep* second = secondStepOf(topic)) {
    script(kSecondHintAfter, [this, second] { (this->*second->hint)(); });
    script(kSecondAfter, [this, second] { (this->*second->step)(); });
  } else {
    script(demoScripts()[topic].clearAfter, [this] { clear_tutorial(); });
  }
}

void UITutorial::playSecond(int topic, int tries) {
  if (!demo_) return;
  // A cascade of the first move's new blocks may still be running: the board would refuse the swap, so the second
  // step waits for it to settle, a tenth of a second at a time and for two seconds at most.
  constexpr float kRetry = 0.1f;
  // Twenty waits of 0.1 seconds make the two seconds. After that the move is tried even on an
  // unsettled board, and the clearing is booked all the same, so the loop cannot stall here.
  constexpr int kMostTries = 20;
  if (!demo_->isSettled() && tries < kMostTries) {
    script(kRetry, [this, topic, tries] { playSecond(topic, tries + 1); });
    return;
  }
  const DemoScript& s = demoScripts()[topic];
  if (s.second) play(*s.second);
  // clearAfter counts from the second move, so time spent waiting for the board does not shorten
  // the view of its result.
  script(s.clearAfter, [this] { clear_tutorial(); });
}

// Closes the loop: the board empties, and after kRemakeAfter the same topic is built again.
void UITutorial::clear_tutorial() {
  if (!demo_) return;
  clearBoard();
  script(kRemakeAfter, [this] { remake_tutorial(); });
}

void UITutorial::remake_tutorial() {
  if (!demo_) return;
  // Every loop of a topic draws the same new blocks, so it shows the same thing each time it comes round, whatever
  // played before it.
  constexpr std::uint32_t kDemoSeed = 1000;
  // Seeded before Remake_Game, so that the rebuild already draws from the new seed. A topic
  // numbered 3 gives the board 1003 and the effects 2003.
  demo_->seedDraws(kDemoSeed + static_cast<std::uint32_t>(topic_));
  if (TutorialDemoEffects* fx = effects_.get()) fx->clear(kDemoEffectSeed + static_cast<std::uint32_t>(topic_));
  demo_->Remake_Game();
  // The first move waits until the new pieces have popped in.
  script(demo_->popInTime(), [this] { playTopic(topic_); });
}

// The named scripts and hints.
void UITutorial::Tutorial_Map_Match_3_Block() { playFirst(kDemoMatch3); }
void UITutorial::Tutorial_Map_Rocket_1() { playFirst(kDemoRocket); }
// Reached through kSecondSteps, kSecondAfter seconds after the first move, when that move has had
// time to make the special.
void UITutorial::Tutorial_Map_Rocket_2() { playSecond(kDemoRocket); }
void UITutorial::Tutorial_Map_Bomb_1() { playFirst(kDemoBomb); }
void UITutorial::Tutorial_Map_Bomb_2() { playSecond(kDemoBomb); }
void UITutorial::Tutorial_Map_PowerfulBomb_1() { playFirst(kDemoPowerfulBomb); }
void UITutorial::Tutorial_Map_Tile_Crash() { playFirst(kDemoTileCrash); }
void UITutorial::Tutorial_Map_Equal_1() { playFirst(kDemoEqual); }
void UITutorial::Tutorial_Map_Equal_2() { playSecond(kDemoEqual); }
void UITutorial::Tutorial_Map_Hidden_1() { playFirst(kDemoHidden); }
void UITutorial::Tutorial_Map_Missile_1() { playFirst(kDemoMissile); }
void UITutorial::Tutorial_Map_Missile_2() { playSecond(kDemoMissile); }
void UITutorial::Tutorial_Map_IceTile_1() { playFirst(kDemoIceTile); }
void UITutorial::Tutorial_Map_Drop_1() { playFirst(kDemoDrop); }
void UITutorial::Tutorial_Map_ButterFly_1() { playFirst(kDemoButterFly); }
void UITutorial::Tutorial_Map_InfectionGood_1() { playFirst(kDemoInfectionGood); }
void UITutorial::Tutorial_Map_InfectionStone_1() { playFirst(kDemoInfectionStone); }
void UITutorial::Tutorial_Map_Jewelry_1() { playFirst(kDemoJewelry); }
void UITutorial::Tutorial_Map_InfectionBad_1() { playFirst(kDemoInfectionBad); }
void UITutorial::Tutorial_Map_Balloon_1() { playFirst(kDemoBalloon); }
void UITutorial::Tutorial_Map_Tube_1() { playFirst(kDemoTube); }
void UITutorial::Tutorial_Map_PinWheel_1() { playFirst(kDemoPinWheel); }
void UITutorial::Tutorial_Map_Cabinet_1() { playFirst(kDemoCabinet); }
void UITutorial::Tutorial_Map_Statue_1() { playFirst(kDemoStatue); }
void UITutorial::Tutorial_Map_Bush_1() { playFirst(kDemoBush); }
void UITutorial::Tutorial_Map_BirdHouse_1() { playFirst(kDemoBirdHouse); }
void UITutorial::Tutorial_Map_MagicHat_1() { playFirst(kDemoMagicHat); }
void UITutorial::Tutorial_Map_Mail_1() { playFirst(kDemoMail); }
void UITutorial::Tutorial_Map_StrongBox_1() { playFirst(kDemoStrongBox); }
void UITutorial::Tutorial_Map_Pig_1() { playFirst(kDemoPig); }
void UITutorial::Tutorial_Map_Vase_1() { playFirst(kDemoVase); }
void UITutorial::Tutorial_Map_Dynamite_1() { playFirst(kDemoDynamite); }

// Points the hand at the first move without playing it. playFirst books hints for second moves
// only.
void UITutorial::Tutorial_Hand_Map_Match_3_Block() { hint(demoScripts()[kDemoMatch3].first); }
void UITutorial::Tutorial_Hand_Map_Rocket_1() { hint(demoScripts()[kDemoRocket].first); }
// Relies on the rocket script having a second move; playSecond tests for one, this hint does not.
// The same holds for the bomb, equal and missile hints.
void UITutorial::Tutorial_Hand_Map_Rocket_2() { hint(*demoScripts()[kDemoRocket].second); }
void UITutorial::Tutorial_Hand_Map_Bomb_1() { hint(demoScripts()[kDemoBomb].first); }
void UITutorial::Tutorial_Hand_Map_Bomb_2() { hint(*demoScripts()[kDemoBomb].second); }
void UITutorial::Tutorial_Hand_Map_PowerfulBomb_1() { hint(demoScripts()[kDemoPowerfulBomb].first); }
void UITutorial::Tutorial_Hand_Map_Tile_Crash() { hint(demoScripts()[kDemoTileCrash].first); }
void UITutorial::Tutorial_Hand_Map_Equal_1() { hint(demoScripts()[kDemoEqual].first); }
void UITutorial::Tutorial_Hand_Map_Equal_2() { hint(*demoScripts()[kDemoEqual].second); }
void UITutorial::Tutorial_Hand_Map_Hidden_1() { hint(demoScripts()[kDemoHidden].first); }
void UITutorial::Tutorial_Hand_Map_Missile_1() { hint(demoScripts()[kDemoMissile].first); }
void UITutorial::Tutorial_Hand_Map_Missile_2() { hint(*demoScripts()[kDemoMissile].second); }
void UITutorial::Tutorial_Hand_Map_IceTile_1() { hint(demoScripts()[kDemoIceTile].first); }
void UITutorial::Tutorial_Hand_Map_Drop_1() { hint(demoScripts()[kDemoDrop].first); }
void UITutorial::Tutorial_Hand_Map_ButterFly_1() { hint(demoScripts()[kDemoButterFly].first); }
void UITutorial::Tutorial_Hand_Map_InfectionGood_1() { hint(demoScripts()[kDemoInfectionGood].first); }
void UITutorial::Tutorial_Hand_Map_InfectionStone_1() { hint(demoScripts()[kDemoInfectionStone].first); }
void UITutorial::Tutorial_Hand_Map_Jewelry_1() { hint(demoScripts()[kDemoJewelry].first); }
void UITutorial::Tutorial_Hand_Map_InfectionBad_1() { hint(demoScripts()[kDemoInfectionBad].first); }
void UITutorial::Tutorial_Hand_Map_Balloon_1() { hint(demoScripts()[kDemoBalloon].first); }
void UITutorial::Tutorial_Hand_Map_Tube_1() { hint(demoScripts()[kDemoTube].first); }
void UITutorial::Tutorial_Hand_Map_PinWheel_1() { hint(demoScripts()[kDemoPinWheel].first); }
void UITutorial::Tutorial_Hand_Map_Cabinet_1() { hint(demoScripts()[kDemoCabinet].first); }
void UITutorial::Tutorial_Hand_Map_Statue_1() { hint(demoScripts()[kDemoStatue].first); }
void UITutorial::Tutorial_Hand_Map_Bush_1() { hint(demoScripts()[kDemoBush].first); }
void UITutorial::Tutorial_Hand_Map_BirdHouse_1() { hint(demoScripts()[kDemoBirdHouse].first); }
void UITutorial::Tutorial_Hand_Map_MagicHat_1() { hint(demoScripts()[kDemoMagicHat].first); }
void UITutorial::Tutorial_Hand_Map_Mail_1() { hint(demoScripts()[kDemoMail].first); }
void UITutorial::Tutorial_Hand_Map_StrongBox_1() { hint(demoScripts()[kDemoStrongBox].first); }
void UITutorial::Tutorial_Hand_Map_Pig_1() { hint(demoScripts()[kDemoPig].first); }
void UITutorial::Tutorial_Hand_Map_Vase_1() { hint(demoScripts()[kDemoVase].first); }
void UITutorial::Tutorial_Hand_Map_Dynamite_1() { hint(demoScripts()[kDemoDynamite].first); }

}  // namespace dorvy
