#include "ui/windows/ui_buy_game_item.h"

#include <algorithm>
#include <limits>
#include <string>

#include "app/factories/game_label_mgr.h"
#include "app/game_ads.h"
#include "app/game_analytics.h"
#include "app/game_calls.h"
#include "app/game_sounds.h"
#include "app/game_texts.h"
#include "board/puzzle_play.h"
#include "core/game_data.h"
#include "core/user_save_data.h"
#include "engine/action.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "ui/ui_manager.h"
#include "ui/windows/ui_result_wnd.h"
#include "ui/windows/ui_shop.h"
#include "ui/windows/ui_stage_wnd.h"
#include "ui/windows/ui_start_info.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {

// The strip under the continue offer: its cream face ends this far in from the picture's sides. Its two buttons,
// coins on the left and the video on the right, each stand in the middle of one half of the face, at this height,
// and take one width: the half less this margin on either side. Without the strip's picture they keep their own
// size at these points.
constexpr float kStripRim = 19;
constexpr float kStripButtonY = 72;
constexpr float kStripButtonMargin = 16;
constexpr engine::Vec2 kStripCoinAt{173, kStripButtonY}, kStripVideoAt{473, kStripButtonY};
// The video button's blue face on its picture: its sides and its top and bottom, from the picture's lower edge.
constexpr float kVideoFaceSide = 2, kVideoFaceBottom = 16, kVideoFaceTop = 116;
constexpr engine::Color4B kTitleOutline{216, 130, 71, 255};
constexpr engine::Color4B kInsetText{112, 58, 20, 255};
// The goods on the panel picture's tan inset, whose heights from the panel's lower edge are these: the picture on a
// slot tile at the left, as the start window shows its boosters, its count by the tile's lower right corner, and the
// description filling the inset's right part, all on the inset's middle line.
constexpr float kInsetBottom = 160, kInsetTop = 390, kInsetRight = 570;
// The coin bar stands in the middle of the cream between the title ribbon's lower edge and the inset.
constexpr float kRibbonBottom = 464;
constexpr float kCoinBarY = (kRibbonBottom + kInsetTop) / 2;
constexpr engine::Vec2 kGoodsAt{160, (kInsetBottom + kInsetTop) / 2};
constexpr float kGoodsRoom = 22;
constexpr engine::Vec2 kCountFromGoods{52, -50};
constexpr float kCountSize = 40;
constexpr engine::Color4B kCountRim{92, 46, 14, 255};
constexpr int kCountRimWidth = 4;
// The in-play items' pictures are drawn smaller than the boosters': on the tile they take the boosters' size.
constexpr float kItemPictureScale = 1.15f;
// Room between the video caption and the badge or the rim.
constexpr float kCaptionMargin = 8;
// How far the otter's head centre stands above the panel's top edge.
constexpr float kOtterRise = 30;

// Scales a button down, never up, to fit a width.
void fitWidth(engine::Node* button, float width) {
  const float w = button->contentSize().width;
  if (w > width) button->setScale(width / w);
}

struct Offer {
  const char* picture;
  int description;
  const char* shownPrice;
  int price;
};
// By kind; the continue's price comes from the attempt.
constexpr Offer kOffers[] = {
    {"play_item_icon.png", 71, "750", 750},
    {"play_item_icon_2.png", 72, "1,500", 1500},
    {"play_item_icon_3.png", 73, "2,500", 2500},
    {"playon_icon.png", 83, "", 0},
    {"item_01.png", 142, "500", 500},
    {"item_02.png", 143, "750", 750},
    {"item_03.png", 144, "1,250", 1250},
    {"playon_icon.png", 83, "", 0},
};
constexpr int kTitleText = 44, kVideoText = 49;
// The propeller warning page: its title and text.
constexpr int kWarnTitle = 225, kWarnText = 226;
constexpr int kItemGrant = 3;
// The panel grows in and shrinks away in this time; the buttons wait for the growth.
constexpr engine::Seconds kPopTime = 0.5f;

// Condition pictures of the propeller warning by condition type.
const char* conditionPicture(int type) {
  static const char* const kBlocks[] = {"block_basic0001.png", "block_basic0002.png", "block_basic0003.png",
                                        "block_basic0004.png", "block_basic0005.png", "block_basic0006.png"};
  if (type >= 1 && type <= 6) return kBlocks[type - 1];
  if (type >= 7 && type <= 10) return "sub_b_imege.png";
  if (type == 11) return "gauge_05.png";
  if (type == 12) return "home_sub_ex.png";
  return nullptr;
}

PuzzlePlay* board() { return game() ? game()->getPuzzlePlay() : nullptr; }
// The offer stands above the start window whose booster slots open it (that window has the higher z): every picture,
// label and button of the panel draws and takes touches at a global z, as laid out below.
void lift(engine::Node* node, float z) {
  if (!node) return;
  node->setGlobalZOrder(z);
  for (engine::Node* child : node->children()) lift(child, z);
}

int playerCoins() {
  UserSaveData* save = UserSaveData::getInstance();
  return save ? save->UserCoinData : 0;
}
void sound(const char* name) {
  if (game()) game()->sounds().PlaySound_Effect_Sound(name);
}
// Too few coins: the coin window slides in over whatever is open.
void openCoinWindow() {
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIShop* shop = ui ? ui->getUIShop() : nullptr) shop->setShow_ShopUI(true);
}

}  // namespace

UIBuyGameItem::StripLayout UIBuyGameItem::stripLayout(float stripWidth) {
  if (stripWidth <= 2 * kStripRim) return {kStripCoinAt, kStripVideoAt, std::numeric_limits<float>::max()};
  const float half = (stripWidth - 2 * kStripRim) / 2;
  return {{kStripRim + half / 2, kStripButtonY},
          {kStripRim + half * 1.5f, kStripButtonY},
          std::max(1.0f, half - 2 * kStripButtonMargin)};
}

UIBuyGameItem::UIBuyGameItem() : UIBase("UIBuyGameItem") {}

void UIBuyGameItem::setText(engine::Label* label, const std::string& s) {
  if (label) label->setString(s);
}

void UIBuyGameItem::initUI() {
  const engine::Director& d = engine::Director::get();
  const engine::Size v = d.visibleSize();
  const engine::Vec2 o = d.visibleOrigin();
  const engine::Vec2 centre{o.x + v.width / 2, o.y + v.height / 2};
  engine::log("visibleSize x = {}, visibleSize y = {}, origin x = {}  origin y = {}, ", v.width, v.height, o.x, o.y);
  if (auto back = kit::frame("back_white.png")) {
    back->setScale(14);
    back->setOpacity(120);
    back->setColor({0, 0, 0});
    back->setPosition(centre);
    backdrop_ = addChild(std::move(back));
  }
  std::unique_ptr<engine::Node> panelNode = kit::frame("popup_bg.png");
  if (!panelNode) panelNode = engine::Node::create();
  panelNode->setAnchorPoint({0.5f, 0.5f});
  panelNode->setPosition(centre);
  normalScale_ = kit::fitScale(50, 100);
  panelNode->setScale(normalScale_);
  engine::Node* panel = addChild(std::move(panelNode), 1);
  panel_ = panel;
  const float w = panel->contentSize().width, h = panel->contentSize().height;
  auto handler = [this](engine::ui::Widget* s) { touchEvent(s, engine::ui::TouchEventType::Ended); };

  if (auto bar = kit::frame("playon_goods.png")) {
    bar->setPosition(w / 2, kCoinBarY);
    if (auto coin = kit::frame("goods_01.png")) {
      coin->setPosition(10, 22);
      bar->addChild(std::move(coin), 1);
    }
    panel->addChild(std::move(bar), 0);
  }
  auto coinBtn = kit::button("popup_bt.png", handler);
  coinBtn->setPosition(w / 2, h / 2 - 190);
  coinButton_ = panel->addChild(std::move(coinBtn), 2);
  if (auto icon = kit::frame("goods_01.png")) {
    icon->setPosition(w / 2 - 60, h / 2 - 190);
    coinIcon_ = panel->addChild(std::move(icon), 3);
  }
  if (auto badge = kit::frame("ui_3_free.png")) {
    badge->setPosition(w / 2 - 90, h / 2 - 190);
    badge->setScale(0.8f);
    freeBadge_ = panel->addChild(std::move(badge), 3);
  }
  auto place = [&](std::unique_ptr<engine::Label> l, engine::Vec2 at, int z) -> engine::Label* {
    if (!l) return nullptr;
    l->setPosition(at);
    return panel->addChild(std::move(l), z);
  };
  const engine::Vec2 goods = kGoodsAt;
  price_ = place(kit::label("", 38, {450, 80}), {w / 2 + 40, h / 2 - 186}, 2);
  coins_ = place(kit::label("", 27, {250, 80}), {w / 2 + 15, kCoinBarY}, 2);
  count_ = place(kit::label("", kCountSize, {110, 56}), goods + kCountFromGoods, 5);
  if (count_) {
    // White with a deep brown rim, as the start window's goal counts stand by their pictures.
    count_->setTextColor({255, 255, 255, 255});
    count_->enableOutline(kCountRim, kCountRimWidth);
  }
  if (auto tile = kit::frame("ui_item_02.png")) {
    tile->setPosition(goods);
    tile->setVisible(false);
    tile_ = panel->addChild(std::move(tile), 3);
  }
  // The description takes the inset right of the tile; a long one gets a smaller font, not a smaller box.
  const float tileRight = kGoodsAt.x + (tile_ ? tile_->contentSize().width / 2 : 75);
  const float left = tileRight + kGoodsRoom, right = kInsetRight - kGoodsRoom;
  description_ = place(kit::label("", 32, {right - left, kInsetTop - kInsetBottom - 2 * kGoodsRoom}),
                       {(left + right) / 2, goods.y}, 3);
  if (description_) description_->setOverflow(engine::LabelOverflow::Shrink);
  title_ = place(kit::label("", 45, {330, 100}), {w / 2, h - 45}, 5);
  if (title_) {
    title_->enableOutline(kTitleOutline, 2);
    // One line on the ribbon: a long title (Japanese, Korean) gets smaller in place of wrapping past the ribbon.
    title_->setWordWrap(false);
    title_->setOverflow(engine::LabelOverflow::Shrink);
  }
  // The price is a caption on a green button.
  kit::rimCaption(price_.get());
  // The tan inset's text is deep brown, as the other windows' headings on cream and tan are: white washed out there.
  if (description_) description_->setTextColor(kInsetText);
  const std::string lang = game() ? game()->texts().getLanguageCode() : "en";
  const bool shrink = lang == "ru" || lang == "es" || lang == "pt" || lang == "fr" || lang == "it";
  if (title_) title_->setScale(shrink ? 0.7f : 1);
  for (int k = 0; k < 7; ++k) {
    auto pic = kit::frame(kOffers[k].picture);
    if (!pic) continue;
    pic->setPosition(goods);
    if (k <= kItem3) pic->setScale(kItemPictureScale);
    pictures_[k] = panel->addChild(std::move(pic), 4);
  }
  auto closeBtn = kit::button("comm_x.png", handler);
  closeBtn->setPosition(w - 40, h - 10);
  close_ = panel->addChild(std::move(closeBtn), 2);
  // The otter looks over the title ribbon from behind the panel: downcast out of moves, cheerful over goods.
  if (auto otter = kit::otterFace("sad")) {
    otter->setPosition(w / 2, h + kOtterRise);
    otter->setVisible(false);
    otter_ = panel->addChild(std::move(otter), -1);
  }

  std::unique_ptr<engine::Node> stripNode = kit::frame("popup_bg_02.png");
  if (!stripNode) stripNode = engine::Node::create();
  stripNode->setAnchorPoint({0, 0});
  stripNode->setPosition(0, -60);
  engine::Node* stripRaw = panel->addChild(std::move(stripNode), 0);
  strip_ = stripRaw;
  const StripLayout strip = stripLayout(stripRaw->contentSize().width);
  auto videoBtn = kit::captionButton("bt_play_ad.png", kVideoText, 38, handler);
  videoBtn->setPosition(strip.videoAt);
  const engine::Size vb = videoBtn->contentSize();
  float badgeRight = 0;
  if (auto badge = kit::frame("ui_3_free.png")) {
    badge->setPosition(vb.width * 0.265f, vb.height * 0.5f);
    badgeRight = badge->position().x + badge->contentSize().width / 2;
    videoBtn->addChild(std::move(badge), 1);
  }
  if (engine::Label* caption = videoBtn->titleRenderer()) {
    // The caption fills the face between the badge and the rim, on two lines where one would have to shrink: the
    // font, not the label, gets smaller, so that the rim keeps its width.
    const float left = badgeRight + kCaptionMargin, right = vb.width - kVideoFaceSide - kCaptionMargin;
    caption->setDimensions(std::max(right - left, 1.0f), kVideoFaceTop - kVideoFaceBottom - 2 * kCaptionMargin);
    caption->setAlignment(engine::TextHAlign::Center, engine::TextVAlign::Center);
    caption->setOverflow(engine::LabelOverflow::Shrink);
    caption->setPosition((left + right) / 2, (kVideoFaceBottom + kVideoFaceTop) / 2);
  }
  fitWidth(videoBtn.get(), strip.buttonWidth);
  video_ = stripRaw->addChild(std::move(videoBtn), 1);
  auto stripCoinBtn = kit::button("bt_play.png", handler);
  stripCoinBtn->setPosition(strip.coinAt);
  // The lobby's wide play picture, brought down to the video button's width so that the two stand as a pair.
  fitWidth(stripCoinBtn.get(), strip.buttonWidth);
  const engine::Size sb = stripCoinBtn->contentSize();
  if (auto coin = kit::frame("goods_01.png")) {
    coin->setPosition(sb.width * 0.265f, sb.height * 0.5f);
    stripCoinBtn->addChild(std::move(coin), 1);
  }
  if (auto l = kit::label("", 44, {330, 100})) {
    l->setPosition(sb.width * 0.6f, sb.height * 0.53f);
    kit::rimCaption(l.get());
    stripPrice_ = stripCoinBtn->addChild(std::move(l), 2);
  }
  stripCoin_ = stripRaw->addChild(std::move(stripCoinBtn), 1);
  lift(panel, 3);
  lift(stripRaw, 4);
  if (coins_) coins_->setGlobalZOrder(5);
  scheduleUpdate();
  built_ = true;
}

void UIBuyGameItem::setting_UI(int kind) {
  if (engine::Node* old = conditionPicture_.get()) old->removeFromParent();
  conditionPicture_ = nullptr;
  for (auto& p : pictures_) {
    if (p) p->setVisible(false);
  }
  for (engine::Node* n : {freeBadge_.get(), coinIcon_.get(), strip_.get(), tile_.get()}) {
    if (n) n->setVisible(false);
  }
  setText(title_.get(), kit::text(kTitleText));
  if (coinButton_) coinButton_->setVisible(true);
  if (price_) price_->setVisible(true);
  kind_ = kind;
  if (engine::SkeletonAnimation* otter = otter_.get()) {
    const bool outOfMoves = kind == kContinue || kind == kContinueVideo;
    otter->setAnimation(0, outOfMoves ? "sad" : "face1", true);
    otter->setVisible(kind >= 0 && kind <= kContinueVideo);
  }
  if (kind < 0 || kind > kContinueVideo) return;
  const Offer& offer = kOffers[kind];
  if (kind == kContinue || kind == kContinueVideo) {
    if (count_) {
      count_->setString("+ 5");
      count_->setVisible(false);
    }
  } else {
    if (pictures_[kind]) pictures_[kind]->setVisible(true);
    if (tile_) tile_->setVisible(true);
    if (coinIcon_) coinIcon_->setVisible(true);
    if (count_) {
      count_->setString("x 3");
      count_->setVisible(true);
    }
    setText(description_.get(), kit::text(offer.description));
    setText(price_.get(), offer.shownPrice);
    return;
  }
  if (kind == kContinueVideo) {
    if (pictures_[kContinue]) pictures_[kContinue]->setVisible(true);
    if (freeBadge_) freeBadge_->setVisible(true);
    setText(description_.get(), kit::text(offer.description));
    setText(price_.get(), kit::text(kVideoText));
    return;
  }
  if (!warned_) {
    if (pictures_[kContinue]) pictures_[kContinue]->setVisible(true);
    setText(description_.get(), kit::text(offer.description));
  } else {
    GameData* data = GameData::getShareGameData();
    const tagPROPELLERREWARDDATA* reward = data ? data->fnGetCurrentPropellerRewardInfo() : nullptr;
    const char* name = reward ? conditionPicture(reward->conditionType) : nullptr;
    if (auto pic = name ? kit::frame(name) : nullptr) {
      const engine::Size s = pic->contentSize();
      if (s.width > 0 && s.height > 0) pic->setScale(std::min(140 / s.width, 140 / s.height));
      pic->setPosition(kGoodsAt);
      pic->setGlobalZOrder(3);
      conditionPicture_ = panel_->addChild(std::move(pic), 4);
    }
    setText(description_.get(), kit::text(kWarnText));
    setText(title_.get(), kit::text(kWarnTitle));
  }
  const bool coinsOnly = game() && game()->getFailPuzzleADS();
  if (coinIcon_) coinIcon_->setVisible(coinsOnly);
  if (price_) price_->setVisible(coinsOnly);
  if (coinButton_) coinButton_->setVisible(coinsOnly);
  if (strip_) strip_->setVisible(!coinsOnly);
}

void UIBuyGameItem::noteAttempt() {
  PuzzlePlay* b = board();
  const int attempt = b ? b->createCount() : 0;
  if (attempt != attempt_) {
    attempt_ = attempt;
    continueOffers_ = 0;
  }
}

int UIBuyGameItem::continuePrice() const {
  return kContinuePrice[std::min(continueOffers_, static_cast<int>(kContinuePrice.size()) - 1)];
}

void UIBuyGameItem::setShow_BuyGameItemUI(bool show, int kind) {
  if (!built_) initUI();
  if (!show) {
    if (!isVisible() || closing_) return;
    closing_ = true;
    busy_ = false;
    kit::shrinkOut(panel_.get(), kPopTime, [this] {
      closing_ = false;
      UIMissionAction_End();
    });
    if (kind_ >= kBooster1 && kind_ <= kBooster3) {
      UIManager* ui = UIManager::_sm_SharedUIManager;
      if (auto* start = ui ? ui->getUIStartInfo() : nullptr) {
        start->Change_Scale_UI(true);
      }
    }
    return;
  }
  busy_ = true;
  closing_ = false;
  if (kind == kContinue) {
    warned_ = false;
    noteAttempt();
    setting_UI(kContinue);
    sound("sound/Falling Bubbles");
    if (board()) {
      const std::string shown = std::to_string(continuePrice());
      setText(price_.get(), shown);
      setText(stripPrice_.get(), shown);
    }
  } else {
    setting_UI(kind);
    if (kind == kContinueVideo) sound("sound/Falling Bubbles");
  }
  kit::popIn(panel_.get(), normalScale_, kPopTime, [this] { UIAction_End(); });
  setVisible(true);
  if (panel_) {
    kit::burst(panel_.get(), "Particles/UI_effect.plist",
               {panel_->contentSize().width / 2, panel_->contentSize().height / 2}, -1);
  }
}

void UIBuyGameItem::setShow(bool show) {
  if (show) {
    setShow_BuyGameItemUI(true, kind_);
    return;
  }
  // A continue offer left without an answer would leave a board with no moves and no result.
  if (isVisible() && (kind_ == kContinue || kind_ == kContinueVideo)) return;
  setShow_BuyGameItemUI(false, 0);
}

void UIBuyGameItem::onBackKey() {
  if (!isVisible()) return;
  // The coin window that the offer opened for want of coins stands in front of it: it closes first, and the
  // offer stays to be bought from.
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIShop* shop = ui ? ui->getUIShop() : nullptr; shop && shop->isVisible()) {
    shop->setShow_ShopUI(false);
    return;
  }
  if (kind_ == kContinue || kind_ == kContinueVideo) {
    touchEvent(close_ ? static_cast<engine::ui::Widget*>(close_.get()) : nullptr, engine::ui::TouchEventType::Ended);
    return;
  }
  if (!busy_ && !closing_) setShow_BuyGameItemUI(false, 0);
}

void UIBuyGameItem::touchEvent(engine::ui::Widget* sender, engine::ui::TouchEventType type) {
  // Presses while the panel pops in or shrinks away are dropped, so nothing is bought or given up twice.
  if (type != engine::ui::TouchEventType::Ended || busy_ || closing_ || !isVisible()) return;
  sound("sound/Bubble Tap");
  if (sender == close_.get()) {
    pressClose();
  } else if (sender == video_.get()) {
    pressVideo();
  } else if (sender == coinButton_.get() || sender == stripCoin_.get()) {
    pressCoin();
  }
}

void UIBuyGameItem::pressCoin() {
  UserSaveData* save = UserSaveData::getInstance();
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (!save) return;
  if (kind_ == kContinue) {
    buyContinue();
    return;
  }
  if (kind_ == kContinueVideo) {
    pressVideo();
    if (game()) game()->setTurnActionBusy(false);
    return;
  }
  if (kind_ < 0 || kind_ > kBooster3) return;
  const Offer& offer = kOffers[kind_];
  if (playerCoins() < offer.price) {
    openCoinWindow();
  } else {
    if (kind_ <= kItem3) {
      if (ui && pictures_[kind_]) {
        ui->Make_Get_Action(offer.picture, pictures_[kind_]->worldPosition(), kind_, kItemGrant);
      }
      save->SaveUserData_UserItemCount(kind_ + 1, kItemGrant);
    } else {
      // The start window flies the three in before the stock grows.
      if (ui) {
        if (auto* start = ui->getUIStartInfo()) {
          start->buy_Item_Action(kind_ - kBooster1 + 1);
        }
      }
      save->SaveUserData_UserStartItemCount(kind_ - kBooster1 + 1, kItemGrant);
    }
    save->SaveUserData_UserCoinCount(-offer.price);
  }
  setShow_BuyGameItemUI(false, 0);
}

void UIBuyGameItem::buyContinue() {
  PuzzlePlay* b = board();
  UserSaveData* save = UserSaveData::getInstance();
  if (!b || !save) return;
  const int price = continuePrice();
  if (playerCoins() < price) {
    // The offer stays open under the coin window, to be bought once the coins are there.
    openCoinWindow();
    return;
  }
  if (UIManager* ui = UIManager::_sm_SharedUIManager; ui && pictures_[kContinue]) {
    ui->Make_Get_Action("playon_icon.png", pictures_[kContinue]->worldPosition(), 3, 1);
  }
  b->setUserMoveCount(b->getUserMoveCount() - kContinueMoves);
  b->setUseItemCount_4(b->getUseItemCount_4() + 1);
  save->SaveUserData_UserCoinCount(-price);
  ++continueOffers_;
  if (game()) game()->setTurnActionBusy(false);
  setShow_BuyGameItemUI(false, 0);
}

void UIBuyGameItem::pressVideo() {
  GameCalls* g = game();
  if (!g) return;
  g->ads().setRewardAD_Type(5);
  g->analytics().FirebaseAnalytics_SendLog("Watch_video1", "where", "11", "Empty", "Empty", "Empty", "Empty");
  g->ads().ShowAd_RewardVideo();
}

void UIBuyGameItem::pressClose() {
  if (kind_ == kContinue) {
    GameData* data = GameData::getShareGameData();
    const bool propellerDay = data && data->fnGetCurrentPropellerRewardInfo() && !data->fnPropellerEventAllClear();
    if (propellerDay && !warned_) {
      warned_ = true;
      setting_UI(kContinue);
      return;
    }
    giveUp(true);
    return;
  }
  if (kind_ == kContinueVideo) {
    giveUp(false);
    return;
  }
  setShow_BuyGameItemUI(false, 0);
}

void UIBuyGameItem::giveUp(bool resetButler) {
  if (GameData* data = GameData::getShareGameData()) data->setPropellerUpdataCount(0);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIResultWnd* result = ui ? ui->getUIResult() : nullptr) result->setShow_ResultUI_Fail(true);
  if (resetButler) {
    if (UserSaveData* save = UserSaveData::getInstance()) save->fnButlerStepUpdate(true);
  }
  setShow_BuyGameItemUI(false, 0);
}

void UIBuyGameItem::update(engine::Seconds) {
  if (!isVisible()) return;
  engine::Label* label = coins_.get();
  if (!label) return;
  const int n = playerCoins();
  label->setString(kit::coins(n));
  label->setScale(n >= 1000000 ? 0.7f : 1);
}

engine::Vec2 UIBuyGameItem::getUIPos_at_Type(int type) const {
  // 1-3 in-play items, 4 continue, 5 and 6 start boosters 1 and 2.
  static constexpr int kPictureOf[] = {-1, kItem1, kItem2, kItem3, kContinue, kBooster1, kBooster2};
  if (type < 1 || type > 6) return {0, 0};
  engine::Node* pic = pictures_[kPictureOf[type]].get();
  return pic ? pic->worldPosition() : engine::Vec2{0, 0};
}

void UIBuyGameItem::run_Go_StageUI() {
  if (game()) game()->ads().ShowAd_TimeCheck(0);
  UIManager* ui = UIManager::_sm_SharedUIManager;
  if (UIStageWnd* stage = ui ? ui->getUIStageWnd() : nullptr) stage->setShow_StageUI(true);
}

}  // namespace dorvy
