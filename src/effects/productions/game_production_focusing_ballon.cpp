/*
 * Darkens the screen except for a hole around one spot, and shows text balloons that explain it.
 * Both focus methods start with clearFocus, so one dim exists at most, then give makeClip the
 * stencil that becomes the hole. fnBallonSetting builds a balloon the first time its slot is
 * needed and later only refills and replays it; fnBallonGetOutAction plays the exit of the slot
 * shared by types 3 and 4. For types 4 and 5, fnBallonSetting has to follow fnFocusSetting,
 * because it turns off touches on the blocker made there.
 */
#include "effects/productions/game_production_focusing_ballon.h"

#include <algorithm>

#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "app/game_calls.h"
#include "app/game_texts.h"
#include "core/game_math.h"
#include "effects/productions/production_kit.h"
#include "engine/clipping_node.h"
#include "engine/sprite.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "ui/windows/window_kit.h"

namespace dorvy {
namespace {
constexpr const char* kSheet = "ui/tutorial.plist";
constexpr const char* kSheetTexture = "ui/tutorial.png";
constexpr engine::Color3B kTextColour{193, 31, 97};
// Height above the balloon's bottom edge of the point that is placed at the requested position.
constexpr float kBalloonHang = 85;
// Distance a balloon climbs while entering and sinks while leaving.
constexpr float kRise = 50;
// The share of the balloon that its text may fill.
constexpr engine::Size kTextBox{0.82f, 0.7f};

GameImageMgr* images() { return GameImageMgr::getShareGameImageMgr(); }
}  // namespace

GameProductionFocusingBallon::GameProductionFocusingBallon() {
  // The destructor releases the sheet under the same plist name, so the two calls must stay
  // paired.
  images()->fnImageFileReadPlist(kSheet, kSheetTexture);
  setProductionRelease(true);
}

GameProductionFocusingBallon::~GameProductionFocusingBallon() { images()->fnImageFileDestroyPlist(kSheet); }

// Maps a type to an index into balloons_ and texts_: 1 gives 0, 2 gives 1, and 3 and 4 share 2.
// Other types, 5 included, give -1, which must be tested before indexing.
int GameProductionFocusingBallon::slotOf(int type) {
  if (type == 1 || type == 2) return type - 1;
  if (type == 3 || type == 4) return 2;
  return -1;
}

engine::Sprite* GameProductionFocusingBallon::balloon(int type) const {
  const int slot = slotOf(type);
  return slot < 0 ? nullptr : balloons_[slot].get();
}

engine::Label* GameProductionFocusingBallon::balloonText(int type) const {
  const int slot = slotOf(type);
  return slot < 0 ? nullptr : texts_[slot].get();
}

engine::Node* GameProductionFocusingBallon::stencil() const {
  return rectStencil_ ? rectStencil_.get() : shapeStencil_.get();
}

// Also works when nothing is set. The stencils belong to the clips, so their handles are emptied
// together with the clips.
void GameProductionFocusingBallon::clearFocus() {
  for (auto* clip : {&rectClip_, &shapeClip_}) {
    if (*clip) (*clip)->removeFromParent();
    *clip = nullptr;
  }
  if (blocker_) blocker_->removeFromParent();
  blocker_ = nullptr;
  rectStencil_ = shapeStencil_ = nullptr;
}

// The clip covers the production; its dim is a black layer with a hole where the stencil lies.
engine::ClippingNode* GameProductionFocusingBallon::makeClip(std::unique_ptr<engine::Node> stencil, bool rect) {
  // Taken before the move into setStencil, which leaves the unique_ptr empty.
  engine::Node* s = stencil.get();
  auto clip = engine::ClippingNode::create();
  // Stencil pixels with an alpha of 0.05 or less do not count as part of the hole.
  clip->setAlphaThreshold(0.05f);
  clip->setInverted(true);
  clip->setAnchorPoint({0.5f, 0.5f});
  clip->setContentSize(contentSize());
  clip->setPosition(production::design(360, 640));
  if (auto dim = engine::Sprite::create("ui/1px.png")) {
    dim->setPosition(clip->contentSize().width / 2, clip->contentSize().height / 2);
    dim->setContentSize(clip->contentSize());
    dim->setColor({0, 0, 0});
    // 216 of 255 is about 85 percent black, so the scene stays faintly visible.
    dim->setOpacity(216);
    clip->addChild(std::move(dim), 0);
  }
  clip->setStencil(std::move(stencil));
  (rect ? rectStencil_ : shapeStencil_) = s;
  engine::ClippingNode* c = addChild(std::move(clip), 0);
  (rect ? rectClip_ : shapeClip_) = c;
  return c;
}

// Puts an invisible button over the whole production, then cuts a stretchable hole of the given
// size at a world position. Without the hole image there is no dim, but the button is still there.
void GameProductionFocusingBallon::fnFocusSetting(engine::Vec2 position, engine::Size size, int type,
                                                  bool touchEnabled) {
  clearFocus();
  auto blocker = engine::ui::Button::create("ui/1px.png", "ui/1px.png", "ui/1px.png", engine::ui::TextureSource::File);
  blocker->setAnchorPoint({0, 0});
  blocker->setPosition(0, 0);
  const engine::Size one = blocker->contentSize();
  // Stretches the image to the production's size: a 1 by 1 image on a 720 wide production gets a
  // horizontal scale of 720. The lower bound of 1 prevents a division by zero.
  blocker->setScale(contentSize().width / std::max(1.0f, one.width), contentSize().height / std::max(1.0f, one.height));
  blocker->setOpacity(0);
  // Types 4 and 5 get no listener, so tapping the blocker does not reach CBBtnEvent.
  if (type != 4 && type != 5) {
    blocker->addTouchEventListener([this](engine::ui::Widget*, engine::ui::TouchEventType t) {
      if (t == engine::ui::TouchEventType::Ended) CBBtnEvent();
    });
  }
  blocker->setTouchEnabled(touchEnabled);
  blocker_ = addChild(std::move(blocker), 0);
  auto stencil = images()->fnScale9SpriteCreateImg("ui/ui_focus_hole.png", {0, 0, 180, 180}, {60, 60, 60, 60});
  if (stencil) {
    engine::Node* s = stencil.get();
    engine::ClippingNode* clip = makeClip(std::move(stencil), true);
    s->setAnchorPoint({0.5f, 0.5f});
    // Must come after makeClip, which positions the clip and adds it to this node; the conversion
    // depends on both.
    s->setPosition(clip->convertToNodeSpace(position));
    s->setContentSize(size);
    // The hole starts closed and springs open over half a second, slightly overshooting its size.
    s->setScale(0);
    s->run(engine::easeBackOut(engine::scaleTo(0.5f, 1)));
  }
  setProductionRelease(true);
}

// Cuts a hole in the shape of a sprite frame. The size holds factors, not units, and no blocker is
// made; one left from fnFocusSetting is removed by clearFocus.
void GameProductionFocusingBallon::fnShapeFocusSetting(const std::string& frame, engine::Vec2 position,
                                                       engine::Size size, float rotation) {
  clearFocus();
  GameMath* math = GameMath::getShareGameMath();
  const float s = math ? math->fnScreenViewSizeScale() : 1;
  // This frame, and any frame at factors 1 by 1, is scaled as a plain picture; the others are
  // stretched as nine-part sprites that keep their 25 unit borders.
  if (frame == "tuto_14.png" || (size.width == 1 && size.height == 1)) {
    if (auto stencil = images()->fnCreateImgAtCash(frame)) {
      engine::Node* st = stencil.get();
      engine::ClippingNode* clip = makeClip(std::move(stencil), false);
      st->setAnchorPoint({0.5f, 0.5f});
      st->setPosition(clip->convertToNodeSpace(position));
      st->setScale(s * size.width, s * size.height);
      st->setRotation(rotation);
    }
  } else if (auto stencil = images()->fnScale9SpriteCreateImgAtCash(frame, {25, 25, 25, 25})) {
    const float fw = stencil->contentSize().width;
    engine::Node* st = stencil.get();
    engine::ClippingNode* clip = makeClip(std::move(stencil), true);
    st->setAnchorPoint({0.5f, 0.5f});
    st->setPosition(clip->convertToNodeSpace(position));
    // Both sides are measured in frame widths: with a 100 wide frame, a screen scale of 1 and
    // factors 2 and 1.5, the hole is 200 by 150.
    st->setContentSize({size.width * fw * s, size.height * fw * s});
    st->setRotation(rotation);
  }
  setProductionRelease(true);
}

void GameProductionFocusingBallon::fnBallonSetting(int type, int textIndex, engine::Vec2 balloonAt) {
  const int slot = slotOf(type);
  // Type 5 has no slot, so it only hides the shared balloon with its text and character, and
  // disables the blocker at the end.
  if (type == 5) {
    for (engine::Node* n : {static_cast<engine::Node*>(balloons_[2].get()), static_cast<engine::Node*>(texts_[2].get()),
                            static_cast<engine::Node*>(character_.get())}) {
      if (n) n->setVisible(false);
    }
  }
  if (slot >= 0) {
    if (!balloons_[slot]) {
      auto b = images()->fnCreateImgAtCash(type == 2 ? "tuto_c.png" : "tuto_c_popup.png");
      if (b) {
        const engine::Size bs = b->contentSize();
        // Type 2 is centred on its position. The others hang by their left edge, 85 units up: a
        // 170 high balloon gets an anchor of 0.5.
        b->setAnchorPoint(type == 2 ? engine::Vec2{0.5f, 0.5f}
                                    : engine::Vec2{0, kBalloonHang / std::max(1.0f, bs.height)});
        b->setPosition(balloonAt);
        b->setScale(productionScale());
        GameCalls* gm = game();
        // The text wraps inside the balloon and shrinks only when its lines would not fit: every step's text
        // goes into this one label.
        auto label = GameLabelMgr::getShareGameLabelMgr()->fnLabelCreate(
            kit::text(textIndex), gm ? gm->texts().getBold_Font() : std::string(), 30,
            {kTextBox.width * bs.width, kTextBox.height * bs.height}, engine::TextHAlign::Center,
            engine::TextVAlign::Center);
        if (label) {
          label->setOverflow(engine::LabelOverflow::Shrink);
          label->setPosition(bs.width / 2, bs.height / 2);
          label->setTextColor({kTextColour.r, kTextColour.g, kTextColour.b, 255});
          texts_[slot] = b->addChild(std::move(label), 1);
        }
        if (slot == 2) {
          if (auto c = images()->fnCreateImgAtCash("tutorial_character.png")) {
            c->setAnchorPoint({1, 0.5f});
            // Right edge on the balloon's left edge, so the character stands beside the balloon at
            // mid height.
            c->setPosition(0, bs.height / 2);
            character_ = b->addChild(std::move(c), 1);
          }
        }
        engine::Sprite* made = addChild(std::move(b), 100);
        images()->fnGlobalZOrder(made, type == 4 ? 10 : 3);
        balloons_[slot] = made;
      }
    }
    engine::Sprite* b = balloons_[slot].get();
    engine::Label* t = texts_[slot].get();
    // A text index below 1 hides the balloon; its character is a child and disappears with it.
    if (b && textIndex < 1) {
      b->setVisible(false);
      if (t) t->setVisible(false);
    } else if (b) {
      // A reused balloon may still be running an earlier entrance or exit, which would fight with
      // the new one. It starts 50 units low and transparent, waits 0.3 s, then takes 0.5 s to
      // arrive.
      b->stopAllActions();
      b->setVisible(true);
      b->setOpacity(0);
      b->setPosition(balloonAt - engine::Vec2{0, kRise});
      b->run(
          engine::sequence(engine::delay(0.3f),
                           engine::spawn(engine::fadeIn(0.5f), engine::easeBackOut(engine::moveTo(0.5f, balloonAt)))));
      // Text and character run their own fade, timed to match the balloon's; they need no move
      // because they are its children.
      for (engine::Node* n :
           {static_cast<engine::Node*>(t), static_cast<engine::Node*>(slot == 2 ? character_.get() : nullptr)}) {
        if (!n) continue;
        n->stopAllActions();
        n->setVisible(true);
        n->setOpacity(0);
        n->run(engine::sequence(engine::delay(0.3f), engine::fadeIn(0.5f)));
      }
      // Needed for a reused balloon, whose label still holds the previous step's text.
      if (t) t->setString(kit::text(textIndex));
    }
  }
  if ((type == 4 || type == 5) && blocker_) blocker_->setTouchEnabled(false);
}

// Fades the shared balloon out and returns the seconds to wait for it, 0 for types without an
// exit. The nodes are kept, transparent and lowered, until fnBallonSetting resets their opacity
// and the balloon's position.
float GameProductionFocusingBallon::fnBallonGetOutAction(int type) {
  if (type != 3 && type != 4) return 0;
  if (engine::Sprite* b = balloons_[2].get()) {
    b->stopAllActions();
    b->setVisible(true);
    // An exit that interrupts the entrance starts from full opacity, but from wherever the balloon
    // is at that moment.
    b->setOpacity(255);
    b->run(engine::spawn(engine::easeSineIn(engine::fadeOut(0.3f)),
                         engine::easeSineIn(engine::moveBy(0.3f, {0, -kRise}))));
  }
  for (engine::Node* n : {static_cast<engine::Node*>(texts_[2].get()), static_cast<engine::Node*>(character_.get())}) {
    if (!n) continue;
    n->stopAllActions();
    n->setVisible(true);
    n->setOpacity(255);
    n->run(engine::easeSineIn(engine::fadeOut(0.3f)));
  }
  // Leaves 0.1 s of margin after the 0.3 s animation.
  return 0.4f;
}

// Hands the tap to the shared manager; without a GameManager there is none, and the tap does
// nothing.
void GameProductionFocusingBallon::CBBtnEvent() {
  if (GameProductionMgr* mgr = GameProductionMgr::getShareGameProductionMgr()) {
    mgr->fnGameProductionFocusingBallon(false, {}, {}, 0, 0, {}, true);
  }
}

}  // namespace dorvy
