/*
 * Checks the shared button, image and label factories by what they build from a frame cache and a
 * package folder that start empty for each fixture test. A test puts in the pictures it needs,
 * through cacheFrame or as a PNG in dir_, calls a factory, and reads the type, scale, blend or
 * children of the node it gets. Empty names, null nodes and missing pictures are tried next to the
 * working calls, since the factories must take them without a crash. The test of the thousands
 * separators needs no fixture, because fnAddComma is a static function of its argument.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/factories/game_button_mgr.h"
#include "app/factories/game_image_mgr.h"
#include "app/factories/game_label_mgr.h"
#include "engine/platform.h"
#include "engine/render/texture.h"
#include "game_manager_fixture.h"

namespace dorvy {
namespace {

class FactoriesTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    // The button manager is shared by the whole process, so a bling list or wobble angle left by
    // another test would upset the counts and scales below.
    GameButtonMgr::resetForTests();
    // This has to follow the base SetUp, which installs a sink that drops its lines. The lambda
    // holds `this`; the base TearDown removes the sink before the fixture and log_ are destroyed.
    engine::setLogSink([this](std::string_view line) { log_.emplace_back(line); });
  }
  // A frame of the given size in the frame cache.
  void cacheFrame(const std::string& name, int w, int h) {
    engine::SpriteFrameCache::get().addFrame(
        name, engine::SpriteFrame::create(std::make_shared<engine::Texture>(engine::Image::filled(w, h, {}))));
  }
  std::vector<std::string> log_;
};

TEST_F(FactoriesTest, ButtonsWithAndWithoutPictures) {
  cacheFrame("btn.png", 40, 20);
  GameButtonMgr* buttons = GameButtonMgr::getShareGameButtonMgr();
  // An empty normal name still gives a button, only without renderers, even though btn.png is in
  // the cache and named for the other looks.
  auto bare = buttons->fnCreateBtn("", "btn.png", "btn.png", ButtonTexture::Frame, false);
  ASSERT_NE(bare, nullptr);
  EXPECT_EQ(bare->rendererNormal(), nullptr);
  EXPECT_EQ(bare->rendererPressed(), nullptr);  // the other names are ignored
  EXPECT_TRUE(bare->isPressedActionEnabled());
  // The last argument turns on nine-patch scaling and turns the press zoom off; the bare button
  // above, made with false, has the zoom.
  auto scaled = buttons->fnCreateBtn("btn.png", "", "", ButtonTexture::Frame, true);
  EXPECT_NE(scaled->rendererNormal(), nullptr);
  EXPECT_TRUE(scaled->isScale9Enabled());
  EXPECT_FALSE(scaled->isPressedActionEnabled());
}

TEST_F(FactoriesTest, BlingListAndWobble) {
  GameButtonMgr* buttons = GameButtonMgr::getShareGameButtonMgr();
  auto a = engine::Node::create();
  auto b = engine::Node::create();
  a->setScale(2, 3);
  buttons->fnBlingBlingBtnAdd(a.get());
  buttons->fnBlingBlingBtnAdd(a.get());  // listed once
  buttons->fnBlingBlingBtnAdd(nullptr);
  buttons->fnBlingBlingBtnErase(b.get());  // not listed: nothing
  ASSERT_EQ(buttons->blingList().size(), 1u);
  buttons->fnBlingTick(0);  // angle 0: the base scales
  EXPECT_FLOAT_EQ(a->scaleX(), 2);
  EXPECT_NEAR(a->scaleY(), 3, 1e-6);
  // At 90 degrees the wobble is at its full 0.0125, added to x and taken from y: 2 becomes 2.0125
  // and 3 becomes 2.9875. The tick uses the angle first and moves it on by 4 afterwards, hence 94.
  buttons->setWobbleAngle(90);
  buttons->fnBlingTick(0);
  EXPECT_FLOAT_EQ(a->scaleX(), 2.0125f);
  EXPECT_FLOAT_EQ(a->scaleY(), 2.9875f);
  EXPECT_EQ(buttons->wobbleAngle(), 94);
  // x comes back to exactly 2 after having been 2.0125, so each tick starts from the base scale
  // kept in the list and the offsets do not add up.
  buttons->setWobbleAngle(360);  // reduced to 0 before use
  buttons->fnBlingTick(0);
  EXPECT_FLOAT_EQ(a->scaleX(), 2);
  buttons->fnBlingBlingBtnAdd(b.get());
  buttons->fnBlingBlingBtnErase(a.get());
  ASSERT_EQ(buttons->blingList().size(), 1u);
  EXPECT_EQ(buttons->blingList()[0].node.get(), b.get());
}

TEST_F(FactoriesTest, ImagesFromFilesAndFrames) {
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  EXPECT_EQ(images->fnCreateImg(""), nullptr);
  EXPECT_EQ(images->fnCreateImg("missing.png"), nullptr);
  EXPECT_TRUE(log_.empty());  // a missing file is quiet
  // dir_ is the search path set by the base fixture, so the factory finds the picture by its bare
  // name.
  ASSERT_TRUE(engine::Image::filled(4, 4, {255, 255, 255, 255}).writePng(dir_ / "pic.png"));
  auto both = images->fnCreateImg("pic.png", true, false, true);
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->blendFunc(), engine::blend::kColorAdditive);  // colour-additive wins
  // With the first flag off, the last one alone selects plain additive blending; in the call
  // before, both were on.
  EXPECT_EQ(images->fnCreateImg("pic.png", false, false, true)->blendFunc(), engine::blend::kAdditive);
  EXPECT_EQ(images->fnCreateImgAtCash("not_cached.png"), nullptr);
  EXPECT_EQ(images->fnCreateImgAtCash(""), nullptr);
  // The same kind of lookup succeeds once the frame is in the cache, which the base SetUp had
  // emptied.
  cacheFrame("cached.png", 4, 4);
  EXPECT_NE(images->fnCreateImgAtCash("cached.png"), nullptr);
}

TEST_F(FactoriesTest, GlobalZReachesEveryLevel) {
  auto root = engine::Node::create();
  // The tree has a branch two levels deep and a leaf beside it, so a walk that stopped at the
  // direct children, or after the first branch, would leave a node at its old order.
  engine::Node* child = root->addChild(engine::Node::create());
  engine::Node* grandchild = child->addChild(engine::Node::create());
  engine::Node* leaf = root->addChild(engine::Node::create());
  GameImageMgr::getShareGameImageMgr()->fnGlobalZOrder(root.get(), 7);
  for (engine::Node* n : {root.get(), child, grandchild, leaf}) EXPECT_EQ(n->globalZOrder(), 7);
  GameImageMgr::getShareGameImageMgr()->fnGlobalZOrder(nullptr, 7);
}

TEST(LabelFactory, ThousandsSeparators) {
  // 100, 999 and 100000 have a digit count that is a multiple of three, where a careless grouping
  // would put a comma in front; 1000 is the smallest value that gets one.
  const std::pair<int, const char*> cases[] = {
      {0, "0"},          {100, "100"},        {999, "999"},          {1000, "1,000"},
      {12345, "12,345"}, {100000, "100,000"}, {1234567, "1,234,567"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(GameLabelMgr::fnAddComma(value), text) << value;
}

TEST_F(FactoriesTest, LabelsFollowTheLanguageAndShrinkToFit) {
  GameLabelMgr* labels = GameLabelMgr::getShareGameLabelMgr();
  const struct {
    const char* language;
    bool plain;
    engine::Label::Kind kind;
  } cases[] = {{"zt", false, engine::Label::Kind::System},
               {"ko", false, engine::Label::Kind::TrueType},
               {"en", false, engine::Label::Kind::TrueType},
               {"ko", true, engine::Label::Kind::System}};
  for (const auto& c : cases) {
    // The locale is set before the manager is built, and the manager lives until the end of the
    // round, so each label is made under its own row's language. The last row shows that `plain`
    // forces the system font where Korean would otherwise get TrueType.
    engine::setLocale({c.language, ""});
    GameManager manager;
    auto label = labels->fnLabelCreate("Go", "ignored.ttf", 30, {}, engine::TextHAlign::Center,
                                       engine::TextVAlign::Center, c.plain);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->kind(), c.kind) << c.language << c.plain;
  }
  engine::setLocale({});
  auto label = labels->fnLabelCreate("A rather long caption", "", 30);
  // The scale is the given width over the label's own, capped at 1: a label 200 wide keeps 1 for a
  // range of 800 and gets 0.5 for a range of 100.
  labels->fnLabelRangeScale(label.get(), label->contentSize().width * 4);
  EXPECT_FLOAT_EQ(label->scale(), 1);  // never grows
  labels->fnLabelRangeScale(label.get(), label->contentSize().width / 2);
  EXPECT_FLOAT_EQ(label->scale(), 0.5f);
  labels->fnLabelRangeScale(nullptr, 10);
}

TEST_F(FactoriesTest, ButlerBasketByLevel) {
  for (const char* f : {"petbasket_a01.png", "petbasket_a02.png", "petbasket_b01.png", "petbasket_b02.png",
                        "petbasket_b03.png", "petbasket_c01.png", "petbasket_c02.png", "petbasket_c03.png",
                        "petbasket_item_01.png", "petbasket_item_02.png", "petbasket_item_03.png"}) {
    cacheFrame(f, 200, 100);
  }
  GameImageMgr* images = GameImageMgr::getShareGameImageMgr();
  auto container = engine::Node::create();
  container->setContentSize({322, 322});
  // Levels outside 1 to 3 still get a basket, but an empty one. Level 3 comes last because the
  // checks after the loop look up children of that basket.
  const struct {
    int level;
    std::size_t children;
  } cases[] = {{0, 0}, {-1, 0}, {4, 0}, {1, 2}, {2, 4}, {3, 5}};  // level 3: three items, the cover and the front
  for (const auto& c : cases) {
    images->fnButlerBasketSetting(container.get(), c.level);
    ASSERT_EQ(container->childCount(), 1u) << c.level;  // a second call replaces the first basket
    engine::Node* basket = container->childByName("basket");
    ASSERT_NE(basket, nullptr);
    EXPECT_EQ(basket->childCount(), c.children) << c.level;
    // The basket is fitted to the container by height: with a height of 100, as the frames here
    // have, the scale is 3.22.
    EXPECT_FLOAT_EQ(basket->contentSize().height * basket->scaleY(), 322);
  }
  engine::Node* basket = container->childByName("basket");
  EXPECT_EQ(basket->childByName("Boom")->position(), (engine::Vec2{112, 144}));
  EXPECT_EQ(basket->childByName("Cuver")->localZOrder(), 100);
  EXPECT_NE(basket->childByName("59"), nullptr);
  images->fnButlerBasketSetting(nullptr, 3);
  engine::SpriteFrameCache::get().clear();
  // The level 3 basket is still in the container at this point, so the call has to remove it even
  // though it cannot build a new one.
  images->fnButlerBasketSetting(container.get(), 2);  // no basket frame: the container stays empty
  EXPECT_EQ(container->childCount(), 0u);
}

}  // namespace
}  // namespace dorvy
