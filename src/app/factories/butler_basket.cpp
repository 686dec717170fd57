// The butler's basket: the picture of the bonus items that the butler brings onto the board at a stage's start. The
// board finds the basket by the name "basket" and its items by "Missile", "Boom" and "59".
#include <vector>

#include "app/factories/game_image_mgr.h"

namespace dorvy {
namespace {

struct BasketItem {
  const char* frame;
  engine::Vec2 position;  // in the basket's own units, from its lower left
  float rotation;
  const char* name;
};

// The pictures of one basket level, from back to front: basket, items, cover, front.
struct BasketLook {
  const char* basket;
  std::vector<BasketItem> items;
  const char* cover;  // null: none
  const char* front;  // null: none
};

// Level 1 holds the missile, level 2 adds "Boom" and level 3 adds "59"; another level, such as 0
// or 4, gets the bare basket without a cover.
const BasketLook& lookFor(int level) {
  static const BasketLook kBare{"petbasket_a01.png", {}, nullptr, nullptr};
  static const BasketLook kLooks[] = {
      {"petbasket_a01.png", {{"petbasket_item_01.png", {145, 139}, 0, "Missile"}}, "petbasket_a02.png", nullptr},
      {"petbasket_b01.png",
       {{"petbasket_item_01.png", {201, 139}, 0, "Missile"}, {"petbasket_item_02.png", {112, 139}, -42, "Boom"}},
       "petbasket_b02.png",
       "petbasket_b03.png"},
      {"petbasket_c01.png",
       {{"petbasket_item_01.png", {201, 139}, 0, "Missile"},
        {"petbasket_item_02.png", {112, 144}, -42, "Boom"},
        {"petbasket_item_03.png", {153, 139}, 0, "59"}},
       "petbasket_c02.png",
       "petbasket_c03.png"},
  };
  return level >= 1 && level <= 3 ? kLooks[level - 1] : kBare;
}

}  // namespace

void GameImageMgr::fnButlerBasketSetting(engine::Node* container, int level) const {
  if (!container) return;
  // Emptying first keeps a repeated call from stacking baskets; if the basket picture then fails,
  // the container stays empty.
  container->removeAllChildren();
  const BasketLook& look = lookFor(level);
  auto basket = fnCreateImgAtCash(look.basket);
  if (!basket) return;
  const engine::Size box = container->contentSize();
  basket->setAnchorPoint({0.5f, 0.5f});
  basket->setPosition(box.width / 2, box.height / 2);
  basket->setName("basket");
  for (const BasketItem& item : look.items) {
    auto sprite = fnCreateImgAtCash(item.frame);
    // A picture that fails costs only its own item, so the board may find fewer names than the
    // level suggests.
    if (!sprite) continue;
    sprite->setAnchorPoint({0.5f, 0.5f});
    sprite->setPosition(item.position);
    sprite->setRotation(item.rotation);
    sprite->setName(item.name);
    basket->addChild(std::move(sprite), 0);
  }
  const engine::Size size = basket->contentSize();
  // Cover and front share this point, just left of the middle: a basket of 300 by 200 puts them at
  // (147, 85).
  const engine::Vec2 coverAt{size.width * 0.5f - 3, size.height * 0.4f + 5};
  if (look.cover) {
    if (auto cover = fnCreateImgAtCash(look.cover)) {
      cover->setAnchorPoint({0.5f, 0.5f});
      cover->setPosition(coverAt);
      cover->setName("Cuver");
      cover->setGlobalZOrder(1);
      // Orders 100 and 101 put the cover over the items, which are at 0, and the front over the
      // cover.
      basket->addChild(std::move(cover), 100);
    }
  }
  if (look.front) {
    if (auto front = fnCreateImgAtCash(look.front)) {
      front->setAnchorPoint({0.5f, 0.5f});
      front->setPosition(coverAt);
      front->setGlobalZOrder(1);
      basket->addChild(std::move(front), 101);
    }
  }
  // Scaling the basket takes its children along, so their positions stay in unscaled units. Only
  // the height is fitted: a 240 high basket in a 120 high container gets 0.5, and its width may
  // still exceed the container.
  if (size.height > 0) basket->setScale(box.height / size.height);
  container->addChild(std::move(basket), 0);
}

}  // namespace dorvy
