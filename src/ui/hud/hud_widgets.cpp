// The HUD's widget tree, built once when the window manager creates the HUD.
#include <fmt/format.h>

#include <algorithm>

#include "app/factories/game_button_mgr.h"
#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "core/user_save_data.h"
#include "effects/spine_manager.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particles/particle_system.h"
#include "engine/progress_timer.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_cache.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/ui_main_hud.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
// Builds the widgets of the in-game HUD and hands out pointers to them. initUI drives the work:
// the top panel comes first because the stars and the character hang from it, then the lobby
// buttons, bubble gun, boosters, coin bar and event buttons. The add helpers create a widget, move
// its ownership into the parent node and return a plain pointer, which the build steps keep in
// member handles. A piece whose art fails to load is mostly skipped and its handle stays unset, so
// the accessors at the end can return null and callers have to check.
constexpr const char* kBitmapFont = "fonts/bitmapfont.fnt";
constexpr engine::Color3B kCaptionBrown{193, 108, 41};
// A goal's count beside its icon on the cream panel: white with a deep brown rim, large enough to read mid-swap.
constexpr float kGoalCountSize = 26;
constexpr engine::Size kGoalCountBox{84, 36};
constexpr engine::Color4B kGoalCountRim{92, 46, 14, 255};
constexpr int kGoalCountRimWidth = 3;
// A booster button's stock: the number's size and the square box its badge is centred in.
constexpr float kItemCountSize = 26;
constexpr float kItemBadgeBox = 44;
// Texts of the table used by the build.
constexpr int kTextStage = 85;
constexpr int kTextEndingSkip = 89;
constexpr int kTextAdsEvent = 221;
// The piggy bank hides up to this stage index and sits lower above the second.
constexpr int kPiggyHiddenUpTo = 14;
constexpr int kPiggyLowerFrom = 25;

// The visible area need not begin at 0,0, so widgets placed directly on the HUD add this corner to
// their offset. Children of a panel or button use that parent's own coordinates and leave it out.
engine::Vec2 origin() { return engine::Director::get().visibleOrigin(); }
engine::Size visible() { return engine::Director::get().visibleSize(); }
}  // namespace

// widthScale_ keeps its default when GameMath is not available. It has to be set before initUI
// runs, because initPiggyBankUI scales its button by it.
UIMainHud::UIMainHud() : UIBase("UIMainHud") {
  if (GameMath* math = GameMath::getShareGameMath()) widthScale_ = math->fnScreenViewWidthSizeScale();
}

// The scheduled callback captures this, so it has to go before the HUD does. The key must stay the
// same as the one initUI passes to schedule.
UIMainHud::~UIMainHud() { unschedule("tick_for_MainHud"); }

// The normal frame also serves as the pressed one, and each touch goes to touchEvent, which
// receives the widget itself. Returns null when the button cannot be created or the parent is
// null; a button already made is then freed with its local owner. On success the parent owns it
// and the returned pointer is only borrowed.
engine::ui::Button* UIMainHud::addButton(const std::string& normal, const std::string& disabled, engine::Node* parent,
                                         engine::Vec2 at, float scale, int z) {
  auto button = engine::ui::Button::create(normal, normal, disabled, engine::ui::TextureSource::Frame);
  if (!button || !parent) return nullptr;
  button->setPressedActionEnabled(true);
  button->setPosition(at);
  button->setScale(scale);
  button->addTouchEventListener(
      [this](engine::ui::Widget* w, engine::ui::TouchEventType type) { touchEvent(w, type); });
  return parent->addChild(std::move(button), z);
}

// The label starts empty, so nothing is drawn until a text is set. Null and ownership follow the
// same rules as addButton.
engine::Label* UIMainHud::addBitmapLabel(engine::Node* parent, engine::Vec2 at, float size, int z) {
  auto label = engine::Label::createWithBMFont(kBitmapFont, "");
  if (!label || !parent) return nullptr;
  label->setFontSize(size);
  label->setPosition(at);
  return parent->addChild(std::move(label), z);
}

// Makes a centred label that shrinks its text to fit the box, so longer strings stay inside the
// given size. A caller that needs another alignment sets it on the result, as the goal counts do.
// Returns null when the label or the parent is missing.
engine::Label* UIMainHud::addBoldLabel(const std::string& text, float size, engine::Size box, engine::Node* parent,
                                       engine::Vec2 at, int z) {
  GameCalls* gm = game();
  const std::string font = gm ? gm->texts().getBold_Font() : std::string();
  std::unique_ptr<engine::Label> label;
  // The null test on gm must stay first, since the next term calls through it. An empty font name
  // also takes the system font path, because a TTF label needs a font file to load.
  if (!gm || gm->texts().IsSystemFont() || font.empty()) {
    label = engine::Label::createWithSystemFont(text, font, size, box);
  } else {
    label = engine::Label::createWithTTF(text, font, size, box);
  }
  if (!label || !parent) return nullptr;
  label->setAlignment(engine::TextHAlign::Center, engine::TextVAlign::Center);
  label->setOverflow(engine::LabelOverflow::Shrink);
  label->setPosition(at);
  return parent->addChild(std::move(label), z);
}

// Order matters here: topPanelPosY_ is set before buildTopPanel reads it, and the panel exists
// before it is scaled and before buildStars and Make_Charicter attach children to it.
void UIMainHud::initUI() {
  const engine::Size v = visible();
  const engine::Size window = engine::Director::get().windowSize();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", v.width, v.height, origin().x,
              origin().y);
  // Keeps the panel's centre at 190/1280 of the visible height below the top: a height of 1280
  // gives 1090, a height of 1600 gives 1362.5.
  topPanelPosY_ = v.height - v.height * 190 / 1280;

  // Panel scale p and ratio a: fit the width on wide screens, the height on tablets.
  const int gx = static_cast<int>(window.width - v.width);
  // Both gaps are cut to whole units before the comparisons, so a gap of 50.9 counts as 50 and
  // does not reach the limit of 51.
  const int gy = static_cast<int>(window.height - v.height);
  buildTopPanel();
  if (engine::Sprite* panel = playPanel_.get()) {
    // The larger gap decides. With a window 720 wide and 620 visible at full height, gx is 100:
    // the ratio becomes 620/720, about 0.86, and the scale is whatever fits the panel plus 10
    // units into 620, capped at 1. Equal gaps, or gaps below the limits, leave both values at
    // their defaults.
    if (gx >= 51 && gx > gy) {
      panelScale_ = std::min(v.width / (panel->contentSize().width + 10), 1.0f);
      panelRatio_ = v.width / window.width;
    } else if (gy > gx && gy >= 101 && v.height / window.height < 1) {
      // With 1000 visible of a window height of 1280, scale and ratio both become 0.78125.
      panelScale_ = panelRatio_ = v.height / window.height;
    }
    panel->setScale(panelScale_);
  }
  buildLobbyButtons();
  buildBubbleGun();
  buildItemBar();
  buildItemUseLabel();
  buildCoinBar();
  buildAdsEvent();
  buildStars();
  schedule([this](engine::Seconds dt) { tick_for_MainHud(dt); }, "tick_for_MainHud", kTickInterval);
  // A false result ends the build here: the check frames, character, skeletons, skip text and
  // feature buttons are not created and neither mode is set. The tick is already scheduled by
  // then, so it has to cope with those handles being unset.
  if (!initPiggyBankUI()) return;
  setting_Mode(kModeInitial);
  // The names run from mark_play_check0001.png to mark_play_check0009.png. A frame that is not
  // found is left out, so the list can be shorter than nine but keeps its order; loop over its
  // size, not over a fixed count.
  for (int i = 1; i <= 9; ++i) {
    if (auto frame = engine::SpriteFrameCache::get().frame(fmt::format("mark_play_check00{:02d}.png", i))) {
      missionCheckFrames_.push_back(frame);
    }
  }
  Make_Charicter();
  // Statue and special-object skeletons the board and the flights read.
  auto load = [](const char* name) -> engine::SkeletonDataPtr {
    const std::string path = SpineManager::skeletonPath("spine/object/", name);
    return engine::SkeletonCache::get().load(path);
  };
  // The position in this list is the index into hiddenObj_, so reordering the names changes which
  // skeleton each index yields.
  const char* statues[] = {"hidden_object_1x2", "hidden_object_2x2", "hidden_object_2x3"};
  for (int i = 0; i < 3; ++i) hiddenObj_[i] = load(statues[i]);
  bbok_ = load("object_special");
  box_ = load("box");

  // Its height follows the board once the ending shows it (placeEndingSkip).
  const engine::Vec2 skipAt = toHud(origin() + engine::Vec2{v.width / 2, 250});
  GameCalls* gm = game();
  if (engine::Label* skip = addBoldLabel(gm ? gm->texts().getText_at_Index(kTextEndingSkip) : std::string(), 30,
                                         engine::Size{650, kSkipTextHeight}, this, skipAt, 0)) {
    // A deep-water rim keeps the white text legible on the pale sea and on the sand alike.
    skip->enableOutline({22, 66, 128, 255}, 3);
    skip->setVisible(false);
    // One blink lasts 0.7 seconds: 0.2 out, 0.2 in, 0.3 held. The action starts while the label is
    // still hidden, so showing it later takes no more than a visibility change.
    skip->run(
        engine::repeatForever(engine::sequence(engine::fadeOut(0.2f), engine::fadeIn(0.2f), engine::delay(0.3f))));
    endingSkip_ = skip;
  }
  buildFeatureButtons();
  // Comes last, once the feature buttons exist, so that blank and not the earlier initial mode is
  // what the HUD is left with when the build ends.
  setting_Mode(kModeBlank);
}

// Positions in here are in the panel's own space, so the scale initUI sets on the panel afterwards
// carries the title, counts and checks along. If the frame is missing, playPanel_ stays unset and
// the later steps that need the panel skip themselves.
void UIMainHud::buildTopPanel() {
  auto panel = engine::Sprite::createWithFrame("play_ui.png");
  if (!panel) return;
  panel->setPosition(origin() + engine::Vec2{visible().width / 2, topPanelPosY_});
  engine::Sprite* p = addChild(std::move(panel), 0);
  playPanel_ = p;
  GameCalls* gm = game();
  if (engine::Label* title = addBoldLabel(gm ? gm->texts().getText_at_Index(kTextStage) : std::string(), 22,
                                          engine::Size{250, 80}, p, {535, 28}, 2)) {
    title->setTextColor({kCaptionBrown.r, kCaptionBrown.g, kCaptionBrown.b, 255});
    moveTitle_ = title;
  }
  if (engine::Label* moves = addBitmapLabel(p, {553, 87}, 52, 2)) {
    moves->setAdditionalKerning(-3);
    moveCount_ = moves;
  }
  // All three counts start on the same spot in the middle of the panel, and the checks get no
  // position at all. The high z values keep both above the other panel art, with a check (223)
  // over its count (222).
  for (int i = 0; i < 3; ++i) {
    // "1500 / 3000" stays on one line: the bold label shrinks to its box.
    if (engine::Label* count =
            addBoldLabel("", kGoalCountSize, kGoalCountBox, p, {p->contentSize().width / 2, 69}, 222)) {
      // Replaces the centring that addBoldLabel applied, so the last digit keeps its place at the
      // right edge of the box as the number gets shorter.
      count->setAlignment(engine::TextHAlign::Right, engine::TextVAlign::Center);
      count->enableOutline(kGoalCountRim, kGoalCountRimWidth);
      // Every digit is drawn into the glyph sheet now, at stage entry, not in the frame where a count first
      // shows it mid-cascade.
      if (i == 0) {
        count->setString("0123456789");
        count->setString("");
      }
      missionCount_[i] = count;
    }
    if (auto check = engine::Sprite::createWithFrame("mark_play_check0001.png")) {
      check->setScale(0.8f);
      check->setVisible(false);
      missionCheck_[i] = p->addChild(std::move(check), 223);
    }
  }
}

// Builds the stage options, start, shop and in-game options buttons. Captions and icons are
// children of their button, so they move, scale and hide with it.
void UIMainHud::buildLobbyButtons() {
  const engine::Vec2 o = origin();
  const engine::Size v = visible();
  stageOption_ = addButton("stage_con.png", "", this, o + engine::Vec2{v.width - 50, v.height - 150}, 1);
  if (engine::ui::Button* start = addButton("bt_play.png", "", this, o + engine::Vec2{v.width / 2, 110}, 1)) {
    gameStart_ = start;
    const engine::Size size = start->contentSize();
    // The caption starts empty and sits at z 2, above the extra picture at z 1. Both are optional:
    // the button still works when either one fails to load.
    if (engine::Label* label =
            addBoldLabel("", 45, engine::Size{650, 120}, start, {size.width / 2, size.height / 2 + 3}, 2)) {
      kit::rimCaption(label);
      gameStartLabel_ = label;
    }
    if (auto ex = GameImageMgr::getShareGameImageMgr()->fnCreateImgAtCash("bt_play_ex.png")) {
      ex->setPosition({size.width / 2, size.height / 2});
      gameStartEx_ = start->addChild(std::move(ex), 1);
    }
  }
  if (engine::ui::Button* shop = addButton("home_sub_01.png", "", this, o + engine::Vec2{330, v.height - 150}, 1)) {
    shop_ = shop;
    if (auto icon = GameImageMgr::getShareGameImageMgr()->fnCreateImgAtCash("icon_shop.png")) {
      icon->setPosition({shop->contentSize().width / 2, shop->contentSize().height / 2});
      shop->addChild(std::move(icon));
    }
  }
  // The share of the window height that is visible shrinks the button and its distance from the
  // bottom together. At 1000 of 1280 it is 0.78125, which puts the button 54.7 units up at a scale
  // of 0.625.
  const float r = v.height / engine::Director::get().windowSize().height;
  inGameOption_ = addButton("stage_con.png", "", this, o + engine::Vec2{v.width - 50, 70 * r}, 0.8f * r);
}

// Stacks the booster's gauge on one button: radial fill at the bottom, then spins and glows at z
// 3, the full mark at z 4 and the lock at z 11 over all of them. Without the base button nothing
// else is made.
void UIMainHud::buildBubbleGun() {
  const float r = visible().height / engine::Director::get().windowSize().height;
  engine::ui::Button* gun = addButton("gauge_01.png", "", this, origin() + engine::Vec2{70, 80 * r}, 0.9f * r);
  if (!gun) return;
  // Undoes the press action that addButton switches on for the buttons it makes.
  gun->setPressedActionEnabled(false);
  bubbleGun_ = gun;
  const engine::Vec2 mid{gun->contentSize().width / 2, gun->contentSize().height / 2};
  if (auto fill = engine::Sprite::createWithFrame("gauge_02.png")) {
    // The timer takes over the fill sprite and reveals it as a sweep around its centre. At 0
    // percent nothing of it shows.
    if (auto timer = engine::ProgressTimer::create(std::move(fill))) {
      timer->setType(engine::ProgressType::Radial);
      timer->setMidpoint({0.5f, 0.5f});
      timer->setPosition(mid);
      timer->setPercentage(0);
      bubbleGunGauge_ = gun->addChild(std::move(timer));
    }
  }
  if (auto lock = engine::Sprite::createWithFrame("gauge_00.png")) {
    lock->setPosition(mid);
    lock->setVisible(false);
    bubbleGunLock_ = gun->addChild(std::move(lock), 11);
  }
  if (auto full = engine::Sprite::createWithFrame("gauge_03.png")) {
    full->setPosition(mid + engine::Vec2{0, 5});
    full->setVisible(false);
    // A pulse of 1.5 seconds: half a second up to 1.3, half a second back to 1.0, then half a
    // second of rest. It runs while hidden, so visibility alone turns the effect on.
    full->run(
        engine::repeatForever(engine::sequence(engine::easeSineOut(engine::scaleTo(0.5f, 1.3f)),
                                               engine::easeSineIn(engine::scaleTo(0.5f, 1.0f)), engine::delay(0.5f))));
    bubbleGunFull_ = gun->addChild(std::move(full), 4);
  }
  // Degrees per second with opposite signs, so the two layers turn against each other: one round
  // takes 3.6 seconds for the first and 3 seconds for the second.
  const float turns[] = {100, -120};
  for (int i = 0; i < 2; ++i) {
    if (auto spin = engine::Sprite::createWithFrame("eff_bomb_f_3.png")) {
      spin->setBlendFunc(engine::blend::kAdditive);
      spin->setPosition(mid + engine::Vec2{0, 5});
      spin->setScale(0.6f);
      // The spin is kept unseen by opacity alone, while the glows below are also set invisible. To
      // show a glow, both its opacity and its visibility must change.
      spin->setOpacity(0);
      spin->run(engine::repeatForever(engine::rotateBy(1, turns[i])));
      bubbleGunSpin_[i] = gun->addChild(std::move(spin), 3);
    }
    if (auto glow = engine::Sprite::createWithFrame("eff_gauge.png")) {
      glow->setBlendFunc(engine::blend::kAdditive);
      glow->setPosition(mid);
      glow->setOpacity(0);
      glow->setVisible(false);
      // The second glow reuses the same picture turned half way round, so the pair covers opposite
      // sides of the gauge.
      if (i == 1) glow->setRotation(180);
      bubbleGunGlow_[i] = gun->addChild(std::move(glow), 3);
    }
  }
}

// Lays out three booster buttons from the right edge. Each slot index is shared by the button,
// hint, particle, count, badge and plus arrays, so those must be kept in step.
void UIMainHud::buildItemBar() {
  const engine::Vec2 o = origin();
  const engine::Size v = visible();
  const float r = v.height / engine::Director::get().windowSize().height;
  const char* on[] = {"play_item_on.png", "play_item_2_on.png", "play_item_3_on.png"};
  const char* off[] = {"play_item_off.png", "play_item_2_off.png", "play_item_3_off.png"};
  for (int i = 0; i < 3; ++i) {
    // At a visible width of 720 the buttons stand at 340, 450 and 560 from the left. The position
    // is stored before the button is made, so it is valid even for a slot whose button failed.
    itemBtnPos_[i] = o + engine::Vec2{v.width - 380 + 110 * i, 80 * r};
    engine::ui::Button* item = addButton(on[i], off[i], this, itemBtnPos_[i], 0.8f);
    if (!item) continue;
    itemBtn_[i] = item;
    const float w = item->contentSize().width;
    // A sprite without a picture serves as a turning pivot on the button's centre. The particle
    // hangs half a button width out from it, so it circles the button once per second.
    if (auto hint = engine::Sprite::create()) {
      hint->setPosition({w / 2, item->contentSize().height / 2});
      hint->setVisible(false);
      hint->run(engine::repeatForever(engine::rotateBy(1, 360)));
      engine::Sprite* holder = item->addChild(std::move(hint));
      itemHint_[i] = holder;
      if (auto particle = engine::ParticleSystem::create("Particles/move_low_eff.plist")) {
        particle->setPosition({w / 2, 0});
        // The emitter is stopped at creation, so making the hint visible is not enough: the
        // particle has to be started as well.
        particle->stopSystem();
        itemHintParticle_[i] = holder->addChild(std::move(particle), 2);
      }
    }
    if (engine::Label* count = addBitmapLabel(item, {w - 30, w / 2 - 37}, kItemCountSize, 2)) {
      // The count sits on a red badge at the button's lower right, as on the start window's booster slots; the
      // badge is the label's child, so it shows and hides with the count.
      count->setDimensions(kItemBadgeBox, kItemBadgeBox);
      count->setAlignment(engine::TextHAlign::Center, engine::TextVAlign::Center);
      if (auto badge = engine::Sprite::createWithFrame("ui_item_03.png")) {
        badge->setPosition({kItemBadgeBox / 2, kItemBadgeBox / 2});
        // The negative z puts the badge behind the digits of its own parent label.
        itemBadge_[i] = count->addChild(std::move(badge), -1);
      }
      itemCount_[i] = count;
    }
    if (auto plus = engine::Sprite::createWithFrame("ui_item_04.png")) {
      // The plus takes the same spot as the count and is drawn above it, so the two are meant to
      // be shown one at a time. Move both if either one moves.
      plus->setPosition({w - 30, w / 2 - 37});
      plus->setVisible(false);
      itemPlus_[i] = item->addChild(std::move(plus), 3);
    }
  }
}

// The icon and plus are placed by fractions of the bar's size, so they keep their places if the
// bar art is resized. Without the background none of the coin widgets exist.
void UIMainHud::buildCoinBar() {
  auto back = engine::Sprite::createWithFrame("goods_back.png");
  if (!back) return;
  back->setPosition(origin() + engine::Vec2{120, visible().height - 150});
  engine::Sprite* bar = addChild(std::move(back), 2);
  coinBack_ = bar;
  const engine::Size size = bar->contentSize();
  if (auto icon = engine::Sprite::createWithFrame("goods_01.png")) {
    icon->setPosition({0.17f * size.width, 0.55f * size.height});
    icon->setScale(0.8f);
    coinIcon_ = bar->addChild(std::move(icon), 3);
  }
  coinLabel_ = addBitmapLabel(bar, {size.width / 2 + 3, size.height / 2 + 3}, 30, 4);
  coinPlus_ = addButton("stage_button.png", "", bar, {0.85f * size.width, 0.555f * size.height}, 0.8f, 4);
}

// The point 102, 1000 is given for a 720 by 1280 layout and converted to the current visible size
// before the origin is added.
void UIMainHud::buildAdsEvent() {
  GameMath* math = GameMath::getShareGameMath();
  const engine::Vec2 at = math->fnDisPlaySizeToPos(visible(), {102, 1000}, engine::Size{720, 1280}) + origin();
  engine::ui::Button* ads = addButton("home_sub_01.png", "", this, at, math->fnScreenViewSizeScale());
  if (!ads) return;
  adsEvent_ = ads;
  const engine::Size size = ads->contentSize();
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  if (auto picture = images->fnCreateImgAtCash("home_sub_ad.png")) {
    picture->setPosition({size.width / 2, size.height / 2});
    ads->addChild(std::move(picture));
  }
  auto plate = images->fnCreateImgAtCash("home_sub_blank.png");
  // Stopping here leaves the button and its picture in place, but the gauge and its label stay
  // unset.
  if (!plate) return;
  plate->setPosition({size.width / 2, 0.05f * size.height});
  engine::Sprite* p = ads->addChild(std::move(plate));
  const engine::Size ps = p->contentSize();
  GameCalls* gm = game();
  const kit::ProgressBar gauge = kit::progressBar(p, images->fnCreateImgAtCash("home_sub_gage01.png"),
                                                  GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
                                                      gm ? gm->texts().getText_at_Index(kTextAdsEvent) : std::string(),
                                                      gm ? gm->texts().getBold_Font() : std::string(), 22),
                                                  {.barOffset = {0, 0.01f * ps.height + 1}, .barZ = 0, .countZ = 0});
  adsEventGauge_ = gauge.bar;
  adsEventLabel_ = gauge.count;
}

// Each star is a pair on the same spot: the dark one stays and the lit one, added after it, covers
// it once made visible. The score gauge is added first, so the stars are drawn over it.
void UIMainHud::buildStars() {
  engine::Sprite* panel = playPanel_.get();
  if (!panel) return;
  scoreGauge_ = kit::fillBar(panel, engine::Sprite::createWithFrame("play_bar.png"), {297, 27}, 0, 2);
  // The middle star sits at 325, not halfway between the outer two.
  const float xs[] = {253, 325, 437};
  for (int i = 0; i < 3; ++i) {
    if (auto off = engine::Sprite::createWithFrame("play_star_off.png")) {
      off->setPosition({xs[i], 26});
      starOff_[i] = panel->addChild(std::move(off), 2);
    }
    if (auto on = engine::Sprite::createWithFrame("play_star_on.png")) {
      on->setPosition({xs[i], 26});
      on->setVisible(false);
      starOn_[i] = panel->addChild(std::move(on), 2);
    }
  }
}

// Returns true only when the button, its plate and its label were all made; initUI stops on false.
// A failure after the button was added leaves that button on the HUD, with piggyBank_ set.
bool UIMainHud::initPiggyBankUI() {
  auto button = GameButtonMgr::getShareGameButtonMgr()->fnCreateBtn("home_sub_01.png", "home_sub_01.png",
                                                                    "home_sub_01.png", ButtonTexture::Frame, false);
  if (!button) return false;
  UserSaveData* save = UserSaveData::getInstance();
  // Without save data the index is 0, which falls in the hidden range. The button is still created
  // then, so it can be shown later without a rebuild.
  const int index = save ? save->Find_Now_MapIndex() : 0;
  if (index <= kPiggyHiddenUpTo) button->setVisible(false);
  const engine::Vec2 o = origin();
  const engine::Size v = visible();
  // Index 25 still sits 260 below the visible top; 26 is the first to sit 390 below it.
  button->setPosition(o + engine::Vec2{655, v.height - (index > kPiggyLowerFrom ? 390.0f : 260.0f)});
  // This button comes from GameButtonMgr and not from addButton, so the touch handler has to be
  // attached here.
  button->addTouchEventListener(
      [this](engine::ui::Widget* w, engine::ui::TouchEventType type) { touchEvent(w, type); });
  button->setScale(widthScale_);
  engine::ui::Button* piggy = addChild(std::move(button), 2);
  piggyBank_ = piggy;
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  const engine::Size size = piggy->contentSize();
  if (auto icon = images->fnCreateImgAtCash("home_sub_pig.png")) {
    icon->setPosition({size.width / 2, size.height / 2});
    piggy->addChild(std::move(icon));
  }
  auto plate = images->fnCreateImgAtCash("home_sub_blank.png");
  if (!plate) return false;
  plate->setPosition({size.width / 2, 10});
  engine::Sprite* p = piggy->addChild(std::move(plate));
  if (auto coin = images->fnCreateImgAtCash("goods_01.png")) {
    coin->setPosition({15, 0.55f * p->contentSize().height});
    coin->setScale(0.7f);
    p->addChild(std::move(coin));
  }
  GameCalls* gm = game();
  auto label = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate("100", gm ? gm->texts().getBold_Font() : "", 20);
  if (!label) return false;
  // Shifted 10 to the right of the middle to leave room for the coin at the plate's left end.
  label->setPosition(engine::Vec2{p->contentSize().width / 2, p->contentSize().height / 2} + engine::Vec2{10, 0});
  piggyBankLabel_ = p->addChild(std::move(label));
  return true;
}

// Can be called again without harm: the skeleton is loaded only while characterData_ is empty, so
// a failed load is retried, and a second character is not created once character_ is set. It needs
// the panel, which becomes its parent.
void UIMainHud::Make_Charicter() {
  if (!characterData_) {
    characterData_ = engine::SkeletonCache::get().load(SpineManager::skeletonPath("spine/character/", "character"));
  }
  if (character_ || !characterData_ || !playPanel_) return;
  auto character = engine::SkeletonAnimation::create(characterData_);
  if (!character) return;
  character->setPosition({93, 35});
  character->setAnchorPoint({0.5f, 0.5f});
  character->setAnimation(0, "face1", true);
  // A z of 1000 keeps the character above the goal counts and checks at 222 and 223.
  character_ = playPanel_->addChild(std::move(character), 1000);
}

// ---- Property accessors -------------------------------------------------------------------------------------------

engine::ui::Button* UIMainHud::getBtn_GameStart() const { return gameStart_.get(); }
engine::ui::Button* UIMainHud::getADSEventBtn() const { return adsEvent_.get(); }
engine::Sprite* UIMainHud::playPanel() const { return playPanel_.get(); }
engine::Label* UIMainHud::moveCountLabel() const { return moveCount_.get(); }
engine::Label* UIMainHud::moveTitleLabel() const { return moveTitle_.get(); }
engine::Label* UIMainHud::coinLabel() const { return coinLabel_.get(); }
// The slot is bounds-checked by at(), which throws for an index outside the array; a null result
// means the slot is valid but its label was not built.
engine::Label* UIMainHud::missionCountLabel(int slot) const { return missionCount_.at(slot).get(); }
engine::Sprite* UIMainHud::missionCheck(int slot) const { return missionCheck_.at(slot).get(); }
engine::Sprite* UIMainHud::missionIcon(int slot) const { return missionIcon_.at(slot).get(); }
engine::Sprite* UIMainHud::starOn(int star) const { return starOn_.at(star).get(); }
engine::ProgressTimer* UIMainHud::scoreGauge() const { return scoreGauge_.get(); }
engine::ui::Button* UIMainHud::itemButton(int item) const { return itemBtn_.at(item).get(); }
engine::Label* UIMainHud::itemCountLabel(int item) const { return itemCount_.at(item).get(); }
engine::ui::Button* UIMainHud::bubbleGunButton() const { return bubbleGun_.get(); }
engine::Sprite* UIMainHud::bubbleGunLock() const { return bubbleGunLock_.get(); }
engine::Sprite* UIMainHud::bubbleGunCharge() const { return bubbleGunCharge_.get(); }
engine::Sprite* UIMainHud::bubbleGunFull() const { return bubbleGunFull_.get(); }
// Unlike the accessors that use at(), an index other than 0 or 1 gives null here.
engine::Sprite* UIMainHud::bubbleGunSpin(int i) const { return i >= 0 && i < 2 ? bubbleGunSpin_[i].get() : nullptr; }
engine::ui::Button* UIMainHud::propellerButton() const { return propeller_.get(); }
engine::Label* UIMainHud::propellerLabel() const { return propellerLabel_.get(); }
engine::Label* UIMainHud::adsEventLabel() const { return adsEventLabel_.get(); }
engine::Label* UIMainHud::piggyBankLabel() const { return piggyBankLabel_.get(); }
engine::SkeletonAnimation* UIMainHud::character() const { return character_.get(); }
engine::Label* UIMainHud::endingSkipLabel() const { return endingSkip_.get(); }

// Picks the height of the skip text's centre, with y growing upwards. The gap between board and
// item bar is tried first, then the one between item bar and screen bottom, and the text goes in
// the middle of the first that fits. If the text were 40 high it would need 52: a board bottom of
// 300 and an item top of 240 leave 60, so the result is 270.
float UIMainHud::endingSkipY(const SkipBand& band) {
  constexpr float kClearance = 6;  // kept free above and below the text
  const float needed = kSkipTextHeight + 2 * kClearance;
  if (band.boardBottom - band.itemsTop >= needed) return (band.boardBottom + band.itemsTop) / 2;
  if (band.itemsBottom - band.screenBottom >= needed) return (band.itemsBottom + band.screenBottom) / 2;
  // Neither band holds it: it sits just under the board's rim, over the item bar rather than over blocks.
  return band.boardBottom - kClearance - kSkipTextHeight / 2;
}

// Children of the HUD are positioned in its local space, so a world point must pass through here
// before it is used as a child's position.
engine::Vec2 UIMainHud::toHud(engine::Vec2 world) const { return convertToNodeSpace(world); }

}  // namespace dorvy
