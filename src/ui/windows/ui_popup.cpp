/*
 * Builds one panel that holds the widgets of both contexts and switches between them by
 * visibility, so changing context creates nothing new. An opening runs in a fixed order: initUI on
 * first use, setting_UI for the layout, the growth, then visibility and a first update. busy_
 * holds taps back until the growth reports its end. touchEvent reads the stored context_ to decide
 * what the main button does, while update polls the save so that the coin count follows it.
 */
#include "ui/windows/ui_popup.h"

#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "ui/ui_manager.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
constexpr std::uint8_t kDimOpacity = 150;
// The panel grows in and shrinks away in this time; taps wait for the growth.
constexpr engine::Seconds kPopTime = 0.5f;
constexpr int kTitleCoins = 45, kTitleGun = 46, kMessageGun = 47, kMessageCoins = 48, kWatchText = 49, kOkText = 91;
constexpr engine::Color4B kTitleOutline{216, 130, 71, 255};
constexpr engine::Color4B kBrown{140, 80, 30, 255};

// Accepts null because put in initUI leaves a handle empty when its image or label could not be
// made.
void setShown(engine::Node* n, bool on) {
  if (n) n->setVisible(on);
}
}  // namespace

// Compares the whole code: "fr" gives 0.7, while "en" or a longer form such as "fr-CA" falls
// through to 1.
float UIPopup::captionScale(const std::string& code) {
  for (const char* c : {"ru", "es", "pt", "fr", "it"}) {
    if (code == c) return 0.7f;
  }
  return 1;
}

// Runs once, guarded by built_. Children are placed in the panel's own coordinates, most of them
// as offsets from c, the middle of its content box.
void UIPopup::initUI() {
  built_ = true;
  scale_ = look::fitScale(50, 100);
  if (auto dim = kit::dim(kDimOpacity)) dim_ = addChild(std::move(dim));
  auto panel = kit::frame("popup_bg.png");
  // An empty sprite takes the place of a missing background, because the code below uses the panel
  // and adds children to it without a null check.
  if (!panel) panel = engine::Sprite::create();
  panel->setPosition(look::visibleCentre());
  panel->setScale(scale_);
  engine::Sprite* p = addChild(std::move(panel), 1);
  panel_ = p;
  const engine::Size size = p->contentSize();
  const engine::Vec2 c{size.width / 2, size.height / 2};
  // Moves a node into the panel and returns a handle to it. A null node gives an empty handle, so
  // later uses of these fields have to check first.
  auto put = [&](auto node, engine::Vec2 at, int z) {
    using T = typename decltype(node)::element_type;
    if (!node) return engine::Handle<T>();
    node->setPosition(at);
    return engine::Handle<T>(p->addChild(std::move(node), z));
  };
  plate_ = put(kit::frame("playon_goods.png"), c + engine::Vec2{0, 128}, 0);
  if (engine::Sprite* plate = plate_.get()) {
    if (auto coin = kit::frame("goods_01.png")) {
      coin->setPosition(10 + 18, plate->contentSize().height / 2);
      plate->addChild(std::move(coin));
    }
  }
  // The digits are a placeholder; the update call made during an opening writes the real balance.
  if (auto count = look::numberLabel("555", 27)) {
    count->enableOutline({120, 60, 10, 255}, 2);
    coinCount_ = put(std::move(count), c + engine::Vec2{15, 128}, 2);
  }
  if (auto coin = kit::frame("goods_01.png")) {
    coin->setScale(2);
    bigCoin_ = put(std::move(coin), c + engine::Vec2{-190, 15}, 4);
  }
  if (auto amount = look::numberLabel("x 100", 37)) {
    amount->enableOutline(kBrown, 3);
    amount_ = put(std::move(amount), c + engine::Vec2{-190, -70}, 5);
  }
  auto message = [&](int text, float width, engine::Vec2 at) {
    auto l = look::label(look::text(text), 32, {width, 200});
    if (l) {
      l->setOverflow(engine::LabelOverflow::Shrink);
      l->setTextColor(kBrown);
    }
    return put(std::move(l), c + at, 3);
  };
  // The coin text is narrower and shifted right to leave room for the big coin and its amount at x
  // -190. The gun text can be wider because those two are hidden with it.
  message0_ = message(kMessageCoins, 330, {80, -10});
  message1_ = message(kMessageGun, 480, {0, -10});
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  mainButton_ = put(look::button("popup_bt.png", listener, "popup_bt.png"), c + engine::Vec2{0, -197}, 2);
  if (auto badge = kit::frame("ui_3_free.png")) {
    badge->run(kit::wiggle());
    badge_ = put(std::move(badge), c + engine::Vec2{-118, -197}, 3);
  }
  GameCalls* gm = game();
  const float captions = captionScale(gm ? gm->texts().getLanguageCode() : std::string());
  auto caption = [&](int text, float width, engine::Vec2 at) {
    auto l = look::label(look::text(text), 38, {width, 80});
    if (l) {
      l->setOverflow(engine::LabelOverflow::Shrink);
      l->enableOutline({40, 90, 20, 255}, 2);
    }
    return put(std::move(l), c + at, 2);
  };
  watch_ = caption(kWatchText, 220, {36, -193});
  if (engine::Label* w = watch_.get()) w->setScale(captions);
  // Lies on the main button at the same height as watch_; setting_UI shows one of the two and
  // hides the other.
  closeText_ = caption(kOkText, 300, {0, -193});
  if (auto title = look::label("Play On", 43, {350, 100})) {
    title->setOverflow(engine::LabelOverflow::Shrink);
    title->enableOutline(kTitleOutline, 3);
    title->setScale(captions);
    title_ = put(std::move(title), {size.width / 2, size.height - 45}, 5);
  }
  closeButton_ = put(look::button("comm_x.png", listener), {size.width - 40, size.height - 10}, 2);
  scheduleUpdate();
}

void UIPopup::setting_UI(int context) {
  // Stored before the test below, so touchEvent works with the new context even when the widgets
  // stay as they were.
  context_ = context;
  if (context != 0 && context != 1) return;
  const bool coins = context == 0;
  for (engine::Node* n :
       std::initializer_list<engine::Node*>{plate_.get(), coinCount_.get(), badge_.get(), message0_.get(), watch_.get(),
                                            bigCoin_.get(), amount_.get()}) {
    setShown(n, coins);
  }
  setShown(message1_.get(), !coins);
  setShown(closeText_.get(), !coins);
  if (engine::Label* t = title_.get()) t->setString(look::text(coins ? kTitleCoins : kTitleGun));
}

void UIPopup::setShow_AskADsUI(bool show, int context) {
  if (!built_) initUI();
  if (!show) {
    busy_ = false;
    // The window stays visible while the panel shrinks; the callback hides it at the end. Without
    // a panel no action will end, so the next line hides it directly.
    kit::shrinkOut(panel_.get(), kPopTime, [this] { UIMissionAction_End(); });
    if (!panel_) UIMissionAction_End();
    return;
  }
  if (UIManager* ui = UIManager::_sm_SharedUIManager) ui->AllVisibleControll_PopupUIs(this);
  busy_ = true;
  setting_UI(context);
  if (context == 3) {
    if (GameCalls* gm = game()) gm->sounds().PlaySound_Effect_Sound("sound/Falling Bubbles");
  }
  if (panel_) {
    kit::popIn(panel_.get(), scale_, kPopTime, [this] { UIAction_End(); });
  } else {
    // With no growth there is no UIAction_End to clear the flag, and touchEvent would go on
    // dropping taps.
    busy_ = false;
  }
  setVisible(true);
  // Has to follow setVisible(true), since update returns at once on a hidden window and the old
  // count would remain for the first frame.
  update(0);
  if (engine::Sprite* p = panel_.get()) {
    kit::burst(p, "Particles/UI_effect.plist", {p->contentSize().width / 2, p->contentSize().height / 2}, -1);
  }
}

void UIPopup::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || busy_ || !sender) return;
  kit::tapSound();
  if (sender == mainButton_.get()) {
    if (context_ == 0) {
      kit::orderVideo(kVideoRewardType, "10");
      // Hidden at once: the video covers the screen.
      setVisible(false);
    } else if (context_ == 1) {
      setShow_AskADsUI(false, context_);
    }
  } else if (sender == closeButton_.get()) {
    setShow_AskADsUI(false, context_);
  }
}

void UIPopup::update(engine::Seconds) {
  if (!isVisible()) return;
  engine::Label* l = coinCount_.get();
  const UserSaveData* save = UserSaveData::getInstance();
  if (!l || !save) return;
  const int n = save->UserCoinData;
  const std::string text = kit::coins(n);
  // The comparison keeps the label from being set again on frames where the balance has not
  // changed.
  if (l->string() != text) l->setString(text);
  // Set on both sides of the limit, so the size also comes back: 999999 is drawn at 1.0, 1000000
  // at 0.7.
  l->setScale(n >= 1000000 ? 0.7f : 1.0f);
}

}  // namespace dorvy
