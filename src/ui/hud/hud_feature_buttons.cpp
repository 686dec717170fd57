// The lobby's feature buttons: the season-pass banner, the propeller-event button, the butler's basket and the
// endless-mode button, each with its numbered badge, and the gift balloon that drifts over the lobby.
#include <algorithm>

#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_data.h"
#include "core/game_math.h"
#include "core/local_day.h"
#include "core/user_save_data.h"
#include "effects/productions/game_production_mgr.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/particles/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/text_format.h"
#include "ui/ui_main_hud.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr int kBannerTitleText = 180;
constexpr int kEndlessText = 245;
constexpr engine::Color3B kBannerTitle{193, 31, 97};
constexpr engine::Color4B kBadgeText{254, 247, 210, 255};
constexpr engine::Color4B kBadgeRim{116, 0, 0, 255};
// Shifts the banner's star, gauge, step number and progress text together; the title and the badge
// are placed without it.
const engine::Vec2 kBannerOffset{-10, 13};

GameData* data() { return GameData::getShareGameData(); }
// Falls back to 1, the unscaled size, when there is no GameMath.
float viewScale() {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnScreenViewSizeScale() : 1;
}
// The centre in the node's own space, which is where a child has to be put to sit in its middle.
engine::Vec2 centreOf(const engine::Node* n) { return {n->contentSize().width / 2, n->contentSize().height / 2}; }
std::unique_ptr<engine::Sprite> image(const std::string& frame) {
  return GameImageMgr::getShareGameImageMgr()->fnCreateImgAtCash(frame);
}
std::unique_ptr<engine::Label> ttf(const std::string& text, float size) {
  return GameLabelMgr::getShareGameLabelMgr()->fnLabelCreateTTF(text, game() ? game()->texts().getBold_Font() : "",
                                                                size);
}
// A radial gauge inside its frame, filling the other way round, at `at` of parent.
engine::ProgressTimer* radialGauge(engine::Node* parent, engine::Vec2 at) {
  // Returns the fill, not the frame; a caller that needs the frame takes the fill's parent. The
  // fill is the frame's child at -1, so it is drawn beneath the frame's picture.
  auto frame = image("home_sub_icon_gage02.png");
  if (!frame) return nullptr;
  frame->setPosition(at);
  engine::Sprite* f = parent->addChild(std::move(frame), 1);
  auto fill = engine::ProgressTimer::create(image("home_sub_icon_gage01.png"));
  if (!fill) return nullptr;
  fill->setType(engine::ProgressType::Radial);
  fill->setRotation(180);
  fill->setPercentage(0);
  fill->setPosition(centreOf(f));
  return f->addChild(std::move(fill), -1);
}
}  // namespace

// ---- Badges --------------------------------------------------------------------------------------------------------

void UIMainHud::tagBUTTON_RED_DOT::fnCreate(engine::Node* button, engine::Vec2 at, bool duck) {
  // Hangs a numbered badge on a button, in the large duck form or the small red one. It starts
  // visible with the text "99", so the owner has to call fnUpdate or hide it before the button is
  // seen.
  if (!button) return;
  auto d =
      GameImageMgr::getShareGameImageMgr()->fnCreateImg(duck ? "ui/home_duck_bt_dot.png" : "ui/home_icon_red_dot.png");
  if (!d) return;
  d->setPosition(at);
  GameLabelMgr* labels = GameLabelMgr::getShareGameLabelMgr();
  auto label = labels->fnLabelCreateTTF("99", game() ? game()->texts().getBold_Font() : "", duck ? 36 : 20);
  if (label) {
    label->setPosition(duck ? engine::Vec2{d->contentSize().width / 2, 0.55f * d->contentSize().height}
                            : centreOf(d.get()));
    label->setTextColor(kBadgeText);
    labels->fnCreateOutLine(label.get(), kBadgeRim, 2);
    count = d->addChild(std::move(label), 1);
  }
  // The move empties `d`, so everything that reads its size has to come before this line. 100
  // keeps the badge above the button's other pictures.
  dot = button->addChild(std::move(d), 100);
}

void UIMainHud::tagBUTTON_RED_DOT::fnUpdate(int n) {
  engine::Sprite* d = dot.get();
  if (!d) return;
  // Zero and negative counts hide the badge but leave the old number in its label.
  if (n < 1) {
    d->setVisible(false);
    return;
  }
  d->setVisible(true);
  if (count) count->setString(std::to_string(n));
}

int UIMainHud::tagBUTTON_RED_DOT::shown() const {
  // The label alone can't be trusted for the count: after fnUpdate(5) and then fnUpdate(0) it
  // still reads "5", so a hidden badge has to answer 0 first.
  if (!dot || !dot->isVisible() || !count) return 0;
  return std::atoi(count->string().c_str());
}

// ---- Season pass ---------------------------------------------------------------------------------------------------

void UIMainHud::fnMagicPassSetting() {
  // Brings the season-pass banner up to date from the game data and the save, and decides whether
  // it shows at all: it is hidden without data or save, once all rewards are taken, without a
  // current term and without a current step.
  GameData* d = data();
  UserSaveData* save = UserSaveData::getInstance();
  engine::ui::Button* button = magicPass_.button.get();
  auto hideBanner = [button] {
    if (button) button->setVisible(false);
  };
  if (!d || !save) return hideBanner();
  if (d->fnGetMagicPassAllReward(true)) return hideBanner();
  tagMAGIC_PASS_PERIOD* term = d->fnGetMagicPassCurrentTermInfo(false);
  if (!term) return hideBanner();
  // The save holds the index of the term it last saw. A different one is stored and the reward
  // info initialised before the current step is read below, so that the step read belongs to the
  // new term; the next call finds them equal and skips this.
  if (static_cast<unsigned short>(term->index) != save->getMagicPassFewTimes()) {
    save->fnMagicPassFewTimesUpdate(term->index);
    d->fnMagicPassRewardInfoInit(false);
  }
  tagMAGIC_PASS_REWARD* step = d->fnCurrentMagicPassInfo();
  if (!step) return hideBanner();
  if (!button) return;
  // Stars still counted as temporary are held back from the banner, so with progress 12 of 20 and
  // 3 temporary stars it reads 9/20 and fills to 45 per cent. A finished step holds nothing back.
  const int pending = step->state == kMagicPassDone ? 0 : (game() ? game()->getTempStarCount() : 0);
  const float fill = step->condition > 0 ? static_cast<float>(step->progress - pending) / step->condition * 100 : 0;
  button->setVisible(true);
  if (magicPass_.gauge) magicPass_.gauge->setPercentage(fill);
  if (magicPass_.progress)
    magicPass_.progress->setString(fillIntegers("%d/%d", {step->progress - pending, step->condition}));
  if (magicPass_.step) magicPass_.step->setString(std::to_string(step->order));
  int badge = d->fnMagicPassRewardPDYetCount();
  // While stars are held back and the gauge is not past full, one reward is held back from the
  // badge too: 2 shows as 1, and 1 becomes 0, which hides it. A result of -1 hides it as well.
  if (pending >= 1 && fill <= 100) --badge;
  magicPass_.fnUpdate(badge);
}

// Builds the season-pass banner piece by piece and then sets up the other three buttons. The
// banner's parts must exist before fnMagicPassSetting runs at the end, because it skips the ones
// it can't find.
void UIMainHud::buildFeatureButtons() {
  const float s = viewScale();
  auto listen = [this](engine::ui::Button* b) {
    b->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
  };
  // The season-pass banner, below the coin bar.
  auto made = engine::ui::Button::create("homebanner_board.png", "homebanner_board.png", "homebanner_board.png",
                                         engine::ui::TextureSource::Frame);
  made->setPressedActionEnabled(false);
  made->setScale(s);
  listen(made.get());
  // The HUD owns the button from here on; `made` is empty and `b` only points to it.
  engine::ui::Button* b = addChild(std::move(made), 0);
  magicPass_.button = b;
  const float w = b->contentSize().width, h = b->contentSize().height;
  if (GameMath* math = GameMath::getShareGameMath()) {
    const engine::Size v = engine::Director::get().visibleSize();
    // Used when there is no coin bar to measure from: 158 below the top of the visible area.
    float y = engine::Director::get().visibleOrigin().y + v.height - 158;
    if (engine::Sprite* coins = coinBack_.get()) {
      const engine::Vec2 o = engine::Director::get().visibleOrigin();
      const int notch = game() && (game()->fnNotchCheck() == 1 || game()->fnNotchCheck() == 2) ? 170 : 150;
      // Follows the coin bar's height and anchor. With a visible height of 1280 from 0, no notch,
      // and a bar 100 high anchored at its middle, this is 1280 - 150 - 4 - 40 = 1086.
      y = o.y + v.height - notch - 4 - coins->contentSize().height * 0.8f * (1 - coins->anchorPoint().y);
    }
    // Only x comes from the 720 by 1280 design. The y is the button's centre, so half its scaled
    // height and a scaled gap of 10 are taken off: at scale 1, a y of 1086 and a height of 120
    // give 1016.
    b->setPosition({math->fnDisPlaySizeToPos(v, {363, 1010}, {720, 1280}).x, y - 10 * s - h * s / 2});
  }
  if (auto star = image("homebanner_star.png")) {
    star->setPosition(kBannerOffset + engine::Vec2{69, 57});
    magicPass_.starIcon = b->addChild(std::move(star), 2);
    if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
      productions->fnGameProductionHomeGetMagicPassStarBtnSetting(magicPass_.starIcon.get());
    }
  }
  magicPass_.gauge = kit::fillBar(b, image("homebanner_gage01.png"), kBannerOffset + engine::Vec2{346, 55}, 0, 1);
  if (auto number = image("homebanner_number.png")) {
    number->setPosition(kBannerOffset + engine::Vec2{628, 55});
    // The "99" here and the "10/10" below only hold the place; fnMagicPassSetting writes the real
    // values.
    if (auto step = ttf("99", 26)) {
      step->setPosition(number->contentSize().width / 2, number->contentSize().height / 2 + 2.5f);
      magicPass_.step = number->addChild(std::move(step), 1);
    }
    magicPass_.numberImage = b->addChild(std::move(number), 2);
  }
  if (auto progress = ttf("10/10", 24)) {
    progress->setPosition(kBannerOffset + engine::Vec2{w / 2, 0.355f * h});
    magicPass_.progress = b->addChild(std::move(progress), 3);
  }
  GameCalls* gm = game();
  const std::string language = GameLabelMgr::getShareGameLabelMgr()->getCurrentLanguage();
  // The title has no width limit, so its size is chosen by language: 18 for Russian, 24 for these
  // five and 26 for the rest.
  const bool smaller =
      language == "de" || language == "es_419" || language == "fr" || language == "it" || language == "pt_BR";
  if (auto title = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
          gm ? gm->texts().getText_at_Index(kBannerTitleText) : std::string(), gm ? gm->texts().getBold_Font() : "",
          language == "ru" ? 18 : (smaller ? 24 : 26))) {
    title->setPosition(w / 2, 0.77f * h);
    title->setTextColor({kBannerTitle.r, kBannerTitle.g, kBannerTitle.b, 255});
    b->addChild(std::move(title), 3);
  }
  magicPass_.fnCreate(b, {0.7f * w, 0.87f * h}, true);
  // Hidden before the setting runs, since that call shows the banner again when a step is current;
  // the other way round it would stay hidden.
  b->setVisible(false);
  fnMagicPassSetting();
  fnPropellerEventUISetting();
  fnButlerBtnCreate();
  fnCeilingSystemBtnCreate();
}

// ---- Propeller event -----------------------------------------------------------------------------------------------

void UIMainHud::removePropellerButton() {
  // Takes the button off and clears everything that refers to it. The label sits inside the button
  // and goes with it, and the productions are given null so that they don't keep a button that is
  // gone.
  if (propeller_) propeller_->removeFromParent();
  propeller_ = nullptr;
  propellerLabel_ = nullptr;
  propellerInfo_.reset();
  if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
    productions->fnGameProductionHomeGetPropellerBtnSetting(nullptr);
  }
}

// Today's propeller button, while a reward tier runs; the event ends with the local day.
void UIMainHud::fnPropellerEventUISetting() {
  // The day is noted before any early return, so a day that ends up without a button counts as
  // tried and fnPropellerEventCountDown doesn't rebuild it on each call.
  const engine::LocalTime now = engine::Clock::get().localNow();
  propellerRebuildDay_ = now.year * 400 + now.month * 32 + now.day;
  GameData* d = data();
  if (!d) return;
  // The HUD may see a new date before the game's own day change has run: the day record must be today's before
  // it decides, once for the day, whether there is a button.
  d->onDayChanged();
  // While rewards are left the old button always goes, and the code below makes a new one from
  // today's data. Once all are cleared it is kept, provided a tier is still returned.
  if (!d->fnPropellerEventAllClear()) removePropellerButton();
  tagPROPELLERREWARDDATA* tier = d->fnGetCurrentPropellerRewardInfo();
  if (!tier) {
    removePropellerButton();
    return;
  }
  // Set only at the end of a full build, so it marks a finished button: one that was kept above
  // stays as it is, with its old end time.
  if (propellerInfo_) return;
  auto info = std::make_unique<tagPROPELLER_BUTTON>();
  // The tier belongs to the game data and is only pointed to; fnPropellerEventUIUpdate replaces
  // the pointer when it reads the current tier.
  info->tier = tier;
  info->day = d->propellerDay();
  // The next local midnight: a day with a daylight-saving change is 23 or 25 hours long.
  propellerEndTime_ = nextLocalMidnight(engine::Clock::get(), engine::Clock::get().now());
  auto made = engine::ui::Button::create("home_sub_01.png", "home_sub_01.png", "home_sub_01.png",
                                         engine::ui::TextureSource::Frame);
  made->setPressedActionEnabled(true);
  made->setScale(viewScale());
  made->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
  // Stays hidden until fnPropellerEventUIUpdate shows it, so a button built during a stage doesn't
  // appear there.
  made->setVisible(false);
  engine::ui::Button* b = addChild(std::move(made), 0);
  propeller_ = b;
  if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
    productions->fnGameProductionHomeGetPropellerBtnSetting(b);
  }
  info->gauge = radialGauge(b, centreOf(b));
  // radialGauge hands back the fill, so its parent is the frame that the icon and the time plate
  // go on. Without a gauge the button has neither, and the countdown finds no label to write to.
  if (engine::Node* frame = info->gauge ? info->gauge->parent() : nullptr) {
    if (auto icon = image(GameData::fnGetCurrentPropellerEventConditionImgFileName(tier->conditionType))) {
      const engine::Size is = icon->contentSize();
      // Fits the icon into 108 by 83 and never enlarges it: 216 by 83 gives 0.5, while 50 by 40
      // stays at 1. An empty picture would divide by zero.
      if (is.width > 0 && is.height > 0) icon->setScale(std::min({108 / is.width, 83 / is.height, 1.0f}));
      icon->setPosition(centreOf(frame));
      frame->addChild(std::move(icon), 1);
    }
    if (auto plate = image("home_sub_blank.png")) {
      plate->setPosition(frame->contentSize().width / 2, 0.05f * frame->contentSize().height);
      GameCalls* gm = game();
      if (auto label = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate("99d:99h",
                                                                           gm ? gm->texts().getBold_Font() : "", 22)) {
        label->setPosition(centreOf(plate.get()));
        propellerLabel_ = plate->addChild(std::move(label), 1);
      }
      frame->addChild(std::move(plate), 2);
    }
  }
  info->fnCreate(b, {0.1f * b->contentSize().width, 0.8f * b->contentSize().height}, false);
  propellerInfo_ = std::move(info);
}

// Shows the button with its current progress, building it first if needed. It ends without a
// button when there is no tier or all rewards are cleared.
void UIMainHud::fnPropellerEventUIUpdate() {
  GameData* d = data();
  if (!d || !d->fnGetCurrentPropellerRewardInfo()) {
    removePropellerButton();
    return;
  }
  if (!propellerInfo_) fnPropellerEventUISetting();
  // The build above can also end without a button, so both references are tested again.
  if (!propellerInfo_ || !propeller_) return;
  propeller_->setVisible(true);
  if (d->fnPropellerEventAllClear()) {
    removePropellerButton();
    return;
  }
  const tagPROPELLERREWARDDATA* tier = d->fnGetCurrentPropellerRewardInfo();
  const tagPROPELLERUSERDATA* day = d->propellerDay();
  if (!tier || !day) return;
  propellerInfo_->tier = tier;
  // The latest addition is left out of what is shown: with 12 held, 5 of them just added, and a
  // tier of 10, the gauge stands at 70 per cent.
  const int shown = day->haveCount - day->lastAdded;
  if (propellerInfo_->gauge && tier->conditionCount > 0) {
    propellerInfo_->gauge->setPercentage(static_cast<float>(shown) / tier->conditionCount * 100);
  }
  // The badge only says that the tier is reached, so it reads 1 rather than a number of rewards.
  if (shown == tier->conditionCount) {
    propellerInfo_->fnUpdate(1);
  } else if (propellerInfo_->dot) {
    propellerInfo_->dot->setVisible(false);
  }
}

// ---- Butler and endless mode ---------------------------------------------------------------------------------------

std::string UIMainHud::butlerBasketFrame(int step) {
  // Any step other than 1 to 3 gets the last basket, including the 0 that fnButlerBtnCreate passes
  // without a save.
  switch (step) {
    case 1:
      return "petbasket_home_a.png";
    case 2:
      return "petbasket_home_b.png";
    case 3:
      return "petbasket_home_c.png";
    default:
      return "petbasket_home_d.png";
  }
}

// May be called again whenever the butler's step changes: the button and its listener are made
// once, while the basket is taken off and made anew each time. Skipping the removal would pile
// baskets on the button.
void UIMainHud::fnButlerBtnCreate() {
  if (!butler_.button) {
    auto made = engine::ui::Button::create("home_sub_01.png", "home_sub_01.png", "home_sub_01.png",
                                           engine::ui::TextureSource::Frame);
    made->setPressedActionEnabled(true);
    made->setScale(widthScale_);
    made->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
    butler_.button = addChild(std::move(made), 0);
  }
  engine::ui::Button* b = butler_.button.get();
  if (!b) return;
  if (butler_.basket) butler_.basket->removeFromParent();
  butler_.basket = nullptr;
  UserSaveData* save = UserSaveData::getInstance();
  if (auto basket = image(butlerBasketFrame(save ? save->getButlerStep() : 0))) {
    basket->setPosition(centreOf(b));
    butler_.basket = b->addChild(std::move(basket), 1);
  }
}

// Builds the endless-mode button once; further calls return at once, so its place, texts and badge
// are set here only. Its visibility and count are left to fnCeilingSystemBtnControll.
void UIMainHud::fnCeilingSystemBtnCreate() {
  if (ceiling_.button) return;
  auto made = engine::ui::Button::create("home_sub_01.png", "home_sub_01.png", "home_sub_01.png",
                                         engine::ui::TextureSource::Frame);
  made->setPressedActionEnabled(true);
  made->setScale(widthScale_);
  if (GameMath* math = GameMath::getShareGameMath()) {
    made->setPosition(math->fnDisPlaySizeToPos(contentSize(), {85, 518}, {720, 1280}));
  }
  made->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
  engine::ui::Button* b = addChild(std::move(made), 0);
  ceiling_.button = b;
  const float w = b->contentSize().width, h = b->contentSize().height;
  ceiling_.gauge = radialGauge(b, {w / 2, 0.51f * h});
  if (auto ex = image("home_sub_ex.png")) {
    ex->setPosition(w / 2, h / 2);
    b->addChild(std::move(ex), 1);
  }
  if (auto plate = image("home_sub_blank.png")) {
    // Anchored at its lower edge, so that y 0 rests the plate on the bottom of the button.
    plate->setAnchorPoint({0.5f, 0});
    plate->setPosition(w / 2, 0);
    GameCalls* gm = game();
    if (auto label = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
            gm ? gm->texts().getText_at_Index(kEndlessText) : std::string(), gm ? gm->texts().getBold_Font() : "",
            20)) {
      label->setPosition(plate->contentSize().width / 2, 0.52f * plate->contentSize().height);
      const float lw = label->contentSize().width;
      // Keeps the text within 85 per cent of the plate: on a plate 100 wide, a text of 170 is
      // halved and one of 80 keeps its size. The test above guards the division against an empty
      // text.
      if (lw > 0) label->setScale(std::min(1.0f, 0.85f * plate->contentSize().width / lw));
      plate->addChild(std::move(label), 1);
    }
    b->addChild(std::move(plate), 2);
  }
  ceiling_.fnCreate(b, {0.9f * w, 0.8f * h}, false);
  if (GameProductionMgr* productions = GameProductionMgr::getShareGameProductionMgr()) {
    // The productions get the button only after its gauge and badge are on it.
    productions->fnSetHomeUICeilingBtn(b);
  }
}

void UIMainHud::fnCeilingSystemBtnControll() {
  engine::ui::Button* b = ceiling_.button.get();
  UserSaveData* save = UserSaveData::getInstance();
  if (!b || !save) return;
  // The button depends on fnMaxMapIndex: while that gives false or zero it is hidden, and its
  // badge and gauge are left untouched.
  if (!save->fnMaxMapIndex()) {
    b->setVisible(false);
    return;
  }
  b->setVisible(true);
  // A reward number below 1 hides the badge and leaves the button.
  ceiling_.fnUpdate(save->fnCeilingSystemRewardNumber());
  fnCeilingGageSetting(false);
}

// ---- Gift balloon --------------------------------------------------------------------------------------------------

void UIMainHud::MakeADBalloon() {
  // A lambda because the action is made afresh for each start. One round takes 1 s: wide and flat,
  // then narrow and tall.
  auto squash = [] {
    return engine::repeatForever(
        engine::sequence(engine::scaleTo(0.5f, 1.05f, 0.95f), engine::scaleTo(0.5f, 0.95f, 1.05f)));
  };
  engine::ui::Button* balloon = giftBalloon_.get();
  // A visible balloon is already on its way, so a second call neither moves it back nor starts
  // another flight.
  if (balloon && balloon->isVisible()) return;
  if (balloon) {
    // A hidden balloon is used again and may still carry its old squash and flight; left running,
    // they would work against the new ones started below.
    balloon->stopAllActions();
    balloon->setVisible(true);
  } else {
    auto made = engine::ui::Button::create("spine/object/eff_box.png", "spine/object/eff_box.png", "",
                                           engine::ui::TextureSource::File);
    made->setPressedActionEnabled(true);
    made->addTouchEventListener([this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); });
    // The balloon is kept for later calls, so its box and bubbles are added only in this branch.
    // 50000 puts it above the HUD's other children.
    balloon = addChild(std::move(made), 50000);
    giftBalloon_ = balloon;
    const engine::Vec2 c = centreOf(balloon);
    if (auto box = GameImageMgr::getShareGameImageMgr()->fnCreateImg("spine/object/icon_box.png")) {
      box->setPosition(c);
      // The bob of 10 up and back and the tilt of 5 degrees either way both take 1.2 s, so they
      // stay in step. They run on the box alone, apart from the squash of the whole balloon.
      box->run(
          engine::repeatForever(engine::spawn(engine::sequence(engine::easeSineInOut(engine::moveBy(0.6f, {0, 10})),
                                                               engine::easeSineInOut(engine::moveBy(0.6f, {0, -10}))),
                                              engine::sequence(engine::easeSineInOut(engine::rotateTo(0.6f, 5)),
                                                               engine::easeSineInOut(engine::rotateTo(0.6f, -5))))));
      balloon->addChild(std::move(box), 1);
    }
    if (auto bubbles = engine::ParticleSystem::create("Particles/gift_bubble.plist")) {
      bubbles->setTotalParticles(4);
      bubbles->setPosition(c);
      balloon->addChild(std::move(bubbles), 2);
    }
    if (auto bubbles = engine::ParticleSystem::create("Particles/gift_bubble.plist")) {
      bubbles->setPosition(c);
      // This second stream sits at -31, behind the balloon, and keeps the particle count of its
      // file, where the one in front is held to 4.
      balloon->addChild(std::move(bubbles), -31);
    }
  }
  // It rises from the visible lower left corner, whole on screen, whatever part of the design the screen shows.
  const engine::Size bs = balloon->contentSize();
  // The position is the balloon's centre, so half its size is added: one of 200 by 160 starts 100
  // right of and 80 above the visible corner.
  const engine::Vec2 corner = engine::Director::get().visibleOrigin() + engine::Vec2{bs.width / 2, bs.height / 2};
  // The corner is in world space while the balloon is a child of the HUD, so it has to be
  // converted, or a moved HUD would shift the start.
  balloon->setPosition(convertToNodeSpace(corner));
  // A balloon used again may still be tilted from its last flight.
  balloon->setRotation(0);
  balloon->run(squash());
  // The wait runs on the HUD rather than the balloon, so stopping the balloon's actions doesn't
  // cancel it. For that second the balloon only squashes in its corner; then Action_ADBallon takes
  // over.
  run(engine::sequence(engine::delay(1), engine::call([this] { Action_ADBallon(); })));
}

}  // namespace dorvy
