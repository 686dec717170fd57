#include "ui/windows/ui_shop.h"

#include "app/game_calls.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "ui/windows/window_kit.h"
#include "ui/windows/window_look.h"

namespace dorvy {
namespace {
// The panel holds one offer: under the title ribbon the player's coins, the picture and the video button, on a
// card only as tall as those. The ribbon and the close button keep to the panel node's top edge; the node's height
// puts that edge where the card stands in the middle of the screen, its video button over the start window's Play
// when the window opens over it, so that a tap there buys coins and never starts the stage. The card's lower part
// lies below the node, as the video button does.
constexpr engine::Size kPanel{500, 440};
constexpr float kSlideTime = 0.5f;
constexpr int kOfferText = 124;
constexpr int kTitleText = 155;
constexpr std::uint8_t kDimOpacity = 205;
// Depths of the middles below the panel node's top edge: the plate with the player's coins, under the ribbon; the
// picture; the video button; the cream card, whose own top edge lies 70 down, under the ribbon's face.
constexpr float kPlateDepth = 155;
constexpr float kArtDepth = 290;
constexpr float kVideoDepth = 500;
constexpr float kBodyDepth = 340;
constexpr float kCountRightOfCentre = 24;
constexpr engine::Size kCountBox{104, 44};
// Global z-orders: the coin window draws and takes touches above the windows it opens over (an offer, the start
// window), whatever their place among the window manager's children.
constexpr float kDimZ = 500, kPanelZ = 503, kPlateZ = 504, kCloseZ = 505;

void lift(engine::Node* node, float z) {
  if (!node) return;
  node->setGlobalZOrder(z);
  for (engine::Node* child : node->children()) lift(child, z);
}
}  // namespace

std::string UIShop::coinText(int coins) { return kit::coins(coins); }

void UIShop::initUI() {
  built_ = true;
  const engine::Director& d = engine::Director::get();
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", d.visibleSize().width,
              d.visibleSize().height, d.visibleOrigin().x, d.visibleOrigin().y);
  const float scale = look::fitScale(50, 50);
  if (auto dim = kit::dim(kDimOpacity)) {
    dim_ = addChild(std::move(dim));
  }
  auto panelNode = engine::Sprite::create();
  panelNode->setContentSize(kPanel);
  panelNode->setPosition(d.visibleOrigin() + engine::Vec2{d.visibleSize().width / 2, d.visibleSize().height / 2 + 50});
  panelNode->setScale(scale);
  engine::Sprite* p = addChild(std::move(panelNode), 1);
  panel_ = p;
  const float w = kPanel.width, h = kPanel.height;

  // The panel's body: a cream card with the title ribbon on top and the offer below.
  if (auto body = kit::frame("shop_panel.png")) {
    body->setPosition(w / 2, h - kBodyDepth);
    p->addChild(std::move(body), 0);
  }
  if (auto top = kit::frame("ui_2_top.png")) {
    top->setPosition(w / 2, h - top->contentSize().height / 2 - 10);
    p->addChild(std::move(top), 2);
  }
  if (auto title = look::label(look::text(kTitleText), 44, {260, 70})) {
    title->setOverflow(engine::LabelOverflow::Shrink);
    title->enableOutline({150, 70, 20, 255}, 3);
    title->setPosition(w / 2, h - 62);
    p->addChild(std::move(title), 3);
  }
  if (auto art = kit::frame("ui_2_font.png")) {
    art->setRotation(3);
    art->setPosition(w / 2, h - kArtDepth);
    p->addChild(std::move(art), 2);
  }
  if (auto plate = kit::frame("goods_back.png")) {
    const float plateHeight = plate->contentSize().height;
    plate->setScale(0.7f);
    plate->setPosition(w / 2, h - kPlateDepth);
    if (auto coin = kit::frame("goods_01.png")) {
      coin->setScale(0.9f);
      coin->setPosition(45, plateHeight / 2 + 5);
      plate->addChild(std::move(coin), 2);
    }
    plate_ = p->addChild(std::move(plate), 3);
  }
  if (auto coins = look::numberLabel("0", 34)) {
    // Centred in the plate's free length right of its coin, so a short count stands clear of the coin.
    coins->setDimensions(kCountBox.width, kCountBox.height);
    coins->setOverflow(engine::LabelOverflow::Shrink);
    coins->enableOutline({120, 60, 10, 255}, 2);
    coins->setPosition(w / 2 + kCountRightOfCentre, h - kPlateDepth + 2);
    coinLabel_ = p->addChild(std::move(coins), 4);
  }
  auto listener = [this](engine::ui::Widget* s, engine::ui::TouchEventType t) { touchEvent(s, t); };
  auto close = look::button("comm_x.png", listener);
  close->setPosition(w, h - 20);
  closeButton_ = p->addChild(std::move(close), 2);

  auto video = look::button("ui_2_bottom.png", listener);
  video->setPosition(w / 2, h - kVideoDepth);
  const engine::Size b = video->contentSize();
  engine::ui::Button* v = p->addChild(std::move(video), 2);
  videoButton_ = v;
  auto child = [&](std::unique_ptr<engine::Node> n, engine::Vec2 at, int z) {
    if (!n) return;
    n->setPosition(at);
    v->addChild(std::move(n), z);
  };
  child(kit::frame("goods_01.png"), {b.width / 2 - 180, b.height / 2}, 2);
  if (auto amount = look::numberLabel("100", 30)) {
    amount->enableOutline({40, 90, 20, 255}, 2);
    child(std::move(amount), {b.width / 2 - 110, b.height / 2 + 14}, 3);
  }
  if (auto offer = look::label(look::text(kOfferText), 24, {250, 40})) {
    offer->setOverflow(engine::LabelOverflow::Shrink);
    offer->setAlignment(engine::TextHAlign::Left, engine::TextVAlign::Center);
    offer->enableOutline({40, 90, 20, 255}, 2);
    child(std::move(offer), {b.width / 2 - 10, b.height / 2 - 16}, 3);
  }
  if (auto tag = kit::frame("ui_3_free.png")) {
    tag->run(kit::wiggle());
    child(std::move(tag), {b.width / 2 + 170, b.height / 2}, 4);
  }
  if (dim_) dim_->setGlobalZOrder(kDimZ);
  lift(p, kPanelZ);
  lift(plate_.get(), kPlateZ);
  if (coinLabel_) coinLabel_->setGlobalZOrder(kPlateZ);
  lift(closeButton_.get(), kCloseZ);
  scheduleUpdate();
}

void UIShop::setShow_ShopUI(bool show) {
  if (!built_) initUI();
  const engine::Director& d = engine::Director::get();
  engine::Node* p = panel_.get();
  if (show) {
    busy_ = true;
    if (p) {
      p->stopAllActions();
      p->setPositionX(d.visibleOrigin().x + d.visibleSize().width);
      p->run(engine::sequence(engine::easeBackOut(engine::moveTo(
                                  kSlideTime, {d.visibleOrigin().x + d.visibleSize().width / 2, p->positionY()})),
                              engine::call([this] { UIAction_End(); })));
    } else {
      busy_ = false;
    }
    setVisible(true);
    update(0);
    return;
  }
  busy_ = false;
  stopAllActions();
  if (!p) {
    UIMissionAction_End();
    return;
  }
  p->stopAllActions();
  p->run(engine::sequence(
      engine::easeBackIn(engine::moveTo(kSlideTime, {d.visibleOrigin().x + d.visibleSize().width, p->positionY()})),
      engine::call([this] { UIMissionAction_End(); })));
}

void UIShop::update(engine::Seconds) {
  if (!isVisible()) return;
  engine::Label* l = coinLabel_.get();
  const UserSaveData* save = UserSaveData::getInstance();
  if (!l || !save) return;
  const int c = save->UserCoinData;
  const std::string text = coinText(c);
  if (l->string() != text) l->setString(text);
  // The box is the plate's free length whatever the scale: a long count shrinks into it once, not twice.
  const float scale = coinScale(c);
  l->setScale(scale);
  l->setDimensions(kCountBox.width / scale, kCountBox.height / scale);
}

void UIShop::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  if (type != engine::ui::TouchEventType::Ended || busy_ || !sender) return;
  kit::tapSound();
  engine::log("UIShop Crash Check 0");
  if (sender == videoButton_.get()) {
    // No readiness test and no limit here: each release asks for a new video.
    kit::orderVideo(kVideoRewardType, "3");
  } else if (sender == closeButton_.get()) {
    setShow_ShopUI(false);
  }
}

}  // namespace dorvy
