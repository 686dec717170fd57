/*
 * Runs a seven-day reward calendar as a window. Claiming stores the day's items at once, and
 * sprites placed on a layer outside the window only show them. getReward pays, saves the next day
 * index and starts the closing animation, but the window stays visible so that a video can be
 * offered. AdsGetAction then pays the same day a second time, and sendRewardsOff hides the window
 * while the sprites fly away. claimed_, videoPaid_ and left_ keep these steps in order and are
 * reset at each opening; busy_ and buttonLock_ hold back taps during animations.
 */
#include "ui/windows/ui_daily_reward.h"

#include <string>
#include <vector>

#include "app/factories/game_image_mgr.h"
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "ui/ui_main_hud.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
// One row per reward of the cycle: days 1-6 give one each, day 7 all six.
struct Reward {
  const char* icon;
  bool startBooster;  // else an in-play item
  // Passed with the count to one of two save calls, chosen by startBooster, so kind 1 means a
  // different item in each group.
  int kind;           // 1..3
  // Has to stay a single digit, because AdsGetAction rebuilds the "+N" label from its last
  // character.
  int count;          // normal count; a video doubles it
};
// The row number is also the panel number and the stored day index, so reordering rows changes
// which day gives what.
constexpr Reward kRewards[6] = {
    {"play_item_icon.png", false, 1, 1}, {"play_item_icon_2.png", false, 2, 1}, {"play_item_icon_3.png", false, 3, 1},
    {"item_01.png", true, 1, 2},         {"item_02.png", true, 2, 2},           {"item_03.png", true, 3, 2},
};
// The seventh day's six sprites: where they appear around its panel and where they gather at the centre.
constexpr engine::Vec2 kBundleStart[6] = {{-180, 150}, {0, 180}, {180, 150}, {-130, 40}, {0, 70}, {130, 40}};
// Offsets from the screen centre, while kBundleStart is measured from the wide panel; both are
// indexed by the order in which the sprites are made.
constexpr engine::Vec2 kBundleEnd[6] = {{-180, 100}, {0, 130}, {180, 100}, {-130, -90}, {0, -60}, {130, -90}};
constexpr float kColumns[3] = {-191, 0, 191};
constexpr float kRows[2] = {190, -32};
constexpr engine::Vec2 kBundlePanelAt{0, -254};
constexpr engine::Color4B kOutline{193, 108, 41, 255};
constexpr engine::Color4B kBrown{193, 108, 41, 255};
constexpr int kClaimText = 174;
constexpr int kVideoText = 104;
constexpr int kTitleText = 103;
constexpr int kVideoRewardType = 8;

UIManager* windows() { return UIManager::_sm_SharedUIManager; }

// Takes null because an image that failed to load leaves its handle empty.
void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}

std::unique_ptr<engine::Label> caption(int text) {
  auto l = look::label(look::text(text), 38);
  if (l) l->enableOutline(kOutline, 2);
  return l;
}

std::unique_ptr<engine::Label> dayNumber(int day) {
  auto l = look::numberLabel(std::to_string(day), 28);
  if (l) l->setTextColor(kBrown);
  return l;
}

// Does nothing when the window manager or its HUD does not exist.
void runHudMode(int mode) {
  UIManager* ui = windows();
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->setting_Mode(mode);
}
}  // namespace

// The flying rewards live here and not in the window, so they stay on screen after
// UIMissionAction_End hides it. The parent serves when there is no manager.
engine::Node* UIDailyReward::rewardLayer() const {
  if (UIManager* ui = windows()) return ui;
  return parent();
}

// The index of the next day to claim, 0 to 6. A stored value outside that range, such as 7 or -1,
// starts the cycle again at 0.
int UIDailyReward::storedDayIndex() {
  const int d = engine::Settings::get().getInt("DailyRewardIndex");
  return d >= 0 && d < kDays ? d : 0;
}

void UIDailyReward::initUI() {
  // The window keeps its own copy: getReward moves the stored index on, while a later video must
  // still pay the day that was claimed.
  dayIndex_ = storedDayIndex();
  const engine::Director& director = engine::Director::get();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}", director.visibleSize().width,
              director.visibleSize().height, director.visibleOrigin().x, director.visibleOrigin().y);
  const GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  const engine::Vec2 centre = look::visibleCentre();
  if (auto backdrop = images->fnCreateImgAtCash("back_white.png")) {
    backdrop->setScale(14);
    backdrop->setOpacity(200);
    backdrop->setColor({0, 0, 0});
    backdrop->setPosition(centre);
    backdrop_ = addChild(std::move(backdrop));
  }
  // An empty sprite at the screen centre that acts as the origin for the buttons and panels, so
  // one scale at the end fits them all to the screen.
  auto contentNode = engine::Sprite::create();
  contentNode->setPosition(centre);
  engine::Sprite* content = addChild(std::move(contentNode), 1);
  content_ = content;

  // The claim, video and close buttons share this listener; touchEvent tells them apart by
  // comparing the sender with the stored handles.
  auto listener = [this](engine::ui::Widget* w, engine::ui::TouchEventType t) { touchEvent(w, t); };
  auto claim = look::button("bt_play.png", listener);
  claim->setPosition(0, -440);
  // Read before the button is moved into content, since the unique_ptr is empty afterwards.
  const engine::Size claimSize = claim->contentSize();
  engine::ui::Button* claimBtn = content->addChild(std::move(claim), 2);
  claimButton_ = claimBtn;
  if (auto l = caption(kClaimText)) {
    l->setPosition(claimSize.width / 2, claimSize.height / 2);
    claimLabel_ = claimBtn->addChild(std::move(l), 1);
  }
  auto video = look::button("bt_play.png", listener);
  video->setPosition(0, -340);
  const engine::Size videoSize = video->contentSize();
  engine::ui::Button* videoBtn = content->addChild(std::move(video), 2);
  videoButton_ = videoBtn;
  if (auto l = caption(kVideoText)) {
    l->setPosition(225, videoSize.height / 2 + 5);
    videoLabel_ = videoBtn->addChild(std::move(l), 1);
  }
  if (auto badge = images->fnCreateImgAtCash("ui_3_free.png")) {
    badge->setAnchorPoint({0.5f, 0.5f});
    badge->setPosition(100, videoSize.height / 2);
    badge->setGlobalZOrder(5004);
    badge->run(engine::repeatForever(engine::sequence(engine::rotateTo(0.3f, 5), engine::rotateTo(0.3f, -5),
                                                      engine::rotateTo(0.3f, 5), engine::rotateTo(0.3f, 0),
                                                      engine::delay(1))));
    videoBtn->addChild(std::move(badge), 1);
  }

  if (auto title = images->fnCreateImgAtCash("dr_title.png")) {
    title->setPosition(0, 360);
    content->addChild(std::move(title), 1);
  }
  if (auto l = caption(kTitleText)) {
    l->setPosition(0, 362);
    titleLabel_ = content->addChild(std::move(l), 2);
  }
  auto close = look::button("comm_x.png", listener);
  close->setPosition(250, 420);
  closeButton_ = content->addChild(std::move(close), 2);

  for (int i = 0; i < 6; ++i) {
    auto panel = images->fnCreateImgAtCash("dr_board_a.png");
    // A missing picture is replaced by an empty sprite, so the panel still exists to carry its
    // number, icon and count and to take part in the fades.
    if (!panel) panel = engine::Sprite::create();
    // Three panels to a row: i = 4 gives column 1 and row 1, which is (0, -32).
    panel->setPosition(kColumns[i % 3], kRows[i / 3]);
    engine::Sprite* p = content->addChild(std::move(panel), 2);
    panels_[i] = p;
    // Children are placed from the panel's lower left corner, so offsets are added to its middle.
    const engine::Vec2 mid{p->contentSize().width / 2, p->contentSize().height / 2};
    // Puts an optional picture at an offset from the panel's middle. A null sprite gives null
    // back, and the callers then leave the handle empty.
    auto at = [&](std::unique_ptr<engine::Sprite> s, engine::Vec2 offset, int z) -> engine::Sprite* {
      if (!s) return nullptr;
      s->setPosition(mid + offset);
      return p->addChild(std::move(s), z);
    };
    if (engine::Sprite* gray = at(images->fnCreateImgAtCash("dr_board_a_gray.png"), {}, 0)) {
      gray->setVisible(false);
      claimedMarks_[i] = gray;
    }
    at(images->fnCreateImgAtCash("dr_number.png"), {-46, 55}, 1);
    if (engine::Sprite* select = at(images->fnCreateImgAtCash("dr_board_a_select.png"), {}, 0)) {
      select->setVisible(i == 0);
      highlights_[i] = select;
    }
    if (auto l = dayNumber(i + 1)) {
      l->setPosition(mid + engine::Vec2{-51, 65});
      dayLabels_[i] = p->addChild(std::move(l), 2);
    }
    icons_[i] = at(images->fnCreateImgAtCash(kRewards[i].icon), {}, 2);
    if (auto l = look::numberLabel("x" + std::to_string(kRewards[i].count), 28)) {
      l->enableOutline(kOutline, 2);
      l->setPosition(mid + engine::Vec2{40, -40});
      countLabels_[i] = p->addChild(std::move(l), 3);
    }
  }
  auto wide = images->fnCreateImgAtCash("dr_board_b.png");
  if (!wide) wide = engine::Sprite::create();
  wide->setPosition(kBundlePanelAt);
  engine::Sprite* w = content->addChild(std::move(wide), 2);
  panels_[6] = w;
  const engine::Vec2 wmid{w->contentSize().width / 2, w->contentSize().height / 2};
  if (auto s = images->fnCreateImgAtCash("dr_number.png")) {
    s->setPosition(wmid + engine::Vec2{-238, 55});
    w->addChild(std::move(s), 2);
  }
  if (auto s = images->fnCreateImgAtCash("dr_number_02.png")) {
    s->setPosition(wmid + engine::Vec2{228, -58});
    w->addChild(std::move(s), 4);
  }
  if (auto l = dayNumber(7)) {
    l->setPosition(wmid + engine::Vec2{-243, 65});
    day7Label_ = w->addChild(std::move(l), 2);
  }
  if (auto s = images->fnCreateImgAtCash("dr_reward_01.png")) {
    s->setPosition(wmid + engine::Vec2{0, 10});
    bundlePicture_ = w->addChild(std::move(s), 2);
  }
  // The glow starts on the first panel; setting_Mission moves it to the current day before the
  // window is shown.
  if (auto glow = images->fnCreateImgAtCash("dr_eff.png")) {
    engine::Node* first = dayPanel(0);
    glow->setPosition(first->contentSize().width / 2, first->contentSize().height / 2);
    glow->run(engine::repeatForever(engine::rotateBy(1, 60)));
    // Behind the panel, so that it fades and shrinks with it.
    glow_ = first->addChild(std::move(glow), -1);
  }
  // Comes after the children are added, and scales them together because they all hang from
  // content.
  content->setScale(look::fitScale(50, 100));
  built_ = true;
}

// Hands the one glow sprite to another panel. It is centred again because the wide panel and the
// small ones may differ in size.
void UIDailyReward::moveGlowTo(engine::Node* panel) {
  engine::Sprite* glow = glow_.get();
  if (!glow || !panel || glow->parent() == panel) return;
  glow->moveTo(panel, -1);
  glow->setPosition(panel->contentSize().width / 2, panel->contentSize().height / 2);
}

// Marks each small panel as taken, current or still to come. With dayIndex_ = 2, panels 0 and 1
// turn gray, panel 2 gets the highlight and the glow, and 3 to 5 stay plain. With 6, all six are
// gray.
void UIDailyReward::setting_Mission() {
  const int d = dayIndex_;
  for (int i = 0; i < 6; ++i) {
    if (d == 6 || i < d) {
      setShown(claimedMarks_[i].get(), true);
      setShown(highlights_[i].get(), false);
    } else if (i == d) {
      setShown(highlights_[i].get(), true);
      setShown(claimedMarks_[i].get(), false);
      moveGlowTo(dayPanel(i));
    } else {
      setShown(highlights_[i].get(), false);
      setShown(claimedMarks_[i].get(), false);
    }
  }
  // On the seventh day the glow turns behind the wide panel.
  if (d == 6) moveGlowTo(dayPanel(6));
}

// A request to hide does not simply close the window: the first one claims the day through
// getReward, and a later one makes the rewards leave. A hidden window ignores it, so nothing is
// paid unseen.
void UIDailyReward::setShow(bool show) {
  if (show) {
    setShow_DailyRewardUI(true);
  } else if (isVisible()) {
    getReward(0);
  }
}

// Opening resets the state of the previous showing. Closing only starts the fade of the panels;
// the window itself is hidden later, by UIMissionAction_End.
void UIDailyReward::setShow_DailyRewardUI(bool show) {
  if (!show) {
    busy_ = false;
    stopAllActions();
    Action_UI_State(false);
    return;
  }
  if (!built_) initUI();
  // Taps are refused until UIAction_End runs at the end of the half-second move below.
  busy_ = true;
  claimed_ = false;
  videoPaid_ = false;
  left_ = false;
  setting_Mission();
  if (engine::Sprite* content = content_.get()) {
    const engine::Director& d = engine::Director::get();
    const float x = d.visibleOrigin().x + d.visibleSize().width / 2;
    content->stopAllActions();
    content->run(engine::sequence(engine::easeBackOut(engine::moveTo(0.5f, {x, content->position().y})),
                                  engine::call([this] { UIAction_End(); })));
  }
  Action_UI_State(true);
  // Leaving with the close button sets this lock and stops the sprite actions that would release
  // it, so each opening has to clear it.
  buttonLock_ = false;
  runHudMode(UIMainHud::kModeWindowOverLobby);
  setVisible(true);
}

// Opening brings the panels in from first to last, closing takes them out from last to first. Each
// waits 0.2 s plus 0.1 s per step and then takes 0.3 s, so the seventh step ends at 1.1 s. The
// buttons follow their own delays.
void UIDailyReward::Action_UI_State(bool opening) {
  for (int i = 0; i < kDays; ++i) {
    engine::Node* p = dayPanel(i);
    if (!p) continue;
    // Lets the number, icon and count inside the panel fade together with it.
    p->setCascadeOpacityEnabled(true);
    p->stopAllActions();
    if (opening) {
      p->setOpacity(0);
      p->setScale(0.5f);
      p->run(engine::sequence(engine::delay(0.2f + 0.1f * i),
                              engine::spawn(engine::scaleTo(0.3f, 1), engine::fadeIn(0.3f))));
    } else {
      const int k = kDays - 1 - i;  // the seventh panel first
      p->setOpacity(255);
      p->setScale(1);
      p->run(engine::sequence(engine::delay(0.2f + 0.1f * k),
                              engine::spawn(engine::scaleTo(0.3f, 0.3f), engine::fadeOut(0.3f))));
    }
  }
  for (engine::ui::Button* b : {videoButton_.get(), claimButton_.get()}) {
    if (b) b->setCascadeOpacityEnabled(true);
  }
  engine::ui::Button* video = videoButton_.get();
  engine::ui::Button* claim = claimButton_.get();
  if (opening) {
    if (video) {
      video->stopAllActions();
      video->setOpacity(0);
      // Invisible until a claim, because a video can only double a day that has been paid; the
      // closing branch shows the button again.
      video->setVisible(false);
    }
    if (claim) {
      claim->stopAllActions();
      claim->setOpacity(0);
      claim->setScale(0.5f);
      claim->run(engine::sequence(engine::delay(1), engine::spawn(engine::scaleTo(0.3f, 1), engine::fadeIn(0.3f))));
    }
    return;
  }
  if (video) {
    video->stopAllActions();
    video->setOpacity(0);
    video->setScale(0.5f);
    // The video offer appears after 2 s, when the panels have already gone at 1.1 s.
    video->run(engine::sequence(engine::delay(2), engine::show(),
                                engine::spawn(engine::scaleTo(0.3f, 1), engine::fadeIn(0.3f))));
  }
  if (claim) {
    claim->stopAllActions();
    claim->run(
        engine::sequence(engine::delay(0.1f), engine::spawn(engine::scaleTo(0.3f, 0.3f), engine::fadeOut(0.3f))));
  }
}

void UIDailyReward::UIAction_End() {
  busy_ = false;
  PlayEffect_EndAction();
}

void UIDailyReward::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || busy_ || buttonLock_ || !sender) return;
  GameCalls* gm = game();
  if (gm) gm->sounds().PlaySound_Effect_Sound("sound/Bubble Tap");
  if (sender == closeButton_.get()) {
    // Before the claim the close button claims, so closing does not lose the day's reward; after
    // it, the button sends the rewards off. The lock stops a second tap from acting.
    if (claimed_) {
      buttonLock_ = true;
      GetAction();
    } else {
      getReward(0);
    }
  } else if (sender == claimButton_.get()) {
    getReward(0);
  } else if (sender == videoButton_.get()) {
    // The video is offered only between the claim and the departure, and only until it has paid
    // once.
    if (!gm || !claimed_ || videoPaid_ || left_) return;
    gm->ads().setRewardAD_Type(kVideoRewardType);
    gm->analytics().FirebaseAnalytics_SendLog("Watch_video1", "where", "8", "Empty", "Empty", "Empty", "Empty");
    gm->ads().ShowAd_RewardVideo();
  }
}

// Stores the reward of dayIndex_ multiplied by times: index 3 with times 1 adds two of start
// booster 1, and index 6 goes through all six rows. Doubling is done by a second call with 1, not
// by passing 2. Callers flush the settings themselves.
void UIDailyReward::pay(int times) {
  UserSaveData* save = UserSaveData::getInstance();
  if (!save) return;
  for (int i = 0; i < 6; ++i) {
    if (dayIndex_ != 6 && dayIndex_ != i) continue;
    const Reward& r = kRewards[i];
    if (r.startBooster) {
      save->SaveUserData_UserStartItemCount(r.kind, r.count * times);
    } else {
      save->SaveUserData_UserItemCount(r.kind, r.count * times);
    }
  }
}

// Claims the day in one pass: builds the sprites and their flights, pays, records the claim and
// starts the closing animation. The argument is not used; the day comes from dayIndex_.
void UIDailyReward::getReward(int) {
  // One claim per opening: a second request (the faded claim button, the back key) leaves instead.
  if (claimed_) {
    if (!left_) GetAction();
    return;
  }
  claimed_ = true;
  busy_ = true;
  engine::Node* layer = rewardLayer();
  const GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  const int d = dayIndex_;
  const engine::Vec2 centre = look::visibleCentre();
  std::vector<int> shown;
  for (int i = 0; i < 6; ++i) {
    // One row for indexes 0 to 5, all six for index 6.
    if (d == 6 || d == i) shown.push_back(i);
  }
  // Without a layer no sprites are made, but the payment below still takes place.
  for (std::size_t n = 0; n < shown.size() && layer; ++n) {
    const int i = shown[n];
    auto sprite = images->fnCreateImgAtCash(kRewards[i].icon);
    if (!sprite) continue;
    // On the seventh day each sprite runs 0.1 s behind the one before it; a single reward has no
    // extra delay.
    const float extra = d == 6 ? 0.1f * static_cast<float>(n) : 0;
    engine::Vec2 start;
    engine::Vec2 end = centre;
    engine::Sprite* content = content_.get();
    if (d < 6) {
      engine::Node* panel = dayPanel(d);
      // The panel's position is in content's scaled space and the sprite belongs to the layer, so
      // the point goes through world space.
      start = panel && content ? layer->convertToNodeSpace(content->convertToWorldSpace(panel->position())) : centre;
    } else {
      engine::Node* panel = dayPanel(6);
      start = (panel && content ? layer->convertToNodeSpace(content->convertToWorldSpace(panel->position())) : centre) +
              kBundleStart[n];
      end = centre + kBundleEnd[n];
      sprite->setOpacity(0);
      // The sprite with n = 5 appears at 1.0 s and has risen by 1.2 s, before its flight starts at
      // 1.8 s.
      sprite->run(engine::sequence(engine::delay(0.5f + 0.1f * static_cast<float>(n)),
                                   engine::spawn(engine::fadeIn(0.2f), engine::moveBy(0.2f, {0, 20}))));
    }
    sprite->setPosition(start);
    // sendRewardsOff and AdsGetAction find the sprites again by this name alone, as no handle to
    // them is kept.
    sprite->setName(kItemsName);
    const engine::Vec2 mid{sprite->contentSize().width / 2, sprite->contentSize().height / 2};
    if (auto label =
            game() && game()->texts().IsSystemFont()
                ? engine::Label::createWithSystemFont("+" + std::to_string(kRewards[i].count),
                                                      game()->texts().getBold_Font(), 18)
                : engine::Label::createWithBMFont("fonts/bitmapfont.fnt", "+" + std::to_string(kRewards[i].count))) {
      label->setName(kItemLabelName);
      label->setPosition(sprite->contentSize().width / 2, 0);
      label->setVisible(false);
      // The count appears at the moment the sprite starts its flight.
      label->run(engine::sequence(engine::delay(1.3f + extra), engine::show()));
      sprite->addChild(std::move(label), 1);
    }
    if (auto shine = images->fnCreateImgAtCash("eff_daily.png")) {
      shine->setPosition(mid);
      shine->setScale(1.5f);
      shine->run(engine::repeatForever(engine::rotateBy(0.5f, 50)));
      sprite->addChild(std::move(shine), -1);
    }
    // The seventh day's sprites have risen by 20 when the flight starts, so the curve is worked
    // out from the raised point.
    const engine::Vec2 from = d == 6 ? start + engine::Vec2{0, 20} : start;
    engine::BezierConfig path{{end.x, from.y + 200}, {end.x, from.y + 50}, end};
    sprite->run(
        engine::sequence(engine::delay(1.3f + extra),
                         engine::spawn(engine::easeSineOut(engine::bezierTo(1.8f, path)), engine::scaleTo(0.9f, 1.8f)),
                         engine::call([this] { buttonLock_ = false; })));
    // The release of buttonLock_ queued above comes when a flight lands: at 3.1 s for a single
    // reward or the first of the six. Until then the close and video buttons ignore taps.
    layer->addChild(std::move(sprite), kItemsZ);
  }
  buttonLock_ = true;
  // The day's reward and the mark that it was taken reach the disk in one write.
  pay(1);
  engine::Settings& settings = engine::Settings::get();
  const engine::Clock& clock = engine::Clock::get();
  settings.setInt("LastLoginDay", clock.localNow().day);
  const std::int64_t now = clock.now();
  // The stamp only moves forward: if the clock now reads earlier than the stored value, the later
  // one is kept.
  if (settings.getInt("LastLoginTimestamp") < now) settings.setInt("LastLoginTimestamp", static_cast<int>(now));
  // Moves on to the next day, and from the seventh back to the first. dayIndex_ keeps the claimed
  // day for the video.
  settings.setInt("DailyRewardIndex", d == 6 ? 0 : d + 1);
  settings.flush();
  if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Positive Bubbles FX");
  // Also clears busy_, which leaves buttonLock_ as the guard while the sprites fly.
  setShow_DailyRewardUI(false);
}

// Leaves without doubling. Nothing is paid here because getReward has already stored the reward.
void UIDailyReward::GetAction() {
  if (!claimed_ || left_) return;
  sendRewardsOff();
}

void UIDailyReward::AdsGetAction() {
  // One doubling of the claimed day. A video that completes after the calendar was left still doubles it, with
  // nothing left to show; a report with no video of ours behind it pays nothing then.
  if (!claimed_ || videoPaid_) return;
  GameCalls* gm = game();
  if (left_ && !(gm && gm->ads().isRewardVideoOutstanding())) return;
  engine::log("AdsGetAction 1");
  // Set before paying, so that a repeated report stops at the check at the top.
  videoPaid_ = true;
  pay(1);
  engine::Settings::get().flush();
  if (left_) return;
  if (engine::Node* ui = rewardLayer()) {
    for (engine::Node* child : ui->children()) {
      if (child->name() != kItemsName) continue;
      for (engine::Node* n : child->children()) {
        auto* label = dynamic_cast<engine::Label*>(n);
        if (!label || label->name() != kItemLabelName || label->string().empty()) continue;
        // "+2" gives 2 and becomes "+4". Only the picture changes here; the second half was stored
        // by pay above.
        const int last = label->string().back() - '0';
        label->setString("+" + std::to_string(last * 2));
      }
    }
  }
  sendRewardsOff();
}

// Pays the second half from the stored index alone, without needing the calendar to be open. That
// index already points past the claimed day, so it steps back by one: 3 gives 2, and 0 gives 6.
void UIDailyReward::AdsGetActionForStoredDay() {
  const int next = storedDayIndex();
  const int shown = dayIndex_;
  dayIndex_ = next == 0 ? 6 : next - 1;
  engine::log("the calendar's video of an earlier run doubles day {}", dayIndex_ + 1);
  pay(1);
  // pay reads dayIndex_, so the claimed day is lent to it for the call and the window's own value
  // is put back.
  dayIndex_ = shown;
  engine::Settings::get().flush();
}

// Hides the window and flies the remaining sprites to a point below the panels. Setting left_
// first turns later leave requests away and makes a late video pay without touching the labels.
void UIDailyReward::sendRewardsOff() {
  left_ = true;
  engine::Node* ui = rewardLayer();
  engine::Sprite* content = content_.get();
  if (!ui || !content) {
    // With nothing to animate, the window still has to be hidden and the lobby mode restored.
    UIMissionAction_End();
    return;
  }
  const engine::Vec2 target = ui->convertToNodeSpace(content->convertToWorldSpace({0, -520}));
  bool any = false;
  for (engine::Node* child : ui->children()) {
    if (child->name() != kItemsName) continue;
    any = true;
    const engine::Vec2 from = child->position();
    engine::BezierConfig path{{from.x, from.y + 200}, {from.x, from.y + 50}, target};
    // Drops a flight to the centre that is still under way, so two moves do not pull at the same
    // sprite.
    child->stopAllActions();
    // Every sprite calls UIMissionAction_End as it sets off, but only the first call finds the
    // window visible. Waiting and shrinking take 0.9 s each, matching the 1.8 s curve, and then
    // the sprite removes itself.
    child->run(engine::sequence(engine::call([this] { UIMissionAction_End(); }),
                                engine::spawn(engine::sequence(engine::delay(0.9f), engine::scaleTo(0.9f, 0.8f)),
                                              engine::easeSineOut(engine::bezierTo(1.8f, path))),
                                engine::removeSelf()));
  }
  // When no reward sprite is on the layer, no action would hide the window, so it is done
  // directly.
  if (!any) UIMissionAction_End();
}

void UIDailyReward::UIMissionAction_End() {
  if (!isVisible()) return;  // once for all the sprites that leave together
  setVisible(false);
  runHudMode(UIMainHud::kModeLobby);
  // Two seconds lets the 1.8 s flights finish before the play button moves.
  run(engine::sequence(engine::delay(2), engine::call([this] { PlayEffect_EndAction(); })));
}

// The lobby's play button draws the eye: once the calendar has opened, and again once it has gone.
void UIDailyReward::PlayEffect_EndAction() {
  UIManager* ui = windows();
  if (UIMainHud* hud = ui ? ui->getUIMainHudWnd() : nullptr) hud->PlayBtn_Action();
}

}  // namespace dorvy
