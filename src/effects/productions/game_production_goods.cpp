/*
 * Turns a reward into sprites that fly to a HUD point and returns how many seconds the flight
 * takes. Each coin and each item icon runs one action sequence, whose last callback removes the
 * sprite and lowers an in-flight count. An item starts half a second later while coins are still
 * counted, and the number of items already flying sets the side, delay and hold of the next one.
 * fnImgSetting loads the particle descriptions that the item callbacks use for their bursts.
 */
#include "effects/productions/game_production_goods.h"

#include <algorithm>

#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "effects/productions/production_kit.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr int kTimeTagText = 200;

int rnd(int a, int b) {
  GameMath* math = GameMath::getShareGameMath();
  return math ? math->fnRandom(a, b) : a;
}
}  // namespace

std::string GameProductionGoods::itemFrame(int kind, bool* timed) {
  static const char* const kFrames[] = {"",
                                        "play_item_icon.png",
                                        "play_item_icon_2.png",
                                        "play_item_icon_3.png",
                                        "item_01.png",
                                        "item_02.png",
                                        "item_03.png",
                                        "goods_06.png",
                                        "play_item_icon.png",
                                        "play_item_icon_2.png",
                                        "play_item_icon_3.png"};
  // Kinds 8 to 10 reuse the pictures of 1 to 3 and differ only in the tag. The flag is written
  // before the range check, so kind 11 gives item_01.png with timed false.
  if (timed) *timed = kind >= 8 && kind <= 10;
  if (kind < 0 || kind > 10) return "item_01.png";
  return kFrames[kind];
}

void GameProductionGoods::fnImgSetting() {
  sparkle_ = production::readDescription("Particles/effect_get_item.plist");
  arrival_ = production::readDescription("Particles/effect_start_btn.plist");
}

float GameProductionGoods::fnGetCoinPD(int, engine::Vec2 start, engine::Vec2 end) {
  coinsInFlight_ = kCoinsShown;
  const float s = productionScale();
  engine::Vec2 from = convertToNodeSpace(start);
  const engine::Vec2 to = convertToNodeSpace(end);
  float longest = 0;
  // `from` is not reset between coins: each start is shifted from the one before, by up to 10
  // across and 30 up or down, so the starting points wander.
  for (int i = 0; i < kCoinsShown; ++i) {
    // The random numbers are drawn in a fixed order, so a seed replays the same spray.
    from.x += static_cast<float>(rnd(0, 20) - 10);
    from.y += static_cast<float>(rnd(0, 60) - 30);
    const engine::Vec2 d = to - from;
    // The wait grows by 0.05 to 0.1 s per index: coin 0 leaves at once, coin 9 after 0.45 to 0.9
    // s.
    const float wait = (static_cast<float>(rnd(0, 50)) * 0.001f + 0.05f) * static_cast<float>(i);
    const float c1x = from.x + static_cast<float>(rnd(30, 50)) * 0.01f * d.x;
    const float c1y = from.y - static_cast<float>(rnd(0, 30)) * 0.01f * d.y;
    const float flight = 1 + static_cast<float>(rnd(0, 20) - 10) * 0.01f;
    auto coin = production::sprite("goods_01.png");
    // The check follows the draws, so a missing picture does not shift the random numbers of the
    // coins after it.
    if (!coin) continue;
    coin->setPosition(from);
    coin->setScale(s);
    coin->setVisible(false);
    coin->setGlobalZOrder(10);
    engine::Sprite* c = coin.get();
    const engine::Action a = engine::sequence(
        engine::delay(wait), engine::show(),
        engine::easeSineOut(engine::bezierTo(flight, {{c1x, c1y}, from + engine::Vec2{0.7f * d.x, 0.8f * d.y}, to})),
        engine::call([this, c] { fnReleaseCoinSpine(c); }));
    longest = std::max(longest, a.duration());
    addChild(std::move(coin), 0)->run(a);
  }
  return longest;
}

void GameProductionGoods::fnReleaseCoinSpine(engine::Node* coin) {
  if (coin) coin->removeFromParent();
  coinsInFlight_ = std::max(0, coinsInFlight_ - 1);
}

float GameProductionGoods::fnGetItemPD(int count, int kind, engine::Vec2 target) {
  bool timed = false;
  const std::string frame = itemFrame(kind, &timed);
  if (frame.empty()) return 0;
  auto icon = production::sprite(frame);
  if (!icon) return 0;
  // The count before this icon joins: even numbers go left of the middle, odd ones right.
  const int n = itemsInFlight_;
  int r = rnd(40, 80);
  if (n % 2 == 0) r = -r;
  columnTop_ += icon->contentSize().height * static_cast<float>(rnd(40, 60)) * 0.01f;
  icon->setPosition(production::design(360 + static_cast<float>(r), columnTop_));
  icon->setScale(0);
  const float s = productionScale();
  const float fn = static_cast<float>(n);
  engine::Sprite* i = icon.get();
  // For items requested together with no coins flying, n = 0 lasts 0.2 + 0.6 + 0.3 = 1.1 s and n =
  // 1 lasts 0.15 + 0.2 + 0.45 + 0.1 + 0.3 = 1.2 s. The shrinking hold offsets the growing start
  // delay, so up to n = 4 they land 0.1 s apart.
  const engine::Action a = engine::sequence(
      engine::delay((coinsInFlight_ > 0 ? 0.5f : 0.0f) + fn * 0.15f),
      engine::spawn(engine::easeBackOut(engine::scaleTo(0.2f, 1.5f)),
                    engine::sequence(engine::delay(0.16f), engine::call([this, i] { fnParticlePD(i); }))),
      engine::delay(std::max(0.0f, (4 - fn) * 0.15f)), engine::delay(fn * 0.1f),
      engine::spawn(engine::easeSineOut(engine::moveTo(0.3f, convertToNodeSpace(target))),
                    engine::easeSineOut(engine::scaleTo(0.3f, s * 0.5f))),
      engine::call([this, i] { fnReleaseItemImg(i); }));
  const engine::Size size = icon->contentSize();
  if (auto glow = production::sprite("icon_eff_01.png")) {
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setScale(0.8f);
    glow->run(engine::repeatForever(engine::rotateBy(10, 360)));
    icon->addChild(std::move(glow), -1);
  }
  if (timed) {
    if (auto tag = production::sprite("sub_e_black.png")) {
      tag->setAnchorPoint({0.5f, 0});
      tag->setPosition(size.width / 2, -0.15f * size.height);
      // Makes the tag 1.2 times as wide as the icon; the test avoids dividing by a zero width.
      if (tag->contentSize().width > 0) tag->setScale(1.2f * size.width / tag->contentSize().width);
      GameCalls* gm = game();
      auto label = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
          kit::fill(kit::text(kTimeTagText), {count}), gm ? gm->texts().getBold_Font() : std::string(), 36);
      if (label) {
        label->setPosition(tag->contentSize().width / 2, tag->contentSize().height / 2);
        tag->addChild(std::move(label), 1);
      }
      icon->addChild(std::move(tag), 1);
    }
  }
  addChild(std::move(icon), 1)->run(a);
  ++itemsInFlight_;
  return std::max(0.0f, a.duration());
}

void GameProductionGoods::fnParticlePD(engine::Node* icon) {
  if (!icon) return;
  if (engine::Node* p = production::burst(this, sparkle_.get(), icon->position(), 2)) p->setScale(0.7f);
}

void GameProductionGoods::fnReleaseItemImg(engine::Node* icon) {
  if (icon) {
    // The burst takes its place from the icon, so it must come before the removal.
    if (engine::Node* p = production::burst(this, arrival_.get(), icon->position(), 2)) p->setScale(productionScale());
    icon->removeFromParent();
  }
  itemsInFlight_ = std::max(0, itemsInFlight_ - 1);
  // The column starts again only when the last icon has landed; until then each new icon adds 40
  // to 60 percent of its height.
  if (itemsInFlight_ == 0) columnTop_ = kColumnTop;
  production::sound("sound/Item_Get");
}

}  // namespace dorvy
