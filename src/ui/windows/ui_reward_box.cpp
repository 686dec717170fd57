/*
 * Runs a reward box from its drop to its close as a chain of timed actions on the window: each
 * Part step schedules the next, and a tap is needed between the third and the fourth. The reward
 * is stored before the first step, so the animation, the cards and the ending display amounts
 * without paying them. busy_ shuts out taps and the back key while a step plays, and closed_ marks
 * an opening that is over. A video pays the same cards a second time, either to the live box or
 * from values kept in the settings. Cards are found again by name, not through handles.
 */
#include "ui/windows/ui_reward_box.h"

#include <algorithm>
#include <string>

#include "app/game_ads.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "board/puzzle_play.h"
#include "core/game_math.h"
#include "core/save_keys.h"
#include "core/user_save_data.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/random.h"
#include "engine/settings.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr int kOpenText = 82, kVideoText = 104, kCollectText = 174;
constexpr engine::Color4B kOutline{193, 108, 41, 255};
// Indexed by kind_: 0 to 2 are the in-game items and 3 to 5 the start boosters, the same split
// that pay() uses. Reordering the pictures would show one reward and store another.
constexpr const char* kCardIcons[6] = {"play_item_icon.png", "play_item_icon_2.png", "play_item_icon_3.png",
                                       "item_01.png",        "item_02.png",          "item_03.png"};
// How high the cards rise above the box's centre, and the room they keep under the screen's top edge.
constexpr float kCardRise = 300;
constexpr float kCardMarginAtTop = 30;
// These names are the link between makeCard() and the later steps, which look up the cards, their
// labels and their particles by them. Index 0 is the left card and index 1 the right one.
constexpr const char* kCardName[2] = {"rewardBox1", "rewardBox2"};
constexpr const char* kLabelName[2] = {"rewardBox1_Label", "rewardBox2_Label"};
constexpr const char* kParticleName[2] = {"rewardBox1_Particle", "rewardBox2_Particle"};
// The smoke puffs of the landing: picture, start scale, start, time, target, hold, fade start (from the centre).
struct Puff {
  // Time covers both the growth and the move, and hold is the wait after the move. Fade counts
  // from the puff's start, not from the end of its move, so a puff can turn transparent while
  // still moving.
  const char* frame;
  float scale;
  engine::Vec2 start;
  float time;
  engine::Vec2 target;
  float hold, fade;
};
// The first four puffs drift outward on the side where they start; the last four cross to the
// other side, as the fifth does from x 100 to x -150.
constexpr Puff kPuffs[8] = {
    {"smoke_01.png", 0.4f, {-100, -100}, 0.4f, {-150, -50}, 0.1f, 0.2f},
    {"smoke_02.png", 0.5f, {-30, -120}, 0.3f, {-60, -60}, 0.2f, 0.1f},
    {"smoke_03.png", 0.4f, {30, -100}, 0.3f, {60, -50}, 0.1f, 0.2f},
    {"smoke_04.png", 0.5f, {100, -120}, 0.2f, {150, -60}, 0.3f, 0.1f},
    {"smoke_01.png", 0.4f, {100, -120}, 0.3f, {-150, -50}, 0.4f, 0.1f},
    {"smoke_02.png", 0.5f, {30, -100}, 0.2f, {-60, -60}, 0.5f, 0.2f},
    {"smoke_03.png", 0.4f, {-30, -120}, 0.3f, {60, -50}, 0.6f, 0.1f},
    {"smoke_04.png", 0.5f, {-100, -100}, 0.4f, {150, -60}, 0.4f, 0.2f},
};

engine::Vec2 centre() { return look::visibleCentre(); }

void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}

// The text gets a fixed 300 by 80 box and shrinks to fit it, so a long translation does not spill
// over its button.
std::unique_ptr<engine::Label> outlined(int text, float size) {
  auto l = look::label(look::text(text), size, {300, 80});
  if (l) {
    l->setOverflow(engine::LabelOverflow::Shrink);
    l->enableOutline(kOutline, 2);
  }
  return l;
}
}  // namespace

int UIRewardBox::boardStage() {
  GameCalls* gm = game();
  const PuzzlePlay* board = gm ? gm->getPuzzlePlay() : nullptr;
  return board ? board->getMapIndex() : 0;
}

// Without a board the stage is 0, which counts as early, so card 2 then pays coins. Stage 10 still
// gives coins and stage 11 gives an item or a booster.
bool UIRewardBox::cardIsCoins() const { return boardStage() <= 10; }

// Must agree with the amounts in pay(), which works them out separately. With origin 1 and times
// 2, card 0 reads 200; with another origin it reads 500. Card 1 reads 200 as coins, or 2 as an
// item.
std::string UIRewardBox::cardText(int card, int times) const {
  if (card == 0) return std::to_string((origin_ == 1 ? 100 : 250) * times);
  return std::to_string(cardIsCoins() ? 100 * times : times);
}

// At map index 9 the button just collects, and from 10 on it offers the video. Without save data
// the video is offered.
bool UIRewardBox::offersVideo() const {
  const UserSaveData* save = UserSaveData::getInstance();
  return !save || save->Find_Now_MapIndex() > 9;
}

void UIRewardBox::initUI() {
  built_ = true;
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 c = centre();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", d.visibleSize().width,
              d.visibleSize().height, d.visibleOrigin().x, d.visibleOrigin().y);
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  auto bg = look::button("reward_bg.png", listener);
  bg->setPosition(c);
  // Over the whole screen, the window manager's lift included.
  if (bg->contentSize().height > 0) {
    // The picture is never shrunk, since the factor is at least 1 before the extra 15 percent. A
    // 1000 high picture on a 1280 high screen gets 1.28 * 1.15 = 1.472.
    bg->setScale(std::max(1.0f, d.visibleSize().height / bg->contentSize().height) * 1.15f);
  }
  background_ = addChild(std::move(bg), 0);

  auto open = look::button("exit_bt_02.png", listener);
  open->setPressedActionEnabled(true);
  open->setPosition(c + engine::Vec2{0, -310});
  const engine::Size os = open->contentSize();
  if (auto l = outlined(kOpenText, 40)) {
    l->setPosition(os.width / 2, os.height / 2);
    open->addChild(std::move(l), 3);
  }
  open->setVisible(false);
  openButton_ = addChild(std::move(open), 2);

  // Where the design canvas puts a point of this screen, in this window's space.
  const GameMath* math = GameMath::getShareGameMath();
  // The design canvas is 720 by 1280. The result is a world position, so it is turned into this
  // window's space once the window has a parent; without one it is used as it is.
  auto designPoint = [&](engine::Vec2 p) {
    const engine::Vec2 world = math->fnDisPlaySizeToPos(d.visibleSize(), p, {720, 1280});
    return parent() ? convertToNodeSpace(world) : world;
  };
  auto video = look::button("popup_bt.png", listener);
  video->setPosition(designPoint({360, 240}));
  const engine::Size vs = video->contentSize();
  engine::ui::Button* v = addChild(std::move(video), 3);
  videoButton_ = v;
  // The video button carries two faces, the offer with its badge and the plain collect text. Both
  // are built once here, and each opening shows one of them according to offersVideo().
  auto offer = engine::Node::create();
  offer->setContentSize(vs);
  if (auto l = outlined(kVideoText, 40)) {
    l->setPosition(vs.width / 2 + 40, vs.height / 2 + 5);
    offer->addChild(std::move(l));
  }
  if (auto badge = kit::frame("ui_3_free.png")) {
    badge->setPosition(vs.width / 2 - 130, vs.height / 2);
    badge->run(kit::wiggle());
    offer->addChild(std::move(badge));
  }
  videoOffer_ = v->addChild(std::move(offer), 1);
  auto plain = engine::Node::create();
  plain->setContentSize(vs);
  if (auto l = outlined(kCollectText, 50)) {
    l->setPosition(vs.width / 2, vs.height / 2 + 5);
    plain->addChild(std::move(l));
  }
  plainCollect_ = v->addChild(std::move(plain), 1);
  v->setVisible(false);

  auto close = look::button("comm_x.png", listener);
  close->setPosition(designPoint({640, 1200}));
  close->setVisible(false);
  closeButton_ = addChild(std::move(close), 3);
}

void UIRewardBox::setShow(bool show) {
  if (show) {
    setShow_RewardBoxUI(true);
  } else if (isVisible() && !busy_) {
    Make_Box_Action_Part_Ending();
  }
}

void UIRewardBox::setShow_RewardBoxUI(bool show) {
  if (!show) {
    busy_ = true;
    closed_ = true;
    if (engine::ui::Button* bg = background_.get()) {
      bg->stopAllActions();
      bg->run(engine::sequence(engine::delay(0.4f), engine::fadeOut(0.1f)));
    }
    // Cancels steps still waiting on this window, such as the doubled text or a delayed ending. It
    // has to come before the two runs below, or it would cancel the closing sound and the hiding
    // as well.
    stopAllActions();
    run(engine::sequence(engine::delay(1), engine::call([] {
                           if (GameCalls* gm = game()) {
                             gm->sounds().PlaySound_Effect_Sound_For_GoldCharge();
                           }
                         })));
    // The background's wait of 0.4 s and fade of 0.1 s end at the same 0.5 s, so the window is
    // hidden just as the background is gone.
    run(engine::sequence(engine::delay(0.5f), engine::call([this] { UIMissionAction_End(); })));
    return;
  }
  if (!built_) initUI();
  const bool video = offersVideo();
  setShown(videoOffer_.get(), video);
  setShown(plainCollect_.get(), !video);
  busy_ = true;
  closed_ = false;
  doubled_ = false;
  multiplier_ = 1;
  // What the box holds is known, and kept, before anything is shown.
  if (!paidAhead_) {
    // The kind is drawn even on the early stages, where card 2 pays coins and the kind goes
    // unused.
    kind_ = engine::Random::shared().uniform(0, 5);
    pay(1);
  }
  // The advance payment covers a single opening; with the flag cleared, the next one draws and
  // pays for itself.
  paidAhead_ = false;
  if (engine::ui::Button* bg = background_.get()) {
    bg->stopAllActions();
    bg->setOpacity(0);
    bg->run(engine::fadeIn(0.1f));
  }
  Make_Box_Action_Part_1();
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Box_get_reward_start");
  setVisible(true);
}

// Replaces kind_ at once, so from here until the next opening kind_ describes the coming box and
// no longer the last one. fnADSReward() relies on paidAhead_ to tell the two apart.
void UIRewardBox::payAhead() {
  kind_ = engine::Random::shared().uniform(0, 5);
  pay(1);
  paidAhead_ = true;
}

// Adds the cards on top of what is already stored, so a doubling calls it again with 1, not with
// 2. Without save data it returns early, and the day is not marked either.
void UIRewardBox::pay(int times) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return;
  // Card 1 is 100 coins from the result window's gauge, 250 from any other opener.
  const int first = (origin_ == 1 ? 100 : 250) * times;
  if (cardIsCoins()) {
    save->SaveUserData_UserCoinCount(first + 100 * times);
  } else {
    save->SaveUserData_UserCoinCount(first);
    if (kind_ <= 2) {
      save->SaveUserData_UserItemCount(kind_ + 1, times);
    } else {
      // Both save calls take numbers from 1 to 3. Kind 1 is stored as item 2, and kind 4 as start
      // booster 2.
      save->SaveUserData_UserStartItemCount(kind_ - 2, times);
    }
  }
  engine::Settings& settings = engine::Settings::get();
  if (origin_ != 1) {
    // Opened as the day's gift: the day is marked with the reward.
    const engine::Clock& clock = engine::Clock::get();
    settings.setInt("LastLoginDay", clock.localNow().day);
    // The time stamp only moves forward: if the device clock was set back, the later stored value
    // stays.
    if (settings.getInt("LastLoginTimestamp") < clock.now()) {
      settings.setInt("LastLoginTimestamp", static_cast<int>(clock.now()));
    }
  }
  settings.flush();
}

void UIRewardBox::Make_Box_Action_Part_1() {
  // The wait equals the 0.5 s of the box's fall, so the smoke bursts as the box lands. It runs on
  // the window, not on the box, so the sequence goes on even when the skeleton could not be made.
  run(engine::sequence(engine::delay(0.5f), engine::call([this] { Make_Box_Action_Part_2(); })));
  if (!box_) {
    if (auto box = SpineManager::getInstance()->MakeSpine("spine/reward_box/", "reward_box")) {
      box->setAnchorPoint({0.5f, 0.5f});
      box_ = addChild(std::move(box), 1000);
    }
  }
  const engine::Director& d = engine::Director::get();
  const engine::Vec2 c = centre();
  if (engine::SkeletonAnimation* box = box_.get()) {
    const engine::Vec2 rest = c + engine::Vec2{0, -150};
    box->stopAllActions();
    box->setPosition({c.x, d.visibleOrigin().y + d.visibleSize().height});
    box->setVisible(true);
    box->run(engine::sequence(engine::easeOut(engine::moveTo(0.5f, rest), 0.5f),
                              engine::moveTo(0.1f, rest + engine::Vec2{0, 20}), engine::moveTo(0.05f, rest),
                              engine::moveTo(0.05f, rest + engine::Vec2{0, 10}), engine::moveTo(0.05f, rest)));
  }
  setShown(openButton_.get(), false);
  setShown(videoButton_.get(), false);
  setShown(closeButton_.get(), false);
}

void UIRewardBox::Make_Box_Action_Part_2() {
  const engine::Vec2 c = centre();
  engine::Random& random = engine::Random::shared();
  for (const Puff& puff : kPuffs) {
    auto s = kit::frame(puff.frame);
    if (!s) continue;
    s->setScale(puff.scale);
    s->setPosition(c + puff.start);
    const float grow = 1 + random.unit();
    // The puff removes itself after the longer of its two timelines. For the first row the move
    // and hold take 0.4 + 0.1 = 0.5 s and the fade ends at 0.2 + 0.2 = 0.4 s, so it goes at 0.5 s.
    const float longest = std::max(puff.time + puff.hold, puff.fade + 0.2f);
    s->run(engine::spawn(engine::scaleTo(puff.time, grow),
                         engine::sequence(engine::moveTo(puff.time, c + puff.target), engine::delay(puff.hold)),
                         engine::sequence(engine::delay(puff.fade), engine::fadeOut(0.2f)),
                         engine::sequence(engine::delay(longest), engine::removeSelf())));
    addChild(std::move(s), 2);
  }
  run(engine::sequence(engine::delay(0.5f), engine::call([this] { Make_Box_Action_Part_3(); })));
}

void UIRewardBox::Make_Box_Action_Part_3() {
  // From here the box waits for the player with no time limit. A tap opens it, and the back key
  // may close it unopened, which loses nothing because the reward is already stored.
  busy_ = false;
  setShown(openButton_.get(), true);
  if (engine::SkeletonAnimation* box = box_.get()) box->setAnimation(0, "normal", true);
}

// A touch anywhere opens the box, not just one on the button. The release that follows may still
// reach touchEvent(), but busy_ is set by then and the hidden open button blocks a second start.
bool UIRewardBox::UITouchBegan(const engine::Touch&) {
  engine::ui::Button* open = openButton_.get();
  if (open && open->isVisible() && !busy_) Make_Box_Action_Part_4();
  return false;
}

void UIRewardBox::Make_Box_Action_Part_4() {
  // Stays set until fnADSBtnShow() clears it, 0.2 + 3.5 = 3.7 s later, so nothing can interrupt
  // the cards.
  busy_ = true;
  setShown(openButton_.get(), false);
  if (engine::SkeletonAnimation* box = box_.get()) box->setAnimation(0, "open", false);
  run(engine::sequence(engine::delay(0.2f), engine::call([this] { Make_Box_Action_Part_5(); })));
}

void UIRewardBox::makeCard(int index, engine::Vec2 c, float delay) {
  auto card = kit::frame("reward_card_02.png");
  // An empty sprite stands in for a missing picture, so the card still has its name, label and
  // flight.
  if (!card) card = engine::Sprite::create();
  card->setName(kCardName[index]);
  card->setPosition(c);
  // Card 2 starts at scale 0 because it is added at once but waits 1.4 s for its turn; a larger
  // start scale would show it hanging in front of the box.
  card->setScale(index == 0 ? 0.3f : 0);
  const engine::Size size = card->contentSize();
  const engine::Vec2 mid{size.width / 2, size.height / 2};
  // Adds a part of the card's face, invisible until the given moment. All parts use delay + 0.5,
  // when the card has been squeezed to zero width (0.3 s wait and 0.2 s squeeze), so the face
  // changes while the card is edge-on.
  auto appear = [&](std::unique_ptr<engine::Node> n, engine::Vec2 at, int z, float when) {
    if (!n) return;
    n->setPosition(at);
    n->setOpacity(0);
    n->run(engine::sequence(engine::delay(when), engine::fadeIn(0)));
    card->addChild(std::move(n), z);
  };
  appear(kit::frame("reward_card_01.png"), mid, 2, delay + 0.5f);
  const bool coins = index == 0 || cardIsCoins();
  appear(kit::frame(coins ? "goods_01.png" : kCardIcons[kind_]), mid + engine::Vec2{0, 20}, 3, delay + 0.5f);
  if (auto amount = look::numberLabel(cardText(index, 1), 40)) {
    amount->setName(kLabelName[index]);
    amount->enableOutline({110, 60, 20, 255}, 3);
    appear(std::move(amount), {size.width / 2, size.height / 4}, 3, delay + 0.5f);
  }
  if (auto glow = kit::frame("eff_rewardcard.png")) {
    glow->setPosition(mid);
    glow->setOpacity(0);
    // The flight lasts 1 s, so the glow and the sparks start 0.1 s after the card has arrived.
    glow->run(engine::sequence(engine::delay(delay + 1.1f), engine::fadeIn(0.2f)));
    glow->run(engine::repeatForever(engine::rotateBy(2, 90)));
    card->addChild(std::move(glow), -3);
  }
  if (auto sparks = engine::ParticleSystem::create("Particles/RewardBox.plist")) {
    sparks->setName(kParticleName[index]);
    sparks->setPosition(mid);
    sparks->setScale(0.1f);
    sparks->setVisible(false);
    sparks->run(
        engine::sequence(engine::delay(delay + 1.1f), engine::show(), engine::easeBackOut(engine::scaleTo(0.5f, 1))));
    card->addChild(std::move(sparks), 10);
  }
  const float side = index == 0 ? -1 : 1;
  // The cards rise 300 above the box, less where the screen is short (4:3 tablets): their tops stay in view.
  const engine::Vec2 top = convertToNodeSpace(engine::Director::get().visibleOrigin() +
                                              engine::Vec2{0, engine::Director::get().visibleSize().height});
  // With the screen's top 400 above the box and a card 300 high, the rise is 400 - 150 - 30 = 220.
  // The factor k is then about 0.73, which lowers both control points in proportion and keeps the
  // curve's shape. With too little room the rise is 0 and the cards move only sideways.
  const float rise = std::clamp(top.y - c.y - size.height / 2 - kCardMarginAtTop, 0.0f, kCardRise);
  const float k = rise / kCardRise;
  engine::BezierConfig path{c + engine::Vec2{250 * side, 100 * k}, c + engine::Vec2{180 * side, 200 * k},
                            c + engine::Vec2{100 * side, rise}};
  card->run(engine::sequence(
      engine::delay(delay), engine::call([] { PlaySound_DelayTime(); }),
      engine::spawn(engine::easeBackOut(engine::scaleTo(0.3f, 1)),
                    engine::sequence(engine::delay(0.3f), engine::scaleTo(0.2f, 0, 1), engine::scaleTo(0.2f, 1, 1)),
                    engine::easeSineOut(engine::bezierTo(1.0f, path)), engine::delay(4))));
  addChild(std::move(card), 3);
}

void UIRewardBox::Make_Box_Action_Part_5() {
  const engine::Vec2 c = centre();
  makeCard(0, c, 0);
  makeCard(1, c, 1.4f);
  // Card 2 starts at 1.4 s and its sparks finish growing at 1.4 + 1.1 + 0.5 = 3.0 s, so the
  // buttons appear after both cards are complete.
  run(engine::sequence(engine::delay(3.5f), engine::call([this] { fnADSBtnShow(); })));
}

void UIRewardBox::fnADSBtnShow() {
  for (int i = 0; i < 2; ++i) {
    if (engine::Node* card = childByName(kCardName[i])) {
      Delete_Sprite(card->childByName(kParticleName[i]));
    }
  }
  setShown(videoButton_.get(), true);
  setShown(closeButton_.get(), true);
  busy_ = false;
}

// Reacts to a finished tap while no step is playing. The background acts as a second open button,
// and does nothing once the open button is hidden.
void UIRewardBox::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || !sender || busy_) return;
  engine::ui::Button* open = openButton_.get();
  if (sender == open || sender == background_.get()) {
    if (open && open->isVisible()) Make_Box_Action_Part_4();
  } else if (sender == closeButton_.get()) {
    Make_Box_Action_Part_Ending();
  } else if (sender == videoButton_.get()) {
    if (!offersVideo() || doubled_) {
      Make_Box_Action_Part_Ending();
    } else {
      // The amounts must be stored before the order, because the order is what writes them out.
      // busy_ stays clear here, so the player can close the box before the video reports.
      storeDoubling();
      kit::orderVideo(kVideoRewardType, "12");
    }
  }
}

void UIRewardBox::fnADSReward() {
  // One doubling per opening. A box that closed while its video played is doubled all the same, with nothing
  // left to show, unless the next box has been drawn already.
  if (doubled_) return;
  if (closed_) {
    GameCalls* gm = game();
    // After payAhead() kind_ belongs to the next box, so paying now would double the wrong card.
    // The outstanding check also turns away a report when no reward video is pending.
    if (paidAhead_ || !gm || !gm->ads().isRewardVideoOutstanding()) return;
    doubled_ = true;
    pay(1);
    return;
  }
  doubled_ = true;
  multiplier_ = 2;
  // The opening has already stored the cards once. With origin 1 on an early stage that was 200
  // coins, and this call brings the total to 400.
  pay(1);
  run(engine::sequence(engine::delay(0.1f), engine::call([this] { fnADSRewardChange(); })));
}

void UIRewardBox::storeDoubling() const {
  // The same cards once more; stored with the video's own mark, which the order flushes.
  engine::Settings& settings = engine::Settings::get();
  const int first = origin_ == 1 ? 100 : 250;
  settings.setInt(SaveKeys::kRewardBoxVideoCoins, cardIsCoins() ? first + 100 : first);
  // 0 stands for coins only, and 1 to 6 for kind_ plus one. Any change here must be matched in
  // payStoredDoubling().
  settings.setInt(SaveKeys::kRewardBoxVideoCard, cardIsCoins() ? 0 : kind_ + 1);
}

// Needs no box, as everything comes from the settings. Without save data it returns before
// erasing, so the stored values remain for a later call.
void UIRewardBox::payStoredDoubling() {
  engine::Settings& settings = engine::Settings::get();
  UserSaveData* save = UserSaveData::getInstance();
  if (!save || !settings.has(SaveKeys::kRewardBoxVideoCoins)) return;
  const int coins = settings.getInt(SaveKeys::kRewardBoxVideoCoins);
  const int card = settings.getInt(SaveKeys::kRewardBoxVideoCard);
  engine::log("the star box's video of an earlier run doubles its cards: {} coins, card {}", coins, card);
  // A negative stored value counts as 0 and cannot take coins away.
  save->SaveUserData_UserCoinCount(std::max(0, coins));
  if (card >= 1 && card <= 3) save->SaveUserData_UserItemCount(card, 1);
  // Undoes the shift made when storing: kind 4 is stored as 5 and pays start booster 5 - 3 = 2,
  // the same one that pay() gives for kind 4. A card number outside 1 to 6 pays nothing beyond the
  // coins.
  if (card >= 4 && card <= 6) save->SaveUserData_UserStartItemCount(card - 3, 1);
  // Erasing after the payment keeps the next call from paying the same doubling again.
  forgetStoredDoubling();
}

void UIRewardBox::forgetStoredDoubling() {
  engine::Settings& settings = engine::Settings::get();
  // Either key alone is enough to go on, so a half-stored pair is cleared too. With neither
  // present the settings are not flushed.
  if (!settings.has(SaveKeys::kRewardBoxVideoCoins) && !settings.has(SaveKeys::kRewardBoxVideoCard)) return;
  settings.erase(SaveKeys::kRewardBoxVideoCoins);
  settings.erase(SaveKeys::kRewardBoxVideoCard);
  settings.flush();
}

// Changes the shown amounts and nothing else, as the doubled reward is already stored. A card that
// is gone is skipped, and the ending is scheduled either way.
void UIRewardBox::fnADSRewardChange() {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Text_Sound");
  for (int i = 0; i < 2; ++i) {
    engine::Node* card = childByName(kCardName[i]);
    auto* label = card ? dynamic_cast<engine::Label*>(card->childByName(kLabelName[i])) : nullptr;
    if (!label) continue;
    label->setString(cardText(i, 2));
    label->run(engine::sequence(engine::scaleTo(0.2f, 1.3f), engine::scaleTo(0.2f, 1)));
    kit::burst(card, "Particles/result_action.plist", label->position(), 10);
  }
  run(engine::sequence(engine::delay(2), engine::call([this] { Make_Box_Action_Part_Ending(); })));
}

void UIRewardBox::Make_Box_Action_Part_Ending() {
  // The close button, the back key and the delayed ending after a doubling all lead here. The
  // guard keeps the coins from flying twice for one opening.
  if (closed_) return;
  setShown(videoButton_.get(), false);
  setShown(closeButton_.get(), false);
  for (const char* name : kCardName) {
    Delete_Sprite(childByName(name));
  }
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (origin_ == 1) {
    // The result window plays its own coin animation for a box it opened. For other origins the
    // manager flies the coins, starting 100 below the centre and given in world space.
    if (UIResultWnd* result = ui ? ui->getUIResult() : nullptr) result->get_Coin_Action_For_RewardBox(10);
  } else if (ui) {
    const engine::Vec2 c = centre() - engine::Vec2{0, 100};
    ui->Make_Get_Action("goods_01.png", parent() ? convertToWorldSpace(c) : c, 4, 20);
  }
  setShow_RewardBoxUI(false);
}

void UIRewardBox::PlaySound_DelayTime() {
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Box_get_reward");
}

// Accepts null, so callers can pass the result of a name lookup directly, even when the card was
// never made or is already removed.
void UIRewardBox::Delete_Sprite(engine::Node* node) {
  if (node && node->parent()) node->removeFromParent();
}

void UIRewardBox::UIMissionAction_End() {
  busy_ = false;
  setVisible(false);
}

}  // namespace dorvy
